#pragma once
// Collider: the shape of an object for trigger volumes and ray casts.
//
// Rules of this small physics layer:
// - A collider takes part only while it is enabled and its object is active in the hierarchy (and alive).
// - Trigger events fire between a trigger collider and any other collider (trigger or not); no rigidbody
//   is needed. Two non-trigger colliders never produce events (nothing here resolves contacts).
// - Events reach every enabled component of both objects; each side is given the other side's collider.
// - Tags and layers are those of the collider's GameObject.

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/StampedCache.h"
#include "engine/core/Transform.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/WorldShape.h"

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
  Bounds bounds() const;
  /// The shape in world space (what overlap tests and ray casts use).
  const shape::WorldShape& worldShape() const;
  /// Nearest point of the shape (surface or inside) to a world point; the point itself when inside.
  virtual Vector3 ClosestPoint(Vector3 worldPoint) const = 0;
  /// First intersection of a world ray (unit `direction`) with the shape within `maxDistance`, or nothing.
  /// A ray starting inside the shape hits at distance 0.
  virtual std::optional<RayIntersection> IntersectRay(Vector3 origin, Vector3 direction, float maxDistance) const = 0;

  /// Whether the collider currently takes part in physics (alive, enabled, object active).
  bool participates() const;

 protected:
  /// The world pose of the collider's transform as its shape needs it.
  struct WorldFrame {
    /// Transform::worldPose() of the collider's transform.
    Transform::WorldPose pose;
    /// Transform::rotation() and lossyScale() (at a root they are the local values).
    Quaternion rotation;
    Vector3 scale;
    /// Transform::TransformPoint(local).
    Vector3 Point(Vector3 local) const { return pose.position + pose.rotation * Vector3::Scale(pose.scale, local); }
  };
  /// The shape in world space and its bounds for the given pose.
  virtual void ComputeWorld(const WorldFrame& frame, shape::WorldShape& shape, Bounds& bounds) const = 0;
  /// Stamps a change of a setting ComputeWorld reads (centre, size, radius...); subclasses' setters call it.
  void ShapeChanged() {
    shapeStamp_ = Transform::Tick();
    if (Transform* t = transform()) t->MarkSubtreeChanged(shapeStamp_);
  }
  /// The subclasses' setters: a new value of `field` is a shape change.
  template <class T>
  void SetShapeField(T& field, T value) {
    if (SameBits(field, value)) return;
    field = value;
    ShapeChanged();
  }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class BroadPhase;
  friend struct Physics;
  // World shape and bounds, kept while the transform chain is the same objects and neither they nor the shape
  // settings have a stamp newer than the cache.
  struct WorldCache {
    WorldCache() = default;
    WorldCache(const WorldCache&) {}  // a copy belongs to another object: it starts empty
    WorldCache& operator=(const WorldCache&) = delete;
    std::vector<const Transform*> chain;  // the collider's own transform first, then its parents
    // Taken at the pose clock of the computation, in the structure epoch at which the chain was last found to
    // be the parents; not taken: nothing cached yet.
    StampedCache stamp;
    shape::WorldShape shape;
    Bounds bounds;
    uint64_t version = 0;  // bumped on every recomputation
  };
  /// The world shape, brought up to date.
  const WorldCache& world() const;
  /// participates() and world(); null when the collider takes no part.
  const WorldCache* PrepareForStep() const {
    // Inline for the common case of a step: same structure, nothing stamped since the shape was computed.
    const uint64_t epoch = GameObject::structureEpoch();
    if (worldSlot_ >= 0 && takesPartEpoch_ == epoch && cache_.stamp.Holds(epoch, shapeStamp_) && PosesMatch())
      return &cache_;
    return PrepareForStepSlowly();
  }
  const WorldCache* PrepareForStepSlowly() const;
  /// PrepareForStep without looking at the poses again: the world shape as last synced (computed afresh only
  /// for a collider never synced).
  const WorldCache* SyncedWorld() const;
  const WorldCache& Recompute() const;
  /// Whether the snapshot still holds.
  bool CacheMatches() const;
  /// CacheMatches for a chain known to be the collider's parents: only the stamps are looked at.
  bool PosesMatch() const {
    for (const Transform* t : cache_.chain)
      if (!cache_.stamp.Covers(t->poseStamp())) return false;
    return true;
  }

  /// participates(), remembered while the structure epoch stands still: a registered collider only stops taking
  /// part by being destroyed or switched off (itself or above), and each of those moves the epoch on or
  /// unregisters it.
  bool TakesPart() const;

  mutable WorldCache cache_;
  /// How many world shapes were recomputed on each layer, ever: a list of one layer's boxes holds while its
  /// count stands still (a change of layer moves the structure epoch instead).
  static uint64_t RecomputesOnLayers(int layerMask);
  inline static std::atomic<uint64_t> recomputes_[32] = {};
  mutable uint64_t takesPartEpoch_ = 0;  // the epoch at which participates() was last found true
  uint64_t shapeStamp_ = 0;              // the pose clock's tick at the last change of a shape setting
  int32_t worldSlot_ = -1;    // index in the world's registry while registered
  uint64_t worldId_ = 0;      // registration number, orders event delivery deterministically
};

}  // namespace vesk
