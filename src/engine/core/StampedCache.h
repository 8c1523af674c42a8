#pragma once
// The bookkeeping of every cache of something derived from the scene's poses and structure (a transform's
// world pose, a collider's world shape, a canvas's flattened layout tree).
//
// Inputs carry stamps: each change of a local pose, a collider's shape setting or a rect's layout input takes a
// fresh tick of Transform's pose clock, and every reparent, activation switch, new or destroyed object moves
// GameObject's structure epoch on. A cached value taken when the clock read c and the epoch read e still holds
// while the epoch is e and no input it read has a stamp above c.

#include <cstdint>

namespace vesk {

/// When a cached value was taken. A copy starts empty: it sits in another object, whose inputs are others.
class StampedCache {
 public:
  StampedCache() = default;
  StampedCache(const StampedCache&) {}
  StampedCache& operator=(const StampedCache&) {
    Drop();
    return *this;
  }

  /// Whether a value was taken (and not dropped since).
  bool taken() const { return clock_ != 0; }
  /// The pose clock when the value was taken (0: never).
  uint64_t clock() const { return clock_; }
  /// The structure epoch the value was taken or last confirmed at.
  uint64_t epoch() const { return epoch_; }
  /// Whether an input stamped `stamp` is no newer than the value.
  bool Covers(uint64_t stamp) const { return stamp <= clock_; }
  /// taken(), in the structure of `epoch`, and newer than `stamp`: the common "nothing changed" test.
  bool Holds(uint64_t epoch, uint64_t stamp) const { return clock_ != 0 && epoch_ == epoch && stamp <= clock_; }

  /// Records a value taken at pose clock `clock` (never 0: the clock starts at 1) in the structure of `epoch`.
  void Take(uint64_t clock, uint64_t epoch) {
    clock_ = clock;
    epoch_ = epoch;
  }
  /// The structure moved on but the inputs were found to be the same objects: the value holds in `epoch` too.
  void Confirm(uint64_t epoch) { epoch_ = epoch; }
  /// Forgets the value.
  void Drop() {
    clock_ = 0;
    epoch_ = 0;
  }

 private:
  uint64_t clock_ = 0;
  uint64_t epoch_ = 0;
};

}  // namespace vesk
