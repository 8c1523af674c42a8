#include "screens/CanvasStart.h"

#include <algorithm>

#include "ads/NativeAdHandler.h"
#include "ads/VeskAdController.h"
#include "foundation/GameHelper.h"
#include "foundation/Timer.h"
#include "gameplay/CameraController.h"
#include "gameplay/EnemyManager.h"
#include "gameplay/FeelingManager.h"
#include "gameplay/MapManager.h"
#include "gameplay/PlayerController.h"
#include "screens/CanvasDailyReward.h"
#include "screens/CanvasInventory.h"
#include "screens/CanvasStylish.h"
#include "screens/CanvasTutorial.h"
#include "screens/ScreenCommon.h"
#include "screens/UIManager.h"
#include "sdk/FirstAdsSdk.h"
#include "services/GAManager.h"
#include "services/GameSettings.h"

using Tolvar::Analytics::GAManager;
using vesk::Task;
using vesk::WaitForSeconds;

namespace {

constexpr std::int64_t kDay = 86400;
constexpr std::int64_t kOnlineStep = 60;

UIManager* UI() { return UIManager::ins.get(); }
Tolvar::GameSettings& Settings() { return *Tolvar::GameSettings::Instance(); }

// A multiple test where an interval of 0 never matches.
bool MultipleOf(int value, int interval) { return interval != 0 && value % interval == 0; }

void SetActive(const vesk::Ref<vesk::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

}  // namespace

// ---- opening ----

void CanvasStart::OnOpen() {
  UICanvas::OnOpen();
  Setup();
}

void CanvasStart::Setup() {
  // A placeholder: Update leaves it alone until ie_SwitchTheme has written the real time and set
  // isChoseTheme.
  countDown = 9999;
  isChoseTheme = false;
  PlayerData* player = screens::Player();
  const int playTime = player ? player->playTime : 0;
  screens::SetText(goldTxt.get(), std::to_string(player ? player->coin : 0));
  screens::SetText(themeTxt.get(), "THEME");
  if (themeIcon && MapManager::ins)
    if (vesk::Sprite* s = screens::SpriteOf(MapManager::ins->randomThemeImg)) themeIcon->sprite = s;
  if (countDownTxt) countDownTxt->gameObject()->SetActive(false);
  if (startBtn) startBtn->gameObject()->SetActive(true);
  if (switchThemeBtn) switchThemeBtn->gameObject()->SetActive(false);

  // playTime counts the levels started, so a player who has not started one sees none of these
  // four buttons.
  const bool played = playTime != 0;
  SetActive(stylishBtn, played);
  SetActive(customBtn, played);
  SetActive(eventBtn, played);
  SetActive(achievementBtn, played);
  SetActive(dailyBtn, player && player->dailyRwCount < 7);
  SetActive(onlineBtn, player && player->onlineRwCount <= 20);

  PlayerController* pc = PlayerController::ins.get();
  // starGet comes from the last ranking. After the first level (playTime 1) the star effect is
  // left out.
  if (pc && pc->starGet != 0 && playTime != 1) {
    vesk::Ref<CanvasStart> self(this);
    Timer::Schedule(this, 3.0f, [self] {
      // Everything is looked up again, since any of it may be gone three seconds later.
      CanvasStart* s = self.get();
      PlayerController* p = PlayerController::ins.get();
      FeelingManager* f = FeelingManager::ins.get();
      if (!s || !p || !f || !s->stylishBtn) return;
      vesk::Transform* t = s->transform();
      f->GetStarFx(t->position() + t->up() * 150.0f, s->stylishBtn->transform()->position(), p->starGet);
    });
  }

  UIManager* ui = UI();
  const Tolvar::GameSettings& cfg = Settings();
  if (player && cfg.enable_xmas_event &&
      HolidayDue(playTime, cfg.level_show_xmas, cfg.show_xmas_interval, cfg.popup_reward_interval)) {
    const auto& owned = player->listStyleOwned;
    // The event opens by itself only while at least one holiday style is still missing from the
    // owned list.
    const bool anyUnowned = std::any_of(std::begin(kHolidayStyleIds), std::end(kHolidayStyleIds), [&](int id) {
      return std::find(owned.begin(), owned.end(), id) == owned.end();
    });
    if (anyUnowned && ui) {
      ui->OpenCanvas(CanvasID::CanvasEvent);
      GAManager::LogEvent("xmasEvent_auto_show");
    }
  }
  if (cfg.enable_popup_reward && SuggestDue(playTime, cfg.popup_reward_interval) && ui) {
    ui->OpenCanvas(CanvasID::CanvasSuggest);
    // The suggestion replaces a daily reward screen that is already open.
    if (ui->canvasDailyRw && ui->canvasDailyRw->IsOpen()) ui->CloseCanvas(CanvasID::CanvasDailyReward);
  }
  if (player && playTime + 1 == player->ratePopupTime && cfg.show_rate_off_country && ui) ui->ShowRatePopup();

  CheckStylishClaim();

  if (CameraController* cam = CameraController::ins.get(); cam && cam->moveJoystick) cam->moveJoystick->ShowBackground(false);
  StartCoroutine(ie_ActivateEnemy());
  if (ui && ui->canvasInventory) ui->canvasInventory->Init();
  NativeAdHandler::ShowParent(true);
}

// playTime + 1 is the level about to be played. With levelShowXmas 3, showXmasInterval 3 and
// popupRewardInterval 5, playTime 2 (level 3) is due, while playTime 14 (level 15) is not, as 15
// is a multiple of both intervals. An interval of 0 for the reward popup excludes nothing.
bool CanvasStart::HolidayDue(int playTime, int levelShowXmas, int showXmasInterval, int popupRewardInterval) {
  return playTime >= levelShowXmas - 1 && MultipleOf(playTime + 1, showXmasInterval) &&
         !MultipleOf(playTime + 1, popupRewardInterval);
}

// Tests playTime itself, not the coming level as HolidayDue does. With an interval of 2 the first
// match is 4, because 2 is below the minimum.
bool CanvasStart::SuggestDue(int playTime, int popupRewardInterval) {
  return playTime >= 4 && MultipleOf(playTime, popupRewardInterval);
}

// ---- every frame ----

void CanvasStart::CheckReward() {
  const PlayerData* p = screens::Player();
  if (!p) return;
  const std::int64_t now = GameHelper::CurrentTimeInSecond();
  // Due once more than one day per reward taken has passed since the first login. The sum is made
  // in 64 bits, so it cannot overflow an int.
  SetActive(dailyDot, std::int64_t{p->firstTimeLogin} + p->dailyRwCount * kDay < now);
  // Each reward taken adds a minute to the wait: with onlineRwCount 3 the next is due 180 seconds
  // after onlineRwTrack.
  const std::int64_t onlineDue = std::int64_t{p->onlineRwTrack} + p->onlineRwCount * kOnlineStep;
  if (onlineDue < now) {
    SetActive(onlineDot, true);
    if (onlineCdTxt) onlineCdTxt->gameObject()->SetActive(false);
  } else {
    SetActive(onlineDot, false);
    if (onlineCdTxt) {
      onlineCdTxt->gameObject()->SetActive(true);
      // onlineDue is not below now in this branch, so the time shown is zero or more.
      onlineCdTxt->text = GameHelper::FormatTimeMMSS(static_cast<int>(onlineDue - now));
    }
  }
}

void CanvasStart::Update() {
  CheckReward();
  if (!isChoseTheme) return;
  countDown -= vesk::Time::deltaTime;
  if (countDown < 0) StartLevel();
}

void CanvasStart::StartLevel() {
  isChoseTheme = false;  // the screen is closed below; a later frame must not start the level again
  // This raises playTime before the gameplay screen opens, so the tutorial test at the end sees 1
  // on the very first level.
  OnClose();
  CameraController* cam = CameraController::ins.get();
  if (cam && cam->moveJoystick) {
    cam->moveJoystick->gameObject()->SetActive(true);
    cam->moveJoystick->ShowBackground(true);
  }
  UIManager* ui = UI();
  if (ui) ui->OpenCanvas(CanvasID::CanvasGameplay);
  if (MapManager* map = MapManager::ins.get(); map && map->door) {
    // Rivals and rings wait for the door's one-second move. The callback captures nothing and
    // looks the managers up when it runs, as they may be gone by then.
    vesk::DOLocalMoveY(map->door.get(), 0.5f, 1.0f).OnComplete([] {
      if (EnemyManager* em = EnemyManager::ins.get()) em->ActivateEnemy();
      if (MapManager* m = MapManager::ins.get()) m->CheckAllCircle();
    });
  } else {
    // No door in this map: the rivals go and the rings show at once.
    if (EnemyManager* em = EnemyManager::ins.get()) em->ActivateEnemy();
    if (MapManager* m = MapManager::ins.get()) m->CheckAllCircle();
  }
  if (ui && ui->canvasTutorial && ui->canvasTutorial->IsOpen() && screens::PlayTime() == 1)
    ui->canvasTutorial->SetupStep1();
}

// ---- level start ----

int CanvasStart::LevelStartCheckpoint(int playTime) {
  switch (playTime) {
    case 1: return 12;
    case 2: return 13;
    case 3: return 14;
    case 4: return 15;
    case 5: return 16;
    case 10: return 17;
    case 15: return 18;
    case 20: return 19;
    default: return 0;
  }
}

void CanvasStart::OnClose() {
  UICanvas::OnClose();
  NativeAdHandler::ShowParent(false);
  screens::SetText(countDownTxt.get(), "");
  PlayerData* p = screens::Player();
  if (!p) return;
  // Must come before the increment: the table goes by the levels started earlier, so the second
  // level (playTime 1) reports 12. A result of 0 means there is no checkpoint for this level.
  if (int checkpoint = LevelStartCheckpoint(p->playTime)) GAManager::Checkpoint(1, checkpoint);
  p->playTime += 1;
  screens::Save();
  GAManager::LogEvent("level_start", "curent_gold", std::to_string(p->coin));
}

// ---- start button and roulette ----

void CanvasStart::OnClickStart() {
  screens::PlayClick();
  const int playTime = screens::PlayTime();
  VeskAdController* ads = screens::Ads();
  // Before the first level the ad timer gets the configured first delay instead of its usual
  // interval.
  if (playTime != 0) {
    ads->SetTimeInterAd();
  } else {
    ads->SetCustomTimeInterAd(Settings().inter_ad_first_delay);
    GAManager::Checkpoint(1, 2);
  }
  if (startBtn) startBtn->gameObject()->SetActive(false);
  if (switchThemeBtn) {
    switchThemeBtn->gameObject()->SetActive(true);
    // Visible but locked while the roulette spins; ie_SwitchTheme unlocks it at the end.
    switchThemeBtn->interactable = false;
  }
  // Started ahead of the map set-up: it picks currentTheme before its first wait.
  StartCoroutine(ie_SwitchTheme());
  // The sequence runs on the map manager, so stopping it later must go through the map manager as
  // well.
  if (MapManager* map = MapManager::ins.get()) startCou = map->StartCoroutine(map->Setup());

  UIManager* ui = UI();
  if (ui && ui->canvasTutorial && ui->canvasTutorial->handAnim) ui->canvasTutorial->handAnim->gameObject()->SetActive(false);

  if (PlayerController* p = PlayerController::ins.get()) {
    // Without a start position in the map, the player stays in place and only the rotation is
    // reset.
    vesk::Vector3 spawn = p->transform()->position();
    if (MapManager::ins && MapManager::ins->initPos) spawn = MapManager::ins->initPos->position();
    // The agent owns the position while enabled: move it, or the next crowd step puts the player back.
    if (p->agent && p->agent->isActiveAndEnabled()) p->agent->Warp(spawn);
    p->transform()->SetPosition(spawn);
    p->transform()->SetRotation(vesk::Quaternion::identity());
    if (p->model) p->model->SetRotation(vesk::Quaternion::identity());
  }
  CameraController* cam = CameraController::ins.get();
  if (cam && cam->moveJoystick) {
    // The stick is zeroed before it is hidden, so a direction still held does not stay in it.
    cam->moveJoystick->SetInput(0, 0);
    cam->moveJoystick->gameObject()->SetActive(false);
  }
  if (cam) cam->SetCamMainPos();
  // The rivals rest until StartLevel activates them again.
  if (EnemyManager* em = EnemyManager::ins.get()) em->DeactivateEnemy();
}

void CanvasStart::ShowTheme(const ThemeData& theme) {
  screens::SetText(themeTxt.get(), screens::SpacedName(screens::ThemeName(theme.theme)));
  screens::SetThemeIcon(themeIcon.get(), theme);
}

Task CanvasStart::ie_SwitchTheme() {
  MapManager* map = MapManager::ins.get();
  if (!map || map->listTheme.empty()) co_return;  // the map data always holds themes
  // The real theme is drawn before the spin; those shown while spinning are separate random picks,
  // and the last ShowTheme brings up the real one. The upper bound of Range is exclusive, so the
  // index stays inside the list.
  map->currentTheme = map->listTheme[vesk::Random::Range(0, static_cast<int>(map->listTheme.size()))];
  for (int counter = 0; counter < kRouletteSteps; ++counter) {
    // Looked up again at each step, because the map manager may have gone during the wait.
    MapManager* m = MapManager::ins.get();
    if (!m || m->listTheme.empty()) co_return;
    ShowTheme(m->listTheme[vesk::Random::Range(0, static_cast<int>(m->listTheme.size()))]);
    co_await WaitForSeconds{kRouletteStepSeconds};
  }
  ShowTheme(screens::CurrentTheme());
  // The digits are display only and take 0.9 + 1 + 1 + 1 = 3.9 seconds; the level starts by
  // countDown alone.
  countDownCou = StartCoroutine(ie_CountDown());
  countDown = kCountDownSeconds;
  // Set after countDown, which on a second spin still holds the rest of the previous run until it
  // is overwritten.
  isChoseTheme = true;
  if (switchThemeBtn) switchThemeBtn->interactable = true;
}

Task CanvasStart::ie_CountDown() {
  if (anim) {
    anim->SetEnabled(true);
    anim->Play("CountDown", 0);
  }
  vesk::Text* t = countDownTxt.get();
  // The digit must be seen: the set-up hid the text until the count-down begins.
  if (t) t->gameObject()->SetActive(true);
  screens::SetText(t, "3");
  co_await WaitForSeconds{0.9f};
  // Fetched anew after each wait; the pointer in t may no longer be valid.
  screens::SetText(countDownTxt.get(), "2");
  co_await WaitForSeconds{1.0f};
  screens::SetText(countDownTxt.get(), "1");
  co_await WaitForSeconds{1.0f};
  screens::SetText(countDownTxt.get(), "GO");
  co_await WaitForSeconds{1.0f};
  screens::SetText(countDownTxt.get(), "");
  if (anim) anim->SetEnabled(false);
}

void CanvasStart::OnClickSwitchTheme() {
  screens::PlayClick();
  GAManager::LogEvent("switch_theme");
  // The ad may outlast this screen, so the callback holds a Ref. The theme changes only when the
  // reward is granted.
  vesk::Ref<CanvasStart> self(this);
  screens::Ads()->ShowRewardedAd(
      "click_switch_theme",
      [self] {
        if (CanvasStart* s = self.get()) s->OnSwitchThemeRewarded();
      },
      nullptr);
}

void CanvasStart::OnSwitchThemeRewarded() {
  if (anim) anim->SetEnabled(false);
  // The digits, the isChoseTheme flag and the old map set-up are all stopped before the new spin;
  // otherwise the level could start in the middle of it, or two map set-ups could run at once.
  StopCoroutine(countDownCou);
  screens::SetText(countDownTxt.get(), "");
  isChoseTheme = false;
  if (switchThemeBtn) switchThemeBtn->interactable = false;
  MapManager* map = MapManager::ins.get();
  if (map) map->StopCoroutine(startCou);
  StartCoroutine(ie_SwitchTheme());
  if (map) startCou = map->StartCoroutine(map->Setup());
}

// ---- other buttons ----

namespace {
// A null event opens the screen without logging anything.
void OpenFromStart(CanvasID id, const char* event) {
  screens::PlayClick();
  if (event) GAManager::LogEvent(event);
  if (UIManager* ui = UI()) ui->OpenCanvas(id);
}
}  // namespace

void CanvasStart::OnClickSetting() { OpenFromStart(CanvasID::CanvasSetting, nullptr); }
void CanvasStart::OnClickInventory() { OpenFromStart(CanvasID::CanvasInventory, "inventory_click"); }
void CanvasStart::OnClickDaily() { OpenFromStart(CanvasID::CanvasDailyReward, "dailyRW_click"); }
void CanvasStart::OnClickOnline() { OpenFromStart(CanvasID::CanvasOnlineReward, "onlineRW_click"); }
void CanvasStart::OnClickStylish() { OpenFromStart(CanvasID::CanvasStylish, nullptr); }
void CanvasStart::OnClickCustom() { OpenFromStart(CanvasID::CanvasCustomize, nullptr); }
void CanvasStart::OnClickAchievement() { OpenFromStart(CanvasID::CanvasAchievement, nullptr); }
void CanvasStart::OnClickEvent() { OpenFromStart(CanvasID::CanvasEvent, "xmasEvent_click"); }

void CanvasStart::OnClickTestSuite() { sdk::mobileads::AdsSdk::OpenAdInspector([](const sdk::mobileads::AdError*) {}); }

// ---- stylish dot, rivals, coins ----

void CanvasStart::CheckStylishClaim() {
  const PlayerData* p = screens::Player();
  UIManager* ui = UI();
  // The style table belongs to the stylish screen; without that screen or its table the dot is
  // switched off.
  const CustomStyleManager* table = ui && ui->canvasStylish ? ui->canvasStylish->styleData.get() : nullptr;
  bool claimable = false;
  if (p && table) {
    for (const StyleData& s : table->styleList) {
      // Only styles paid in the event currency count, and titles are left out. One that is not
      // owned and needs no more stars than the player has earned is enough to light the dot.
      if (s.currency != Currency::Event || s.type == StyleType::Title) continue;
      if (std::find(p->listStyleOwned.begin(), p->listStyleOwned.end(), s.styleId) != p->listStyleOwned.end()) continue;
      if (s.starRequired <= p->starEarn) {
        claimable = true;
        break;
      }
    }
  }
  SetActive(stylishDot, claimable);
}

Task CanvasStart::ie_ActivateEnemy() {
  co_await WaitForSeconds{1.0f};
  EnemyManager* em = EnemyManager::ins.get();
  if (!em) co_return;
  // A copy, so a change to the manager's list during the waits cannot upset the loop.
  const std::vector<vesk::Ref<Enemy>> rivals = em->enemyList;
  for (const auto& rival : rivals) {
    // Rivals appear one after another: the fifth shows about 1.0 + 5 * 0.1 = 1.5 seconds after the
    // start. One destroyed meanwhile is passed over.
    co_await WaitForSeconds{0.1f};
    if (rival) rival->gameObject()->SetActive(true);
  }
}

// With no co_await of its own, this is a plain function that passes on the helper's task.
Task CanvasStart::ie_GetGold(int value) { return screens::GrantAndCountGold(goldTxt, value); }
