#pragma once
// A body part that follows the character's bones. Bodies are procedural: the part is a mesh placed on a bone.

#include "engine/assets/ProceduralMesh.h"
#include "engine/assets/Renderer.h"

namespace vesk {

/// Renderer of a body mesh (its materials are swapped by outfits and the skin colour).
class SkinnedMeshRenderer : public Renderer {
 public:
  SkinnedMeshRenderer() = default;
  explicit SkinnedMeshRenderer(MeshDesc mesh) : sharedMesh(mesh) {}
  SkinnedMeshRenderer(const SkinnedMeshRenderer&) = default;
  /// The mesh drawn, in the space of `rootBone` (or of this object when absent).
  MeshDesc sharedMesh;
  Ref<Transform> rootBone;
};

}  // namespace vesk
