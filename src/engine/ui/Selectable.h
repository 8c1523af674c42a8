#pragma once
// Selectable: the interactable switch and colour transition shared by buttons and toggles.

#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace vesk {

/// Tints of a selectable in each state (multiplied with the target graphic's colour when drawn).
struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float fadeDuration = 0.1f;
};

/// Base of interactive widgets.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler,
                   public IPointerEnterHandler, public IPointerExitHandler {
 public:
  Selectable() = default;
  Selectable(const Selectable&) = default;
  enum class Transition { None, ColorTint };

  /// False: presses on it are swallowed without effect.
  bool interactable = true;
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  /// The graphic tinted by the transition (defaults to the Graphic on the same object).
  Ref<Graphic> targetGraphic;

  /// interactable, active and enabled, and every canvas group above allows interaction.
  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }
  bool isHighlighted() const { return hovered_; }
  /// The tint for the current state.
  Color CurrentTint() const;

  void Awake() override;
  void OnDisable() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;

 protected:
  bool pressed_ = false;
  bool hovered_ = false;
};

}  // namespace vesk
