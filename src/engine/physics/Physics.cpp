#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeMath.h"

namespace vesk {

namespace {
bool IncludeTriggers(QueryTriggerInteraction q) {
  return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
}

bool Selectable(const Collider* c, int layerMask, bool triggers) {
  if (c->isTrigger && !triggers) return false;
  int layer = c->gameObject()->layer;
  if (layer < 0 || layer > 31) return false;
  return (layerMask & (1 << layer)) != 0;
}

}  // namespace

// Calls fn(Collider*, world shape and bounds) for each collider taking part that a query selects, in registration
// order. The layer and trigger tests come first: they are cheap and skip most colliders.
template <class F>
void Physics::ForEachCandidate(int layerMask, bool triggers, F&& fn) {
  Application* app = Application::Current();
  if (!app) return;
  auto* world = app->FindService<PhysicsWorld>();
  if (!world) return;
  const bool sync = world->autoSyncTransforms;
  Collider::BeginPass();  // fn only reads: nothing moves until the query is over
  world->ForEachRegistered([&](Collider* c) {
    if (!Selectable(c, layerMask, triggers)) return;
    if (const Collider::WorldCache* w = sync ? c->PrepareForStep() : c->SyncedWorld()) fn(c, w->shape, w->bounds);
  });
}

void Physics::SyncTransforms() {
  Application* app = Application::Current();
  auto* world = app ? app->FindService<PhysicsWorld>() : nullptr;
  if (!world) return;
  Collider::BeginPass();
  world->ForEachRegistered([](Collider* c) { c->PrepareForStep(); });
}

namespace {

// Slab test against an axis-aligned box: cheap rejection before the exact shape.
bool RayHitsBounds(Vector3 o, Vector3 d, float maxDistance, const Bounds& b) {
  float tmin = 0, tmax = maxDistance;
  Vector3 lo = b.min(), hi = b.max();
  for (int i = 0; i < 3; ++i) {
    float oi = o[i], di = d[i], l = lo[i], h = hi[i];
    if (std::fabs(di) < 1e-9f) {
      if (oi < l || oi > h) return false;
      continue;
    }
    float t1 = (l - oi) / di, t2 = (h - oi) / di;
    if (t1 > t2) std::swap(t1, t2);
    tmin = std::max(tmin, t1);
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  return true;
}
}  // namespace

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                            QueryTriggerInteraction queryTriggers) {
  std::vector<RaycastHit> hits;
  Vector3 d = direction.normalized();
  if (d.sqrMagnitude() < 0.5f || !(maxDistance >= 0)) return hits;
  bool triggers = IncludeTriggers(queryTriggers);
  ForEachCandidate(layerMask, triggers, [&](Collider* c, const shape::WorldShape& shape, const Bounds& bounds) {
    if (!RayHitsBounds(origin, d, maxDistance, bounds)) return;
    auto hit = shape::IntersectRay(shape, origin, d, maxDistance);
    if (!hit || hit->distance > maxDistance) return;
    hits.push_back({c->transform(), c, origin + d * hit->distance, hit->normal, hit->distance});
  });
  // Stable: equal distances keep registration order, so results do not depend on memory layout.
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

std::optional<RaycastHit> Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                           QueryTriggerInteraction queryTriggers) {
  // The first of RaycastAll's list without building it: the nearest, the earliest registered among equals.
  Vector3 d = direction.normalized();
  if (d.sqrMagnitude() < 0.5f || !(maxDistance >= 0)) return std::nullopt;
  bool triggers = IncludeTriggers(queryTriggers);
  std::optional<RaycastHit> best;
  ForEachCandidate(layerMask, triggers, [&](Collider* c, const shape::WorldShape& shape, const Bounds& bounds) {
    if (!RayHitsBounds(origin, d, maxDistance, bounds)) return;
    auto hit = shape::IntersectRay(shape, origin, d, maxDistance);
    if (!hit || hit->distance > maxDistance) return;
    if (best && !(hit->distance < best->distance)) return;
    best = RaycastHit{c->transform(), c, origin + d * hit->distance, hit->normal, hit->distance};
  });
  return best;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction queryTriggers) {
  auto h = Raycast(origin, direction, maxDistance, layerMask, queryTriggers);
  if (!h) {
    hit = {};
    return false;
  }
  hit = *h;
  return true;
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int layerMask,
                                              QueryTriggerInteraction queryTriggers) {
  std::vector<Collider*> out;
  bool triggers = IncludeTriggers(queryTriggers);
  shape::WorldShape probe;
  probe.kind = shape::WorldShape::Sphere;
  probe.p0 = center;
  probe.radius = std::fabs(radius);
  Bounds pb(center, Vector3(probe.radius, probe.radius, probe.radius) * 2.0f);
  ForEachCandidate(layerMask, triggers, [&](Collider* c, const shape::WorldShape& shape, const Bounds& bounds) {
    if (!pb.Intersects(bounds)) return;
    if (shape::Overlap(probe, shape)) out.push_back(c);
  });
  return out;
}

}  // namespace vesk
