/*
 * Computes how a jointed figure moves: a motion state and its clocks go in, one matrix per body
 * part comes out. PoseFor picks a pose function by state name, each a pure function of time that
 * fills a FigurePose with offsets in metres and angles in degrees. PartMatrices turns that pose
 * into matrices by chaining rotations about fixed joints, and ClassifyBodyPart tells from an
 * object's name which of them it follows. Nothing is stored between calls.
 */
#include "desktop/game/FigurePose.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace vesk::desktop {
namespace {

using vesk::Matrix4x4;
using vesk::Quaternion;
using vesk::Vector3;

// One full turn in radians, so sin(t * kTau * f) repeats f times a second.
constexpr float kTau = 6.2831853f;

// Joints of the 1.7 m figure the scenes build (see the holder table in data/README.md).
constexpr Vector3 kHipsPivot{0.0f, 0.95f, 0.0f};
constexpr Vector3 kNeckPivot{0.0f, 1.42f, 0.0f};
// Left is negative X, which matches the side of -1 that PartMatrices passes to Limb.
constexpr Vector3 kLeftShoulder{-0.19f, 1.40f, 0.0f};
constexpr Vector3 kRightShoulder{0.19f, 1.40f, 0.0f};
constexpr Vector3 kLeftHip{-0.08f, 0.92f, 0.0f};
constexpr Vector3 kRightHip{0.08f, 0.92f, 0.0f};

float Lerp(float a, float b, float t) { return a + (b - a) * t; }
LimbAngles Lerp(LimbAngles a, LimbAngles b, float t) { return {Lerp(a.swing, b.swing, t), Lerp(a.raise, b.raise, t)}; }

// Case-sensitive, so parts are given in lower case to match the folded name in ClassifyBodyPart.
bool Has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// Rotation about a pivot.
Matrix4x4 About(Vector3 pivot, Quaternion q) {
  return Matrix4x4::TRS(pivot, Quaternion::identity(), Vector3::one()) * Matrix4x4::TRS(Vector3::zero(), q, Vector3::one()) *
         Matrix4x4::TRS(Vector3{-pivot.x, -pivot.y, -pivot.z}, Quaternion::identity(), Vector3::one());
}

// A hanging limb: forward swing is a negative turn about X (the hand moves to +Z); raising outward
// turns about Z towards the limb's own side.
Quaternion Limb(LimbAngles a, float side) { return Quaternion::Euler(-a.swing, 0.0f, a.raise * side); }

// The sines run at different rates, so breathing, arms and head drift apart instead of moving in
// step.
FigurePose Idle(float clock) {
  FigurePose p;
  p.offset.y = 0.008f * std::sin(clock * 2.0f);
  p.leftArm = {2.0f * std::sin(clock * 1.5f), 7.0f};
  p.rightArm = {-2.0f * std::sin(clock * 1.5f), 7.0f};
  p.headTilt = 3.0f * std::sin(clock * 0.7f);
  return p;
}

// Stride size follows speed and is full from about 0.77; speed 0.5 gives 0.65, a leg swing of up
// to 20.8 degrees.
FigurePose Walk(const MotionInput& in) {
  const float amp = std::clamp(in.speed * 1.3f, 0.0f, 1.0f);
  // Idle motion fades out as the stride grows; the arms are then overwritten below.
  FigurePose p = FigurePose::Blend(Idle(in.clock), FigurePose{}, amp);
  const float s = std::sin(in.walkPhase);
  p.leftLeg.swing = 32.0f * amp * s;
  p.rightLeg.swing = -32.0f * amp * s;
  // Arms swing against the leg on their own side, as in a natural walk.
  p.leftArm = {-26.0f * amp * s, 8.0f};
  p.rightArm = {26.0f * amp * s, 8.0f};
  // Highest as the legs pass each other and zero at full stride, so the body rises twice per
  // cycle.
  p.offset.y += 0.045f * amp * std::abs(std::cos(in.walkPhase));
  p.lean = 5.0f * amp;
  p.yaw = 5.0f * amp * s;
  return p;
}

FigurePose Dance(float t) {
  const float beat = t * kTau * 2.0f;  // two beats a second
  FigurePose p;
  // Half the beat rate: the body sways once a second while the arms pump twice.
  p.offset.x = 0.06f * std::sin(beat * 0.5f);
  p.offset.y = 0.04f * std::abs(std::sin(beat));
  p.yaw = 25.0f * std::sin(beat * 0.5f);
  p.tilt = 6.0f * std::sin(beat * 0.5f);
  p.leftArm = {-10.0f, 105.0f + 40.0f * std::sin(beat)};
  p.rightArm = {-10.0f, 105.0f - 40.0f * std::sin(beat)};
  p.leftLeg.swing = 16.0f * std::sin(beat * 0.5f);
  p.rightLeg.swing = -16.0f * std::sin(beat * 0.5f);
  p.headTilt = 10.0f * std::sin(beat * 0.5f);
  return p;
}

FigurePose Cheer(float t) {
  const float pump = std::sin(t * kTau * 2.5f);
  FigurePose p;
  // The absolute value doubles the rate, so 1.25 gives 2.5 hops a second, level with the arm pump.
  p.offset.y = 0.12f * std::abs(std::sin(t * kTau * 1.25f));
  p.leftArm = {10.0f, 150.0f + 18.0f * pump};
  p.rightArm = {10.0f, 150.0f + 18.0f * pump};
  p.headNod = -12.0f;
  p.leftLeg.raise = 6.0f;
  p.rightLeg.raise = 6.0f;
  return p;
}

// Loops every 0.9 s: the outer 15% at each end is the crouch, the middle 70% the flight.
FigurePose Jump(float t) {
  constexpr float kPeriod = 0.9f;
  const float phase = std::fmod(t, kPeriod) / kPeriod;
  FigurePose p;
  if (phase < 0.15f || phase > 0.85f) {
    // Crouch before take-off and after landing.
    p.offset.y = -0.06f;
    p.lean = 12.0f;
    p.leftArm = {-30.0f, 10.0f};
    p.rightArm = {-30.0f, 10.0f};
  } else {
    // Maps the flight to half a sine wave: 0 at phase 0.15, 1 at 0.5 (0.5 m up), 0 again at 0.85.
    const float air = std::sin(3.14159265f * (phase - 0.15f) / 0.7f);
    p.offset.y = 0.5f * air;
    p.leftArm = {0.0f, 40.0f + 120.0f * air};
    p.rightArm = {0.0f, 40.0f + 120.0f * air};
    p.leftLeg.swing = 22.0f * air;
    p.rightLeg.swing = -12.0f * air;
    p.headNod = -8.0f * air;
  }
  return p;
}

FigurePose Excited(float t) {
  const float fast = std::sin(t * kTau * 4.0f);
  FigurePose p;
  p.offset.y = 0.06f * std::abs(fast);
  p.leftArm = {70.0f + 25.0f * fast, 22.0f};
  p.rightArm = {70.0f + 25.0f * fast, 22.0f};
  p.headNod = 8.0f * fast;
  p.leftLeg.raise = 4.0f;
  p.rightLeg.raise = 4.0f;
  return p;
}

FigurePose Cute(float t) {
  const float sway = std::sin(t * kTau * 0.9f);
  FigurePose p;
  p.yaw = 10.0f * sway;
  p.tilt = 7.0f * sway;
  p.headTilt = 16.0f;
  // Hands under the chin, one knee popped back.
  p.leftArm = {125.0f, -18.0f};
  // The negative raise turns the arms inward, towards the middle of the body.
  p.rightArm = {125.0f, -18.0f};
  p.leftLeg.swing = -35.0f;
  p.offset.y = 0.01f * sway;
  return p;
}

FigurePose Sit() {
  FigurePose p;
  // Lowers the hip joints from 0.92 to 0.47 while the legs swing forward almost level.
  p.offset.y = -0.45f;
  p.leftLeg.swing = 85.0f;
  p.rightLeg.swing = 85.0f;
  p.leftArm.swing = 25.0f;
  p.rightArm.swing = 25.0f;
  return p;
}

}  // namespace

// Drops case and punctuation, so "Left_Arm" is read as "leftarm". The first match wins, which
// makes the order of the tests matter: head words come before sides, so "LeftEye" is Head.
BodyPart ClassifyBodyPart(std::string_view objectName) {
  std::string n;
  for (char c : objectName)
    if (std::isalnum(static_cast<unsigned char>(c))) n.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  if (Has(n, "head") || Has(n, "face") || Has(n, "hat") || Has(n, "hair") || Has(n, "glass") || Has(n, "effecttop") ||
      Has(n, "eye") || Has(n, "emotion"))
    return BodyPart::Head;
  const bool left = Has(n, "left"), right = Has(n, "right");
  // Without a side the name falls through to later tests: "HandBag" ends at Hips, "LeftHandBag" at
  // LeftArm.
  if (Has(n, "arm") || Has(n, "hand")) {
    if (left) return BodyPart::LeftArm;
    if (right) return BodyPart::RightArm;
  }
  if (Has(n, "leg") || Has(n, "foot") || Has(n, "shoe")) {
    if (left) return BodyPart::LeftLeg;
    if (right) return BodyPart::RightLeg;
  }
  if (Has(n, "skirt") || Has(n, "dress") || Has(n, "bag") || Has(n, "hip") || Has(n, "waist")) return BodyPart::Hips;
  return BodyPart::Torso;
}

// Each field is mixed on its own and angles do not wrap: halfway from 170 to -170 is 0, not 180.
FigurePose FigurePose::Blend(const FigurePose& a, const FigurePose& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  FigurePose p;
  p.offset = {Lerp(a.offset.x, b.offset.x, t), Lerp(a.offset.y, b.offset.y, t), Lerp(a.offset.z, b.offset.z, t)};
  p.yaw = Lerp(a.yaw, b.yaw, t);
  p.lean = Lerp(a.lean, b.lean, t);
  p.tilt = Lerp(a.tilt, b.tilt, t);
  p.headNod = Lerp(a.headNod, b.headNod, t);
  p.headTilt = Lerp(a.headTilt, b.headTilt, t);
  p.leftArm = Lerp(a.leftArm, b.leftArm, t);
  p.rightArm = Lerp(a.rightArm, b.rightArm, t);
  p.leftLeg = Lerp(a.leftLeg, b.leftLeg, t);
  p.rightLeg = Lerp(a.rightLeg, b.rightLeg, t);
  return p;
}

FigurePose PoseFor(const MotionInput& in) {
  const std::string_view s = in.state;
  // Just above the threshold the stride is only about 0.026 of full size, so the change from idle
  // hardly shows.
  if (s == "Move" || s.empty()) return in.speed > 0.02f ? Walk(in) : Idle(in.clock);
  if (s == "Dance") return Dance(in.stateSeconds);
  if (s == "Cheer") return Cheer(in.stateSeconds);
  if (s == "Jump") return Jump(in.stateSeconds);
  if (s == "Excited") return Excited(in.stateSeconds);
  if (s == "Cute") return Cute(in.stateSeconds);
  if (s == "Sit") return Sit();
  // An unknown state name falls back to idling.
  return Idle(in.clock);
}

// Legs and hips hang from body and the head and arms from torso, so leaning or tilting moves the
// upper body without dragging the feet.
std::array<Matrix4x4, kBodyPartCount> PartMatrices(const FigurePose& pose) {
  std::array<Matrix4x4, kBodyPartCount> m;
  const Matrix4x4 body = Matrix4x4::TRS(pose.offset, Quaternion::Euler(0.0f, pose.yaw, 0.0f), Vector3::one());
  // The sign is flipped so that a positive tilt leans towards +X, the figure's right.
  const Matrix4x4 torso = body * About(kHipsPivot, Quaternion::Euler(pose.lean, 0.0f, -pose.tilt));
  m[static_cast<std::size_t>(BodyPart::Hips)] = body;
  m[static_cast<std::size_t>(BodyPart::Torso)] = torso;
  m[static_cast<std::size_t>(BodyPart::Head)] =
      torso * About(kNeckPivot, Quaternion::Euler(pose.headNod, 0.0f, -pose.headTilt));
  m[static_cast<std::size_t>(BodyPart::LeftArm)] = torso * About(kLeftShoulder, Limb(pose.leftArm, -1.0f));
  m[static_cast<std::size_t>(BodyPart::RightArm)] = torso * About(kRightShoulder, Limb(pose.rightArm, 1.0f));
  m[static_cast<std::size_t>(BodyPart::LeftLeg)] = body * About(kLeftHip, Limb(pose.leftLeg, -1.0f));
  m[static_cast<std::size_t>(BodyPart::RightLeg)] = body * About(kRightHip, Limb(pose.rightLeg, 1.0f));
  return m;
}

}  // namespace vesk::desktop
