#pragma once
// The hair-colour screen shown while the player sits in the salon chair; the shopping count-down runs on.

#include <string>

#include "screens/CanvasSalon.h"

/// Recolours the worn hair. Colours live on the material only; nothing is saved.
class CanvasHairSalon : public CanvasSalon {
 public:
  CanvasHairSalon() : CanvasSalon(CanvasID::CanvasHairSalon, "click_close_hairsalon") {}
  CanvasHairSalon(const CanvasHairSalon&) = default;

  /// `colorStr` is "#RRGGBB"; without worn hair (or with an unreadable colour) nothing changes.
  void OnClickHairColor(const std::string& colorStr);
};
