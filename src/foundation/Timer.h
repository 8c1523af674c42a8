#pragma once
// One-shot delayed calls that live and die with the component they run on.

#include <functional>

#include "engine/core/Core.h"

/// Schedules a callback after a delay of game time on a component's timed sequences.
class Timer {
 public:
  /// The parameterless callback of a delayed call.
  using Task = std::function<void()>;

  /// The component on which the most recent call was scheduled (null once it is destroyed).
  static inline vesk::Ref<vesk::Component> behaviour;

  /// Calls `task` once after `delay` seconds of scaled game time (paused while timeScale is 0).
  /// Nothing is scheduled when `behaviour` is absent or its object inactive; deactivating or
  /// destroying the object later cancels the call.
  static void Schedule(vesk::Component* behaviour, float delay, Task task);
};
