#pragma once
// One pose button of the rating screen.

#include <string>

#include "engine/core/Core.h"

/// A performance pose the player may pick for their own catwalk until they reach the performing spot.
class AnimItem : public vesk::Component {
 public:
  AnimItem() = default;
  AnimItem(const AnimItem&) = default;
  /// Selection background.
  vesk::Ref<vesk::GameObject> bg;
  bool isClickable = true;
  /// Picks `str` as the pose while clickable.
  void OnClickAnim(const std::string& str);
};
