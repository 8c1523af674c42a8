#pragma once
// Capsule-shaped collider, the usual shape of a walking character.

#include "engine/physics/Collider.h"

namespace vesk {

/// A capsule around the local `center`: total `height` (end caps included) along the local axis `direction`
/// (0 = X, 1 = Y, 2 = Z), with `radius`. A height below 2 × radius makes it a sphere.
class CapsuleCollider : public Collider {
 public:
  CapsuleCollider() = default;
  CapsuleCollider(const CapsuleCollider&) = default;
  /// A capsule of the given local centre, radius and height along local Y.
  CapsuleCollider(Vector3 center, float radius, float height) : center_(center), radius_(radius), height_(height) {}

  const Vector3& center() const { return center_; }
  void SetCenter(Vector3 c) { SetShapeField(center_, c); }
  float radius() const { return radius_; }
  void SetRadius(float r) { SetShapeField(radius_, r); }
  float height() const { return height_; }
  void SetHeight(float h) { SetShapeField(height_, h); }
  int direction() const { return direction_; }
  void SetDirection(int d) { SetShapeField(direction_, d); }

  Vector3 ClosestPoint(Vector3 worldPoint) const override;
  std::optional<RayIntersection> IntersectRay(Vector3 origin, Vector3 rayDirection, float maxDistance) const override;

  /// The inner segment in world space (the capsule is every point within worldRadius() of it).
  void worldSegment(Vector3& a, Vector3& b) const;
  /// Radius in world units.
  float worldRadius() const;

 protected:
  void ComputeWorld(const WorldFrame& frame, shape::WorldShape& shape, Bounds& bounds) const override;

 private:
  Vector3 center_;
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace vesk
