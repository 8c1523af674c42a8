#pragma once
// RectTransform: a Transform with a rectangle laid out against its parent's rectangle (anchors, pivot, size).
//
// localPosition stays the pose (tweens and SetPosition work as for any transform); anchoredPosition is the
// pivot's offset from the anchor reference point inside the parent's rect. When the parent's size changes
// the anchored position is kept (the canvas re-syncs each frame and before every pointer query); a direct
// write of localPosition wins and redefines the anchored position.

#include "engine/assets/Sprite.h"
#include "engine/core/Transform.h"

namespace vesk {

/// Anchored rectangle in the units of its canvas.
class RectTransform : public Transform {
 public:
  RectTransform() { isRect_ = true; }
  RectTransform(const RectTransform&) = default;

  /// Normalised corners in the parent rect that the element's corners follow.
  const Vector2& anchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 v) { SetLayoutField(anchorMin_, v); }
  const Vector2& anchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 v) { SetLayoutField(anchorMax_, v); }
  /// Normalised point of the own rect that sits at the anchored position (and that rotation/scale pivot on).
  const Vector2& pivot() const { return pivot_; }
  void SetPivot(Vector2 v) { SetLayoutField(pivot_, v); }
  /// Size beyond the anchors' span (equals the size when both anchors coincide).
  const Vector2& sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 v) { SetLayoutField(sizeDelta_, v); }

  /// Offset of the pivot from the anchor reference point.
  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 p);
  /// The rectangle in local units relative to the pivot (x, y = lower-left corner).
  Rect rect() const;
  /// Width and height of rect().
  Vector2 size() const { return rect().size(); }
  /// Changes the size along one axis (0 = x, 1 = y) keeping the anchors.
  void SetSizeWithCurrentAnchors(int axis, float size);
  /// Stretches to the full parent rect with the given insets (left, bottom) and (right, top).
  void Stretch(Vector2 offsetMin = {}, Vector2 offsetMax = {});
  /// Lower-left and upper-right offsets from the anchors.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;

  /// Axis-aligned bounds of the rect in the space of the root canvas (canvas units, origin lower left for
  /// screen-space canvases; world units for world-space canvases).
  Rect CanvasRect() const;
  /// World-space corners: lower left, upper left, upper right, lower right.
  void GetWorldCorners(Vector3 out[4]) const;
  /// The parent as a RectTransform (null at a root or under a plain transform).
  RectTransform* parentRect() const;

  /// Re-derives localPosition from the anchored position after a parent resize (or the reverse after a
  /// direct localPosition write). The canvas calls it down the tree; call it after editing anchors by hand.
  void Sync();
  /// Sync of this element and every RectTransform below it, parents first.
  void SyncTree();

  /// rect() given the parent's rect (null: the parent is not a RectTransform), for passes that walk down a tree.
  Rect RectWithin(const Rect* parentRect) const {
    Vector2 ps = parentRect ? parentRect->size() : Vector2{};
    float w = sizeDelta_.x + (anchorMax_.x - anchorMin_.x) * ps.x;
    float h = sizeDelta_.y + (anchorMax_.y - anchorMin_.y) * ps.y;
    return {-pivot_.x * w, -pivot_.y * h, w, h};
  }
  /// Sync() given the parent's rect (null: the parent is not a RectTransform).
  void SyncWithin(const Rect* parentRect) {
    Vector2 ref = AnchorReferenceWithin(parentRect);
    if (localPosition_.x != syncedLocal_.x || localPosition_.y != syncedLocal_.y) {
      // Someone moved the transform directly (a tween, SetPosition, a reparent): that defines the anchored position.
      anchored_ = {localPosition_.x - ref.x, localPosition_.y - ref.y};
    } else if (localPosition_.x != ref.x + anchored_.x || localPosition_.y != ref.y + anchored_.y) {
      // Following the parent's rect is the layout's own result: a pose change, not a new layout input.
      localPosition_.x = ref.x + anchored_.x;
      localPosition_.y = ref.y + anchored_.y;
      StampPose();
    }
    syncedLocal_ = localPosition_;
  }

 private:
  Vector2 AnchorReference() const;
  Vector2 AnchorReferenceWithin(const Rect* parentRect) const {
    if (!parentRect) return {};
    float ax = anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x;
    float ay = anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y;
    return {parentRect->x + ax * parentRect->width, parentRect->y + ay * parentRect->height};
  }
  void SetLayoutField(Vector2& field, Vector2 v) {
    if (SameBits(field, v)) return;
    field = v;
    LayoutChanged(Tick());
  }

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  Vector2 anchored_{};
  Vector3 syncedLocal_{};
};

}  // namespace vesk
