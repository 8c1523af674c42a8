#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/ComponentType.h"

namespace vesk {
namespace {

Vector2 PreferredOf(RectTransform* rt) {
  Vector2 s = rt->rect().size();
  if (auto* le = ui::FirstComponent<LayoutElement>(rt->gameObject()); le && le->enabled()) {
    // Zero counts as a real size; a negative value leaves the current rect size for that axis.
    if (le->preferredWidth >= 0) s.x = le->preferredWidth;
    if (le->preferredHeight >= 0) s.y = le->preferredHeight;
  }
  return s;
}

}  // namespace

Vector2 HorizontalOrVerticalLayoutGroup::PreferredSize() const {
  auto children = LayoutChildren();
  float main = 0, cross = 0;
  for (auto* c : children) {
    Vector2 s = PreferredOf(c);
    main += vertical_ ? s.y : s.x;
    cross = std::max(cross, vertical_ ? s.x : s.y);
  }
  if (!children.empty()) main += spacing * float(children.size() - 1);
  if (vertical_) return {cross + padding.horizontal(), main + padding.vertical()};
  return {main + padding.horizontal(), cross + padding.vertical()};
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
  auto children = LayoutChildren();
  // The gap count below is an unsigned size minus one, which would wrap round for an empty list.
  if (children.empty()) return;
  RectTransform* rt = rectTransform();
  Vector2 size = rt ? rt->rect().size() : Vector2{};
  Vector2 inner{size.x - padding.horizontal(), size.y - padding.vertical()};
  std::vector<Vector2> sizes;
  float mainTotal = 0;
  for (auto* c : children) {
    Vector2 s = PreferredOf(c);
    // The cross axis may be driven to the padded rect; the main axis keeps preferred sizes.
    if (vertical_ && childControlWidth) s.x = inner.x;
    if (!vertical_ && childControlHeight) s.y = inner.y;
    sizes.push_back(s);
    mainTotal += vertical_ ? s.y : s.x;
  }
  mainTotal += spacing * float(children.size() - 1);
  float free = (vertical_ ? inner.y : inner.x) - mainTotal;
  bool expandMain = vertical_ ? (childControlHeight && childForceExpandHeight) : (childControlWidth && childForceExpandWidth);
  // Only spare room is shared out; overflowing children keep their sizes. With 30 units free,
  // three children gain 10 each.
  if (expandMain && free > 0) {
    float extra = free / float(children.size());
    for (auto& s : sizes) (vertical_ ? s.y : s.x) += extra;
    mainTotal += free;
  }
  // The block spans the whole inner cross size, so AlignmentOffset adds only padding there and
  // crossFactor aligns each child by itself.
  Vector2 block = vertical_ ? Vector2{inner.x, mainTotal} : Vector2{mainTotal, inner.y};
  Vector2 origin = AlignmentOffset(block);
  int a = static_cast<int>(childAlignment);
  // Anchor value 5 is column 2 (factor 1) for a vertical group, or row 1 (factor 0.5) for a
  // horizontal one.
  float crossFactor = vertical_ ? (a % 3) * 0.5f : (a / 3) * 0.5f;
  float cursor = vertical_ ? origin.y : origin.x;
  for (size_t i = 0; i < children.size(); ++i) {
    Vector2 s = sizes[i];
    if (vertical_) {
      float x = padding.left + (inner.x - s.x) * crossFactor;
      PlaceChild(children[i], x, cursor, s.x, s.y);
      cursor += s.y + spacing;
    } else {
      float y = padding.top + (inner.y - s.y) * crossFactor;
      PlaceChild(children[i], cursor, y, s.x, s.y);
      cursor += s.x + spacing;
    }
  }
}

}  // namespace vesk
