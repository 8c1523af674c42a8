#pragma once
// Collider: the shape of an object for trigger volumes and ray casts.
//
// Rules of this small physics layer:
// - A collider takes part only while it is enabled and its object is active in the hierarchy (and alive).
// - Trigger events fire between a trigger collider and any other collider (trigger or not); no rigidbody
//   is needed. Two non-trigger colliders never produce events (nothing here resolves contacts).
// - Events reach every enabled component of both objects; each side is given the other side's collider.
// - Tags and layers are those of the collider's GameObject.

#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Bounds.h"

namespace vesk {

class PhysicsWorld;

/// Result of intersecting a ray with one collider.
struct RayIntersection {
  /// Distance from the ray origin along the unit direction.
  float distance = 0;
  /// Surface normal at the hit (unit, pointing out of the shape; -direction when the ray starts inside).
  Vector3 normal;
};

/// Base of the collision shapes. Add a BoxCollider, SphereCollider or CapsuleCollider, never this.
class Collider : public Component {
 public:
  Collider() = default;
  /// Copies the shape settings; the copy registers with the physics world on its own when enabled.
  Collider(const Collider& other);
  ~Collider() override;

  /// Triggers report enter/stay/exit and are skipped by ray casts unless a query asks for them.
  bool isTrigger = false;

  /// World-space axis-aligned bounds of the shape, following the transform (position, rotation, scale).
  virtual Bounds bounds() const = 0;
  /// Nearest point of the shape (surface or inside) to a world point; the point itself when inside.
  virtual Vector3 ClosestPoint(Vector3 worldPoint) const = 0;
  /// First intersection of a world ray (unit `direction`) with the shape within `maxDistance`, or nothing.
  /// A ray starting inside the shape hits at distance 0.
  virtual std::optional<RayIntersection> IntersectRay(Vector3 origin, Vector3 direction, float maxDistance) const = 0;

  /// Whether the collider currently takes part in physics (alive, enabled, object active).
  bool participates() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  int32_t worldSlot_ = -1;    // index in the world's registry while registered
  uint64_t worldId_ = 0;      // registration number, orders event delivery deterministically
};

}  // namespace vesk
