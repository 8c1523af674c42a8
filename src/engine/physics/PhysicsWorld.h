#pragma once
// PhysicsWorld: the engine service that tracks enabled colliders and delivers trigger events on each fixed step.
//
// Each fixed step (Phase::FixedStep, order PhysicsWorld::kHookOrder, after navigation) the world gathers the world
// bounds of every participating collider, finds the overlapping pairs (bounds first, then exact shape tests) and
// compares with the previous step:
//   - pairs that ended:  OnTriggerExit, then
//   - new pairs:         OnTriggerEnter (the step a pair begins gets Enter only), then
//   - continuing pairs:  OnTriggerStay (every later step while they overlap).
// Delivery order is deterministic (by registration order of the colliders).
// A collider that is disabled, deactivated or destroyed ends its pairs at once: the exit reaches the enabled
// components that are still active (the survivor), given the departing collider. Inside a step such exits are
// held until the step's deliveries finish. No fixed steps run while timeScale is 0, so no events either.
//
// Cost: a collider whose world shape is unchanged since the previous step (a shelf, a wall) is "settled"; a pair of
// two settled colliders overlaps exactly when it did a step ago, so only pairs with a moved, new or re-shaped
// collider are tested again. When many colliders moved at once the whole set is swept along X instead.

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/physics/BoxGrid.h"
#include "engine/physics/Collider.h"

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
  /// fn must not add or remove colliders.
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

  struct Entry {
    Collider* collider = nullptr;
    Handle handle;
    uint64_t id = 0;
  };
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
  struct Pair {
    Entry a, b;  // a.id < b.id
    uint64_t lastStep = 0;   // step whose Enter was delivered (0: not yet)
    uint64_t touchStep = 0;  // last step that found the pair overlapping
  };
  struct PendingExit {
    Entry a, b;
  };
  // What a slot's collider looked like at the last step that included it.
  struct SlotState {
    uint64_t seenStep = ~0ull;
    uint64_t version = 0;   // the collider's world-cache version then
    bool trigger = false;
    bool settled = false;   // this step: present last step with the same shape and trigger flag
  };
  // One participating collider in the broad phase.
  struct Item {
    float minX, maxX;
    Bounds bounds;
    Entry entry;
    const shape::WorldShape* shape;
    bool trigger;
    bool settled;
    bool present;  // takes part in this step
  };
  using Touch = std::pair<uint64_t, std::pair<Entry, Entry>>;
  static uint64_t Key(uint64_t idA, uint64_t idB) { return (idA << 32) ^ idB; }
  /// Order of the sweep along X (ties by registration); the narrow phase tests each pair in this order.
  static bool SweepsBefore(const Item& x, const Item& y) {
    return x.minX != y.minX ? x.minX < y.minX : x.entry.id < y.entry.id;
  }
  void TestPair(const Item& x, const Item& y);
  void SweepAll();
  void SweepMoved();
  void EndPairsOf(const Entry& e);
  void Deliver(int kind, const Entry& to, const Entry& other);
  void DeliverExit(const PendingExit& p);

  std::vector<Entry> entries_;  // slots; collider == nullptr when free
  std::vector<SlotState> slotStates_;  // parallel to entries_
  std::vector<std::pair<int32_t, uint64_t>> byId_;  // (slot, id) in registration order; stale when the id differs
  size_t staleById_ = 0;
  std::vector<Item> items_;  // this step's broad phase, by slot
  // The taking-part colliders by the root above them, as of a structure epoch and registration count; a
  // group's clock is the pose clock when its colliders were last known to be current.
  struct Group {
    const Transform* root;
    uint64_t clock;
    std::vector<int32_t> slots;
  };
  std::vector<Group> groups_;
  uint64_t groupsEpoch_ = 0;
  uint64_t groupsRegistrations_ = ~uint64_t{0};
  std::vector<Item> sorted_;    // the present items in sweep order (full sweeps only)
  std::vector<int32_t> moved_;  // slots of the present, unsettled items (SweepMoved)
  // The settled items on a grid, remade whenever the set of settled items changes (their bounds cannot change
  // while they stay settled).
  BoxGrid settledGrid_;
  std::vector<uint8_t> inSettledGrid_;  // by slot
  std::vector<Touch> touching_;     // this step's overlapping pairs
  std::vector<uint64_t> enterBuf_, stayBuf_;
  std::vector<PendingExit> exitBuf_;
  std::vector<int32_t> freeSlots_;
  uint64_t nextId_ = 1;
  std::unordered_map<uint64_t, Pair> pairs_;
  std::vector<PendingExit> pendingExits_;
  uint64_t stepCount_ = 0;
  double lastFixedTime_ = -1;
  bool stepping_ = false;
};

template <class F>
void PhysicsWorld::ForEachCollider(F&& fn) const {
  ForEachRegistered([&](Collider* c) {
    if (c->participates()) fn(c);
  });
}

template <class F>
void PhysicsWorld::ForEachRegistered(F&& fn) const {
  for (const auto& [slot, id] : byId_) {
    const Entry& e = entries_[size_t(slot)];
    if (e.id == id && e.collider && ObjectTable::Exists(e.handle)) fn(e.collider);
  }
}

}  // namespace vesk
