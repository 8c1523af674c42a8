#pragma once
// Box-shaped collider: an oriented box in the object's local space.

#include "engine/physics/Collider.h"

namespace vesk {

/// A box of `size` around `center`, both in the object's local space (scaled and rotated with it).
class BoxCollider : public Collider {
 public:
  BoxCollider() = default;
  BoxCollider(const BoxCollider&) = default;
  /// A box of the given local centre and size.
  BoxCollider(Vector3 center, Vector3 size) : center_(center), size_(size) {}

  const Vector3& center() const { return center_; }
  void SetCenter(Vector3 c) { SetShapeField(center_, c); }
  const Vector3& size() const { return size_; }
  void SetSize(Vector3 s) { SetShapeField(size_, s); }

  Vector3 ClosestPoint(Vector3 worldPoint) const override;
  std::optional<RayIntersection> IntersectRay(Vector3 origin, Vector3 direction, float maxDistance) const override;

  /// The box in world space: centre, unit axes and half-extents along them (for the narrow phase).
  struct WorldBox {
    Vector3 center;
    Vector3 axis[3];
    Vector3 half;
  };
  /// The world-space oriented box of this collider.
  WorldBox worldBox() const;

 protected:
  void ComputeWorld(const WorldFrame& frame, shape::WorldShape& shape, Bounds& bounds) const override;

 private:
  Vector3 center_;
  Vector3 size_ = Vector3::one();
};

}  // namespace vesk
