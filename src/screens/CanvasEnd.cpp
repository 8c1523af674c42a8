#include "screens/CanvasEnd.h"

#include <cmath>

#include <fmt/format.h>

#include "ads/AdsManager.h"
#include "ads/VeskAdController.h"
#include "foundation/Timer.h"
#include "gameplay/CameraController.h"
#include "gameplay/EnemyManager.h"
#include "gameplay/FeelingManager.h"
#include "gameplay/GameManager.h"
#include "gameplay/MapManager.h"
#include "gameplay/PlayerController.h"
#include "screens/CanvasGameplay.h"
#include "screens/ScreenCommon.h"
#include "screens/ScreenSwitch.h"
#include "screens/UIManager.h"
#include "services/GAManager.h"

using Tolvar::Analytics::GAManager;

namespace {

constexpr float kCurtainDelay = 0.5f;
constexpr float kCurtainSeconds = 1.0f;
constexpr float kCurtainAngle = 30.0f;
constexpr float kMrecOffDelay = 3.0f;
constexpr float kBannerOnDelay = 4.5f;

// Without a player the reward is 0, so the panel and the payments still work.
int Reward() { return PlayerController::ins ? PlayerController::ins->reward : 0; }

// Puts a contestant on a podium step facing the audience, celebrating.
void Stand(Character* who, vesk::NavMeshAgent* agent, vesk::Transform* turned, vesk::Transform* stand) {
  // The agent is stopped before the move, so it does not go on steering along an earlier path from
  // the podium.
  if (agent) agent->isStopped = true;
  if (stand) {
    const vesk::Vector3 pos = stand->position();
    // An enabled agent owns the position: warp it, or the next crowd step walks the body back.
    if (agent && agent->isActiveAndEnabled()) agent->Warp(pos);
    who->transform()->SetPosition(pos);
  }
  // The player passes its model here and a rival its own transform, so for the player only the
  // model is turned.
  if (turned) turned->SetRotation(vesk::Quaternion::Euler(0, 180, 0));
  who->RefreshAnim(Character::ChooseFunAnim());
}

}  // namespace

void CanvasEnd::OnEnable() {
  // OnEnable can run more than once for the same canvas. The flag keeps a single listener
  // registered; otherwise one unavailable ad would show the message several times.
  if (listenerAdded_) return;
  listenerAdded_ = true;
  vesk::Ref<CanvasEnd> self(this);
  Tolvar::AdsManager::AdsManager::AddRewardedAdNotAvailableListener([self](const std::string& placement) {
    if (CanvasEnd* s = self.get()) s->OnRewardedAdNotAvailable(placement);
  });
}

void CanvasEnd::OnRewardedAdNotAvailable(const std::string& placement) {
  if (UIManager* ui = UIManager::ins.get()) ui->ShowMsg("No internet connection");
}

void CanvasEnd::OnOpen() {
  UICanvas::OnOpen();
  UIManager* ui = UIManager::ins.get();
  const float played = ui && ui->canvasGameplay ? ui->canvasGameplay->timePlayed : 0.0f;
  GAManager::LogEvent("level_complete", "timeplayed", fmt::format("{}", played));
  SetupGameplay();
}

void CanvasEnd::SetupGameplay() {
  const PlayerData* player = screens::Player();
  screens::SetText(goldTxt.get(), std::to_string(player ? player->coin : 0));
  isStop = true;
  if (main_) main_->SetActive(false);
  FeelingManager::PlaySound(&FeelingManager::clapSoundWin);
  MapManager* map = MapManager::ins.get();
  if (map) {
    if (map->shopZone) map->shopZone->SetActive(false);
    if (map->stageZone) map->stageZone->SetActive(false);
    if (map->ceremonyZone) map->ceremonyZone->SetActive(true);
    if (EnemyManager* em = EnemyManager::ins.get()) em->ShowAllPlates();
    const auto& ranking = map->candidateList;
    for (size_t i = 0; i < 3 && i < ranking.size(); ++i) {
      vesk::Transform* stand = i < standList.size() ? standList[i].get() : nullptr;
      if (ranking[i].name == "You") {
        if (PlayerController* p = PlayerController::ins.get()) Stand(p, p->agent.get(), p->model.get(), stand);
        continue;
      }
      EnemyManager* em = EnemyManager::ins.get();
      if (!em) continue;
      for (auto& ref : em->enemyList) {
        Enemy* e = ref.get();
        if (!e || e->candidateName != ranking[i].name) continue;
        Stand(e, e->agent.get(), e->transform(), stand);
        break;
      }
    }
  }
  if (CameraController* cam = CameraController::ins.get()) cam->SetCamCeremony();

  vesk::Ref<CanvasEnd> self(this);
  auto setupUI = [self] {
    if (CanvasEnd* s = self.get(); s && s->IsOpen()) s->SetupUI();
  };
  if (curtainLeft) {
    curtainLeft->SetLocalRotation(vesk::Quaternion::identity());
    vesk::DOLocalRotate(curtainLeft.get(), {0, kCurtainAngle, 0}, kCurtainSeconds)
        .SetDelay(kCurtainDelay)
        .SetEase(vesk::Ease::OutCubic);
  }
  if (curtainRight) {
    curtainRight->SetLocalRotation(vesk::Quaternion::identity());
    vesk::DOLocalRotate(curtainRight.get(), {0, -kCurtainAngle, 0}, kCurtainSeconds)
        .SetDelay(kCurtainDelay)
        .SetEase(vesk::Ease::OutCubic)
        .OnComplete(setupUI);
  } else {
    Timer::Schedule(this, kCurtainDelay + kCurtainSeconds, setupUI);
  }
}

void CanvasEnd::SetupUI() {
  if (main_) main_->SetActive(true);
  isStop = false;
  const PlayerData* player = screens::Player();
  screens::SetText(goldTxt.get(), std::to_string(player ? player->coin : 0));
  screens::SetText(rwTxt.get(), std::to_string(Reward()));
  Swing();  // the bonus shows its amount from the first visible frame
  if (bonusBtn) bonusBtn->interactable = true;
  if (noTksBtn) {
    noTksBtn->interactable = true;
    noTksBtn->gameObject()->SetActive(false);
    // The bonus is offered alone for three seconds before the refusal button appears. The callback
    // needs only the button, so it holds that Ref and not the canvas.
    vesk::Ref<vesk::Button> btn = noTksBtn;
    Timer::Schedule(this, kNoThanksDelay, [btn] {
      if (btn) btn->gameObject()->SetActive(true);
    });
  }
}

float CanvasEnd::MultiplierAt(float x, float range) {
  // The zones mirror around the centre. With a range of 300 the limits are 60 and 180: x = -59
  // gives 3, x = 60 gives 2 and x = 180 gives 1.5.
  const float ax = std::fabs(x);
  if (ax < range / 5) return 3.0f;
  if (ax < range / 5 * 3) return 2.0f;
  return 1.5f;
}

float CanvasEnd::GetXRewardCount() const { return MultiplierAt(arrow ? arrow->anchoredPosition().x : 0.0f, range); }

void CanvasEnd::Update() {
  if (!isStop) Swing();
}

void CanvasEnd::Swing() {
  if (vesk::RectTransform* a = arrow.get()) {
    const vesk::Vector2 p = a->anchoredPosition();
    // The position comes from the clock, not from a step per frame, so frame rate does not alter
    // the swing. One full swing takes 2π / 3, about 2.1 seconds. A sine slows near its ends, so
    // the arrow is in the x3 zone only about 13% of the time.
    a->SetAnchoredPosition({range * std::sin(kSwingSpeed * static_cast<float>(vesk::Time::time)), p.y});
  }
  multiTime = GetXRewardCount();
  // Fractions round up: a reward of 25 at 1.5 is 37.5 and shows as 38. OnBonusRewarded rounds the
  // same way.
  screens::SetText(bonusRwTxt.get(), std::to_string(static_cast<int>(std::ceil(multiTime * Reward()))));
}

void CanvasEnd::OnClickBonus() {
  screens::PlayClick();
  GAManager::LogEvent("bonus_coin");
  vesk::Ref<CanvasEnd> self(this);
  screens::Ads()->ShowRewardedAd(
      "bonus_coin",
      [self] {
        if (CanvasEnd* s = self.get()) s->OnBonusRewarded();
      },
      nullptr);
}

void CanvasEnd::OnBonusRewarded() {
  Pay(static_cast<int>(std::ceil(multiTime * Reward())),
      bonusBtn ? bonusBtn->transform()->position() : transform()->position());
}

void CanvasEnd::OnClickNoTks() {
  screens::PlayClick();
  screens::Ads()->ShowInterAd("click_notks", nullptr);
  // The burst starts above the card, not on the reward number it would hide while it counts.
  Pay(Reward(), (rwTxt ? rwTxt->transform()->position() : transform()->position()) + vesk::Vector3{0, kCoinBurstRise, 0});
}

void CanvasEnd::Pay(int value, vesk::Vector3 from) {
  // Both buttons are locked before the coins are granted, so further clicks during the two seconds
  // before Leave cannot start another payment. Stopping the arrow also freezes the shown
  // multiplier.
  if (bonusBtn) bonusBtn->interactable = false;
  if (noTksBtn) noTksBtn->interactable = false;
  isStop = true;
  if (FeelingManager* f = FeelingManager::ins.get(); f && goldTxt) f->GetGoldFx(from, goldTxt->transform()->position());
  StartCoroutine(ie_GetGold(value));
  vesk::Ref<CanvasEnd> self(this);
  Timer::Schedule(this, kLeaveDelay, [self] {
    if (CanvasEnd* s = self.get()) s->Leave();
  });
}

vesk::Task CanvasEnd::ie_GetGold(int value) { return screens::GrantAndCountGold(goldTxt, value); }

void CanvasEnd::Leave() {
  VeskAdController* ads = screens::Ads();
  // The MREC ad takes the banner's place across the reload: it goes off after 3 seconds and the
  // banner returns at 4.5.
  ads->ShowMRECAd(true);
  ads->ShowBannerAd(false, false);
  // These two belong to no screen: the end screen closes in the reload below.
  vesk::DOVirtual::DelayedCall(kMrecOffDelay, [] { VeskAdController::Instance()->ShowMRECAd(false); }, false);
  vesk::DOVirtual::DelayedCall(kBannerOnDelay, [] { VeskAdController::Instance()->ShowBannerAd(true, false); }, false);
  auto reload = [] {
    if (GameManager* gm = GameManager::ins.get()) gm->ReloadLevel();
  };
  // With a ScreenSwitch the reload is handed to it as a callback; without one the level reloads at
  // once.
  if (ScreenSwitch* sw = ScreenSwitch::ins.get())
    sw->ShowOn(reload);
  else
    reload();
}
