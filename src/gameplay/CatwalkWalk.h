#pragma once
// The catwalk walk every contestant does, the rivals and the player alike.

#include <functional>

#include "engine/core/Core.h"
#include "engine/nav/NavMeshAgent.h"

/// To the performing spot, a pose there, then on to the catwalk's end, looked at every 0.1 s. What the
/// walkers do differently (the walking animation, the pose, what the end starts) comes in a `Show`.
class CatwalkWalk {
 public:
  struct Show {
    /// First thing at every look: the walking animation's speed.
    std::function<void()> eachLook;
    /// Once on the performing spot: the pose, which calls WalkOn when it is over.
    std::function<void()> atPerformSpot;
    /// On arriving at the catwalk's end, the walk's last step.
    std::function<void()> atEnd;
  };

  /// The walk of `walker`, steered through `agent` (read at every look). Ends without a map.
  vesk::Task Walk(vesk::Component* walker, const vesk::Ref<vesk::NavMeshAgent>& agent, Show show);
  /// The pose is over: on to the catwalk's end.
  void WalkOn() { phase_ = Phase::ToEnd; }

 private:
  enum class Phase { ToPerformSpot, AtPerformSpot, Posing, ToEnd };
  Phase phase_ = Phase::ToPerformSpot;
};
