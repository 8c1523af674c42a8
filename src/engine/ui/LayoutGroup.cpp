#include "engine/ui/LayoutGroup.h"

#include "engine/ui/ComponentType.h"

namespace vesk {

RectTransform* LayoutGroup::rectTransform() const { return ui::As<RectTransform>(transform()); }

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  Transform* t = transform();
  for (int i = 0; i < t->childCount(); ++i) {
    auto* rt = ui::As<RectTransform>(t->GetChild(i));
    if (!rt || !rt->gameObject()->activeSelf() || !rt->IsAlive()) continue;
    if (auto* le = ui::FirstComponent<LayoutElement>(rt->gameObject()); le && le->enabled() && le->ignoreLayout) continue;
    out.push_back(rt);
  }
  return out;
}

void LayoutGroup::PlaceChild(RectTransform* child, float x, float y, float w, float h) const {
  // Children are anchored to the group's upper-left corner, as laid-out children are.
  child->SetAnchorMin({0, 1});
  child->SetAnchorMax({0, 1});
  child->SetSizeDelta({w, h});
  // The anchored position locates the pivot, not the corner. A 40x20 child with a central pivot
  // placed at (10, 5) gets (30, -15).
  child->SetAnchoredPosition({x + w * child->pivot().x, -y - h * (1 - child->pivot().y)});
}

Vector2 LayoutGroup::AlignmentOffset(Vector2 block) const {
  RectTransform* rt = rectTransform();
  Vector2 size = rt ? rt->rect().size() : Vector2{};
  // Free space goes negative when the block is too big; at -20, centring shifts it by -10 so it
  // overflows both sides equally.
  float freeX = size.x - padding.horizontal() - block.x;
  float freeY = size.y - padding.vertical() - block.y;
  int a = static_cast<int>(childAlignment);
  float col = (a % 3) * 0.5f;  // left, centre, right
  float row = (a / 3) * 0.5f;  // upper, middle, lower
  return {padding.left + freeX * col, padding.top + freeY * row};
}

}  // namespace vesk
