#pragma once
// A sprite drawn in the world (floor rings, effects).

#include "engine/assets/Renderer.h"
#include "engine/assets/Sprite.h"

namespace vesk {

/// Draws a sprite on the XY plane of its transform, centred on the sprite's pivot.
class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer() = default;
  SpriteRenderer(const SpriteRenderer&) = default;
  Ref<Sprite> sprite;
  /// Tint multiplied with the sprite.
  Color color = Color::white();
  bool flipX = false;
  bool flipY = false;
  /// World-space size of what is drawn (the sprite's bounds, or zero without a sprite).
  Vector2 size() const { return sprite ? sprite->bounds() : Vector2{}; }
};

}  // namespace vesk
