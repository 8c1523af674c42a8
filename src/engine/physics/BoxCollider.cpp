/*
 * Turns the local centre and size into an oriented world box and the axis-aligned bounds around
 * it. ComputeWorld fills both when the base class refreshes its cache, and the queries read that
 * cached shape through worldShape().
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>
#include <cstring>

#include "engine/physics/ShapeMath.h"

namespace vesk {

void BoxCollider::ComputeWorld(const WorldFrame& f, shape::WorldShape& b, Bounds& bounds) const {
  const Quaternion& q = f.rotation;
  const Vector3& s = f.scale;
  b.kind = shape::WorldShape::Box;
  b.p0 = f.Point(center_);
  b.axis[0] = q * Vector3::right();
  b.axis[1] = q * Vector3::up();
  b.axis[2] = q * Vector3::forward();
  b.half = {std::fabs(size_.x * s.x) * 0.5f, std::fabs(size_.y * s.y) * 0.5f, std::fabs(size_.z * s.z) * 0.5f};
  // Each half-edge adds its absolute projection onto the world axes. A unit cube turned 45 degrees
  // about Y gets 0.354 + 0.354 = 0.707 for the X extent.
  Vector3 e;
  const float h[3] = {b.half.x, b.half.y, b.half.z};
  for (int i = 0; i < 3; ++i) {
    e.x += std::fabs(b.axis[i].x) * h[i];
    e.y += std::fabs(b.axis[i].y) * h[i];
    e.z += std::fabs(b.axis[i].z) * h[i];
  }
  bounds = Bounds(b.p0, e * 2.0f);
}

BoxCollider::WorldBox BoxCollider::worldBox() const {
  const shape::WorldShape& s = worldShape();
  return {s.p0, {s.axis[0], s.axis[1], s.axis[2]}, s.half};
}

Vector3 BoxCollider::ClosestPoint(Vector3 worldPoint) const {
  const shape::WorldShape& b = worldShape();
  return shape::ClosestOnBox(b.p0, b.axis, b.half, worldPoint);
}

std::optional<RayIntersection> BoxCollider::IntersectRay(Vector3 origin, Vector3 direction, float maxDistance) const {
  const shape::WorldShape& b = worldShape();
  return shape::RayBox(origin, direction, maxDistance, b.p0, b.axis, b.half);
}

}  // namespace vesk
