#include "screens/CanvasHairSalon.h"

#include "catalogue/Item.h"
#include "gameplay/PlayerController.h"
#include "screens/ScreenCommon.h"

void CanvasHairSalon::OnOpen() {
  UICanvas::OnOpen();
  screens::SalonOpened(titleTxt.get(), iconTheme.get());
}

void CanvasHairSalon::OnClickHairColor(const std::string& colorStr) {
  screens::PlayClick();
  PlayerController* p = PlayerController::ins.get();
  if (!p || !p->currentHair) return;
  const auto colour = vesk::Color::ParseHtmlString(colorStr);
  vesk::Material* mat = p->hairMaterial.get();
  if (!colour || !mat) return;
  if (p->hairItem && p->hairItem->hairTex) mat->SetMainTexture(p->hairItem->hairTex.get());
  mat->SetColor(*colour);
  p->currentHair->SetSharedMaterial(mat);
}

void CanvasHairSalon::OnClickClose() { screens::SalonClosed(CanvasID::CanvasHairSalon, "click_close_hairsalon"); }

void CanvasHairSalon::Update() { screens::AwayCountdown(timerText.get()); }
