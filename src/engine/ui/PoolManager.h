#pragma once
// Object pools: spawn copies of a template at a position and rotation, despawn them back for reuse.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Application.h"

namespace vesk {

/// Reusable copies of templates. Despawned copies wait, inactive, under the pool's holder object.
class Pool {
 public:
  friend class PoolManager;
  explicit Pool(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }

  /// An active copy of `prefab` at `position`/`rotation`, under `parent` (or the scene root): a despawned one
  /// when available, else a new Instantiate. Null (and an error) when `prefab` is null.
  GameObject* Spawn(const GameObject* prefab, Vector3 position = {}, Quaternion rotation = {}, Transform* parent = nullptr);
  /// Returns a spawned copy: deactivated and kept for the next Spawn. Objects this pool did not spawn are
  /// destroyed instead (with a warning); a second despawn is ignored.
  void Despawn(GameObject* instance);
  /// Despawns after `delay` seconds of scaled time (if it is still spawned then).
  void Despawn(GameObject* instance, float delay);
  /// Despawns every spawned copy.
  void DespawnAll();
  bool IsSpawned(const GameObject* instance) const;
  /// Makes `count` despawned copies of `prefab` ahead of time.
  void Prewarm(const GameObject* prefab, int count);
  int SpawnedCount() const;
  int DespawnedCount() const;

 private:
  struct Instance {
    Ref<GameObject> object;
    Handle prefab;  // the template it was copied from
    bool spawned;
    uint64_t serial;  // bumped by every spawn, so a delayed despawn meets only its own spawn
  };
  Instance* FindInstance(const GameObject* go);
  uint64_t nextSerial_ = 1;
  Transform* Holder();
  void Prune();
  std::string name_;
  Ref<GameObject> holder_;
  std::vector<Instance> instances_;
};

/// Engine service owning the named pools of the run.
class PoolManager {
 public:
  explicit PoolManager(Application& app);
  /// The current run's pool manager.
  static PoolManager& Get();
  /// The pool called `name`, made on first use.
  Pool& Pools(std::string_view name);
  /// Shorthand for the default pool ("Pool").
  static GameObject* Spawn(const GameObject* prefab, Vector3 position = {}, Quaternion rotation = {}, Transform* parent = nullptr);
  static void Despawn(GameObject* instance);

 private:
  friend class Pool;
  struct Delayed {
    Pool* pool;
    Ref<GameObject> object;
    uint64_t serial;
    double at;
  };
  std::map<std::string, std::unique_ptr<Pool>, std::less<>> pools_;
  std::vector<Delayed> delayed_;
};

}  // namespace vesk
