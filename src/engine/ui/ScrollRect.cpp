#include "engine/ui/ScrollRect.h"

#include <cmath>

namespace vesk {

RectTransform* ScrollRect::ViewRect() const {
  if (RectTransform* v = viewport.get()) return v;
  return dynamic_cast<RectTransform*>(transform());
}

Vector2 ScrollRect::ScrollRange() const {
  RectTransform* c = content.get();
  RectTransform* v = ViewRect();
  if (!c || !v) return {};
  Rect cr = c->CanvasRect(), vr = v->CanvasRect();
  // Content smaller than the view gives a range of 0, not a negative one; callers treat 0 as
  // nothing to scroll.
  return {std::max(0.0f, cr.width - vr.width), std::max(0.0f, cr.height - vr.height)};
}

Vector2 ScrollRect::normalizedPosition() const {
  RectTransform* c = content.get();
  RectTransform* v = ViewRect();
  if (!c || !v) return {};
  Rect cr = c->CanvasRect(), vr = v->CanvasRect();
  Vector2 range = ScrollRange();
  // With nothing to scroll the view is at the start: the left edge and the top.
  float x = range.x > 0 ? (vr.xMin() - cr.xMin()) / range.x : 0.0f;
  // Measured from the bottom: with a view from 0 to 100 and content from -200 to 100, the range is
  // 200 and y is 1, the top.
  float y = range.y > 0 ? (vr.yMin() - cr.yMin()) / range.y : 1.0f;
  return {x, y};
}

// The shift is in canvas units, so under a parent scale of 2 a shift of 10 becomes 5. An axis with
// zero scale does not move.
static void MoveContent(RectTransform* c, Vector2 canvasDelta) {
  Vector3 s = c->parent() ? c->parent()->lossyScale() : Vector3::one();
  Vector2 a = c->anchoredPosition();
  c->SetAnchoredPosition({a.x + (s.x != 0 ? canvasDelta.x / s.x : 0), a.y + (s.y != 0 ? canvasDelta.y / s.y : 0)});
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
  RectTransform* c = content.get();
  RectTransform* v = ViewRect();
  if (!c || !v) return;
  Vector2 before = normalizedPosition();
  Rect cr = c->CanvasRect(), vr = v->CanvasRect();
  Vector2 range = ScrollRange();
  Vector2 delta{};
  if (horizontal) delta.x = (vr.xMin() - Mathf::Clamp01(p.x) * range.x) - cr.xMin();
  if (vertical) delta.y = (vr.yMin() - Mathf::Clamp01(p.y) * range.y) - cr.yMin();
  if (range.x == 0 && horizontal) delta.x = vr.xMin() - cr.xMin();
  // Without a range the formula above would line up the bottom edges; short content belongs at the
  // top instead.
  if (range.y == 0 && vertical) delta.y = vr.yMax() - cr.yMax();
  if (delta.x != 0 || delta.y != 0) MoveContent(c, delta);
  Vector2 after = normalizedPosition();
  if (!(after == before)) onValueChanged.Invoke(after);
}

// The other axis is passed back at its current value, so that only this one changes.
void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition({v, normalizedPosition().y}); }
void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalizedPosition({normalizedPosition().x, v}); }

void ScrollRect::ScrollBy(Vector2 delta) {
  RectTransform* c = content.get();
  if (!c) return;
  Vector2 before = normalizedPosition();
  // A positive x moves the content left and a positive y moves it up, so the view travels right
  // and down.
  MoveContent(c, {horizontal ? -delta.x : 0.0f, vertical ? delta.y : 0.0f});
  Clamp();
  Vector2 after = normalizedPosition();
  if (!(after == before)) onValueChanged.Invoke(after);
}

// Pins content that fits to the left and top, and otherwise closes any gap between a content edge
// and the view edge. It does not raise onValueChanged itself.
void ScrollRect::Clamp() {
  RectTransform* c = content.get();
  RectTransform* v = ViewRect();
  if (!c || !v) return;
  Rect cr = c->CanvasRect(), vr = v->CanvasRect();
  Vector2 range = ScrollRange();
  Vector2 delta{};
  if (horizontal) {
    if (range.x == 0)
      delta.x = vr.xMin() - cr.xMin();
    else if (cr.xMin() > vr.xMin())
      delta.x = vr.xMin() - cr.xMin();
    else if (cr.xMax() < vr.xMax())
      delta.x = vr.xMax() - cr.xMax();
  }
  if (vertical) {
    if (range.y == 0)
      delta.y = vr.yMax() - cr.yMax();
    else if (cr.yMax() < vr.yMax())
      delta.y = vr.yMax() - cr.yMax();
    else if (cr.yMin() > vr.yMin())
      delta.y = vr.yMin() - cr.yMin();
  }
  // Ignores rounding noise, which could otherwise rewrite the position every frame from
  // LateUpdate.
  if (std::fabs(delta.x) > 1e-4f || std::fabs(delta.y) > 1e-4f) MoveContent(c, delta);
}

void ScrollRect::OnBeginDrag(PointerEventData&) {}
// ScrollBy negates x again, so the content follows the pointer on both axes.
void ScrollRect::OnDrag(PointerEventData& e) { ScrollBy({-e.delta.x, e.delta.y}); }
void ScrollRect::OnEndDrag(PointerEventData&) {}
// Catches content or view changes made outside the scroll methods, such as a resize.
void ScrollRect::LateUpdate() { Clamp(); }

}  // namespace vesk
