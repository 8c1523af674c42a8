/*
 * Reduces a capsule to a world-space segment and a radius, which the ray and closest-point queries
 * then read from the base class's cache. Scale is folded in once, in ComputeWorld, so the queries
 * work purely in world units.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/physics/ShapeMath.h"

namespace vesk {

namespace {
float Axis(Vector3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }
}  // namespace

void CapsuleCollider::ComputeWorld(const WorldFrame& f, shape::WorldShape& s, Bounds& bounds) const {
  const Vector3& scale = f.scale;
  int d = std::clamp(direction_, 0, 2);
  float m = 0;
  // The radius follows the larger scale across the axis, which keeps the cross-section round:
  // scale (2, 1, 3) along Y gives m = 3.
  for (int i = 0; i < 3; ++i)
    if (i != d) m = std::max(m, std::fabs(Axis(scale, i)));
  float r = std::fabs(radius_) * m;
  // The caps take one radius off each end. Height 2 and radius 0.5 at scale 1 leave 1 - 0.5 = 0.5;
  // a height below the diameter stops at 0 and yields a sphere.
  float halfLine = std::max(0.0f, std::fabs(height_ * Axis(scale, d)) * 0.5f - r);
  Vector3 localAxis = d == 0 ? Vector3::right() : (d == 1 ? Vector3::up() : Vector3::forward());
  Vector3 c = f.Point(center_);
  Vector3 w = f.rotation * localAxis;
  s.kind = shape::WorldShape::Capsule;
  s.p0 = c - w * halfLine;
  s.p1 = c + w * halfLine;
  s.radius = r;
  const Vector3 &a = s.p0, &b = s.p1;
  Vector3 rr(r, r, r);
  Vector3 lo{std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
  Vector3 hi{std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
  bounds = Bounds::FromMinMax(lo - rr, hi + rr);
}

float CapsuleCollider::worldRadius() const { return worldShape().radius; }

void CapsuleCollider::worldSegment(Vector3& a, Vector3& b) const {
  const shape::WorldShape& s = worldShape();
  a = s.p0;
  b = s.p1;
}

Vector3 CapsuleCollider::ClosestPoint(Vector3 worldPoint) const {
  const shape::WorldShape& s = worldShape();
  Vector3 c = shape::ClosestOnSegment(s.p0, s.p1, worldPoint);
  Vector3 d = worldPoint - c;
  float r = s.radius;
  // Returning here also keeps a point lying on the segment from reaching normalized() with a zero
  // vector.
  if (d.sqrMagnitude() <= r * r) return worldPoint;
  return c + d.normalized() * r;
}

std::optional<RayIntersection> CapsuleCollider::IntersectRay(Vector3 origin, Vector3 rayDirection, float maxDistance) const {
  const shape::WorldShape& s = worldShape();
  return shape::RayCapsule(origin, rayDirection, maxDistance, s.p0, s.p1, s.radius);
}

}  // namespace vesk
