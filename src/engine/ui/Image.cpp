/*
 * Keeps an image's fill share in range and fits its rect to the sprite, or the sprite to its rect.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace vesk {

void Image::SetFillAmount(float v) {
  // NaN fails both comparisons in clamp and would pass through it unchanged.
  if (std::isnan(v)) v = 0;
  fillAmount_ = std::clamp(v, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !sprite) return;
  rt->SetSizeWithCurrentAnchors(0, sprite->rect.width);
  rt->SetSizeWithCurrentAnchors(1, sprite->rect.height);
}

Rect Image::DrawRect() const {
  RectTransform* rt = rectTransform();
  if (!rt) return {};
  Rect r = rt->rect();
  if (!preserveAspect || !sprite || sprite->rect.width <= 0 || sprite->rect.height <= 0 || r.width <= 0 || r.height <= 0)
    return r;
  float spriteAspect = sprite->rect.width / sprite->rect.height;
  float rectAspect = r.width / r.height;
  // A 200x100 sprite in a 100x100 rect becomes 100x50, and a pivot y of 0.5 puts 25 of the spare
  // 50 below it.
  if (spriteAspect > rectAspect) {
    float h = r.width / spriteAspect;
    return {r.x, r.y + (r.height - h) * rt->pivot().y, r.width, h};
  }
  float w = r.height * spriteAspect;
  return {r.x + (r.width - w) * rt->pivot().x, r.y, w, r.height};
}

}  // namespace vesk
