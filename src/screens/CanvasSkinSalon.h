#pragma once
// The skin-colour screen shown while the player is in the capsule.

#include "screens/UICanvas.h"

/// The skin-colour screen shown while the player is in the capsule.
class CanvasSkinSalon : public UICanvas {
 public:
  CanvasSkinSalon() = default;
  CanvasSkinSalon(const CanvasSkinSalon&) = default;
};
