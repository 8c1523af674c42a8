#pragma once
// The stylised 1.7 m figure every character is built on: smooth tapered pieces (a torso narrowing to the
// waist, limbs narrowing to wrists and ankles) in two layers, the skin and the clothes just over it. The
// joints and holders of the figure (see data/README.md) fit these pieces; every character shares the same
// few meshes, so the renderer uploads each once.

#include <array>

#include "engine/assets/ProceduralMesh.h"
#include "engine/core/Math.h"

namespace figure {

/// One piece of the figure in its model space (metres, Y up, +Z the way the figure faces).
struct Piece {
  const char* name;
  vesk::MeshDesc mesh;
  vesk::Vector3 at;
  vesk::Vector3 scale{1.0f, 1.0f, 1.0f};
};

/// Head radius: the face is drawn on this sphere.
inline constexpr float kHeadRadius = 0.11f;

inline vesk::MeshDesc Tapered(float lower, float upper, float height) {
  return vesk::MeshDesc::TaperedCapsule(lower, upper, height, 16, 4);
}

// A torso flattened front to back and wider at the chest than at the waist.
inline constexpr vesk::Vector3 kTorsoScale{1.15f, 1.0f, 0.7f};

/// Skin layer: head, torso, right arm, left arm, right leg, left leg.
inline std::array<Piece, 6> SkinPieces() {
  return {{
      {"SkinHead", vesk::MeshDesc::Sphere(kHeadRadius, 24, 12), {0, 1.55f, 0}, {1.0f, 1.06f, 1.0f}},
      {"SkinTorso", Tapered(0.112f, 0.125f, 0.54f), {0, 1.17f, 0}, kTorsoScale},
      {"SkinRightArm", Tapered(0.032f, 0.046f, 0.56f), {0.19f, 1.14f, 0}},
      {"SkinLeftArm", Tapered(0.032f, 0.046f, 0.56f), {-0.19f, 1.14f, 0}},
      {"SkinRightLeg", Tapered(0.038f, 0.064f, 0.88f), {0.075f, 0.5f, 0}},
      {"SkinLeftLeg", Tapered(0.038f, 0.064f, 0.88f), {-0.075f, 0.5f, 0}},
  }};
}

/// Clothes layer over the skin: face, torso, right sleeve, left sleeve, right trouser leg, left trouser leg.
/// Sleeves stop above the wrist and trousers above the ankle, so skin shows at the hands and feet.
inline std::array<Piece, 6> ClothPieces() {
  return {{
      {"Face", vesk::MeshDesc::Sphere(kHeadRadius + 0.002f, 24, 12), {0, 1.55f, 0.002f}, {1.0f, 1.06f, 1.0f}},
      {"Torso", Tapered(0.12f, 0.133f, 0.56f), {0, 1.17f, 0}, {1.15f, 1.0f, 0.72f}},
      {"RightArm", Tapered(0.04f, 0.053f, 0.46f), {0.19f, 1.2f, 0}},
      {"LeftArm", Tapered(0.04f, 0.053f, 0.46f), {-0.19f, 1.2f, 0}},
      {"RightLeg", Tapered(0.045f, 0.071f, 0.84f), {0.075f, 0.55f, 0}},
      {"LeftLeg", Tapered(0.045f, 0.071f, 0.84f), {-0.075f, 0.55f, 0}},
  }};
}

}  // namespace figure
