#pragma once
// On-screen joystick: a direction of length at most 1, from a drag on its area or from SetInput (keys, bots).

#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace vesk {

/// Reports where the player pushes. The background (ring) may float to where the finger lands.
class Joystick : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
 public:
  Joystick() = default;
  Joystick(const Joystick&) = default;

  /// Ring graphic; its radius (half its width) is full deflection.
  Ref<RectTransform> background;
  /// Knob moved inside the ring.
  Ref<RectTransform> handle;
  /// Knob travel as a share of the ring radius.
  float handleRange = 1.0f;
  /// Inputs shorter than this read as zero.
  float deadZone = 0.0f;
  /// The ring jumps to where the press lands (and returns on release).
  bool floating = true;

  /// -1..1 components; the vector (Horizontal, Vertical) is never longer than 1.
  float Horizontal() const { return input_.x; }
  float Vertical() const { return input_.y; }
  Vector2 Direction() const { return input_; }
  /// Sets the input directly (clamped to length 1); SetInput(0, 0) releases it.
  void SetInput(float x, float y);
  void SetInput(Vector2 v) { SetInput(v.x, v.y); }
  /// Whether a pointer holds the stick.
  bool isHeld() const { return held_; }

  /// Shows or hides the ring and knob (the stick keeps working when hidden).
  void ShowBackground(bool show);
  bool backgroundShown() const { return backgroundShown_; }

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnDisable() override;

 private:
  void ApplyPointer(Vector2 canvasPoint);
  void PlaceHandle();
  float Radius() const;
  Vector2 input_{};
  Vector2 centre_{};
  Vector2 restPosition_{};
  bool held_ = false;
  bool backgroundShown_ = true;
  bool restKnown_ = false;
};

}  // namespace vesk
