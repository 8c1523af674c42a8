#pragma once
// One arrow of the tutorial's trail from the player to the tutorial shelf.

#include "engine/assets/SpriteRenderer.h"

/// Walks towards its parent (the tutorial shelf marker) and starts over at the far end; drawn only on the
/// stretch between the player and the shelf.
class Arrow : public vesk::Component {
 public:
  Arrow() = default;
  Arrow(const Arrow&) = default;

  vesk::Ref<vesk::SpriteRenderer> spr;

  static constexpr float kSpeed = 2.0f;
  /// Closer than this to the shelf, the arrow jumps back to the far end of the trail.
  static constexpr float kArriveDistance = 1.0f;
  static constexpr float kTrailLength = 40.0f;

  void Update() override;
};
