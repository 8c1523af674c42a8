#pragma once
// TweenManager: the engine service that owns every tween of a run and advances them once per frame at
// Phase::Tween (after timed sequences, before LateUpdate).
//
// Rules of the update:
// - a tween created before the update (e.g. in Update) advances in this frame's update; one created during
//   the update (in a tween callback) first runs in the next frame;
// - scaled tweens advance by Time::deltaTime, unscaled ones (SetUpdate(true)) by Time::unscaledDeltaTime;
// - a tween whose target was destroyed dies quietly (no OnComplete, no further writes);
// - kills during the update only mark the tween; it is freed after the update.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/PerRun.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenPlug.h"

namespace vesk {

class Application;
class Object;

/// Owns and advances the run's tweens (`app.Service<TweenManager>()`).
class TweenManager {
 public:
  /// Registers the per-frame update at Phase::Tween.
  explicit TweenManager(Application& app);
  /// A manager driven by hand (benchmarks): call Update yourself.
  TweenManager();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  /// The current run's manager, made on first use; nullptr when no Application exists.
  static TweenManager* Instance();
  /// The live run's manager without making one (nullptr when none exists).
  static TweenManager* Current() { return detail::PublishedRunState<TweenManager>(); }

  /// Ease of new tweens that do not choose one (sequences always start Linear).
  Ease defaultEase = Ease::OutQuad;

  /// Advances every running tween by the scaled or unscaled step; the frame loop calls it.
  void Update(float scaledDt, float unscaledDt);

  /// Tweens alive (running, waiting on a delay or paused), sequences count once with their children.
  int ActiveCount() const;
  /// Kills the tweens linked to `target` (see SetTarget); returns how many.
  int Kill(const Object* target, bool complete = false);
  /// Kills every tween; returns how many.
  int KillAll(bool complete = false);
  /// Completes the tweens linked to `target`; returns how many.
  int Complete(const Object* target);
  /// Pauses or resumes the tweens linked to `target`; returns how many.
  int SetPaused(const Object* target, bool paused);
  /// Whether some live tween is linked to `target`.
  bool IsTweening(const Object* target) const;

  /// A value tween driving `plug` for `duration` seconds, linked to `target` (may be null).
  Tween CreateValue(Object* target, std::unique_ptr<TweenPlug> plug, float duration);
  /// A tween that only waits `delay` seconds and then calls `action` (before OnComplete).
  Tween CreateDelayedCall(float delay, std::function<void()> action, bool unscaled);
  /// An empty sequence.
  Sequence CreateSequence();

  // Engine-internal.
  /// The live tween named by a handle, or nullptr.
  TweenCore* Resolve(uint32_t slot, uint64_t serial) const;
  /// Marks a tween dead (OnComplete first when `complete`); freed after the running update.
  void KillCore(TweenCore* core, bool complete);
  /// Moves a tween into a sequence (it stops running on its own); false with an error logged when it cannot.
  bool Adopt(TweenCore* sequence, TweenCore* child);

 private:
  TweenCore* NewCore();
  void Free(TweenCore* core);
  void Cleanup();
  void Advance(TweenCore* core, float dt);

  // Cores live in fixed-size chunks (stable addresses, neighbours in memory); slots_ indexes them.
  std::vector<std::unique_ptr<TweenCore[]>> chunks_;
  std::vector<TweenCore*> slots_;  // index 0 unused (an empty handle's slot)
  std::vector<uint32_t> freeSlots_;
  std::vector<TweenCore*> active_;   // top-level tweens in creation order
  std::vector<TweenCore*> pending_;  // created since the last update began
  bool updating_ = false;
  bool needsCleanup_ = false;
  static inline uint64_t nextSerial_ = 1;  // never reused, even across runs
};

}  // namespace vesk
