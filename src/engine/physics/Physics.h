#pragma once
// Scene queries: ray casts and overlap tests against the colliders of the running Application.

#include <limits>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/PerRun.h"
#include "engine/physics/LayerMask.h"

namespace vesk {

class Collider;
struct Bounds;
class Transform;

/// Whether a query includes trigger colliders.
enum class QueryTriggerInteraction {
  /// Follow Physics::queriesHitTriggers.
  UseGlobal,
  Ignore,
  Collide,
};

/// One ray-cast hit. The pointers are borrowed for the current frame; keep a Ref<Transform> to hold one longer.
struct RaycastHit {
  /// Transform of the object whose collider was hit.
  Transform* transform = nullptr;
  Collider* collider = nullptr;
  /// World point of the hit.
  Vector3 point;
  /// Surface normal at the hit.
  Vector3 normal;
  /// Distance from the ray origin.
  float distance = 0;
};

/// Query settings of one run.
struct PhysicsSettings {
  bool queriesHitTriggers = false;
};

/// Static entry points of the scene queries (they use the current Application's PhysicsWorld).
struct Physics {
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  /// Whether UseGlobal queries include triggers. Off: ray casts see solid colliders only unless asked.
  /// A setting of the running Application (PhysicsSettings): each run starts with it off.
  static inline detail::RunField<&PhysicsSettings::queriesHitTriggers> queriesHitTriggers{};

  /// Brings every collider up to its transforms' poses for the queries that follow (needed only with the
  /// current world's autoSyncTransforms off).
  static void SyncTransforms();

  /// The nearest collider on layers of `layerMask` hit by the ray within `maxDistance`, or nothing.
  /// `direction` need not be unit length (a zero direction hits nothing). Inactive and disabled colliders are skipped.
  static std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                                           int layerMask = LayerMask::DefaultRaycastLayers,
                                           QueryTriggerInteraction queryTriggers = QueryTriggerInteraction::UseGlobal);
  /// The same, in the out-parameter form: true and `hit` filled when something was hit.
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Infinity,
                      int layerMask = LayerMask::DefaultRaycastLayers,
                      QueryTriggerInteraction queryTriggers = QueryTriggerInteraction::UseGlobal);
  /// Every hit along the ray, nearest first.
  static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                                            int layerMask = LayerMask::DefaultRaycastLayers,
                                            QueryTriggerInteraction queryTriggers = QueryTriggerInteraction::UseGlobal);
  /// Colliders touching or inside the sphere, in registration order.
  static std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask = LayerMask::Everything,
                                              QueryTriggerInteraction queryTriggers = QueryTriggerInteraction::UseGlobal);

 private:
  template <class F>
  /// fn for each selected collider whose bounds meet `region` (null: anywhere).
  static void ForEachCandidate(int layerMask, bool triggers, const Bounds* region, F&& fn);
  /// fn(hit) for each collider the ray meets within maxDistance, in registration order; false for a ray that
  /// cannot be cast (no direction, a negative or NaN distance).
  template <class F>
  static bool ForEachRayHit(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                            QueryTriggerInteraction queryTriggers, F&& fn);
};

}  // namespace vesk
