#include "engine/ui/PoolManager.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace vesk {

// ---- pool ----

Transform* Pool::Holder() {
  if (!holder_) holder_ = GameObject::Create("[Pool] " + name_);
  return holder_->transform();
}

// Drops entries whose object is gone. Spawn and DespawnAll call this first because they use the
// stored pointers without a null check.
void Pool::Prune() {
  instances_.erase(std::remove_if(instances_.begin(), instances_.end(), [](const Instance& i) { return !i.object; }),
                   instances_.end());
}

// The result points into instances_, so it must not be kept across anything that adds or erases
// entries.
Pool::Instance* Pool::FindInstance(const GameObject* go) {
  for (auto& i : instances_)
    if (i.object.get() == go) return &i;
  return nullptr;
}

GameObject* Pool::Spawn(const GameObject* prefab, Vector3 position, Quaternion rotation, Transform* parent) {
  if (!prefab) {
    Debug::LogError("Pool \"" + name_ + "\": Spawn was given no template; check the effect's prefab field.");
    return nullptr;
  }
  Prune();
  for (auto& inst : instances_) {
    // Copies are matched by the template's handle, so one pool can serve several templates without
    // mixing them.
    if (inst.spawned || !(inst.prefab == prefab->handle())) continue;
    GameObject* go = inst.object.get();
    inst.spawned = true;
    inst.serial = nextSerial_++;
    Transform* t = go->transform();
    // The parent is set before position and rotation, because a reparent that keeps local values
    // would otherwise shift the pose. Scale is reset from the template to undo changes made during
    // the last use.
    t->SetParent(parent, false);
    t->SetLocalScale(prefab->transform()->localScale());
    t->SetPosition(position);
    t->SetRotation(rotation);
    // Activation comes last, so the copy becomes active with its new parent and pose already set.
    go->SetActive(true);
    return go;
  }
  GameObject* go = Instantiate(prefab, position, rotation, parent);
  if (!go) return nullptr;
  instances_.push_back({Ref<GameObject>(go), prefab->handle(), true, nextSerial_++});
  go->SetActive(true);
  return go;
}

void Pool::Despawn(GameObject* go) {
  if (!go || !go->IsAlive()) return;
  Instance* inst = FindInstance(go);
  if (!inst) {
    Debug::LogWarning("Pool \"" + name_ + "\": \"" + go->name + "\" was not spawned by this pool; destroying it instead.");
    Destroy(go);
    return;
  }
  if (!inst->spawned) return;
  // Marked as free before the calls below, so a nested Despawn of the same object returns early.
  inst->spawned = false;
  go->SetActive(false);
  go->transform()->SetParent(Holder(), false);
}

void Pool::Despawn(GameObject* go, float delay) {
  if (!go) return;
  Instance* inst = FindInstance(go);
  if (!inst || delay <= 0) {
    Despawn(go);
    return;
  }
  // The serial ties the request to this spawn. If serial 7 is due at time 12 but the copy is
  // respawned as 8 at time 11, the request does nothing.
  PoolManager::Get().delayed_.push_back({this, Ref<GameObject>(go), inst->serial, Time::time + delay});
}

void Pool::DespawnAll() {
  Prune();
  // Gathered first so the loop does not walk instances_ while Despawn is deactivating and moving
  // objects.
  std::vector<GameObject*> live;
  for (auto& i : instances_)
    if (i.spawned) live.push_back(i.object.get());
  for (GameObject* go : live) Despawn(go);
}

bool Pool::IsSpawned(const GameObject* go) const {
  for (const auto& i : instances_)
    if (i.object && i.object.get() == go) return i.spawned;
  return false;
}

void Pool::Prewarm(const GameObject* prefab, int count) {
  if (!prefab) return;
  for (int k = 0; k < count; ++k) {
    GameObject* go = Instantiate(prefab, Holder());
    if (!go) return;
    go->SetActive(false);
    // Serial 0 marks a copy that has not been spawned yet, as nextSerial_ starts at 1.
    instances_.push_back({Ref<GameObject>(go), prefab->handle(), false, 0});
  }
}

int Pool::SpawnedCount() const {
  int n = 0;
  for (const auto& i : instances_) n += (i.object && i.spawned) ? 1 : 0;
  return n;
}

int Pool::DespawnedCount() const {
  int n = 0;
  for (const auto& i : instances_) n += (i.object && !i.spawned) ? 1 : 0;
  return n;
}

// ---- manager ----

PoolManager::PoolManager(Application& app) {
  app.AddHook(Phase::Tween, 50, [this](float) {
    if (delayed_.empty()) return;
    // Entries still waiting move to the front in their old order; the due ones form the tail.
    auto due = std::stable_partition(delayed_.begin(), delayed_.end(), [](const Delayed& d) { return d.at > Time::time; });
    // Due entries leave delayed_ before any Despawn runs, so a request added meanwhile cannot
    // disturb this loop.
    std::vector<Delayed> now(due, delayed_.end());
    delayed_.erase(due, delayed_.end());
    for (auto& d : now) {
      GameObject* go = d.object.get();
      if (!go) continue;
      Pool::Instance* inst = d.pool->FindInstance(go);
      // Only the spawn the delay was asked for; a later respawn keeps its object.
      if (inst && inst->spawned && inst->serial == d.serial) d.pool->Despawn(go);
    }
  });
}

PoolManager& PoolManager::Get() {
  Application* app = Application::Current();
  if (!app) throw std::logic_error("pools belong to the running Application; create one first");
  return app->Service<PoolManager>();
}

Pool& PoolManager::Pools(std::string_view name) {
  auto it = pools_.find(name);
  // Pools live behind unique_ptr, so the returned reference and the raw pointers in delayed_ stay
  // valid as the map grows.
  if (it == pools_.end()) it = pools_.emplace(std::string(name), std::make_unique<Pool>(std::string(name))).first;
  return *it->second;
}

GameObject* PoolManager::Spawn(const GameObject* prefab, Vector3 position, Quaternion rotation, Transform* parent) {
  return Get().Pools("Pool").Spawn(prefab, position, rotation, parent);
}

// Asks each pool in turn for the object, so callers need not know which one spawned it.
void PoolManager::Despawn(GameObject* go) {
  auto& self = Get();
  for (auto& [n, pool] : self.pools_)
    if (pool->FindInstance(go)) {
      pool->Despawn(go);
      return;
    }
  if (go) self.Pools("Pool").Despawn(go);  // warns and destroys
}

}  // namespace vesk
