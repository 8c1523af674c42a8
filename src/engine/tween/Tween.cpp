/*
 * Turns handle calls into reads and writes on the tween's core, which is looked up again by slot
 * and serial on each call instead of being kept as a pointer. Playback control is refused for
 * tweens nested in a sequence, and settings that shape the timeline are refused once the tween has
 * started. Easing, time scale, target and callbacks can still change while it runs.
 */
#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenManager.h"

namespace vesk {

namespace {
// Handles of tweens inside a sequence do not steer them; the sequence does.
bool RefuseNested(const TweenCore* c, const char* call) {
  if (!c->nested) return false;
  Debug::LogWarning(std::string("Tween.") + call +
                    ": the tween belongs to a sequence and is ignored; call it on the sequence's handle.");
  return true;
}
// Settings that shape the timeline are fixed once the tween started.
bool RefuseStarted(const TweenCore* c, const char* call) {
  if (!c->started) return false;
  Debug::LogWarning(std::string("Tween.") + call + ": the tween has already started; set it right after creating the tween.");
  return true;
}
}  // namespace

TweenCore* TweenHandle::Get() const {
  if (serial_ == 0) return nullptr;
  TweenManager* m = TweenManager::Current();
  return m ? m->Resolve(slot_, serial_) : nullptr;
}

bool TweenHandle::IsActive() const { return Get() != nullptr; }

bool TweenHandle::IsPlaying() const {
  const TweenCore* c = Get();
  if (!c) return false;
  // A nested tween counts as paused when any sequence above it is paused. A tween still waiting
  // out its delay counts as playing.
  for (const TweenCore* p = c; p; p = p->parent)
    if (p->paused) return false;
  return true;
}

bool TweenHandle::IsStarted() const {
  const TweenCore* c = Get();
  return c && c->started;
}

float TweenHandle::Duration(bool includeLoops) const {
  const TweenCore* c = Get();
  if (!c) return 0;
  if (!includeLoops) return c->duration;
  if (c->loops < 0) return -1;
  // The delay is left out: three rounds of 0.5 s give 1.5 whatever the delay.
  return c->duration * static_cast<float>(c->loops);
}

float TweenHandle::Elapsed(bool includeLoops) const {
  const TweenCore* c = Get();
  // The position is -1 until the tween is first shown, which reads as 0 here.
  if (!c || c->rendered < 0) return 0;
  double p = c->rendered;
  // The zero-length check also keeps fmod from dividing by zero. With 0.5 s rounds, position 1.2
  // gives 0.2 within the round.
  if (includeLoops || c->duration <= 0) return static_cast<float>(p);
  double inRound = std::fmod(p, static_cast<double>(c->duration));
  return static_cast<float>(inRound);
}

int TweenHandle::CompletedLoops() const {
  const TweenCore* c = Get();
  return c ? c->completedLoops : 0;
}

void TweenHandle::Kill(bool complete) {
  TweenCore* c = Get();
  if (!c || RefuseNested(c, "Kill")) return;
  TweenManager::Current()->KillCore(c, complete);
}

void TweenHandle::Complete() {
  TweenCore* c = Get();
  if (!c || RefuseNested(c, "Complete")) return;
  TweenManager::Current()->KillCore(c, true);
}

void TweenHandle::Pause() {
  TweenCore* c = Get();
  if (!c || RefuseNested(c, "Pause")) return;
  c->paused = true;
}

void TweenHandle::Play() {
  TweenCore* c = Get();
  if (!c || RefuseNested(c, "Play")) return;
  c->paused = false;
}

void TweenHandle::DoSetEase(Ease ease) {
  if (TweenCore* c = Get()) {
    c->ease = ease;
    // Eased prefers easeFn over the named curve, so a leftover function would hide the new ease.
    // For the same reason, setting a null function brings the named curve back.
    c->easeFn = nullptr;
  }
}

void TweenHandle::DoSetEaseFunction(EaseFunction fn) {
  if (TweenCore* c = Get()) c->easeFn = fn;
}

void TweenHandle::DoSetDelay(float seconds) {
  TweenCore* c = Get();
  if (!c || RefuseStarted(c, "SetDelay")) return;
  // Written as a greater-than test so that NaN becomes 0 as well as negative values.
  c->delay = seconds > 0 ? seconds : 0;
}

void TweenHandle::DoSetLoops(int loops, LoopType type) {
  TweenCore* c = Get();
  if (!c || RefuseStarted(c, "SetLoops")) return;
  if (loops < 0 && c->nested) {
    Debug::LogWarning("Tween.SetLoops: endless loops inside a sequence play one round.");
    loops = 1;
  }
  // Any negative count becomes -1, the endless marker, and 0 becomes one round: -5 gives -1, or 1
  // when nested because of the branch above.
  c->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
  c->loopType = type;
}

void TweenHandle::DoSetUpdate(bool unscaled) {
  if (TweenCore* c = Get()) c->unscaled = unscaled;
}

void TweenHandle::DoSetRelative(bool relative) {
  TweenCore* c = Get();
  if (!c || RefuseStarted(c, "SetRelative")) return;
  c->relative = relative;
}

void TweenHandle::DoSetTarget(Object* target) {
  TweenCore* c = Get();
  if (!c) return;
  c->target = Ref<Object>(target);
  // Tells a tween that never had a target from one whose target was destroyed, since the reference
  // is empty in both cases. Passing null removes the link.
  c->hasTarget = target != nullptr;
}

void TweenHandle::DoFrom(bool relative) {
  TweenCore* c = Get();
  if (!c || RefuseStarted(c, "From")) return;
  if (!c->plug) {
    Debug::LogWarning("Tween.From: only value tweens can play backwards from a value.");
    return;
  }
  c->plug->CaptureFrom(relative);
  // Start later hands this flag to Capture, so clearing it drops an earlier SetRelative; the
  // offset choice for From has already gone to CaptureFrom.
  c->relative = false;
}

// Each event has a single slot, so a second call replaces the first callback. Start runs only
// once, so a callback set here after that does not fire.
void TweenHandle::DoOnStart(std::function<void()> fn) {
  if (TweenCore* c = Get()) c->onStart = std::move(fn);
}
void TweenHandle::DoOnUpdate(std::function<void()> fn) {
  if (TweenCore* c = Get()) c->onUpdate = std::move(fn);
}
void TweenHandle::DoOnStepComplete(std::function<void()> fn) {
  if (TweenCore* c = Get()) c->onStepComplete = std::move(fn);
}
void TweenHandle::DoOnComplete(std::function<void()> fn) {
  if (TweenCore* c = Get()) c->onComplete = std::move(fn);
}
void TweenHandle::DoOnKill(std::function<void()> fn) {
  if (TweenCore* c = Get()) c->onKill = std::move(fn);
}

}  // namespace vesk
