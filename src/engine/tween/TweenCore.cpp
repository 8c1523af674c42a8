// Timeline of one tween: rounds, yoyo, completion, and the entries of sequences.
//
// Sections: helpers · Start · value tweens · sequences · Render / CompleteNow

#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/tween/TweenManager.h"

namespace vesk::timeline {

namespace {

// Float frame steps rarely sum to an exact duration; this much short of the end counts as the end.
constexpr double kEps = 1e-5;

// A callback may replace its own slot through a handle call, which would destroy the running closure, so
// it runs moved out of the slot and goes back unless it was replaced. (Cores are never freed during a
// callback: kills only mark.) While it runs, the slot is empty, so a re-entrant render skips it.
void Call(std::function<void()>& slot) {
  if (!slot) return;
  std::function<void()> running = std::move(slot);
  slot = nullptr;
  running();
  if (!slot) slot = std::move(running);
}

// A tween is dead when it or any sequence holding it was killed.
bool Alive(const TweenCore* c) {
  for (const TweenCore* p = c; p; p = p->parent)
    if (p->killed) return false;
  return true;
}

bool Finish(TweenManager& m, TweenCore* c) {
  if (c->completed) return Alive(c);
  c->completed = true;
  Call(c->action);
  if (!Alive(c)) return false;
  Call(c->onComplete);
  if (!c->nested) m.KillCore(c, false);
  return Alive(c);
}

struct RoundPos {
  bool done = false;
  int round = 0;
  double t = 0;  // normalised time within the round, direction applied
};

RoundPos Locate(const TweenCore* c, double p) {
  RoundPos r;
  double d = c->duration;
  int loops = c->loops;
  if (d <= 0) {
    r.done = true;
    r.round = std::max(loops, 1) - 1;
    r.t = 1;
  } else {
    double total = loops < 0 ? std::numeric_limits<double>::infinity() : d * loops;
    if (p >= total - kEps) {
      r.done = true;
      r.round = loops - 1;
      r.t = 1;
    } else {
      if (p < 0) p = 0;
      r.round = static_cast<int>(std::floor(p / d));
      r.t = std::min(1.0, (p - r.round * d) / d);
    }
  }
  if (c->loopType == LoopType::Yoyo && (r.round & 1)) r.t = 1 - r.t;
  return r;
}

// Step completions up to `target` rounds, then completion when done.
bool CloseRounds(TweenManager& m, TweenCore* c, int target, bool fire) {
  while (c->completedLoops < target) {
    ++c->completedLoops;
    if (fire && c->onStepComplete) {
      Call(c->onStepComplete);
      if (!Alive(c)) return false;
    }
  }
  return true;
}

bool RenderValue(TweenManager& m, TweenCore* c, double p, bool fire) {
  RoundPos r = Locate(c, p);
  c->rendered = p;
  if (c->plug) c->plug->Apply(c->Eased(static_cast<float>(r.t)));
  if (!fire) return true;
  if (c->onUpdate) {
    Call(c->onUpdate);
    if (!Alive(c)) return false;
  }
  if (!CloseRounds(m, c, r.done ? std::max(c->loops, 1) : r.round, fire)) return false;
  if (r.done) return Finish(m, c);
  return Alive(c);
}

bool RenderItems(TweenManager& m, TweenCore* seq, double time, bool fire, bool forward);

// Back to the start of the timeline, silently: callbacks re-armed, nested tweens shown at their start.
void Rewind(TweenManager& m, TweenCore* seq) {
  for (auto& it : seq->items) {
    it.fired = false;
    if (TweenCore* ch = it.child) {
      ch->completed = false;
      ch->completedLoops = 0;
      ch->round = 0;
      if (ch->kind == TweenCore::Kind::Sequence && ch->started) Rewind(m, ch);
    }
  }
  RenderItems(m, seq, 0, false, false);
}

bool RenderItems(TweenManager& m, TweenCore* seq, double time, bool fire, bool forward) {
  const size_t n = seq->items.size();
  // Backwards, earlier entries must win when several animate the same value, so walk in reverse.
  for (size_t k = 0; k < n; ++k) {
    auto& it = seq->items[forward ? k : n - 1 - k];
    if (!Alive(seq)) return false;
    TweenCore* ch = it.child;
    if (!ch) {
      if (forward && fire && !it.fired && time >= it.at - kEps) {
        it.fired = true;
        Call(it.callback);
      }
      continue;
    }
    if (ch->targetLost) continue;
    if (ch->hasTarget && !ch->target.get()) {
      ch->targetLost = true;
      continue;
    }
    double local = time - it.at - ch->delay;
    if (local < 0) {
      if (!ch->started) continue;
      local = 0;
    }
    if (!ch->started) {
      Start(ch);
      if (!Alive(ch)) return false;
    }
    double span = ch->FullDuration() - ch->delay;
    if (local > span) local = span;
    if (local == ch->rendered) continue;
    if (!Render(m, ch, local, fire)) {
      if (!Alive(seq)) return false;
    }
  }
  return Alive(seq);
}

bool RenderSequence(TweenManager& m, TweenCore* c, double p, bool fire) {
  RoundPos r = Locate(c, p);
  const double d = c->duration;
  const bool yoyo = c->loopType == LoopType::Yoyo;
  if (r.round > c->round) {
    // Close the round last shown, so its callbacks and nested completions are not skipped.
    bool wasBackward = yoyo && (c->round & 1);
    if (!RenderItems(m, c, wasBackward ? 0 : d, fire, !wasBackward)) return false;
    if (!CloseRounds(m, c, r.round, fire)) return false;
    if (!yoyo) Rewind(m, c);
    c->round = r.round;
  }
  bool backward = yoyo && (r.round & 1);
  double time = c->Eased(static_cast<float>(r.t)) * d;
  c->rendered = p;
  if (!RenderItems(m, c, time, fire, !backward)) return false;
  if (!fire) return true;
  if (c->onUpdate) {
    Call(c->onUpdate);
    if (!Alive(c)) return false;
  }
  if (r.done) {
    if (!CloseRounds(m, c, std::max(c->loops, 1), fire)) return false;
    return Finish(m, c);
  }
  return Alive(c);
}

}  // namespace

void Start(TweenCore* c) {
  if (c->started) return;
  c->started = true;
  if (c->plug) c->plug->Capture(c->relative);
  if (c->kind == TweenCore::Kind::Sequence)
    std::stable_sort(c->items.begin(), c->items.end(),
                     [](const TweenCore::Item& a, const TweenCore::Item& b) { return a.at < b.at; });
  Call(c->onStart);
}

bool Render(TweenManager& m, TweenCore* c, double p, bool fire) {
  if (c->kind == TweenCore::Kind::Sequence) return RenderSequence(m, c, p, fire);
  return RenderValue(m, c, p, fire);
}

void CompleteNow(TweenManager& m, TweenCore* c) {
  if (c->killed || c->completed) return;
  if (!c->started) {
    Start(c);
    if (!Alive(c)) return;
  }
  if (c->loops < 0) c->loops = c->completedLoops + 1;
  double total = static_cast<double>(c->duration) * std::max(c->loops, 1);
  Render(m, c, total, true);
}

}  // namespace vesk::timeline
