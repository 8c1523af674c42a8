// GameHelper's functions that need cameras, canvases and sprites. Kept apart from GameHelper.cpp so
// code that uses only the plain helpers does not pull in the renderer-facing engine parts.
#include "engine/assets/Camera.h"
#include "engine/assets/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "foundation/GameHelper.h"

vesk::Vector2 GameHelper::WorldToCanvas(const vesk::Canvas* canvas, vesk::Vector3 worldPosition,
                                        const vesk::Camera* camera) {
  if (!camera) camera = vesk::Camera::main();
  if (!canvas || !camera || !canvas->rectTransform()) return {};
  vesk::Vector3 viewport = camera->WorldToViewportPoint(worldPosition);
  vesk::Vector2 size = canvas->rectTransform()->size();
  return {viewport.x * size.x - size.x / 2, viewport.y * size.y - size.y / 2};
}

namespace {

void ScaleToPixels(vesk::SpriteRenderer* renderer, float size, bool byWidth) {
  if (!renderer || !renderer->sprite) return;
  float pixels = byWidth ? renderer->sprite->rect.width : renderer->sprite->rect.height;
  // A zero-sized sprite would give an infinite scale.
  if (pixels <= 0) return;
  float scale = size / pixels;
  renderer->transform()->SetLocalScale({scale, scale, 0.0f});
}

}  // namespace

void GameHelper::SetSizeX(vesk::SpriteRenderer* renderer, float size) { ScaleToPixels(renderer, size, true); }
void GameHelper::SetSizeY(vesk::SpriteRenderer* renderer, float size) { ScaleToPixels(renderer, size, false); }
