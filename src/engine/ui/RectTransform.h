#pragma once
// RectTransform: a Transform with a rectangle laid out against its parent's rectangle (anchors, pivot, size).
//
// localPosition stays the pose (tweens and SetPosition work as for any transform); anchoredPosition is the
// pivot's offset from the anchor reference point inside the parent's rect. When the parent's size changes
// the anchored position is kept (the canvas re-syncs each frame and before every pointer query); a direct
// write of localPosition wins and redefines the anchored position.

#include <cstring>

#include "engine/assets/Sprite.h"
#include "engine/core/Transform.h"

namespace vesk {

/// Anchored rectangle in the units of its canvas.
class RectTransform : public Transform {
 public:
  RectTransform() = default;
  RectTransform(const RectTransform&) = default;

  /// Normalised corners in the parent rect that the element's corners follow.
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  /// Normalised point of the own rect that sits at the anchored position (and that rotation/scale pivot on).
  Vector2 pivot{0.5f, 0.5f};
  /// Size beyond the anchors' span (equals the size when both anchors coincide).
  Vector2 sizeDelta{100, 100};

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
    float w = sizeDelta.x + (anchorMax.x - anchorMin.x) * ps.x;
    float h = sizeDelta.y + (anchorMax.y - anchorMin.y) * ps.y;
    return {-pivot.x * w, -pivot.y * h, w, h};
  }
  /// Everything SyncWithin and RectWithin read, bit for bit: equal states under an equal parent rect give
  /// equal results, so a pass may skip what it laid out last time.
  struct LayoutState {
    float v[14];
  };
  LayoutState layoutState() const {
    return {{anchorMin.x, anchorMin.y, anchorMax.x, anchorMax.y, pivot.x, pivot.y, sizeDelta.x, sizeDelta.y,
             localPosition.x, localPosition.y, syncedLocal_.x, syncedLocal_.y, anchored_.x, anchored_.y}};
  }
  /// layoutState() == s, without making a copy (the pass asks it of every element each frame).
  bool HasLayoutState(const LayoutState& s) const {
    // Pairs of floats compared as 8-byte words.
    auto same = [](const void* field, const float* saved) { return std::memcmp(field, saved, 8) == 0; };
    return same(&anchorMin, s.v) && same(&anchorMax, s.v + 2) && same(&pivot, s.v + 4) && same(&sizeDelta, s.v + 6) &&
           same(&localPosition, s.v + 8) && same(&syncedLocal_, s.v + 10) && same(&anchored_, s.v + 12);
  }

  /// Sync() given the parent's rect (null: the parent is not a RectTransform).
  void SyncWithin(const Rect* parentRect) {
    Vector2 ref = AnchorReferenceWithin(parentRect);
    if (localPosition.x != syncedLocal_.x || localPosition.y != syncedLocal_.y) {
      // Someone moved the transform directly (a tween, SetPosition, a reparent): that defines the anchored position.
      anchored_ = {localPosition.x - ref.x, localPosition.y - ref.y};
    } else {
      localPosition.x = ref.x + anchored_.x;
      localPosition.y = ref.y + anchored_.y;
    }
    syncedLocal_ = localPosition;
  }

 private:
  Vector2 AnchorReference() const;
  Vector2 AnchorReferenceWithin(const Rect* parentRect) const {
    if (!parentRect) return {};
    float ax = anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x;
    float ay = anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y;
    return {parentRect->x + ax * parentRect->width, parentRect->y + ay * parentRect->height};
  }
  Vector2 anchored_{};
  Vector3 syncedLocal_{};
};

}  // namespace vesk
