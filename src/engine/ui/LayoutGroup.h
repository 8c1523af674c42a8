#pragma once
// Layout groups: place the active children of an element. Layout runs with the canvas update each frame
// (and on ForceUpdateCanvases / SetLayout); children ignored by layout keep their own placement.

#include <vector>

#include "engine/ui/Text.h"

namespace vesk {

/// Insets inside the group's rect.
struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
};

/// Marks a child that layout groups skip.
class LayoutElement : public Component {
 public:
  LayoutElement() = default;
  LayoutElement(const LayoutElement&) = default;
  bool ignoreLayout = false;
  /// Sizes used by horizontal/vertical groups (negative = use the child's own size).
  float preferredWidth = -1;
  float preferredHeight = -1;
};

/// Base of the layout groups.
class LayoutGroup : public Component {
 public:
  LayoutGroup() = default;
  LayoutGroup(const LayoutGroup&) = default;
  RectOffset padding;
  /// Where the block of children sits when it is smaller than the rect.
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  /// Places the children now.
  virtual void SetLayout() = 0;
  /// Size the children need (padding included), for content size fitters.
  virtual Vector2 PreferredSize() const = 0;
  /// Active children that take part in layout, in sibling order.
  std::vector<RectTransform*> LayoutChildren() const;

 protected:
  RectTransform* rectTransform() const;
  /// Places `child` with its top-left corner at (x, y) measured from the group's top-left (y grows down),
  /// sized w x h.
  void PlaceChild(RectTransform* child, float x, float y, float w, float h) const;
  /// Offset of a block of `blockSize` inside the padded rect according to childAlignment.
  Vector2 AlignmentOffset(Vector2 blockSize) const;
};

}  // namespace vesk
