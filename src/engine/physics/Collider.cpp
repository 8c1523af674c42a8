#include "engine/physics/Collider.h"

#include <cstring>
#include <memory>
#include <unordered_map>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace vesk {

// One transform's local pose as last seen, shared by the caches of every collider at or below it.
struct detail::PoseRecord {
  const Transform* transform = nullptr;
  Vector3 position;
  Quaternion rotation;
  Vector3 scale;
  uint64_t version = 0;      // bumped whenever the pose is seen to differ
  uint64_t checkedPass = 0;  // the pass that last compared it with the transform
  uint32_t users = 0;        // cache links pointing here
};

namespace {
// Transform::worldPose() composes at most this many levels; the cache looks at the same ones.
constexpr size_t kMaxChain = 64;

inline bool SameBits(const Vector3& a, const Vector3& b) { return std::memcmp(&a, &b, sizeof(Vector3)) == 0; }
inline bool SameBits(const Quaternion& a, const Quaternion& b) { return std::memcmp(&a, &b, sizeof(Quaternion)) == 0; }

// The records by transform (process-wide: a record holds nothing but a pose, so it can outlive an Application;
// each is freed with its last user). Never destroyed, so colliders freed late never meet a dead table.
struct PoseRecords {
  std::unordered_map<const Transform*, std::unique_ptr<detail::PoseRecord>> byTransform;
  uint64_t pass = 1;
};
PoseRecords& Records() {
  static PoseRecords* records = new PoseRecords;
  return *records;
}

// Brings the record up to date with the transform once per pass.
inline void Refresh(detail::PoseRecord& r, const Transform* t, uint64_t pass) {
  if (r.checkedPass == pass) return;
  r.checkedPass = pass;
  if (SameBits(r.position, t->localPosition) && SameBits(r.rotation, t->localRotation) && SameBits(r.scale, t->localScale))
    return;
  r.position = t->localPosition;
  r.rotation = t->localRotation;
  r.scale = t->localScale;
  ++r.version;
}
}  // namespace

void Collider::BeginPass() { ++Records().pass; }

Collider::WorldCache::~WorldCache() { ReleaseChain(); }

void Collider::WorldCache::ReleaseChain() {
  auto& map = Records().byTransform;
  for (const Link& l : chain)
    if (--l.record->users == 0) map.erase(l.record->transform);
  chain.clear();
}

Bounds Collider::bounds() const {
  BeginPass();
  return world().bounds;
}

const shape::WorldShape& Collider::worldShape() const {
  BeginPass();
  return world().shape;
}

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
  if (cache_.settingCount < 0 || !SameShapeSettings(cache_.settings)) return false;
  const uint64_t epoch = GameObject::structureEpoch();
  // While no object was reparented the chain is still the parents: only the poses need a look.
  if (cache_.structureEpoch == epoch) return PosesMatch();
  size_t i = 0;
  const size_t n = cache_.chain.size();
  const uint64_t pass = Records().pass;
  for (const Transform* t = transform(); t && i < kMaxChain; t = t->parent(), ++i) {
    if (i >= n) return false;
    const WorldCache::Link& l = cache_.chain[i];
    if (l.record->transform != t) return false;
    Refresh(*l.record, t, pass);
    if (l.record->version != l.version) return false;
  }
  if (i != n) return false;
  cache_.structureEpoch = epoch;
  return true;
}

bool Collider::PosesMatch() const {
  const uint64_t pass = Records().pass;
  for (const WorldCache::Link& l : cache_.chain) {
    Refresh(*l.record, l.record->transform, pass);
    if (l.record->version != l.version) return false;
  }
  return true;
}

bool Collider::TakesPart() const {
  if (worldSlot_ < 0) return false;
  const uint64_t epoch = GameObject::structureEpoch();
  if (takesPartEpoch_ == epoch) return true;
  if (!participates()) return false;
  takesPartEpoch_ = epoch;
  return true;
}

const Collider::WorldCache* Collider::PrepareForStep() const {
  if (!TakesPart()) return nullptr;
  if (CacheMatches()) return &cache_;
  return &Recompute();
}

const Collider::WorldCache* Collider::SyncedWorld() const {
  if (!TakesPart()) return nullptr;
  if (cache_.settingCount >= 0) return &cache_;
  return &Recompute();
}

const Collider::WorldCache& Collider::world() const {
  if (CacheMatches()) return cache_;
  return Recompute();
}

const Collider::WorldCache& Collider::Recompute() const {
  // The world pose is a function of the chain's local poses alone, so equal bits above mean an equal result.
  const Transform* t = transform();
  PoseRecords& records = Records();
  // Take the new chain's records before letting go of the old ones, so shared records are not freed and remade.
  std::vector<WorldCache::Link> chain;
  chain.reserve(cache_.chain.size());
  for (const Transform* p = t; p && chain.size() < kMaxChain; p = p->parent()) {
    auto& slot = records.byTransform[p];
    if (!slot) {
      slot = std::make_unique<PoseRecord>();
      slot->transform = p;
      slot->position = p->localPosition;
      slot->rotation = p->localRotation;
      slot->scale = p->localScale;
      slot->checkedPass = records.pass;
    }
    Refresh(*slot, p, records.pass);
    ++slot->users;
    chain.push_back({slot.get(), slot->version});
  }
  cache_.ReleaseChain();
  cache_.chain = std::move(chain);
  cache_.structureEpoch = GameObject::structureEpoch();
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
