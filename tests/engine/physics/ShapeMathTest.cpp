/*
 * Checks the overlap test and the segment distance helpers against shapes worked out by hand. The
 * builders fill world-space shapes directly, with no collider or scene behind them. The table is
 * run in both argument orders, since the answer must not depend on which shape comes first.
 */
#include <gtest/gtest.h>

#include "engine/physics/ShapeMath.h"

using namespace vesk;
using shape::WorldShape;

namespace {

// The extents are half sizes, so {1, 1, 1} is a cube two units wide; q turns the axes and leaves
// the centre alone.
WorldShape Box(Vector3 c, Vector3 half, Quaternion q = Quaternion::identity()) {
  WorldShape s;
  s.kind = WorldShape::Box;
  s.p0 = c;
  s.axis[0] = q * Vector3::right();
  s.axis[1] = q * Vector3::up();
  s.axis[2] = q * Vector3::forward();
  s.half = half;
  return s;
}
WorldShape Sphere(Vector3 c, float r) {
  WorldShape s;
  s.kind = WorldShape::Sphere;
  s.p0 = c;
  s.radius = r;
  return s;
}
WorldShape Capsule(Vector3 a, Vector3 b, float r) {
  WorldShape s;
  s.kind = WorldShape::Capsule;
  s.p0 = a;
  s.p1 = b;
  s.radius = r;
  return s;
}

struct OverlapCase {
  const char* name;
  WorldShape a, b;
  bool overlap;
};

TEST(ShapeMathTest, OverlapTable) {
  const Quaternion turn45 = Quaternion::Euler(0, 45, 0);
  // Several rows sit close to contact, where a small error flips the answer. The sphere off the
  // box corner is 0.5 * sqrt(2) = 0.707 away with radius 0.6; the diagonal capsule passes the
  // corner (1, 1) at 1 / sqrt(2) = 0.707 with radius 0.75.
  const OverlapCase cases[] = {
      {"boxes apart", Box({0, 0, 0}, {1, 1, 1}), Box({2.1f, 0, 0}, {1, 1, 1}), false},
      {"boxes touching", Box({0, 0, 0}, {1, 1, 1}), Box({1.99f, 0, 0}, {1, 1, 1}), true},
      // AABBs of these overlap but the turned box's edge axis separates them.
      {"turned box off the corner", Box({0, 0, 0}, {1, 1, 1}), Box({2.2f, 0, 2.2f}, {1, 1, 1}, turn45), false},
      {"turned box corner inside", Box({0, 0, 0}, {1, 1, 1}), Box({2.3f, 0, 0}, {1, 1, 1}, turn45), true},
      {"sphere beside box corner", Box({0, 0, 0}, {1, 1, 1}), Sphere({1.5f, 1.5f, 0}, 0.6f), false},
      {"sphere on box face", Box({0, 0, 0}, {1, 1, 1}), Sphere({1.5f, 0, 0}, 0.6f), true},
      {"spheres", Sphere({0, 0, 0}, 1), Sphere({1.9f, 0, 0}, 1), true},
      {"spheres apart", Sphere({0, 0, 0}, 1), Sphere({2.1f, 0, 0}, 1), false},
      {"capsule through box", Box({0, 0, 0}, {1, 0.1f, 1}), Capsule({0, -2, 0}, {0, 2, 0}, 0.1f), true},
      {"capsule beside box", Box({0, 0, 0}, {1, 1, 1}), Capsule({1.3f, -2, 1.3f}, {1.3f, 2, 1.3f}, 0.3f), false},
      {"capsule diagonal graze", Box({0, 0, 0}, {1, 1, 1}), Capsule({3, 0, 0}, {0, 3, 0}, 0.75f), true},
      {"capsule sphere", Capsule({0, 0, 0}, {0, 2, 0}, 0.5f), Sphere({0.9f, 1, 0}, 0.5f), true},
      {"crossed capsules", Capsule({-1, 0, 0}, {1, 0, 0}, 0.2f), Capsule({0, -1, 0.35f}, {0, 1, 0.35f}, 0.2f), true},
      {"parallel capsules apart", Capsule({0, 0, 0}, {0, 2, 0}, 0.2f), Capsule({0.5f, 0, 0}, {0.5f, 2, 0}, 0.2f), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shape::Overlap(c.a, c.b), c.overlap) << c.name;
    EXPECT_EQ(shape::Overlap(c.b, c.a), c.overlap) << c.name << " (swapped)";
  }
}

TEST(ShapeMathTest, SegmentDistances) {
  EXPECT_NEAR(shape::SegmentSegmentDistSq({0, 0, 0}, {1, 0, 0}, {0.5f, 1, 0}, {0.5f, 2, 0}), 1.0f, 1e-6f);
  EXPECT_NEAR(shape::SegmentSegmentDistSq({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}), 1.0f, 1e-6f);
  // Both segments have zero length, which must not upset the division by their length. The result
  // is squared: 1 + 1 = 2.
  EXPECT_NEAR(shape::SegmentSegmentDistSq({0, 0, 0}, {0, 0, 0}, {1, 1, 0}, {1, 1, 0}), 2.0f, 1e-6f);
  // The point projects to y = 9, past the end, so the result is clamped to y = 4.
  Vector3 c = shape::ClosestOnSegment({0, 0, 0}, {0, 4, 0}, {1, 9, 0});
  EXPECT_EQ(c, Vector3(0, 4, 0));
}

}  // namespace
