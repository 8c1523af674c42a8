#pragma once
// PhysicsWorld: the engine service that tracks enabled colliders and delivers trigger events on each fixed step.
//
// Each fixed step (Phase::FixedStep, order PhysicsWorld::kHookOrder, after navigation) the world gathers the world
// bounds of every participating collider, finds overlapping pairs with a sort-and-sweep along X, confirms them with
// exact shape tests and compares with the previous step:
//   - pairs that ended:  OnTriggerExit, then
//   - new pairs:         OnTriggerEnter (the step a pair begins gets Enter only), then
//   - continuing pairs:  OnTriggerStay (every later step while they overlap).
// Delivery order is deterministic (by registration order of the colliders).
// A collider that is disabled, deactivated or destroyed ends its pairs at once: the exit reaches the enabled
// components that are still active (the survivor), given the departing collider. Inside a step such exits are
// held until the step's deliveries finish. No fixed steps run while timeScale is 0, so no events either.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Bounds.h"

namespace vesk {

class Application;
class Collider;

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
  /// Number of trigger pairs currently overlapping.
  size_t activePairCount() const { return pairs_.size(); }
  /// Whether the two colliders are currently a reported trigger pair.
  bool AreTouching(const Collider* a, const Collider* b) const;

  // Called by Collider.
  void Register(Collider* c);
  void Unregister(Collider* c);

 private:
  struct Entry {
    Collider* collider = nullptr;
    Handle handle;
    uint64_t id = 0;
  };
  struct Pair {
    Entry a, b;  // a.id < b.id
    uint64_t lastStep = 0;
  };
  struct PendingExit {
    Entry a, b;
  };
  static uint64_t Key(uint64_t idA, uint64_t idB) { return (idA << 32) ^ idB; }
  void EndPairsOf(const Entry& e);
  void Deliver(int kind, const Entry& to, const Entry& other);
  void DeliverExit(const PendingExit& p);

  std::vector<Entry> entries_;  // slots; collider == nullptr when free
  std::vector<int32_t> freeSlots_;
  uint64_t nextId_ = 1;
  std::unordered_map<uint64_t, Pair> pairs_;
  std::vector<PendingExit> pendingExits_;
  uint64_t stepCount_ = 0;
  double lastFixedTime_ = -1;
  bool stepping_ = false;
};

}  // namespace vesk
