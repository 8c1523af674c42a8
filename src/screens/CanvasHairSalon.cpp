#include "screens/CanvasHairSalon.h"

#include "catalogue/Item.h"
#include "gameplay/PlayerController.h"
#include "screens/ScreenCommon.h"

void CanvasHairSalon::OnClickHairColor(const std::string& colorStr) {
  screens::PlayClick();
  PlayerController* p = PlayerController::ins.get();
  if (!p || !p->currentHair) return;
  const auto colour = vesk::Color::ParseHtmlString(colorStr);
  if (colour) p->DyeHair(*colour);
}
