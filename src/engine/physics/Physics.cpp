#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Application.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeMath.h"

namespace vesk {

namespace {
bool IncludeTriggers(QueryTriggerInteraction q) {
  return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
}

}  // namespace

// Calls fn(Collider*, world shape and bounds) for each collider taking part that a query selects, in registration
// order. Only the colliders on the mask's layers are looked at (a kept list), the trigger test comes next.
template <class F>
void Physics::ForEachCandidate(int layerMask, bool triggers, const Bounds* region, F&& fn) {
  Application* app = Application::Current();
  if (!app) return;
  auto* world = app->FindService<PhysicsWorld>();
  if (!world) return;
  const bool sync = world->autoSyncTransforms;
  PhysicsWorld::LayerList& list = world->OnLayers(layerMask, !sync);
  auto visit = [&](size_t i) {
    const PhysicsWorld::Entry& e = list.entries[i];
    if (!ObjectTable::Exists(e.handle)) return;
    Collider* c = e.collider;
    if (c->isTrigger && !triggers) return;
    const Collider::WorldCache* w = sync ? c->PrepareForStep() : list.synced[i];
    if (!w || (region && !region->Intersects(w->bounds))) return;
    fn(c, w->shape, w->bounds);
  };
  if (sync || !region) {
    for (size_t i = 0; i < list.entries.size(); ++i) visit(i);
    return;
  }
  // Synced shapes only change with a recomputation: until one on these layers, the grid of their bounds holds.
  const uint64_t recomputes = Collider::RecomputesOnLayers(layerMask);
  if (list.gridRecomputes != recomputes) {
    list.grid.Build(
        list.entries.size(), [&](size_t i) { return list.synced[i] != nullptr; },
        [&](size_t i) -> const Bounds& { return list.synced[i]->bounds; });
    list.gridRecomputes = recomputes;
  }
  // The colliders near the region, in registration order as every query answers.
  std::vector<uint32_t>& near = list.near;
  near.clear();
  list.grid.Near(*region, [&](size_t i) { near.push_back(static_cast<uint32_t>(i)); });
  std::sort(near.begin(), near.end());
  for (const uint32_t i : near) visit(i);
}

namespace {
// The box around a ray's reach, for the cheap first test (a little wider, so that rounding never drops a hit
// the exact tests would find); none for an endless ray.
std::optional<Bounds> ReachOf(Vector3 origin, Vector3 d, float maxDistance) {
  if (!std::isfinite(maxDistance) || !std::isfinite(origin.x + origin.y + origin.z)) return std::nullopt;
  Vector3 end = origin + d * maxDistance;
  const float pad = 1e-3f * (1.0f + maxDistance + std::fabs(origin.x) + std::fabs(origin.y) + std::fabs(origin.z));
  return Bounds::FromMinMax(
      {std::min(origin.x, end.x) - pad, std::min(origin.y, end.y) - pad, std::min(origin.z, end.z) - pad},
      {std::max(origin.x, end.x) + pad, std::max(origin.y, end.y) + pad, std::max(origin.z, end.z) + pad});
}
}  // namespace

void Physics::SyncTransforms() {
  Application* app = Application::Current();
  auto* world = app ? app->FindService<PhysicsWorld>() : nullptr;
  if (!world) return;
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

template <class F>
bool Physics::ForEachRayHit(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                            QueryTriggerInteraction queryTriggers, F&& fn) {
  Vector3 d = direction.normalized();
  if (d.sqrMagnitude() < 0.5f || !(maxDistance >= 0)) return false;
  const std::optional<Bounds> reach = ReachOf(origin, d, maxDistance);
  ForEachCandidate(layerMask, IncludeTriggers(queryTriggers), reach ? &*reach : nullptr,
                   [&](Collider* c, const shape::WorldShape& shape, const Bounds& bounds) {
                     if (!RayHitsBounds(origin, d, maxDistance, bounds)) return;
                     auto hit = shape::IntersectRay(shape, origin, d, maxDistance);
                     if (!hit || hit->distance > maxDistance) return;
                     fn(RaycastHit{c->transform(), c, origin + d * hit->distance, hit->normal, hit->distance});
                   });
  return true;
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                            QueryTriggerInteraction queryTriggers) {
  std::vector<RaycastHit> hits;
  ForEachRayHit(origin, direction, maxDistance, layerMask, queryTriggers,
                [&](const RaycastHit& h) { hits.push_back(h); });
  // Stable: equal distances keep registration order, so results do not depend on memory layout.
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

std::optional<RaycastHit> Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                           QueryTriggerInteraction queryTriggers) {
  // The first of RaycastAll's list without building it: the nearest, the earliest registered among equals.
  std::optional<RaycastHit> best;
  ForEachRayHit(origin, direction, maxDistance, layerMask, queryTriggers, [&](const RaycastHit& h) {
    if (!best || h.distance < best->distance) best = h;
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
  ForEachCandidate(layerMask, triggers, &pb, [&](Collider* c, const shape::WorldShape& shape, const Bounds& bounds) {
    if (shape::Overlap(probe, shape)) out.push_back(c);
  });
  return out;
}

}  // namespace vesk
