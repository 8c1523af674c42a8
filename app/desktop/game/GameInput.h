#pragma once
// A person's input, routed into the game the way a phone would deliver it:
// - the left mouse button is the finger: press, drag and release reach UIInput at the canvas point;
// - a press that lands on nothing pressable in the lower part of the screen steers the movement
//   joystick (it floats to the press point) until release;
// - the wheel scrolls the scroll view under the pointer;
// - WASD or the arrow keys push the joystick while no finger steers it.
// Scripted runs feed their input through the same InputFrame, so they take exactly this path.

#include "desktop/CanvasFit.h"
#include "desktop/Window.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace vesk {
class GameObject;
class Joystick;
}  // namespace vesk

namespace vesk::desktop {

/// Turns InputFrames into pointer, scroll and joystick input for the running Application.
class GameInput {
 public:
  /// Presses below this share of the canvas height (from the top) may steer.
  static constexpr float kSteerTop = 0.3f;

  /// Routes one frame; `fit` maps window coordinates to the canvas.
  void Process(const InputFrame& in, const CanvasFit& fit);
  /// True when Escape went down this frame.
  bool EscapePressed() const { return escape_; }
  /// Whether the finger currently steers the joystick.
  bool Steering() const { return steering_; }

  /// Window coordinates to an engine canvas point (origin lower left, y up).
  static vesk::Vector2 ToCanvasPoint(const CanvasFit& fit, Vec2f window);
  /// Whether a press at an engine canvas point would steer: nothing pressable there, a joystick
  /// is active, and the point is in the lower part of the screen.
  static bool WouldSteer(vesk::Vector2 canvasPoint);
  /// The active movement joystick, or null.
  static vesk::Joystick* ActiveJoystick();
  /// Whether `hit` (or an object above it) handles pointer presses, clicks or drags.
  static bool Pressable(const vesk::GameObject* hit);

 private:
  bool down_ = false;      // a press went to UIInput
  bool steering_ = false;  // a press steers the joystick
  bool keysSteer_ = false;
  bool escape_ = false;
  vesk::Vector2 last_{-1.0f, -1.0f};
  vesk::Ref<vesk::Joystick> stick_;
};

}  // namespace vesk::desktop
