/*
 * Runs the click listeners for pointer clicks and Press calls while interactable.
 */
#include "engine/ui/Button.h"

namespace vesk {

void Button::OnPointerClick(PointerEventData&) { Press(); }

bool Button::Press() {
  if (!IsInteractable()) return false;
  ++clickCount_;
  onClick.Invoke();
  return true;
}

}  // namespace vesk
