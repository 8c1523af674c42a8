#pragma once
// The press effect of the rating panel's buttons: the target shrinks while pressed and springs back on
// release or when the pointer leaves it, on real time (the panel can show while the game is paused).

#include <functional>

#include "engine/core/Core.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"

namespace Orri::Rate {

/// Scales `targetTransform` to `scaleValue` of its size while a pointer holds it down.
class ButtonScale : public vesk::Component,
                    public vesk::IPointerDownHandler,
                    public vesk::IPointerUpHandler,
                    public vesk::IPointerEnterHandler,
                    public vesk::IPointerExitHandler,
                    public vesk::IPointerClickHandler {
 public:
  ButtonScale() = default;
  ButtonScale(const ButtonScale&) = default;

  /// What shrinks (this object when unset).
  vesk::Ref<vesk::Transform> targetTransform;
  float scaleValue = 0.9f;
  /// Seconds of one scale move.
  float scaleSpeed = 0.08f;
  /// Plays the click sound on a click.
  bool playSound = true;
  bool isPressed = false;
  vesk::Tween tween;
  /// The click sound (set by the scene: the sound manager lives above this layer).
  static inline std::function<void()> clickSound;

  void Awake() override;
  void OnDestroy() override;
  void OnPointerDown(vesk::PointerEventData& e) override;
  void OnPointerUp(vesk::PointerEventData& e) override;
  void OnPointerEnter(vesk::PointerEventData& e) override;
  void OnPointerExit(vesk::PointerEventData& e) override;
  void OnPointerClick(vesk::PointerEventData& e) override;

 private:
  void ScaleTo(float factor);
  vesk::Vector3 baseScale_{1, 1, 1};
};

}  // namespace Orri::Rate
