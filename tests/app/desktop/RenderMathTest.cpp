/*
 * Checks the maths behind the 3D renderer: quaternions, matrices, projection to viewport pixels
 * and the mirroring between left- and right-handed space. Expected values are worked out by hand
 * and compared through ExpectNear, because float trigonometry rarely lands on exact numbers. The
 * tests build on each other, from rotations to matrices composed of them to cameras that use both,
 * so when several fail the earliest is the best place to start. No window is opened here.
 */
#include "desktop/RenderMath.h"
#include "desktop/Renderer3D.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vesk::desktop {
namespace {

void ExpectNear(Vec3f a, Vec3f b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

Vec3f Unit(Vec3f v) {
  const float l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return {v.x / l, v.y / l, v.z / l};
}

TEST(RenderMath, LookRotationPointsLocalMinusZAlongForwardAndKeepsUpUp) {
  for (Vec3f forward : {Vec3f{0, 0, -1}, Vec3f{1, 0, 0}, Vec3f{0, -0.3f, -1}, Vec3f{-2, 1, 3}, Vec3f{0, -1, 0}}) {
    const Quatf q = Quatf::LookRotation(forward);
    ExpectNear(q.Rotate({0, 0, -1}), Unit(forward));
    const Vec3f up = q.Rotate({0, 1, 0});
    // Looking straight down, forward is parallel to world up and the rotated up has no height left
    // to test, so {0, -1, 0} skips this check.
    if (std::abs(Unit(forward).y) < 0.99f) {
      EXPECT_GT(up.y, 0.0f) << "camera rolled upside down";
    }
  }
}

TEST(RenderMath, EulerYawTurnsRightHanded) {
  ExpectNear(Quatf::Euler(0, 90, 0).Rotate({0, 0, -1}), {-1, 0, 0});
  ExpectNear(Quatf::Euler(90, 0, 0).Rotate({0, 0, 1}), {0, -1, 0});
  // The axis has length 2, so this also checks that AxisAngle does not depend on a unit axis.
  ExpectNear(Quatf::AxisAngle({0, 0, 2}, 90).Rotate({1, 0, 0}), {0, 1, 0});
}

TEST(RenderMath, ComposeAppliesScaleThenRotationThenTranslation) {
  const Mat4f m = Mat4f::Compose({1, 2, 3}, Quatf::Euler(0, 90, 0), {2, 1, 1});
  ExpectNear(m.TransformPoint({1, 0, 0}), {1, 2, 1});  // scaled to x=2, turned to -z, moved
  ExpectNear(m.Inverse().TransformPoint(m.TransformPoint({0.3f, -4, 2})), {0.3f, -4, 2}, 1e-3f);
  const Mat4f parent = Mat4f::Compose({0, 10, 0});
  // The right-hand matrix applies first: m takes the origin to (1, 2, 3), then the parent lifts y
  // by 10.
  ExpectNear((parent * m).TransformPoint({0, 0, 0}), {1, 12, 3});
}

TEST(RenderMath, WorldToViewportCentresTheLookAtPointAndRejectsPointsBehind) {
  Camera3D cam;
  cam.position = {0, 3, 8};
  cam.rotation = Quatf::LookRotation({0, -3, -8});
  const ViewportPx vp{0, 0, 540, 960};
  Vec2f p;
  ASSERT_TRUE(Renderer3D::WorldToViewport(cam, vp, {0, 0, 0}, &p));
  EXPECT_NEAR(p.x, 270.0f, 0.5f);
  EXPECT_NEAR(p.y, 480.0f, 0.5f);
  ASSERT_TRUE(Renderer3D::WorldToViewport(cam, vp, {0, 1, 0}, &p));
  EXPECT_LT(p.y, 480.0f) << "higher in the world is higher on screen (smaller y)";
  ASSERT_TRUE(Renderer3D::WorldToViewport(cam, vp, {1, 0, 0}, &p));
  EXPECT_GT(p.x, 270.0f) << "+x is to the right";
  EXPECT_FALSE(Renderer3D::WorldToViewport(cam, vp, {0, 3, 20}, &p));
}

// The engine's world is left-handed with +Z forward; mirrored, its camera conventions hold here.
TEST(RenderMath, MirroredLeftHandedCameraSeesAlongPlusZWithPlusXOnTheRight) {
  Camera3D cam;
  cam.position = MirrorZ(Vec3f{0, 0, -5});
  // Mirroring turns z = -5 into +5, and the mirrored identity must look down -Z to see the origin.
  cam.rotation = MirrorZ(Quatf{});
  const ViewportPx vp{0, 0, 540, 960};
  Vec2f p;
  ASSERT_TRUE(Renderer3D::WorldToViewport(cam, vp, MirrorZ(Vec3f{0, 0, 0}), &p));
  EXPECT_NEAR(p.x, 270.0f, 0.5f);
  ASSERT_TRUE(Renderer3D::WorldToViewport(cam, vp, MirrorZ(Vec3f{1, 0, 0}), &p));
  EXPECT_GT(p.x, 270.0f);
  EXPECT_FALSE(Renderer3D::WorldToViewport(cam, vp, MirrorZ(Vec3f{0, 0, -10}), &p)) << "behind the camera";

  // A yawed camera: mirroring the rotation matches mirroring the rotated vector.
  const Quatf yaw = Quatf::Euler(10, 30, 0);
  ExpectNear(MirrorZ(yaw).Rotate(MirrorZ(Vec3f{0.2f, 0.5f, 1})), MirrorZ(yaw.Rotate({0.2f, 0.5f, 1})));
  // Matrices: S * M * S applied to a mirrored point is the mirrored transformed point, and
  // the determinant keeps its sign (winding survives).
  const Mat4f m = Mat4f::Compose({1, 2, 3}, yaw, {1, 2, 3});
  ExpectNear(MirrorZ(m).TransformPoint(MirrorZ(Vec3f{0.3f, 0.1f, -2})),
             MirrorZ(m.TransformPoint({0.3f, 0.1f, -2})), 1e-3f);
  auto det3 = [](const Mat4f& a) {
    const float* x = a.m;
    return x[0] * (x[5] * x[10] - x[9] * x[6]) - x[4] * (x[1] * x[10] - x[9] * x[2]) +
           x[8] * (x[1] * x[6] - x[5] * x[2]);
  };
  // S appears twice in S * M * S, so its -1 cancels and both determinants are near 1 * 2 * 3 = 6.
  EXPECT_GT(det3(m) * det3(MirrorZ(m)), 0.0f);
}

}  // namespace
}  // namespace vesk::desktop
