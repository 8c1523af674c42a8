#pragma once
// TriggerPairs: the trigger pairs of the physics world from one fixed step to the next, and the events they owe.
//
// Given a step's overlapping pairs (from the broad phase), compared with the previous step's:
//   - pairs that ended:  OnTriggerExit, then
//   - new pairs:         OnTriggerEnter (the step a pair begins gets Enter only), then
//   - continuing pairs:  OnTriggerStay (every later step while they overlap).
// Delivery order is deterministic (by registration order of the colliders). A collider that leaves ends its
// pairs at once (EndPairsOf); inside a step such exits are held until the step's deliveries finish.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/physics/ColliderEntry.h"

namespace vesk {

/// The reported trigger pairs and their event delivery.
class TriggerPairs {
 public:
  /// Compares the step's overlapping pairs (sorted by key) with the pairs of the step before and delivers the
  /// exits, enters and stays, then the exits held during the deliveries.
  void Update(const std::vector<ColliderTouch>& touching, uint64_t step);
  /// Ends every pair of `e`; the exits of pairs that had entered are delivered now, or after a running Update.
  void EndPairsOf(const ColliderEntry& e);

  /// Number of pairs currently overlapping.
  size_t size() const { return pairs_.size(); }
  /// Whether the registrations idA < idB are a reported (entered) pair.
  bool AreTouching(uint64_t idA, uint64_t idB) const;
  /// fn(key, a, b) for each current pair.
  template <class F>
  void ForEach(F&& fn) const {
    for (const auto& [key, p] : pairs_) fn(key, p.a, p.b);
  }

 private:
  struct Pair {
    ColliderEntry a, b;      // a.id < b.id
    uint64_t lastStep = 0;   // step whose Enter was delivered (0: not yet)
    uint64_t touchStep = 0;  // last step that found the pair overlapping
  };
  struct PendingExit {
    ColliderEntry a, b;
  };
  static void SortByKey(std::vector<PendingExit>& exits);
  void Deliver(int kind, const ColliderEntry& to, const ColliderEntry& other);
  void DeliverExit(const PendingExit& p);

  std::unordered_map<uint64_t, Pair> pairs_;
  std::vector<PendingExit> pendingExits_;
  // Borrowed buffers of Update: a handler that steps the world again finds them empty and uses its own.
  std::vector<uint64_t> enterBuf_, stayBuf_;
  std::vector<PendingExit> exitBuf_;
  bool stepping_ = false;
};

}  // namespace vesk
