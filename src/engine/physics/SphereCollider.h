#pragma once
// Sphere-shaped collider.

#include "engine/physics/Collider.h"

namespace vesk {

/// A sphere of `radius` around the local `center`; the radius scales with the largest axis of the object's scale.
class SphereCollider : public Collider {
 public:
  SphereCollider() = default;
  SphereCollider(const SphereCollider&) = default;
  /// A sphere of the given local centre and radius.
  SphereCollider(Vector3 center, float radius) : center_(center), radius_(radius) {}

  const Vector3& center() const { return center_; }
  void SetCenter(Vector3 c) { SetShapeField(center_, c); }
  float radius() const { return radius_; }
  void SetRadius(float r) { SetShapeField(radius_, r); }

  Vector3 ClosestPoint(Vector3 worldPoint) const override;
  std::optional<RayIntersection> IntersectRay(Vector3 origin, Vector3 direction, float maxDistance) const override;

  /// Centre in world space.
  Vector3 worldCenter() const;
  /// Radius in world units.
  float worldRadius() const;

 protected:
  void ComputeWorld(const WorldFrame& frame, shape::WorldShape& shape, Bounds& bounds) const override;

 private:
  Vector3 center_;
  float radius_ = 0.5f;
};

}  // namespace vesk
