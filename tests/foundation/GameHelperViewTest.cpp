/*
 * Checks two groups of GameHelper helpers: scaling a sprite renderer to a requested size, and
 * projecting a world point into canvas coordinates. Each test builds its Application before
 * creating objects, then reads the result from the transform or the returned vector. No frame is
 * stepped, so the expected values must hold straight after each call.
 */
#include <gtest/gtest.h>

#include "engine/assets/SpriteRenderer.h"
#include "foundation/GameHelper.h"

namespace {

TEST(GameHelperView, SetSizeScalesToThePixelSizeOfTheSprite) {
  vesk::ApplicationOptions o;
  o.dataDir = "/nonexistent-unused";
  o.consoleLog = false;
  vesk::Application app(o);
  auto* renderer = vesk::GameObject::Create("ring")->AddComponent<vesk::SpriteRenderer>();
  renderer->transform()->SetLocalScale({7, 7, 7});
  GameHelper::SetSizeX(renderer, 50);
  EXPECT_EQ(renderer->transform()->localScale(), (vesk::Vector3{7, 7, 7})) << "no sprite: nothing to measure";

  renderer->sprite = vesk::Sprite::Solid(vesk::Color::white(), 200, 400);
  // The scale is the requested size over the sprite's pixels on that axis, 50 / 200 = 0.25. It
  // goes to x and y alike, which keeps the aspect ratio, while z becomes 0. The old scale of 7
  // plays no part.
  GameHelper::SetSizeX(renderer, 50);
  EXPECT_EQ(renderer->transform()->localScale(), (vesk::Vector3{0.25f, 0.25f, 0}));
  // Height drives the scale this time: 50 / 400 = 0.125.
  GameHelper::SetSizeY(renderer, 50);
  EXPECT_EQ(renderer->transform()->localScale(), (vesk::Vector3{0.125f, 0.125f, 0}));

  // Dividing by a zero width has no usable result, so the previous 0.125 must survive the call.
  renderer->sprite = vesk::Sprite::Solid(vesk::Color::white(), 0, 0);
  GameHelper::SetSizeX(renderer, 50);
  EXPECT_EQ(renderer->transform()->localScale(), (vesk::Vector3{0.125f, 0.125f, 0}))
      << "a zero-sized sprite is ignored";
}

}  // namespace

#include "engine/assets/Camera.h"
#include "engine/ui/Canvas.h"

namespace {

TEST(GameHelperView, WorldToCanvasMapsTheViewportOntoTheCanvasCentre) {
  vesk::ApplicationOptions o;
  o.dataDir = "/nonexistent-unused";
  o.consoleLog = false;
  vesk::Application app(o);
  EXPECT_EQ(GameHelper::WorldToCanvas(nullptr, {0, 0, 5}), vesk::Vector2{}) << "no canvas, no camera: zero";

  auto* camGo = vesk::GameObject::Create("Main Camera");
  camGo->tag = "MainCamera";
  auto* cam = camGo->AddComponent<vesk::Camera>();
  cam->SetAspect(1080.0f / 1920.0f);
  auto* canvasGo = vesk::GameObject::Create("Canvas");
  auto* rt = canvasGo->AddComponent<vesk::RectTransform>();
  auto* canvas = canvasGo->AddComponent<vesk::Canvas>();
  canvas->renderMode = vesk::RenderMode::WorldSpace;  // keeps the authored size
  rt->SetSizeDelta({1080, 1920});
  vesk::Vector2 size = rt->size();
  ASSERT_GT(size.x, 0);

  // Canvas coordinates count from the centre: a viewport x of 0.5 becomes 0.5 * 1080 - 540 = 0.
  vesk::Vector2 centre = GameHelper::WorldToCanvas(canvas, {0, 0, 10});
  EXPECT_NEAR(centre.x, 0, 1e-3);
  EXPECT_NEAR(centre.y, 0, 1e-3);

  vesk::Vector3 p{1.5f, -2.0f, 10};
  vesk::Vector3 vp = cam->WorldToViewportPoint(p);
  vesk::Vector2 mapped = GameHelper::WorldToCanvas(canvas, p);
  EXPECT_NEAR(mapped.x, vp.x * size.x - size.x / 2, 1e-3);
  EXPECT_NEAR(mapped.y, vp.y * size.y - size.y / 2, 1e-3);
  EXPECT_GT(mapped.x, 0) << "right of centre";
  EXPECT_LT(mapped.y, 0) << "below centre";
  EXPECT_EQ(GameHelper::WorldToCanvas(canvas, p, cam), mapped) << "an explicit camera gives the same";
}

}  // namespace
