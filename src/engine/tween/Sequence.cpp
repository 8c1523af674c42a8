/*
 * Lays out a sequence's timeline as a list of entries, each with a start time in seconds. Every
 * call goes through Editable first, so an empty handle is skipped silently and a started sequence
 * logs an error, and the chain continues either way. Two cursors link the calls: duration, where
 * appended entries go, and lastStart, where Join puts its tween.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenManager.h"

namespace vesk {

namespace {
// The sequence, ready to take another entry; null (with a warning) when it cannot.
TweenCore* Editable(TweenCore* s, const char* call) {
  if (!s) return nullptr;
  if (s->started) {
    Debug::LogError(std::string("Sequence.") + call +
                    ": the sequence has already started; build it in the frame it is created.");
    return nullptr;
  }
  return s;
}

// The end only ever grows: a 0.4 s tween placed at 0.2 on a 0.5 s timeline gives max(0.5, 0.6) =
// 0.6, while a 0.1 s one leaves 0.5.
void Place(TweenCore* s, float at, TweenCore* child) {
  s->items.push_back({at, child, {}, false});
  s->lastStart = at;
  s->duration = std::max(s->duration, at + child->FullDuration());
}
}  // namespace

Sequence& Sequence::Append(Tween t) {
  TweenCore* s = Editable(Get(), "Append");
  TweenCore* c = t.Get();
  if (s && c && TweenManager::Current()->Adopt(s, c)) Place(s, s->duration, c);
  return *this;
}

Sequence& Sequence::Join(Tween t) {
  TweenCore* s = Editable(Get(), "Join");
  TweenCore* c = t.Get();
  if (s && c && TweenManager::Current()->Adopt(s, c)) Place(s, s->lastStart, c);
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween t) {
  TweenCore* s = Editable(Get(), "Insert");
  TweenCore* c = t.Get();
  if (s && c && TweenManager::Current()->Adopt(s, c)) Place(s, std::max(0.0f, atSeconds), c);
  return *this;
}

Sequence& Sequence::Prepend(Tween t) {
  TweenCore* s = Editable(Get(), "Prepend");
  TweenCore* c = t.Get();
  if (s && c && TweenManager::Current()->Adopt(s, c)) {
    float shift = c->FullDuration();
    for (auto& it : s->items) it.at += shift;
    s->items.insert(s->items.begin(), {0.0f, c, {}, false});
    s->duration += shift;
    // A following Join now plays beside the prepended tween.
    s->lastStart = 0;
  }
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (TweenCore* s = Editable(Get(), "AppendInterval")) s->duration += std::max(0.0f, seconds);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (TweenCore* s = Editable(Get(), "PrependInterval")) {
    float shift = std::max(0.0f, seconds);
    for (auto& it : s->items) it.at += shift;
    s->duration += shift;
    // No tween was added here, so the Join point moves along with the tween it belongs to.
    s->lastStart += shift;
  }
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  // A tween appended next gets this same start time; the stable sort in Start keeps the callback
  // ahead of it.
  if (TweenCore* s = Editable(Get(), "AppendCallback")) s->items.push_back({s->duration, nullptr, std::move(fn), false});
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
  if (TweenCore* s = Editable(Get(), "InsertCallback")) {
    float at = std::max(0.0f, atSeconds);
    s->items.push_back({at, nullptr, std::move(fn), false});
    // Playback ends at duration, so a callback beyond it has to stretch the timeline.
    s->duration = std::max(s->duration, at);
  }
  return *this;
}

}  // namespace vesk
