#include "screens/CanvasSalon.h"

#include "ads/VeskAdController.h"
#include "gameplay/CameraController.h"
#include "gameplay/PlayerController.h"
#include "screens/CanvasTutorial.h"
#include "screens/ScreenCommon.h"
#include "screens/UIManager.h"

void CanvasSalon::OnOpen() {
  UICanvas::OnOpen();
  UIManager* ui = UIManager::ins.get();
  if (ui && ui->canvasTutorial && ui->canvasTutorial->IsOpen()) ui->CloseCanvas(CanvasID::CanvasTutorial);
  const ThemeData theme = screens::CurrentTheme();
  screens::SetText(titleTxt.get(), screens::ThemeName(theme.theme));
  screens::SetThemeIcon(iconTheme.get(), theme);
}

void CanvasSalon::OnClickClose() {
  screens::PlayClick();
  UIManager* ui = UIManager::ins.get();
  if (ui) ui->CloseCanvas(self_);
  if (CameraController* cam = CameraController::ins.get()) cam->SetCamGameplayBack();
  if (PlayerController* p = PlayerController::ins.get()) p->StandUp();
  if (ui) ui->OpenCanvas(CanvasID::CanvasGameplay);
  screens::Ads()->ShowInterAd(closePlacement_, nullptr);
}

void CanvasSalon::Update() { screens::AwayCountdown(timerText.get()); }
