#pragma once
// BroadPhase: which registered colliders overlap in a fixed step (bounds first, then the exact shape tests),
// for the trigger pairs.
//
// Cost: a collider whose world shape is unchanged since the previous step (a shelf, a wall) is "settled"; a pair of
// two settled colliders overlaps exactly when it did a step ago, so only pairs with a moved, new or re-shaped
// collider are tested again. When many colliders moved at once the whole set is swept along X instead.

#include <cstdint>
#include <vector>

#include "engine/physics/Bounds.h"
#include "engine/physics/BoxGrid.h"
#include "engine/physics/ColliderEntry.h"
#include "engine/physics/WorldShape.h"

namespace vesk {

class Transform;
class TriggerPairs;

/// The overlap search of one physics world, with what it keeps from step to step.
class BroadPhase {
 public:
  /// The overlapping pairs of step `step` with a trigger among them, sorted by key. `entries` are the world's
  /// registration slots (collider null when free), `registrations` its count of registration changes, `previous`
  /// the pairs reported the step before (a pair of two settled colliders is carried over from them).
  const std::vector<ColliderTouch>& Find(const std::vector<ColliderEntry>& entries, uint64_t registrations,
                                         uint64_t step, const TriggerPairs& previous);
  /// A slot was filled or freed: what it looked like is forgotten. Slots beyond the known ones are added.
  void ForgetSlot(size_t slot);

 private:
  // What a slot's collider looked like at the last step that included it.
  struct SlotState {
    uint64_t seenStep = ~0ull;
    uint64_t version = 0;  // the collider's world-cache version then
    bool trigger = false;
    bool settled = false;  // this step: present last step with the same shape and trigger flag
  };
  // One participating collider in the broad phase.
  struct Item {
    float minX, maxX;
    Bounds bounds;
    ColliderEntry entry;
    const shape::WorldShape* shape;
    bool trigger;
    bool settled;
    bool present;  // takes part in this step
  };
  /// Order of the sweep along X (ties by registration); the narrow phase tests each pair in this order.
  static bool SweepsBefore(const Item& x, const Item& y) {
    return x.minX != y.minX ? x.minX < y.minX : x.entry.id < y.entry.id;
  }
  /// Brings the items up to this step's shapes; returns {moved, present}.
  std::pair<size_t, size_t> Poll(const std::vector<ColliderEntry>& entries, uint64_t registrations, uint64_t step);
  void TestPair(const Item& x, const Item& y);
  void SweepAll();
  void SweepMoved(const std::vector<ColliderEntry>& entries, const TriggerPairs& previous);

  std::vector<SlotState> slotStates_;  // parallel to the world's slots
  std::vector<Item> items_;            // this step's items, by slot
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
  std::vector<ColliderTouch> touching_;  // this step's overlapping pairs
};

}  // namespace vesk
