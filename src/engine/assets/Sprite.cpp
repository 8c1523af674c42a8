/*
 * Computes rectangle overlaps and builds sprites, either from part of a texture or as a coloured
 * shape.
 */
#include "engine/assets/Sprite.h"

#include <algorithm>

namespace vesk {

Rect Rect::Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  // Without overlap the far edge falls before the near one: spans 0..10 and 20..30 give x0 = 20,
  // x1 = 10, so x1 becomes 20 and the width 0.
  if (x1 < x0) x1 = x0;
  if (y1 < y0) y1 = y0;
  return MinMax(x0, y0, x1, y1);
}

Sprite* Sprite::Create(Texture2D* texture, Rect rect, Vector2 pivot, float pixelsPerUnit) {
  auto* s = MakeAsset<Sprite>();
  s->texture = texture;
  s->name = texture ? texture->name : "Sprite";
  s->rect = rect;
  s->pivot = pivot;
  // bounds() divides by this, so it must stay positive.
  s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
  return s;
}

Sprite* Sprite::Solid(Color color, float width, float height, SpriteShape shape, std::string name) {
  auto* s = MakeAsset<Sprite>();
  s->name = std::move(name);
  s->rect = {0, 0, std::max(0.0f, width), std::max(0.0f, height)};
  s->shape = shape;
  s->color = color;
  return s;
}

}  // namespace vesk
