#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/ShapeMath.h"

namespace vesk {

Vector3 SphereCollider::worldCenter() const { return transform()->TransformPoint(center); }

float SphereCollider::worldRadius() const {
  Vector3 s = transform()->lossyScale();
  return std::fabs(radius) * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

Bounds SphereCollider::bounds() const {
  float r = worldRadius();
  return Bounds(worldCenter(), Vector3(r, r, r) * 2.0f);
}

Vector3 SphereCollider::ClosestPoint(Vector3 worldPoint) const {
  Vector3 c = worldCenter();
  Vector3 d = worldPoint - c;
  float r = worldRadius();
  if (d.sqrMagnitude() <= r * r) return worldPoint;
  return c + d.normalized() * r;
}

std::optional<RayIntersection> SphereCollider::IntersectRay(Vector3 origin, Vector3 direction, float maxDistance) const {
  return shape::RaySphere(origin, direction, maxDistance, worldCenter(), worldRadius());
}

}  // namespace vesk
