#pragma once
// A shop wall that hides itself when it would block the view of the player.

#include "engine/assets/Renderer.h"

/// Hidden while the player is within 2.5 units or the camera's wall ray hits it.
class Wall : public vesk::Component {
 public:
  Wall() = default;
  Wall(const Wall&) = default;
  vesk::Ref<vesk::Renderer> render;
  void LateUpdate() override;

 private:
  int shown_ = -1;  // last state written (-1 before the first)
};
