#pragma once
// Toggle: an on/off switch flipped by a click.

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace vesk {

/// A switch; `graphic` (the check mark or knob) is shown while on.
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Toggle() = default;
  Toggle(const Toggle&) = default;
  /// Called with the new value whenever it changes.
  Event<bool> onValueChanged;
  /// Enabled (drawn) while on, disabled while off.
  Ref<Graphic> graphic;

  bool isOn() const { return isOn_; }
  /// Changes the value and notifies listeners when it changed.
  void SetIsOn(bool on);
  /// Changes the value without notifying.
  void SetIsOnWithoutNotify(bool on);
  void OnPointerClick(PointerEventData& e) override;

 private:
  void Apply();
  bool isOn_ = false;
};

}  // namespace vesk
