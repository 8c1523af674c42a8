#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"  // keep: defines the GetComponent template used here
#include "engine/ui/CanvasGroup.h"

namespace vesk {

bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::EffectiveInteractable(gameObject());
}

Color Selectable::CurrentTint() const {
  // The first match wins: disabled hides pressed, and pressed hides hovered.
  if (transition == Transition::None) return Color::white();
  if (!IsInteractable()) return colors.disabledColor;
  if (pressed_) return colors.pressedColor;
  if (hovered_) return colors.highlightedColor;
  return colors.normalColor;
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnDisable() {
  // UIInput delivers no up or exit event to a disabled component, so the flags would otherwise
  // stick.
  pressed_ = false;
  hovered_ = false;
}

void Selectable::OnPointerDown(PointerEventData&) { pressed_ = IsInteractable(); }
void Selectable::OnPointerUp(PointerEventData&) { pressed_ = false; }
void Selectable::OnPointerEnter(PointerEventData&) { hovered_ = true; }
void Selectable::OnPointerExit(PointerEventData&) { hovered_ = false; }

}  // namespace vesk
