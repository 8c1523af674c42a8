#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/ShapeMath.h"

namespace vesk {

BoxCollider::WorldBox BoxCollider::worldBox() const {
  const Transform* t = transform();
  Quaternion q = t->rotation();
  Vector3 s = t->lossyScale();
  WorldBox b;
  b.center = t->TransformPoint(center);
  b.axis[0] = q * Vector3::right();
  b.axis[1] = q * Vector3::up();
  b.axis[2] = q * Vector3::forward();
  b.half = {std::fabs(size.x * s.x) * 0.5f, std::fabs(size.y * s.y) * 0.5f, std::fabs(size.z * s.z) * 0.5f};
  return b;
}

Bounds BoxCollider::bounds() const {
  WorldBox b = worldBox();
  Vector3 e;
  const float h[3] = {b.half.x, b.half.y, b.half.z};
  for (int i = 0; i < 3; ++i) {
    e.x += std::fabs(b.axis[i].x) * h[i];
    e.y += std::fabs(b.axis[i].y) * h[i];
    e.z += std::fabs(b.axis[i].z) * h[i];
  }
  return Bounds(b.center, e * 2.0f);
}

Vector3 BoxCollider::ClosestPoint(Vector3 worldPoint) const {
  WorldBox b = worldBox();
  return shape::ClosestOnBox(b.center, b.axis, b.half, worldPoint);
}

std::optional<RayIntersection> BoxCollider::IntersectRay(Vector3 origin, Vector3 direction, float maxDistance) const {
  WorldBox b = worldBox();
  return shape::RayBox(origin, direction, maxDistance, b.center, b.axis, b.half);
}

}  // namespace vesk
