#pragma once
// Sequences: tweens, intervals and callbacks laid out on one timeline that plays as a single tween.
//
//   auto seq = vesk::DOTween::Sequence();
//   seq.Append(DOLocalMoveY(panel, 0, 0.3f)).Join(Fade(group, get, set, 1, 0.3f)).AppendCallback([] { ... });
//   seq.SetUpdate(true);
//
// A tween added to a sequence belongs to it: it no longer runs on its own, its start value is read when the
// timeline reaches it, and Kill/Complete/Pause on its own handle are ignored (use the sequence's). Configure
// a tween (duration, delay, loops) before adding it; the layout is fixed when it is added.

#include <functional>

#include "engine/tween/Tween.h"

namespace vesk {

/// Handle of a sequence; converts to Tween so it can be stored in a Tween field or nested in another sequence.
class Sequence : public TweenOptions<Sequence> {
 public:
  /// An empty handle.
  Sequence() = default;
  /// The same sequence as a plain tween handle.
  operator Tween() const { return Tween(slot_, serial_); }  // NOLINT: a sequence is a tween

  /// Adds `t` at the end of the timeline.
  Sequence& Append(Tween t);
  /// Adds `t` at the start time of the previously added tween (both play together).
  Sequence& Join(Tween t);
  /// Adds `t` at `atSeconds` from the timeline's start.
  Sequence& Insert(float atSeconds, Tween t);
  /// Adds `t` at the start, pushing everything else back by its length.
  Sequence& Prepend(Tween t);
  /// Adds a pause of `seconds` at the end.
  Sequence& AppendInterval(float seconds);
  /// Adds a pause of `seconds` at the start, pushing everything else back.
  Sequence& PrependInterval(float seconds);
  /// Calls `fn` when the timeline reaches its current end.
  Sequence& AppendCallback(std::function<void()> fn);
  /// Calls `fn` when the timeline reaches `atSeconds`.
  Sequence& InsertCallback(float atSeconds, std::function<void()> fn);

 private:
  friend class TweenManager;
  Sequence(uint32_t slot, uint64_t serial) : TweenOptions<Sequence>(slot, serial) {}
};

}  // namespace vesk
