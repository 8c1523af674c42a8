#pragma once
// Button: calls its onClick listeners when clicked while interactable.

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace vesk {

/// A clickable widget: `button->onClick.AddListener([]{...});`.
class Button : public Selectable, public IPointerClickHandler {
 public:
  Button() = default;
  Button(const Button&) = default;
  /// Listeners, called in the order added.
  Event<> onClick;
  /// A click from the pointer path: runs the listeners when interactable.
  void OnPointerClick(PointerEventData& e) override;
  /// Invokes the listeners as a click would when the button is interactable; false when it is not.
  bool Press();
  /// Clicks delivered so far (tests and analytics of the bot).
  int clickCount() const { return clickCount_; }

 private:
  int clickCount_ = 0;
};

}  // namespace vesk
