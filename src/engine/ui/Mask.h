#pragma once
// Mask: clips the children's drawing and pointer hits to its own rect.

#include "engine/core/Component.h"

namespace vesk {

/// Children are drawn and hit only inside this element's rect (scroll view viewports).
class Mask : public Component {
 public:
  Mask() = default;
  Mask(const Mask&) = default;
  /// Whether the masking graphic itself is drawn.
  bool showMaskGraphic = true;
};

}  // namespace vesk
