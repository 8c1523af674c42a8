/*
 * Turns pointer positions or direct input into a vector of length at most 1 and moves the knob to
 * match. A press fixes centre_ before ApplyPointer measures from it, and drags reuse that centre
 * until the next press. Release and disabling both zero the input and recentre the knob.
 */
#include "engine/ui/Joystick.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace vesk {

float Joystick::Radius() const {
  RectTransform* bg = background.get();
  if (!bg) bg = dynamic_cast<RectTransform*>(transform());
  float r = bg ? bg->CanvasRect().width * 0.5f : 0.0f;
  // The fallback keeps a missing or collapsed ring from causing a division by nearly zero in
  // ApplyPointer.
  return r > 1e-3f ? r : 100.0f;
}

void Joystick::SetInput(float x, float y) {
  if (!std::isfinite(x) || !std::isfinite(y)) x = y = 0;
  input_ = Vector2::ClampMagnitude({x, y}, 1.0f);
  PlaceHandle();
}

void Joystick::ShowBackground(bool show) {
  backgroundShown_ = show;
  if (RectTransform* bg = background.get()) bg->gameObject()->SetActive(show);
}

void Joystick::ApplyPointer(Vector2 p) {
  // With a radius of 100, a pointer 30 to the right gives 0.3 and one 250 to the right gives 1.
  Vector2 v = Vector2::ClampMagnitude((p - centre_) / Radius(), 1.0f);
  input_ = v.magnitude() < deadZone ? Vector2{} : v;
  PlaceHandle();
}

void Joystick::PlaceHandle() {
  if (RectTransform* h = handle.get()) h->SetAnchoredPosition(input_ * (Radius() * handleRange));
}

void Joystick::OnPointerDown(PointerEventData& e) {
  held_ = true;
  RectTransform* bg = background.get();
  // Saved once, before the first press can move the ring, so that release has a place to return it
  // to.
  if (bg && !restKnown_) {
    restPosition_ = bg->anchoredPosition();
    restKnown_ = true;
  }
  if (floating && bg) {
    bg->SetPosition({e.position.x, e.position.y, bg->position().z});
    centre_ = e.position;
  } else if (bg) {
    centre_ = bg->CanvasRect().center();
  } else if (auto* own = dynamic_cast<RectTransform*>(transform())) {
    centre_ = own->CanvasRect().center();
  } else {
    centre_ = e.position;
  }
  ApplyPointer(e.position);
}

void Joystick::OnDrag(PointerEventData& e) {
  if (held_) ApplyPointer(e.position);
}

void Joystick::OnPointerUp(PointerEventData&) {
  held_ = false;
  input_ = {};
  PlaceHandle();
  if (floating && restKnown_)
    if (RectTransform* bg = background.get()) bg->SetAnchoredPosition(restPosition_);
}

void Joystick::OnDisable() {
  // A hidden stick must not keep steering.
  held_ = false;
  input_ = {};
  PlaceHandle();
}

}  // namespace vesk
