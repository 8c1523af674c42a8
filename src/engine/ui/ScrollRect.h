#pragma once
// ScrollRect: moves a content rect inside a viewport by drag or by code, clamped to the content's extent.

#include "engine/core/Event.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace vesk {

/// A scroll view. normalizedPosition (0,0) = content's lower-left shown, (0,1) = top shown.
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  ScrollRect() = default;
  ScrollRect(const ScrollRect&) = default;

  Ref<RectTransform> content;
  /// The visible window (null = this element's rect).
  Ref<RectTransform> viewport;
  bool horizontal = false;
  bool vertical = true;
  /// Canvas units scrolled per unit of wheel delta.
  float scrollSensitivity = 40.0f;
  /// Called with the new normalised position after every change.
  Event<Vector2> onValueChanged;

  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 p);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float v);
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetVerticalNormalizedPosition(float v);
  /// Moves the content by `delta` canvas units (positive y shows what is further down), clamped.
  void ScrollBy(Vector2 delta);
  /// Mouse-wheel style scroll: `wheel` notches (positive = up).
  void Scroll(float wheel) { ScrollBy({0, -wheel * scrollSensitivity}); }
  /// How far the content can move on each axis (zero when it fits).
  Vector2 ScrollRange() const;

  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void LateUpdate() override;

 private:
  RectTransform* ViewRect() const;
  /// Pushes the content back inside its allowed range.
  void Clamp();
};

}  // namespace vesk
