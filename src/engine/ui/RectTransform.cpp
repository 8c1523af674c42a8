#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <vector>

#include "engine/ui/ComponentType.h"

namespace vesk {

RectTransform* RectTransform::parentRect() const { return ui::As<RectTransform>(parent()); }

// Recomputed on each call by recursing up through the parents, so the cost grows with depth;
// passes over a whole tree can use RectWithin instead.
Rect RectTransform::rect() const {
  const RectTransform* p = parentRect();
  if (!p) return RectWithin(nullptr);
  Rect pr = p->rect();
  return RectWithin(&pr);
}

Vector2 RectTransform::AnchorReference() const {
  const RectTransform* p = parentRect();
  if (!p) return {};
  Rect pr = p->rect();
  return AnchorReferenceWithin(&pr);
}

Vector2 RectTransform::anchoredPosition() const {
  // The transform was moved since the last sync, so anchored_ is out of date and the answer comes
  // from the local position.
  if (localPosition_.x != syncedLocal_.x || localPosition_.y != syncedLocal_.y) {
    Vector2 ref = AnchorReference();
    return {localPosition_.x - ref.x, localPosition_.y - ref.y};
  }
  return anchored_;
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
  anchored_ = p;
  Vector2 ref = AnchorReference();
  localPosition_.x = ref.x + p.x;
  localPosition_.y = ref.y + p.y;
  // Records the write as agreed, or the next Sync would take it for a direct move.
  syncedLocal_ = localPosition_;
  PoseChanged();  // the anchored position is a layout input as well
}

void RectTransform::Sync() {
  const RectTransform* p = parentRect();
  if (!p) return SyncWithin(nullptr);
  Rect pr = p->rect();
  SyncWithin(&pr);
}

// The parent goes first because each child's reference point is measured inside the parent's rect.
void RectTransform::SyncTree() {
  Sync();
  for (int i = 0; i < childCount(); ++i)
    if (auto* c = ui::As<RectTransform>(GetChild(i))) c->SyncTree();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  Vector2 ps{};
  if (const RectTransform* p = parentRect()) ps = p->rect().size();
  Vector2 anchored = anchoredPosition();
  Vector2 sd = sizeDelta_;
  // The anchors' span already provides part of the size. Fully stretched in an 800 wide parent, a
  // size of 600 needs a delta of -200.
  if (axis == 0)
    sd.x = size - (anchorMax_.x - anchorMin_.x) * ps.x;
  else
    sd.y = size - (anchorMax_.y - anchorMin_.y) * ps.y;
  SetSizeDelta(sd);
  SetAnchoredPosition(anchored);
}

Vector2 RectTransform::offsetMin() const {
  Vector2 a = anchoredPosition();
  return {a.x - sizeDelta_.x * pivot_.x, a.y - sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::offsetMax() const {
  Vector2 a = anchoredPosition();
  return {a.x + sizeDelta_.x * (1 - pivot_.x), a.y + sizeDelta_.y * (1 - pivot_.y)};
}

void RectTransform::Stretch(Vector2 insetMin, Vector2 insetMax) {
  SetAnchorMin({0, 0});
  SetAnchorMax({1, 1});
  Vector2 offMin = insetMin;
  Vector2 offMax = {-insetMax.x, -insetMax.y};
  SetSizeDelta(offMax - offMin);
  // Uses the size delta just set, so it has to come after it. Insets of 10 left and 20 right give
  // a delta of -30 and, with a central pivot, an x of -5.
  SetAnchoredPosition({offMin.x + sizeDelta_.x * pivot_.x, offMin.y + sizeDelta_.y * pivot_.y});
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
  // Ancestors first: their anchored positions may need re-deriving after a resize.
  std::vector<RectTransform*> chain;
  for (RectTransform* r = const_cast<RectTransform*>(this); r; r = r->parentRect()) chain.push_back(r);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->Sync();
  Rect r = rect();
  out[0] = TransformPoint({r.xMin(), r.yMin(), 0});
  out[1] = TransformPoint({r.xMin(), r.yMax(), 0});
  out[2] = TransformPoint({r.xMax(), r.yMax(), 0});
  out[3] = TransformPoint({r.xMax(), r.yMin(), 0});
}

Rect RectTransform::CanvasRect() const {
  Vector3 c[4];
  GetWorldCorners(c);
  // Takes the extremes of all four corners, since under rotation any of them can be the outermost.
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, c[i].x);
    x1 = std::max(x1, c[i].x);
    y0 = std::min(y0, c[i].y);
    y1 = std::max(y1, c[i].y);
  }
  return Rect::MinMax(x0, y0, x1, y1);
}

}  // namespace vesk
