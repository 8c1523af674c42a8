#include "engine/physics/Collider.h"

#include <cstring>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace vesk {

namespace {
// Transform::worldPose() composes at most this many levels; the cache looks at the same ones.
constexpr size_t kMaxChain = 64;

inline bool SameBits(const Vector3& a, const Vector3& b) { return std::memcmp(&a, &b, sizeof(Vector3)) == 0; }
inline bool SameBits(const Quaternion& a, const Quaternion& b) { return std::memcmp(&a, &b, sizeof(Quaternion)) == 0; }
}  // namespace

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

bool Collider::CacheMatches(bool* active) const {
  bool same = cache_.settingCount >= 0;
  if (same) {
    uint32_t settings[kMaxShapeSettings] = {};
    ShapeSettings(settings);
    same = std::memcmp(settings, cache_.settings, sizeof settings) == 0;
  }
  if (!same && !active) return false;
  // One walk up the objects: each level's local pose against the snapshot and, when asked, each level's
  // active flag (GameObject::activeInHierarchy without a second walk).
  size_t i = 0;
  const size_t n = cache_.chain.size();
  for (const GameObject* g = gameObject(); g; g = g->parentObject(), ++i) {
    if (active && !g->activeSelf()) {
      *active = false;
      return false;
    }
    if (!same) continue;
    if (i >= kMaxChain) {
      if (!active) break;
      continue;
    }
    const Transform* t = g->transform();
    const WorldCache::Link* l = i < n ? &cache_.chain[i] : nullptr;
    if (!l || l->transform != t || !SameBits(l->position, t->localPosition) || !SameBits(l->rotation, t->localRotation) ||
        !SameBits(l->scale, t->localScale)) {
      same = false;
      if (!active) return false;
    }
  }
  if (active) *active = gameObject()->IsAlive();
  return same && (i >= kMaxChain || i == n);
}

const Collider::WorldCache* Collider::PrepareForStep() const {
  if (worldSlot_ < 0 || !IsAlive() || !enabled() || !gameObject()) return nullptr;
  bool active = true;
  if (CacheMatches(&active)) return &cache_;
  if (!active) return nullptr;
  return &Recompute();
}

const Collider::WorldCache& Collider::world() const {
  if (CacheMatches(nullptr)) return cache_;
  return Recompute();
}

const Collider::WorldCache& Collider::Recompute() const {
  // The world pose is a function of the chain's local poses alone, so equal bits above mean an equal result.
  const Transform* t = transform();
  cache_.chain.clear();
  for (const Transform* p = t; p && cache_.chain.size() < kMaxChain; p = p->parent())
    cache_.chain.push_back({p, p->localPosition, p->localRotation, p->localScale});
  std::memset(cache_.settings, 0, sizeof cache_.settings);
  cache_.settingCount = ShapeSettings(cache_.settings);
  WorldFrame f;
  f.pose = t->worldPose();
  // The same values Transform::rotation() and lossyScale() give: the local ones at a root.
  bool root = t->parent() == nullptr;
  f.rotation = root ? t->localRotation : f.pose.rotation;
  f.scale = root ? t->localScale : f.pose.scale;
  ComputeWorld(f, cache_.shape, cache_.bounds);
  ++cache_.version;
  return cache_;
}

void Collider::OnEnable() { PhysicsWorld::Get().Register(this); }

void Collider::OnDisable() {
  if (worldSlot_ < 0) return;
  if (Application* app = Application::Current())
    if (auto* world = app->FindService<PhysicsWorld>()) world->Unregister(this);
}

}  // namespace vesk
