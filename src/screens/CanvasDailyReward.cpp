#include "screens/CanvasDailyReward.h"

#include <algorithm>

#include "ads/NativeAdHandler.h"
#include "ads/VeskAdController.h"
#include "foundation/GameHelper.h"
#include "foundation/Utility.h"
#include "gameplay/FeelingManager.h"
#include "progress/DataManager.h"
#include "screens/CanvasStart.h"
#include "screens/CanvasTutorial.h"
#include "screens/ScreenCommon.h"
#include "screens/UIManager.h"
#include "services/GAManager.h"

namespace {

void SetActive(const vesk::Ref<vesk::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

}  // namespace

bool GrantRewardRow(const RewardRow& row) {
  DataManager* d = screens::Data();
  if (!d) return false;
  auto& owned = d->playerData.listItemOwned;
  for (int id : row.items)
    if (std::find(owned.begin(), owned.end(), id) == owned.end()) owned.push_back(id);
  const int before = d->playerData.coin;
  d->ChangeGold(row.coins);
  const bool saved = d->SaveData();
  Tolvar::Analytics::GAManager::VirtualCurrencyEarn("Coin", row.coins, "End_Reward");
  // Only the show is left to the start screen: the coins are already the player's.
  UIManager* ui = UIManager::ins.get();
  if (CanvasStart* start = ui ? ui->canvasStart.get() : nullptr; start && start->IsOpen())
    start->StartCoroutine(screens::CountGoldUp(start->goldTxt, before, row.coins));
  return saved;
}

RewardRow CanvasDailyReward::GetDayRw(int day) {
  switch (day) {
    case 0: return {{308}, 100};
    case 1: return {{421, 734}, 150};
    case 2: return {{311, 702, 121}, 150};
    case 3: return {{422, 705}, 250};
    case 4: return {{739, 938, 116}, 250};
    case 5: return {{1115, 525}, 400};
    case 6: return {{1019, 903, 807}, 400};
    default: return {};
  }
}

void CanvasDailyReward::OnOpen() {
  UICanvas::OnOpen();
  Setup();
  screens::Ads()->ShowBannerAd(true, false);
}

void CanvasDailyReward::Setup() {
  SetActive(main_, true);
  SetActive(congrat, false);
  if (NativeAdHandler::HasInstance())
    if (auto& obj = NativeAdHandler::Instance()->nativeAdObject) obj->SetActive(false);
  const PlayerData* p = screens::Player();
  const int claimed = p ? p->dailyRwCount : 0;
  for (int i = 0; i < kDays; ++i) SetActive(checkList[i], i < claimed);
  for (int i = 0; i < kDays; ++i)
    if (listDayItem[i]) listDayItem[i]->Setup(i);
}

void CanvasDailyReward::OnClickClaim(int index) {
  screens::PlayClick();
  if (!Utility::CheckInternetReal()) {
    FeelingManager::PlaySound(&FeelingManager::wearFailSound);
    if (UIManager* ui = UIManager::ins.get()) ui->ShowMsg("No internet connection");
    return;
  }
  vesk::Ref<CanvasDailyReward> self(this);
  screens::Ads()->ShowRewardedAd(
      "dailyRW_ad_click",
      [self, index] {
        if (CanvasDailyReward* s = self.get()) s->OnClaimRewarded(index);
      },
      nullptr);
}

bool CanvasDailyReward::OnClaimRewarded(int index) {
  DataManager* d = screens::Data();
  if (!d || index < 0 || index >= kDays) return false;
  PlayerData& p = d->playerData;
  // A second reward callback for the same press, or a day whose time has not come, grants nothing.
  if (std::find(p.listDailyReceived.begin(), p.listDailyReceived.end(), index) != p.listDailyReceived.end()) {
    vesk::Debug::LogWarning("CanvasDailyReward: day " + std::to_string(index) + " was already received");
    return false;
  }
  if (GameHelper::CurrentTimeInSecond() < std::int64_t{p.firstTimeLogin} + index * kDay) {
    vesk::Debug::LogWarning("CanvasDailyReward: day " + std::to_string(index) + " is not due yet");
    return false;
  }
  SetActive(main_, false);
  SetActive(congrat, true);
  for (auto& pic : listCongratHold) SetActive(pic, false);
  SetActive(listCongratHold[index], true);
  GrantRewardRow(GetDayRw(index));
  p.dailyRwCount += 1;
  p.listDailyReceived.push_back(index);
  d->SaveData();
  Tolvar::Analytics::GAManager::LogEvent("dailyRW_ad_click");
  return true;
}

void CanvasDailyReward::OnClickClose() {
  screens::PlayClick();
  if (NativeAdHandler::HasInstance()) {
    NativeAdHandler* h = NativeAdHandler::Instance();
    if (h->isShowNative && h->nativeAdObject) h->nativeAdObject->SetActive(true);
  }
  UIManager* ui = UIManager::ins.get();
  CanvasTutorial::OpenForStyleHints();
  screens::Ads()->ShowInterAd("click_close_daily", nullptr);
  screens::Ads()->ShowBannerAd(true, true);
  if (ui)
    ui->CloseCanvas(CanvasID::CanvasDailyReward);
  else
    OnClose();
}
