#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenCore.h"

namespace vesk {

namespace {
// Slack in seconds for the delay check in Advance, so rounding in summed steps cannot cost an
// extra frame.
constexpr double kEps = 1e-5;
constexpr size_t kChunk = 256;
}  // namespace

TweenManager::TweenManager() {
  slots_.push_back(nullptr);  // slot 0 stays empty
}

TweenManager::TweenManager(Application& app) : TweenManager() {
  // The hook's own step is ignored because Update needs both clocks.
  app.AddHook(Phase::Tween, 0, [this](float) { Update(Time::deltaTime, Time::unscaledDeltaTime); });
}

TweenManager::~TweenManager() = default;

TweenManager* TweenManager::Instance() {
  if (TweenManager* m = Current()) return m;
  Application* app = Application::Current();
  return app ? &app->Service<TweenManager>() : nullptr;
}

TweenCore* TweenManager::NewCore() {
  VESK_ASSERT(Application::OnMainThreadOrNoRun(),
              "a tween was made off the main thread; make it on the main thread (post the call to the run's "
              "dispatcher queue)");
  uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    if (slots_.size() >= chunks_.size() * kChunk + 1) chunks_.push_back(std::make_unique<TweenCore[]>(kChunk));
    slot = static_cast<uint32_t>(slots_.size());
    size_t k = slot - 1;
    slots_.push_back(&chunks_[k / kChunk][k % kChunk]);
  }
  TweenCore* c = slots_[slot];
  c->slot = slot;
  c->serial = nextSerial_++;
  c->ease = defaultEase;
  pending_.push_back(c);
  return c;
}

void TweenManager::Free(TweenCore* c) {
  // Cleanup drops nested tweens from the lists without freeing them, so their slots come back
  // through the sequence that holds them.
  for (auto& it : c->items)
    if (it.child) Free(it.child);
  // Read before the reset below wipes it.
  uint32_t slot = c->slot;
  *c = TweenCore{};
  freeSlots_.push_back(slot);
}

TweenCore* TweenManager::Resolve(uint32_t slot, uint64_t serial) const {
  // Serial 0 or slot 0 means an empty handle. A killed tween also resolves to nullptr, even while
  // its core still waits for Cleanup.
  if (serial == 0 || slot == 0 || slot >= slots_.size()) return nullptr;
  TweenCore* c = slots_[slot];
  return (c->serial == serial && !c->killed) ? c : nullptr;
}

Tween TweenManager::CreateValue(Object* target, std::unique_ptr<TweenPlug> plug, float duration) {
  TweenCore* c = NewCore();
  c->kind = TweenCore::Kind::Value;
  c->plug = std::move(plug);
  c->duration = duration > 0 ? duration : 0;  // also NaN
  // hasTarget tells a tween linked to nothing from one whose target was destroyed; Update kills
  // only the latter.
  if (target) {
    c->target = Ref<Object>(target);
    c->hasTarget = true;
  }
  return Tween(c->slot, c->serial);
}

Tween TweenManager::CreateDelayedCall(float delay, std::function<void()> action, bool unscaled) {
  TweenCore* c = NewCore();
  c->kind = TweenCore::Kind::DelayedCall;
  c->action = std::move(action);
  c->duration = delay > 0 ? delay : 0;
  c->ease = Ease::Linear;
  c->unscaled = unscaled;
  return Tween(c->slot, c->serial);
}

Sequence TweenManager::CreateSequence() {
  TweenCore* c = NewCore();
  c->kind = TweenCore::Kind::Sequence;
  c->ease = Ease::Linear;
  return Sequence(c->slot, c->serial);
}

// All checks come before the first change, so a refused tween stays as it was. The parent walk
// catches indirect cycles: if A holds B, adding A to B climbs from B to A and finds the child.
// Placing the child in the sequence's items is left to the caller.
bool TweenManager::Adopt(TweenCore* seq, TweenCore* child) {
  const char* problem = nullptr;
  if (seq->kind != TweenCore::Kind::Sequence)
    problem = "the receiver is not a sequence";
  else if (seq == child)
    problem = "a sequence cannot contain itself";
  else if (seq->started)
    problem = "the sequence has already started; add its tweens in the frame it is created";
  else if (child->nested)
    problem = "the tween already belongs to a sequence; create a new tween for each sequence";
  else if (child->started || child->elapsed > 0 || child->delayElapsed > 0)
    problem = "the tween is already running; add tweens to a sequence in the frame they are created";
  else
    for (TweenCore* p = seq; p; p = p->parent)
      if (p == child) problem = "the tween contains this sequence (a cycle)";
  if (problem) {
    Debug::LogError(std::string("Sequence: cannot add the tween: ") + problem + ".");
    return false;
  }
  if (child->loops < 0) {
    Debug::LogWarning("Sequence: a tween with endless loops was added; it plays one round inside the sequence.");
    child->loops = 1;
  }
  child->nested = true;
  child->parent = seq;
  needsCleanup_ = true;  // drop it from the top-level lists
  return true;
}

// Order matters here: completion first, then the killed marks on the tween and everything nested
// in it, then onKill.
void TweenManager::KillCore(TweenCore* c, bool complete) {
  if (!c || c->killed) return;
  if (complete && !c->completed) {
    timeline::CompleteNow(*this, c);
    // Completing can itself end in a kill; going on would fire onKill twice.
    if (c->killed) return;
  }
  // Set before onKill runs, so a callback that kills this tween again returns at the top.
  c->killed = true;
  needsCleanup_ = true;
  // Nested tweens die with their sequence without callbacks of their own.
  std::vector<TweenCore*> stack;
  for (auto& it : c->items)
    if (it.child) stack.push_back(it.child);
  while (!stack.empty()) {
    TweenCore* ch = stack.back();
    stack.pop_back();
    ch->killed = true;
    for (auto& it : ch->items)
      if (it.child) stack.push_back(it.child);
  }
  if (c->onKill) {
    // Runs a copy, so the callable survives if the callback replaces the tween's onKill.
    auto fn = c->onKill;
    fn();
  }
}

void TweenManager::Advance(TweenCore* c, float dt) {
  if (!c->started) {
    // Time beyond the delay carries over into the tween: with a delay of 0.5 and steps of 0.2, the
    // third step reaches 0.6 and the tween starts with about 0.1 already elapsed.
    if (c->delay > 0 && c->delayElapsed < c->delay) {
      c->delayElapsed += dt;
      if (c->delayElapsed < c->delay - kEps) return;
      dt = static_cast<float>(std::max(0.0, c->delayElapsed - c->delay));
    }
    timeline::Start(c);
    if (c->killed) return;
  } else if (!(dt > 0) && c->rendered >= 0) {
    return;  // time stands still: nothing to show
  }
  // A zero, negative or NaN step adds nothing, so elapsed never runs backwards here.
  c->elapsed += dt > 0 ? dt : 0;
  timeline::Render(*this, c, c->elapsed, true);
}

void TweenManager::Update(float scaledDt, float unscaledDt) {
  // A callback that calls Update during an update gets no nested pass.
  if (updating_) return;
  if (needsCleanup_) Cleanup();
  active_.insert(active_.end(), pending_.begin(), pending_.end());
  pending_.clear();
  updating_ = true;
  // active_ keeps its length during the loop: new tweens go to pending_, and Cleanup waits until
  // the loop ends.
  const size_t n = active_.size();
  for (size_t i = 0; i < n; ++i) {
    TweenCore* c = active_[i];
    // A callback may have killed, adopted or paused this tween earlier in the same loop, so the
    // flags are read at its turn.
    if (c->killed || c->nested || c->paused) continue;
    // Checked before Advance, so the step does not write through a destroyed target; onKill still
    // runs.
    if (c->hasTarget && !c->target.get()) {
      KillCore(c, false);
      continue;
    }
    Advance(c, c->unscaled ? unscaledDt : scaledDt);
  }
  updating_ = false;
  if (needsCleanup_) Cleanup();
}

void TweenManager::Cleanup() {
  needsCleanup_ = false;
  // Compacts in place with w never ahead of r, which keeps the survivors in creation order.
  auto sweep = [this](std::vector<TweenCore*>& list) {
    size_t w = 0;
    for (size_t r = 0; r < list.size(); ++r) {
      TweenCore* c = list[r];
      if (c->nested) continue;  // owned by its sequence now
      if (c->killed) {
        Free(c);
        continue;
      }
      list[w++] = c;
    }
    list.resize(w);
  };
  sweep(active_);
  sweep(pending_);
}

// Killed and adopted tweens can linger in the lists until Cleanup, so both are filtered out.
int TweenManager::ActiveCount() const {
  int n = 0;
  for (const auto* list : {&active_, &pending_})
    for (const TweenCore* c : *list)
      if (!c->killed && !c->nested) ++n;
  return n;
}

namespace {
// Matches by handle and requires the target to be alive. A null `target` matches nothing, not even
// tweens without a target.
bool Linked(const TweenCore* c, const Object* target) {
  return !c->killed && !c->nested && c->hasTarget && target && c->target.handle() == target->handle() &&
         c->target.get() != nullptr;
}
}  // namespace

// Callbacks fired by kills may create tweens (pending_ grows), so walk by index over a fixed count.
template <class Fn>
static int ForEachTop(std::vector<TweenCore*>& a, std::vector<TweenCore*>& b, Fn fn) {
  int count = 0;
  for (auto* list : {&a, &b}) {
    // The length is taken when the list's turn comes: tweens created by callbacks during the
    // active_ walk are visited in pending_, while those created during the pending_ walk are not.
    const size_t n = list->size();
    for (size_t i = 0; i < n; ++i)
      if (fn((*list)[i])) ++count;
  }
  return count;
}

// Linked skips nested tweens, so a tween inside a sequence is not reached through its own target.
int TweenManager::Kill(const Object* target, bool complete) {
  return ForEachTop(active_, pending_, [&](TweenCore* c) {
    if (!Linked(c, target)) return false;
    KillCore(c, complete);
    return true;
  });
}

int TweenManager::KillAll(bool complete) {
  return ForEachTop(active_, pending_, [&](TweenCore* c) {
    if (c->killed || c->nested) return false;
    KillCore(c, complete);
    return true;
  });
}

int TweenManager::Complete(const Object* target) {
  return ForEachTop(active_, pending_, [&](TweenCore* c) {
    if (!Linked(c, target)) return false;
    // Completing also kills, so onKill follows and the handle stops resolving.
    KillCore(c, true);
    return true;
  });
}

int TweenManager::SetPaused(const Object* target, bool paused) {
  return ForEachTop(active_, pending_, [&](TweenCore* c) {
    // Tweens already in the wanted state are left out of the count.
    if (!Linked(c, target) || c->paused == paused) return false;
    c->paused = paused;
    return true;
  });
}

// Paused and delayed tweens count too; those inside a sequence do not.
bool TweenManager::IsTweening(const Object* target) const {
  for (const auto* list : {&active_, &pending_})
    for (const TweenCore* c : *list)
      if (Linked(c, target)) return true;
  return false;
}

}  // namespace vesk
