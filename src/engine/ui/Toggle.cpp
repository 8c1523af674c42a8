/*
 * SetIsOn ignores an unchanged value; otherwise the graphic is switched before listeners run.
 */
#include "engine/ui/Toggle.h"

namespace vesk {

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  Apply();
  onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  // Runs even for an unchanged value, which resynchronises the graphic.
  Apply();
}

void Toggle::Apply() {
  if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace vesk
