#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/ShapeMath.h"

namespace vesk {

namespace {
float Axis(Vector3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }
}  // namespace

float CapsuleCollider::worldRadius() const {
  Vector3 s = transform()->lossyScale();
  int d = std::clamp(direction, 0, 2);
  float m = 0;
  for (int i = 0; i < 3; ++i)
    if (i != d) m = std::max(m, std::fabs(Axis(s, i)));
  return std::fabs(radius) * m;
}

void CapsuleCollider::worldSegment(Vector3& a, Vector3& b) const {
  const Transform* t = transform();
  int d = std::clamp(direction, 0, 2);
  Vector3 s = t->lossyScale();
  float r = worldRadius();
  float halfLine = std::max(0.0f, std::fabs(height * Axis(s, d)) * 0.5f - r);
  Vector3 localAxis = d == 0 ? Vector3::right() : (d == 1 ? Vector3::up() : Vector3::forward());
  Vector3 c = t->TransformPoint(center);
  Vector3 w = t->rotation() * localAxis;
  a = c - w * halfLine;
  b = c + w * halfLine;
}

Bounds CapsuleCollider::bounds() const {
  Vector3 a, b;
  worldSegment(a, b);
  float r = worldRadius();
  Vector3 rr(r, r, r);
  Vector3 lo{std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
  Vector3 hi{std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
  return Bounds::FromMinMax(lo - rr, hi + rr);
}

Vector3 CapsuleCollider::ClosestPoint(Vector3 worldPoint) const {
  Vector3 a, b;
  worldSegment(a, b);
  Vector3 c = shape::ClosestOnSegment(a, b, worldPoint);
  Vector3 d = worldPoint - c;
  float r = worldRadius();
  if (d.sqrMagnitude() <= r * r) return worldPoint;
  return c + d.normalized() * r;
}

std::optional<RayIntersection> CapsuleCollider::IntersectRay(Vector3 origin, Vector3 rayDirection, float maxDistance) const {
  Vector3 a, b;
  worldSegment(a, b);
  return shape::RayCapsule(origin, rayDirection, maxDistance, a, b, worldRadius());
}

}  // namespace vesk
