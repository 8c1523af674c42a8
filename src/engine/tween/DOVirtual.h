#pragma once
// Tweens that animate no object: a number handed to a callback, and delayed calls.

#include <functional>

#include "engine/tween/Tween.h"

namespace vesk {

/// Target-less tweens.
struct DOVirtual {
  /// Calls `onValue` every update with a value going from `from` to `to` over `duration` seconds.
  static Tween Float(float from, float to, float duration, std::function<void(float)> onValue);
  /// Calls `fn` once after `delay` seconds; on real time unless `ignoreTimeScale` is false.
  static Tween DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale = true);
};

}  // namespace vesk
