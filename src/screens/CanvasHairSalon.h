#pragma once
// The hair-colour screen shown while the player sits in the salon chair.

#include "screens/UICanvas.h"

/// The hair-colour screen shown while the player sits in the salon chair.
class CanvasHairSalon : public UICanvas {
 public:
  CanvasHairSalon() = default;
  CanvasHairSalon(const CanvasHairSalon&) = default;
};
