#include "screens/CanvasLoading.h"

#include "ads/VeskAdController.h"
#include "engine/tween/Tweens.h"
#include "foundation/GameHelper.h"
#include "gameplay/EnemyManager.h"
#include "gameplay/GameManager.h"
#include "sdk/Permissions.h"
#include "screens/UIManager.h"
#include "services/GAManager.h"

namespace {
constexpr const char* kNotificationPermission = "android.permission.POST_NOTIFICATIONS";
}

void CanvasLoading::OnOpen() {
  UICanvas::OnOpen();
  StartCoroutine(ie_FakeLoading());
}

vesk::Task CanvasLoading::ie_FakeLoading() {
  if (vesk::Image* img = fillImg.get()) img->SetFillAmount(kFirstFill);
  if (DataManager* data = GameManager::Data()) {
    // With onlineRwTrack 1000 and onlineRwCount 2 the reward is due at 1120: quitting at 1100
    // restarts the wait from now, quitting at 1120 or later leaves the reward due.
    PlayerData& p = data->playerData;
    // Time spent away does not count towards the online reward.
    if (p.onlineQuitTrack < p.onlineRwTrack + p.onlineRwCount * 60) p.onlineRwTrack = GameHelper::CurrentTimeInSecond();
  }
  co_await vesk::WaitForSeconds{0.1f};
  vesk::Image* img = fillImg.get();
  // Without a bar there is no tween to call Finish, so it is called directly.
  if (!img) {
    Finish();
    co_return;
  }
  // The tween's callbacks run after this coroutine has ended, so they hold Refs and test them at
  // each use.
  vesk::Ref<vesk::Image> ref(img);
  vesk::Ref<CanvasLoading> self(this);
  vesk::Fill(
      img, [ref] { return ref ? ref->fillAmount() : 0.0f; }, [ref](float v) {
        if (ref) ref->SetFillAmount(v);
      },
      1.0f, kFillSeconds)
      .SetEase(vesk::Ease::Linear)
      .OnComplete([self] {
        if (self) self->Finish();
      });
}

void CanvasLoading::Finish() {
  OnClose();
  if (EnemyManager* em = EnemyManager::ins.get())
    for (auto& e : em->enemyList)
      if (e) e->gameObject()->SetActive(false);
  UIManager* ui = UIManager::ins.get();
  if (ui) ui->OpenCanvas(CanvasID::CanvasStart);
  DataManager* data = GameManager::Data();
  if (!data) return;
  PlayerData& p = data->playerData;
  int now = GameHelper::CurrentTimeInSecond();
  if (p.playTime == 0) Tolvar::Analytics::GAManager::Checkpoint(1, 1);
  // Each reward taken moves the due time by a day: with 2 taken, more than 172800 seconds must
  // have passed since the first login.
  if (p.playTime > 0 && p.firstTimeLogin + p.dailyRwCount * 86400 < now && ui) ui->OpenCanvas(CanvasID::CanvasDailyReward);
  if (p.isFirstPlay) {
    VeskAdController::Instance()->SkipNextAOA();
    auto& perms = sdk::Permissions::Get();
    if (!perms.HasUserAuthorizedPermission(kNotificationPermission)) perms.RequestUserPermission(kNotificationPermission);
    if (ui) ui->OpenCanvas(CanvasID::CanvasTutorial);
    p.firstTimeLogin = now;
    p.isFirstPlay = false;
    data->SaveData();
  }
}
