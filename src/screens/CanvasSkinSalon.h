#pragma once
// The skin-colour screen shown while the player is in the capsule; the shopping count-down runs on.

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/UICanvas.h"

/// Recolours the player's skin. Colours live on the material only; nothing is saved.
class CanvasSkinSalon : public UICanvas {
 public:
  CanvasSkinSalon() = default;
  CanvasSkinSalon(const CanvasSkinSalon&) = default;

  vesk::Ref<vesk::Text> titleTxt, timerText;
  vesk::Ref<vesk::Image> iconTheme;

  void OnOpen() override;
  void OnClickClose();
  /// `colorStr` is "#RRGGBB"; an unreadable colour changes nothing.
  void OnClickSkinColor(const std::string& colorStr);
  void Update() override;
};
