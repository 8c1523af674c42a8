#pragma once
// Tween handles: light, copyable names of manager-owned tweens, configured in the fluent style
//
//   vesk::DOMove(transform, target, 0.5f).SetEase(Ease::OutQuad).SetDelay(0.2f).OnComplete([] { ... });
//
// A handle stays safe to use after its tween died (completed, killed, target destroyed, run torn down):
// every call on it then does nothing and the queries answer "inactive".

#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"

namespace vesk {

class Object;
struct TweenCore;

/// How a looping tween starts its next round.
enum class LoopType : uint8_t {
  /// Every round runs from the start value to the end value.
  Restart,
  /// Rounds alternate forwards and backwards.
  Yoyo,
};

/// The calls every tween handle (plain tween or sequence) shares; configuration returns the handle itself.
class TweenHandle {
 public:
  /// Alive: not yet completed, killed or stopped by its target's destruction.
  bool IsActive() const;
  /// Alive and not paused.
  bool IsPlaying() const;
  /// Whether the tween has started (its delay elapsed and its start value was read).
  bool IsStarted() const;
  /// Length of one round, or of all rounds when `includeLoops` (-1 for endless loops); 0 once dead.
  float Duration(bool includeLoops = true) const;
  /// Seconds played after the delay, within the current round or (includeLoops) in total.
  float Elapsed(bool includeLoops = true) const;
  /// Rounds played to their end so far.
  int CompletedLoops() const;
  /// Stops the tween; with `complete` it first jumps to its end value and fires OnComplete.
  void Kill(bool complete = false);
  /// Jumps to the end value, fires OnComplete and ends the tween (endless loops end too).
  void Complete();
  /// Holds the tween where it is (its delay stops counting too).
  void Pause();
  /// Resumes a paused tween.
  void Play();
  /// Same tween (both empty counts as the same).
  bool operator==(const TweenHandle& o) const { return slot_ == o.slot_ && serial_ == o.serial_; }
  /// Shorthand for IsActive(): `if (rateUpTween) rateUpTween.Kill();`.
  explicit operator bool() const { return IsActive(); }

 protected:
  TweenHandle() = default;
  TweenHandle(uint32_t slot, uint64_t serial) : slot_(slot), serial_(serial) {}
  /// The live tween, or nullptr.
  TweenCore* Get() const;
  // Setters shared by the fluent wrappers below.
  void DoSetEase(Ease ease);
  void DoSetEaseFunction(EaseFunction fn);
  void DoSetDelay(float seconds);
  void DoSetLoops(int loops, LoopType type);
  void DoSetUpdate(bool unscaled);
  void DoSetRelative(bool relative);
  void DoSetTarget(Object* target);
  void DoFrom(bool relative);
  void DoOnStart(std::function<void()> fn);
  void DoOnUpdate(std::function<void()> fn);
  void DoOnStepComplete(std::function<void()> fn);
  void DoOnComplete(std::function<void()> fn);
  void DoOnKill(std::function<void()> fn);

  friend class TweenManager;
  friend class Sequence;
  uint32_t slot_ = 0;
  uint64_t serial_ = 0;  // 0 = empty handle
};

/// Fluent configuration, returning the concrete handle type so chains keep working on sequences.
template <class Self>
class TweenOptions : public TweenHandle {
 public:
  /// The easing curve (default TweenManager::defaultEase, OutQuad; sequences default to Linear).
  Self& SetEase(Ease ease) { DoSetEase(ease); return self(); }
  /// A custom easing curve (e.g. one of vesk::Easing or your own).
  Self& SetEase(EaseFunction fn) { DoSetEaseFunction(fn); return self(); }
  /// Seconds to wait before starting; the start value is read when the wait ends.
  Self& SetDelay(float seconds) { DoSetDelay(seconds); return self(); }
  /// Number of rounds (-1 = endless) and how each round starts.
  Self& SetLoops(int loops, LoopType type = LoopType::Restart) { DoSetLoops(loops, type); return self(); }
  /// true: runs on unscaled time (goes on while Time::timeScale is 0); false: scaled time (default).
  Self& SetUpdate(bool unscaled) { DoSetUpdate(unscaled); return self(); }
  /// The end value is an offset from the start value.
  Self& SetRelative(bool relative = true) { DoSetRelative(relative); return self(); }
  /// Links the tween to an object: Kill(target) finds it, and the object's destruction kills it.
  Self& SetTarget(Object* target) { DoSetTarget(target); return self(); }
  /// Same as SetTarget (the link that makes a destroyed object stop its tweens).
  Self& SetLink(Object* target) { DoSetTarget(target); return self(); }
  /// Plays from the given value to the current one; the target jumps to the given value at once.
  Self& From(bool relative = false) { DoFrom(relative); return self(); }
  /// Called once, when the delay ends and the tween starts.
  Self& OnStart(std::function<void()> fn) { DoOnStart(std::move(fn)); return self(); }
  /// Called after every update that changed the value.
  Self& OnUpdate(std::function<void()> fn) { DoOnUpdate(std::move(fn)); return self(); }
  /// Called at the end of every round (loops).
  Self& OnStepComplete(std::function<void()> fn) { DoOnStepComplete(std::move(fn)); return self(); }
  /// Called exactly once, when the tween reaches its end (never after Kill without completing).
  Self& OnComplete(std::function<void()> fn) { DoOnComplete(std::move(fn)); return self(); }
  /// Called once when the tween dies for any reason (after OnComplete when it completed).
  Self& OnKill(std::function<void()> fn) { DoOnKill(std::move(fn)); return self(); }

 protected:
  using TweenHandle::TweenHandle;
  Self& self() { return static_cast<Self&>(*this); }
};

/// Handle of one tween (a value animation or a delayed call).
class Tween : public TweenOptions<Tween> {
 public:
  /// An empty handle (IsActive() is false).
  Tween() = default;

 private:
  friend class TweenManager;
  friend class Sequence;
  friend class TweenHandle;
  Tween(uint32_t slot, uint64_t serial) : TweenOptions<Tween>(slot, serial) {}
};

}  // namespace vesk
