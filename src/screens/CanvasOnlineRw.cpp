#include "screens/CanvasOnlineRw.h"

#include <algorithm>

#include "ads/VeskAdController.h"
#include "foundation/GameHelper.h"
#include "foundation/Utility.h"
#include "gameplay/FeelingManager.h"
#include "progress/DataManager.h"
#include "screens/ScreenCommon.h"
#include "screens/UIManager.h"
#include "services/GAManager.h"

namespace {

constexpr std::int64_t kMinute = 60;

void SetActive(const vesk::Ref<vesk::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// Steps exist for 2, 4, ... 20 minutes; their index is count / 2 - 1.
bool IsStep(int count) { return count >= 2 && count <= 20 && count % 2 == 0; }

}  // namespace

RewardRow CanvasOnlineRw::RowFor(int count) {
  switch (count) {
    case 2: return {{526}, 50};
    case 4: return {{712, 815}, 50};
    case 6: return {{122}, 100};
    case 8: return {{423}, 100};
    case 10: return {{1009, 748}, 100};
    case 12: return {{909}, 200};
    case 14: return {{1106, 540}, 200};
    case 16: return {{424, 304}, 200};
    case 18: return {{1118, 714}, 200};
    case 20: return {{905, 946, 539}, 200};
    default: return {};
  }
}

RewardRow CanvasOnlineRw::GetDayRw() {
  const PlayerData* p = screens::Player();
  return p ? RowFor(p->onlineRwCount) : RewardRow{};
}

std::int64_t CanvasOnlineRw::SecondsLeft() {
  const PlayerData* p = screens::Player();
  if (!p) return 0;
  return std::int64_t{p->onlineRwTrack} + p->onlineRwCount * kMinute - GameHelper::CurrentTimeInSecond();
}

void CanvasOnlineRw::OnOpen() {
  UICanvas::OnOpen();
  Setup();
  screens::Ads()->ShowMRECAd(true);
  screens::Ads()->ShowBannerAd(false, false);
  screens::ShowMoveJoystick(false);
}

void CanvasOnlineRw::DisableAll() {
  SetActive(rewardBtn, false);
  SetActive(claimIn, false);
  SetActive(receive, false);
}

void CanvasOnlineRw::Setup() {
  DisableAll();
  for (auto& pic : rwList) SetActive(pic, false);
  for (auto& check : checkList) SetActive(check, false);
  const PlayerData* p = screens::Player();
  const int count = p ? p->onlineRwCount : 0;
  if (IsStep(count)) SetActive(rwList[count / 2 - 1], true);
  const bool due = SecondsLeft() < 0;
  SetActive(rewardBtn, due && IsStep(count));
  SetActive(claimIn, !due || !IsStep(count));
}

void CanvasOnlineRw::Update() {
  const std::int64_t left = SecondsLeft();
  if (countDownTxt) countDownTxt->text = GameHelper::FormatTimeMMSS(static_cast<int>(std::max<std::int64_t>(0, left)));
  const PlayerData* p = screens::Player();
  // Past the last step there is nothing left to claim, so the button never comes back.
  if (left < 0 && p && IsStep(p->onlineRwCount) && !(receive && receive->activeSelf())) {
    SetActive(claimIn, false);
    SetActive(rewardBtn, true);
  }
}

void CanvasOnlineRw::OnClickReward() {
  screens::PlayClick();
  if (!Utility::CheckInternetReal()) {
    FeelingManager::PlaySound(&FeelingManager::wearFailSound);
    if (UIManager* ui = UIManager::ins.get()) ui->ShowMsg("No internet connection");
    return;
  }
  const PlayerData* p = screens::Player();
  const int count = p ? p->onlineRwCount : 0;
  vesk::Ref<CanvasOnlineRw> self(this);
  screens::Ads()->ShowRewardedAd(
      "onlineRW_ad_click",
      [self, count] {
        if (CanvasOnlineRw* s = self.get()) s->OnRewarded(count);
      },
      nullptr);
}

bool CanvasOnlineRw::OnRewarded(int count) {
  DataManager* d = screens::Data();
  if (!d) return false;
  PlayerData& p = d->playerData;
  // The step paid for is the one that was due at the press; a repeated callback finds it claimed.
  if (p.onlineRwCount != count || !IsStep(count) || SecondsLeft() >= 0) {
    vesk::Debug::LogWarning("CanvasOnlineRw: the online reward of step " + std::to_string(count) +
                            " is not claimable now");
    return false;
  }
  GrantRewardRow(RowFor(count));
  p.onlineRwTrack = GameHelper::CurrentTimeInSecond();
  SetActive(checkList[count / 2 - 1], true);
  p.onlineRwCount += 2;
  d->SaveData();
  SetActive(rewardBtn, false);
  SetActive(receive, true);
  Tolvar::Analytics::GAManager::LogEvent("onlineRW_ad_click");
  return true;
}

void CanvasOnlineRw::OnClickClose() {
  screens::PlayClick();
  if (UIManager* ui = UIManager::ins.get())
    ui->CloseCanvas(CanvasID::CanvasOnlineReward);
  else
    OnClose();
  screens::Ads()->ShowMRECAd(false);
  screens::Ads()->ShowBannerAd(true, true);
  screens::ShowMoveJoystick(true);
  screens::Ads()->ShowInterAd("click_close_online", nullptr);
}
