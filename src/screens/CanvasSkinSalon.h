#pragma once
// The skin-colour screen shown while the player is in the capsule; the shopping count-down runs on.

#include <string>

#include "screens/CanvasSalon.h"

/// Recolours the player's skin. Colours live on the material only; nothing is saved.
class CanvasSkinSalon : public CanvasSalon {
 public:
  CanvasSkinSalon() : CanvasSalon(CanvasID::CanvasSkinSalon, "click_close_skinsalon") {}
  CanvasSkinSalon(const CanvasSkinSalon&) = default;

  /// `colorStr` is "#RRGGBB"; an unreadable colour changes nothing.
  void OnClickSkinColor(const std::string& colorStr);
};
