#pragma once
// The hair-colour screen shown while the player sits in the salon chair; the shopping count-down runs on.

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/UICanvas.h"

/// Recolours the worn hair. Colours live on the material only; nothing is saved.
class CanvasHairSalon : public UICanvas {
 public:
  CanvasHairSalon() = default;
  CanvasHairSalon(const CanvasHairSalon&) = default;

  vesk::Ref<vesk::Text> titleTxt, timerText;
  vesk::Ref<vesk::Image> iconTheme;

  void OnOpen() override;
  void OnClickClose();
  /// `colorStr` is "#RRGGBB"; without worn hair (or with an unreadable colour) nothing changes.
  void OnClickHairColor(const std::string& colorStr);
  void Update() override;
};
