#include "engagement/ButtonScale.h"

#include "engine/tween/Tweens.h"

namespace Orri::Rate {

void ButtonScale::Awake() {
  if (!targetTransform) targetTransform = transform();
  baseScale_ = targetTransform->localScale();
}

void ButtonScale::OnDestroy() { tween.Kill(); }

void ButtonScale::ScaleTo(float factor) {
  if (!targetTransform) return;
  tween.Kill();
  tween = vesk::DOScale(targetTransform.get(), baseScale_ * factor, scaleSpeed).SetUpdate(true);
}

void ButtonScale::OnPointerDown(vesk::PointerEventData&) {
  isPressed = true;
  ScaleTo(scaleValue);
}

void ButtonScale::OnPointerUp(vesk::PointerEventData&) {
  isPressed = false;
  ScaleTo(1.0f);
}

void ButtonScale::OnPointerEnter(vesk::PointerEventData&) {
  if (isPressed) ScaleTo(scaleValue);
}

void ButtonScale::OnPointerExit(vesk::PointerEventData&) {
  if (isPressed) ScaleTo(1.0f);
}

void ButtonScale::OnPointerClick(vesk::PointerEventData&) {
  if (playSound && clickSound) clickSound();
}

}  // namespace Orri::Rate
