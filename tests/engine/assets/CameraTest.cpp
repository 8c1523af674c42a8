/*
 * Checks camera projection by putting a Camera on a new GameObject, mapping points to viewport or
 * screen space and comparing them with values worked out by hand. The parameterised test runs each
 * table row forwards, then feeds the result through the inverse. The other tests cover the default
 * aspect, rays through screen points, the orthographic case and the choice of main camera.
 */
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "support/TestApp.h"

namespace vesk {
namespace {

using test::AppTest;

struct ViewportCase {
  const char* name;
  Vector3 cameraPos;
  Vector3 cameraEuler;
  Vector3 world;
  // x and y run from 0 to 1 across the view; z is the depth along the camera's forward axis in
  // world units, which the way back needs.
  Vector3 viewport;
};

class CameraProjection : public AppTest, public ::testing::WithParamInterface<ViewportCase> {};

// fov 90 and aspect 1: at depth d the view spans [-d, d] on both axes.
TEST_P(CameraProjection, WorldToViewportPointOfKnownPoints) {
  const auto& c = GetParam();
  auto* go = GameObject::Create("cam");
  go->transform()->SetPosition(c.cameraPos);
  go->transform()->SetEulerAngles(c.cameraEuler);
  auto* cam = go->AddComponent<Camera>();
  cam->fieldOfView = 90;
  cam->SetAspect(1);
  Vector3 v = cam->WorldToViewportPoint(c.world);
  EXPECT_NEAR(v.x, c.viewport.x, 1e-4) << c.name;
  EXPECT_NEAR(v.y, c.viewport.y, 1e-4) << c.name;
  EXPECT_NEAR(v.z, c.viewport.z, 1e-4) << c.name;
  // And back again.
  Vector3 w = cam->ViewportToWorldPoint(v);
  EXPECT_NEAR(Vector3::Distance(w, c.world), 0, 1e-3) << c.name;
}

// In "quarter up" the depth is 4, so y is (2 + 4) / 8 = 0.75. A yaw of 90 turns forward to +X and
// right to -Z, so {10, 0, 10} has depth 10 and lies on the left edge.
INSTANTIATE_TEST_SUITE_P(
    Points, CameraProjection,
    ::testing::Values(ViewportCase{"centre", {0, 0, 0}, {0, 0, 0}, {0, 0, 10}, {0.5f, 0.5f, 10}},
                      ViewportCase{"right edge", {0, 0, 0}, {0, 0, 0}, {10, 0, 10}, {1, 0.5f, 10}},
                      ViewportCase{"lower left", {0, 0, 0}, {0, 0, 0}, {-5, -5, 5}, {0, 0, 5}},
                      ViewportCase{"quarter up", {0, 0, 0}, {0, 0, 0}, {0, 2, 4}, {0.5f, 0.75f, 4}},
                      ViewportCase{"moved camera", {3, 1, -2}, {0, 0, 0}, {3, 1, 8}, {0.5f, 0.5f, 10}},
                      ViewportCase{"turned right", {0, 0, 0}, {0, 90, 0}, {10, 0, 0}, {0.5f, 0.5f, 10}},
                      ViewportCase{"turned right, left of view", {0, 0, 0}, {0, 90, 0}, {10, 0, 10}, {0, 0.5f, 10}},
                      ViewportCase{"pitched down", {0, 10, 0}, {90, 0, 0}, {0, 0, 0}, {0.5f, 0.5f, 10}}),
    [](const auto& info) {
      // gtest accepts only letters, digits and underscores here, so "right edge" becomes
      // right_edge. Names must still differ after the replacement.
      std::string n = info.param.name;
      for (auto& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST_F(AppTest, AspectFollowsTheScreenAndScreenPointsScale) {
  auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
  EXPECT_FLOAT_EQ(cam->aspect(), 1080.0f / 1920.0f);
  Vector3 s = cam->WorldToScreenPoint({0, 0, 5});
  EXPECT_NEAR(s.x, 540, 1e-2);
  EXPECT_NEAR(s.y, 960, 1e-2);
  Ray r = cam->ScreenPointToRay({540, 960, 0});
  EXPECT_NEAR(Vector3::Distance(r.direction, Vector3::forward()), 0, 1e-4);
  EXPECT_NEAR(r.origin.z, cam->nearClipPlane, 1e-4);
  Ray corner = cam->ScreenPointToRay({1080, 1920, 0});
  // Every point on the ray projects to the same pixel, so the distance of 10 is arbitrary.
  Vector3 hit = corner.GetPoint(10);
  Vector3 back = cam->WorldToScreenPoint(hit);
  EXPECT_NEAR(back.x, 1080, 0.05);
  EXPECT_NEAR(back.y, 1920, 0.05);
}

TEST_F(AppTest, OrthographicViewportIsLinear) {
  auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
  cam->orthographic = true;
  cam->orthographicSize = 5;
  cam->SetAspect(2);
  // The size is half the view height, so the half width is 5 * 2 = 10: x is (10 + 10) / 20 = 1 and
  // y is (-5 + 5) / 10 = 0.
  Vector3 v = cam->WorldToViewportPoint({10, -5, 3});
  EXPECT_NEAR(v.x, 1, 1e-5);
  EXPECT_NEAR(v.y, 0, 1e-5);
  EXPECT_NEAR(v.z, 3, 1e-5);
  EXPECT_NEAR(Vector3::Distance(cam->ScreenPointToRay({0, 0, 0}).direction, Vector3::forward()), 0, 1e-5);
}

TEST_F(AppTest, MainIsTheEnabledTaggedCamera) {
  auto* other = GameObject::Create("other")->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), other) << "without a tagged camera the first enabled one serves";
  auto* go = GameObject::Create("main");
  go->tag = "MainCamera";
  auto* cam = go->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), cam);
  go->SetActive(false);
  EXPECT_EQ(Camera::main(), other);
  Destroy(other->gameObject());
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace vesk
