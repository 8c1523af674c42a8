#include "engine/physics/Collider.h"

#include <cstring>
#include <memory>

#include "engine/core/Application.h"
#include "engine/physics/PhysicsWorld.h"

namespace vesk {

namespace {
// Transform::worldPose() composes at most this many levels; the cache looks at the same ones.
constexpr size_t kMaxChain = 64;
}  // namespace

Bounds Collider::bounds() const { return world().bounds; }

// The reference points into the cache, so a later recomputation overwrites what it shows.
const shape::WorldShape& Collider::worldShape() const { return world().shape; }

// The registry slot, cache and stamps are left at their defaults, so a copy never claims the
// original's registration.
Collider::Collider(const Collider& other) : Component(other), isTrigger(other.isTrigger) {}

Collider::~Collider() {
  // OnDisable normally unregisters first; this covers objects freed without their callbacks.
  if (worldSlot_ >= 0)
    if (Application* app = Application::Current())
      if (auto* world = app->FindService<PhysicsWorld>()) world->Unregister(this);
}

bool Collider::participates() const {
  return worldSlot_ >= 0 && IsAlive() && enabled() && gameObject() && gameObject()->activeInHierarchy();
}

bool Collider::CacheMatches() const {
  if (!cache_.stamp.taken() || !cache_.stamp.Covers(shapeStamp_)) return false;
  const uint64_t epoch = GameObject::structureEpoch();
  // While no object was reparented or destroyed the chain is still the parents: only the stamps need a look.
  if (cache_.stamp.epoch() == epoch) return PosesMatch();
  size_t i = 0;
  const size_t n = cache_.chain.size();
  for (const Transform* t = transform(); t && i < kMaxChain; t = t->parent(), ++i)
    if (i >= n || cache_.chain[i] != t || !cache_.stamp.Covers(t->poseStamp())) return false;
  if (i != n) return false;
  cache_.stamp.Confirm(epoch);
  return true;
}

bool Collider::TakesPart() const {
  if (worldSlot_ < 0) return false;
  const uint64_t epoch = GameObject::structureEpoch();
  // Only a positive answer is remembered; a collider that is switched off is examined again on
  // each call.
  if (takesPartEpoch_ == epoch) return true;
  if (!participates()) return false;
  takesPartEpoch_ = epoch;
  return true;
}

const Collider::WorldCache* Collider::PrepareForStepSlowly() const {
  if (!TakesPart()) return nullptr;
  if (CacheMatches()) return &cache_;
  return &Recompute();
}

const Collider::WorldCache* Collider::SyncedWorld() const {
  if (!TakesPart()) return nullptr;
  if (cache_.stamp.taken()) return &cache_;
  return &Recompute();
}

const Collider::WorldCache& Collider::world() const {
  if (CacheMatches()) return cache_;
  return Recompute();
}

const Collider::WorldCache& Collider::Recompute() const {
  const Transform* t = transform();
  const uint64_t clock = Transform::poseClock();
  cache_.chain.clear();
  for (const Transform* p = t; p && cache_.chain.size() < kMaxChain; p = p->parent()) cache_.chain.push_back(p);
  cache_.stamp.Take(clock, GameObject::structureEpoch());
  if (const GameObject* go = gameObject(); go && go->layer() >= 0 && go->layer() <= 31)
    recomputes_[go->layer()].fetch_add(1, std::memory_order_relaxed);
  WorldFrame f;
  f.pose = t->worldPose();
  // The same values Transform::rotation() and lossyScale() give: the local ones at a root.
  bool root = t->parent() == nullptr;
  f.rotation = root ? t->localRotation() : f.pose.rotation;
  f.scale = root ? t->localScale() : f.pose.scale;
  ComputeWorld(f, cache_.shape, cache_.bounds);
  ++cache_.version;
  return cache_;
}

uint64_t Collider::RecomputesOnLayers(int layerMask) {
  uint64_t sum = 0;
  for (int layer = 0; layer < 32; ++layer)
    if (layerMask & (1 << layer)) sum += recomputes_[layer].load(std::memory_order_relaxed);
  return sum;
}

void Collider::OnEnable() { PhysicsWorld::Get().Register(this); }

void Collider::OnDisable() {
  if (worldSlot_ < 0) return;
  if (Application* app = Application::Current())
    if (auto* world = app->FindService<PhysicsWorld>()) world->Unregister(this);
}

}  // namespace vesk
