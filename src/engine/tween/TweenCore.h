#pragma once
// Engine-internal: the state of one tween as the manager keeps it, and the timeline operations on it.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenPlug.h"

namespace vesk {

class TweenManager;

/// One tween, delayed call or sequence.
struct TweenCore {
  enum class Kind : uint8_t { Value, DelayedCall, Sequence };
  /// A sequence entry: a nested tween or a callback at `at` seconds.
  struct Item {
    float at = 0;
    TweenCore* child = nullptr;  // owned by the manager's slots, freed with the sequence
    std::function<void()> callback;
    bool fired = false;
  };

  // Fields read by every update come first so a running tween touches few cache lines.
  Kind kind = Kind::Value;
  bool hasTarget = false;
  bool unscaled = false;
  bool paused = false;
  bool killed = false;
  bool started = false;
  bool completed = false;
  bool nested = false;
  bool relative = false;
  bool targetLost = false;  // nested tween whose target died: skipped from then on
  Ease ease = Ease::OutQuad;
  LoopType loopType = LoopType::Restart;
  int loops = 1;  // -1 = endless
  float duration = 0;  // one round; sequences: the timeline's length
  float delay = 0;
  int completedLoops = 0;
  int round = 0;         // sequences: the round last shown
  double delayElapsed = 0;
  double elapsed = 0;    // seconds played after the delay (top level)
  double rendered = -1;  // position last shown (-1: never)
  Ref<Object> target;
  std::unique_ptr<TweenPlug> plug;
  EaseFunction easeFn = nullptr;
  TweenCore* parent = nullptr;
  std::function<void()> onUpdate;

  uint64_t serial = 0;
  uint32_t slot = 0;
  std::function<void()> action;  // the delayed call itself (runs before OnComplete)
  std::function<void()> onStart, onStepComplete, onComplete, onKill;

  std::vector<Item> items;  // sequences, sorted by `at` when the sequence starts
  float lastStart = 0;      // where Join puts the next tween

  /// Delay plus every round (endless loops count one round).
  float FullDuration() const { return delay + duration * static_cast<float>(loops < 0 ? 1 : loops); }
  /// Eased progress of normalised time t, exact at both ends.
  float Eased(float t) const {
    if (t >= 1) return 1;
    if (t <= 0) return 0;
    return easeFn ? easeFn(t) : Evaluate(ease, t);
  }
};

/// Timeline operations (TweenCore.cpp).
namespace timeline {
/// Reads start values and fires OnStart; sequences sort their entries.
void Start(TweenCore* c);
/// Shows position `p` (seconds after the delay, all rounds); fires callbacks when `fire`.
/// Returns false when the tween died meanwhile (killed by a callback).
bool Render(TweenManager& m, TweenCore* c, double p, bool fire);
/// Jumps to the end and completes (endless loops end after the current round).
void CompleteNow(TweenManager& m, TweenCore* c);
}  // namespace timeline

}  // namespace vesk
