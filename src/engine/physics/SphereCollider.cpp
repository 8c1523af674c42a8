/*
 * Turns a local centre and radius into a world sphere with its bounds, and answers point and ray
 * queries from the shape that worldShape() returns.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/physics/ShapeMath.h"

namespace vesk {

void SphereCollider::ComputeWorld(const WorldFrame& f, shape::WorldShape& s, Bounds& bounds) const {
  const Vector3& scale = f.scale;
  s.kind = shape::WorldShape::Sphere;
  s.p0 = f.Point(center_);
  // The largest scale axis wins and signs are dropped, so mirroring can't give a negative radius:
  // radius 0.5 with scale (1,-3,2) gives 1.5.
  s.radius = std::fabs(radius_) * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
  float r = s.radius;
  bounds = Bounds(s.p0, Vector3(r, r, r) * 2.0f);
}

Vector3 SphereCollider::worldCenter() const { return worldShape().p0; }

float SphereCollider::worldRadius() const { return worldShape().radius; }

Vector3 SphereCollider::ClosestPoint(Vector3 worldPoint) const {
  const shape::WorldShape& s = worldShape();
  Vector3 c = s.p0;
  Vector3 d = worldPoint - c;
  float r = s.radius;
  // Points inside come back unchanged, which also keeps a point at the exact centre from being
  // normalized as a zero vector.
  if (d.sqrMagnitude() <= r * r) return worldPoint;
  return c + d.normalized() * r;
}

std::optional<RayIntersection> SphereCollider::IntersectRay(Vector3 origin, Vector3 direction, float maxDistance) const {
  const shape::WorldShape& s = worldShape();
  return shape::RaySphere(origin, direction, maxDistance, s.p0, s.radius);
}

}  // namespace vesk
