#pragma once
// When a contestant walking the catwalk counts as arrived at a point.

#include <limits>

#include "engine/core/Math.h"

/// Arrival on the catwalk: within 0.2 units of the point, or, when those who walked before stand on
/// it, no longer getting closer while within 1.5 units of it. The crowd keeps agents apart, so the
/// point itself may be taken; without this the show would wait for ever.
class CatwalkArrival {
 public:
  static constexpr float kReach = 0.2f;
  static constexpr float kCrowdedReach = 1.5f;
  /// Steps of 0.1 s without 2 cm of progress that count as "held back".
  static constexpr int kStalledSteps = 5;
  static constexpr float kProgress = 0.02f;

  /// One catwalk step: true when arrived at `target`.
  bool Step(vesk::Vector3 position, vesk::Vector3 target) {
    position.y = target.y = 0;
    const float d = vesk::Vector3::Distance(position, target);
    if (d < kReach) return true;
    if (d < best_ - kProgress) {
      best_ = d;
      stalled_ = 0;
      return false;
    }
    stalled_ = d < kCrowdedReach ? stalled_ + 1 : 0;
    return stalled_ >= kStalledSteps;
  }
  void Reset() {
    best_ = std::numeric_limits<float>::infinity();
    stalled_ = 0;
  }

 private:
  float best_ = std::numeric_limits<float>::infinity();
  int stalled_ = 0;
};
