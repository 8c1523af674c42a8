#include "screens/CanvasOfferGold.h"

#include "ads/VeskAdController.h"
#include "engine/core/Time.h"
#include "progress/DataManager.h"
#include "screens/CanvasGameplay.h"
#include "screens/CanvasStart.h"
#include "screens/ScreenCommon.h"
#include "screens/UIManager.h"
#include "services/GAManager.h"
#include "services/GameSettings.h"

using Tolvar::Analytics::GAManager;
using namespace vesk;

void CanvasOfferGold::OnOpen() {
  UICanvas::OnOpen();
  if (!holdsClock_) {
    scaleBefore_ = Time::timeScale;
    holdsClock_ = true;
  }
  Time::timeScale = 0;
  screens::SetText(goldTxt.get(), "+" + std::to_string(Tolvar::GameSettings::Instance()->offer_gold_reward));
  GAManager::LogEvent("offer_gold_rw");
}

void CanvasOfferGold::OnClose() {
  UICanvas::OnClose();
  if (holdsClock_) Time::timeScale = scaleBefore_;
  holdsClock_ = false;
}

void CanvasOfferGold::OnClickClose() {
  screens::PlayClick();
  if (UIManager* ui = UIManager::ins.get())
    ui->CloseCanvas(CanvasID::CanvasOfferGold);
  else
    OnClose();
}

void CanvasOfferGold::OnClickReward() {
  screens::PlayClick();
  Ref<CanvasOfferGold> self(this);
  screens::Ads()->ShowRewardedAd(
      "offer_gold_rw_click",
      [self] {
        if (self) self->Grant();
      },
      nullptr);
}

void CanvasOfferGold::Grant() {
  DataManager* data = screens::Data();
  if (!data) return;
  GAManager::LogEvent("offer_gold_rw_click");
  data->ChangeGold(Tolvar::GameSettings::Instance()->offer_gold_reward);
  if (!data->SaveData()) Debug::LogWarning("CanvasOfferGold: the coins are granted but not saved yet");
  const std::string coins = std::to_string(data->playerData.coin);
  if (UIManager* ui = UIManager::ins.get()) {
    if (ui->canvasGameplay) screens::SetText(ui->canvasGameplay->goldTxt.get(), coins);
    // The shop is reached from the start screen, whose counter shows at the same time.
    if (ui->canvasStart && ui->canvasStart->IsOpen()) screens::SetText(ui->canvasStart->goldTxt.get(), coins);
  }
  if (UIManager* ui = UIManager::ins.get())
    ui->CloseCanvas(CanvasID::CanvasOfferGold);
  else
    OnClose();
}
