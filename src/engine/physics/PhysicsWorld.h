#pragma once
// PhysicsWorld: the engine service that keeps the registry of enabled colliders and runs the trigger events on
// each fixed step (Phase::FixedStep, order PhysicsWorld::kHookOrder, after navigation): the broad phase
// (BroadPhase.h) finds the step's overlapping pairs, the trigger pairs (TriggerPairs.h) compare them with the
// step before and deliver exits, enters and stays in registration order.
// A collider that is disabled, deactivated or destroyed ends its pairs at once: the exit reaches the enabled
// components that are still active (the survivor), given the departing collider. Inside a step such exits are
// held until the step's deliveries finish. No fixed steps run while timeScale is 0, so no events either.
// The world also keeps, per layer mask, the lists the scene queries (Physics.h) look at.

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/BoxGrid.h"
#include "engine/physics/BroadPhase.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderEntry.h"
#include "engine/physics/TriggerPairs.h"

namespace vesk {

class Application;

/// Registry of enabled colliders and the trigger pairs between them.
class PhysicsWorld {
 public:
  /// Order of the fixed-step hook (navigation runs before it, so triggers see this step's positions).
  static constexpr int kHookOrder = 100;

  explicit PhysicsWorld(Application& app);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// The world of the current Application (made on first use).
  static PhysicsWorld& Get();

  /// Runs one fixed step of trigger detection (the hook calls it; tests may call it directly).
  void Step(float fixedDeltaTime);

  /// Colliders taking part now, in registration order (borrowed pointers).
  std::vector<Collider*> colliders() const;
  /// Calls fn(Collider*) for each collider taking part now, in registration order, without a copy of the list.
  /// fn must not add or remove colliders (checked): collect what to change and change it after the walk.
  template <class F>
  void ForEachCollider(F&& fn) const;
  /// Number of trigger pairs currently overlapping.
  size_t activePairCount() const { return pairs_.size(); }
  /// Whether the two colliders are currently a reported trigger pair.
  bool AreTouching(const Collider* a, const Collider* b) const;

  /// On (the default): every query first brings each collider up to its transforms' poses as they stand.
  /// Off: queries see the poses as of the last step or Physics::SyncTransforms, as a physics engine that syncs
  /// before each step does; cheap for scenes whose queried colliders never move.
  bool autoSyncTransforms = true;

  // Called by Collider.
  void Register(Collider* c);
  void Unregister(Collider* c);

 private:
  friend struct Physics;
  /// fn(Collider*) for each registered collider whose memory is still there, participating or not.
  template <class F>
  void ForEachRegistered(F&& fn) const;

  using Entry = ColliderEntry;
  /// The registered colliders on the layers of `layerMask`, in registration order. Kept per mask while no
  /// collider registers or leaves and the structure epoch (which layer changes move) stands still: a query
  /// looks at a handful of walls instead of every collider.
  struct LayerList {
    int mask = 0;
    uint64_t epoch = 0;
    uint64_t registrations = 0;
    std::vector<Entry> entries;
    // Each entry's Collider::SyncedWorld() (null: takes no part), gathered on first need. The pointers stay
    // right as long as the list does: taking part only ends by a move of the epoch or a registration change.
    std::vector<const Collider::WorldCache*> synced;
    bool hasSynced = false;
    // The synced shapes' bounds on a grid, built when no shape on the mask's layers had been recomputed since:
    // a query with a region looks at the few colliders near it.
    BoxGrid grid;
    uint64_t gridRecomputes = ~uint64_t{0};  // Collider::RecomputesOnLayers(mask) when the grid was built
    std::vector<uint32_t> near;              // a query's scratch list
  };
  LayerList& OnLayers(int layerMask, bool withSynced) const;
  mutable std::vector<LayerList> layerLists_;
  uint64_t registrations_ = 0;  // moves on with every Register and Unregister
  std::vector<Entry> entries_;  // slots; collider == nullptr when free
  std::vector<std::pair<int32_t, uint64_t>> byId_;  // (slot, id) in registration order; stale when the id differs
  size_t staleById_ = 0;
  std::vector<int32_t> freeSlots_;
  uint64_t nextId_ = 1;
  BroadPhase broadPhase_;
  TriggerPairs pairs_;
  uint64_t stepCount_ = 0;
  mutable int walks_ = 0;  // ForEachRegistered walks under way over byId_
  double lastFixedTime_ = -1;
};

template <class F>
void PhysicsWorld::ForEachCollider(F&& fn) const {
  ForEachRegistered([&](Collider* c) {
    if (c->participates()) fn(c);
  });
}

template <class F>
void PhysicsWorld::ForEachRegistered(F&& fn) const {
  ++walks_;
  struct Leave {
    int& walks;
    ~Leave() { --walks; }
  } leave{walks_};
  for (const auto& [slot, id] : byId_) {
    const Entry& e = entries_[size_t(slot)];
    if (e.id == id && e.collider && ObjectTable::Exists(e.handle)) fn(e.collider);
  }
}

}  // namespace vesk
