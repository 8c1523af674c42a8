#pragma once
// Procedural motion of the stylised figures: the game's animators only say which state plays (Move
// with its "Speed", Dance, Cheer, Jump, Excited, Cute, Sit) and how far it is; this turns that into
// simple rotations of the body's parts about their joints, in the figure's model space (engine
// coordinates: metres, Y up, +Z the way the figure faces).

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/Math.h"

namespace vesk::desktop {

/// The part of a figure an object directly under its model follows.
enum class BodyPart : std::uint8_t { Hips, Torso, Head, LeftArm, RightArm, LeftLeg, RightLeg, Count };
inline constexpr std::size_t kBodyPartCount = static_cast<std::size_t>(BodyPart::Count);

/// Which part an object follows, from its name ("SkinRightArm", "HatHolder", "LeftFoot", ...):
/// head pieces and head holders, arms, legs and feet, the waist (skirts, dresses, bags), else the torso.
BodyPart ClassifyBodyPart(std::string_view objectName);

/// Angles of one limb in degrees: swing forward (+) or back (-), raise outward from the side.
struct LimbAngles {
  float swing = 0.0f;
  float raise = 0.0f;
};

/// A whole-body pose.
struct FigurePose {
  vesk::Vector3 offset;            ///< body translation (bob, jumps, sitting down)
  float yaw = 0.0f;                ///< turn about the vertical axis
  float lean = 0.0f;               ///< forward lean of the torso at the hips
  float tilt = 0.0f;               ///< sideways tilt of the torso
  float headNod = 0.0f;            ///< chin down (+)
  float headTilt = 0.0f;           ///< head towards the right shoulder (+)
  LimbAngles leftArm, rightArm, leftLeg, rightLeg;

  /// Linear blend: t = 0 gives a, 1 gives b (cross-fades between states).
  static FigurePose Blend(const FigurePose& a, const FigurePose& b, float t);
};

/// What the animator says, for one figure.
struct MotionInput {
  std::string_view state;   ///< current state name
  float stateSeconds = 0;   ///< seconds since the state began
  float speed = 0;          ///< the "Speed" parameter, 0..1
  float walkPhase = 0;      ///< radians of the gait cycle (the caller advances it with the speed)
  float clock = 0;          ///< free-running seconds (idle breathing)
};

/// The pose of a state; unknown states stand idle.
FigurePose PoseFor(const MotionInput& in);

/// Model-space matrices of each part for a pose: apply `parts[p]` to an object of part p given in
/// model space. The torso carries head and arms; legs and waist hang from the body.
std::array<vesk::Matrix4x4, kBodyPartCount> PartMatrices(const FigurePose& pose);

/// Gait cycles per second at full speed.
inline constexpr float kStrideHz = 1.7f;

}  // namespace vesk::desktop
