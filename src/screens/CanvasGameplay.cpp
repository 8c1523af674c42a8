#include "screens/CanvasGameplay.h"

#include "ads/VeskAdController.h"
#include "gameplay/CameraController.h"
#include "gameplay/FeelingManager.h"
#include "gameplay/GameManager.h"
#include "gameplay/MapManager.h"
#include "screens/CanvasHairSalon.h"
#include "screens/CanvasSkinSalon.h"
#include "screens/CanvasTutorial.h"
#include "screens/ScreenCommon.h"
#include "screens/UIManager.h"
#include "services/GAManager.h"
#include "services/GameSettings.h"

using Tolvar::Analytics::GAManager;
using vesk::Task;
using vesk::WaitForSeconds;

namespace {
UIManager* UI() { return UIManager::ins.get(); }
}  // namespace

void CanvasGameplay::OnOpen() {
  UICanvas::OnOpen();
  Setup();
}

void CanvasGameplay::OnClose() {
  UICanvas::OnClose();
  isSetup = false;
  // Shopping is over however it ended (here, in the cabin or a salon): no offer or button may appear
  // during the show or leak into the next level.
  StopLevelSequences();
}

// Skips this class's OnClose on purpose of keeping isSetup and the sequences, so the next OnOpen
// counts as a return and not as a new level.
void CanvasGameplay::OnHide() { UICanvas::OnClose(); }

// Each sequence is stopped on the object that started it: offers and preloads on MapManager,
// button delays on UIManager.
void CanvasGameplay::StopLevelSequences() {
  if (MapManager* map = MapManager::ins.get()) {
    map->StopCoroutine(offerRou);
    for (auto& c : preloadRou_) map->StopCoroutine(c);
  }
  if (UIManager* ui = UI()) {
    ui->StopCoroutine(showBtnRou_);
    ui->StopCoroutine(cabinBtnRou_);
  }
  offerRou = {};
}

void CanvasGameplay::Setup() {
  startTime = timePlayed = static_cast<float>(Tolvar::GameSettings::Instance()->gameplay_countdown);
  const PlayerData* player = screens::Player();
  screens::SetText(goldTxt.get(), std::to_string(player ? player->coin : 0));
  const ThemeData theme = screens::CurrentTheme();
  screens::SetText(themeTxt.get(), screens::ThemeName(theme.theme));
  screens::SetThemeIcon(iconTheme.get(), theme);
  if (showcasePopup) showcasePopup->SetActive(false);
  if (isSetup) return;  // back from the cabin or a salon: the count-down keeps its value

  isSetup = true;
  currentTime = startTime;
  if (showcaseBtn) showcaseBtn->SetActive(false);
  StopLevelSequences();
  UIManager* ui = UI();
  if (ui) showBtnRou_ = ui->StartCoroutine(ie_ShowShowBtn());
  if (MapManager* map = MapManager::ins.get()) {
    for (StageBackdrop which : kAllBackdrops)
      preloadRou_[static_cast<int>(which)] = map->StartCoroutine(ie_PreloadBackdrop(which));
    offerRou = map->StartCoroutine(ie_OfferITem());
  }
  if (screens::PlayTime() == 1 && ui) cabinBtnRou_ = ui->StartCoroutine(ie_ShowCabinBtn());
  if (ui && ui->canvasTutorial && ui->canvasTutorial->IsOpen()) ui->canvasTutorial->SetupFuture();
}

void CanvasGameplay::Update() {
  // Zero marks a finished count-down. The block below sets it, so the time-up sound, the message
  // and StopShopping run once and not every frame.
  if (currentTime == 0) return;
  currentTime -= vesk::Time::deltaTime;
  screens::SetText(timerText.get(), screens::SecondsText(currentTime));
  if (currentTime < 0) {
    FeelingManager::PlaySound(&FeelingManager::timeUpSound);
    if (FeelingManager* f = FeelingManager::ins.get()) f->StopBgMusic();
    if (MapManager* map = MapManager::ins.get()) map->StopShopping();
    if (UIManager* ui = UI()) ui->ShowMsg("TIMES UP!");
    if (MapManager* map = MapManager::ins.get()) map->StopCoroutine(offerRou);
    currentTime = 0;
  }
}

// ---- podium ----

Task CanvasGameplay::ie_ShowShowBtn() {
  vesk::Ref<CanvasGameplay> self(this);
  co_await WaitForSeconds{kShowcaseDelay};
  // The wait may outlast the canvas, so the Ref is checked before its members are touched.
  if (self && self->showcaseBtn) self->showcaseBtn->SetActive(true);
}

void CanvasGameplay::OnClickShowcase() {
  GAManager::LogEvent("podium_click");
  screens::PlayClick();
  if (showcasePopup) showcasePopup->SetActive(true);
  screens::Ads()->ShowMRECAd(true);
  screens::Ads()->ShowBannerAd(false, false);
  screens::ShowMoveJoystick(false);
}

void CanvasGameplay::OnClickYesNo(bool isYes) {
  screens::PlayClick();
  VeskAdController* ads = screens::Ads();
  ads->ShowMRECAd(false);
  ads->ShowBannerAd(true, false);
  screens::ShowMoveJoystick(true);
  // Once the count-down has ended the show is already on its way: a second "yes" in the second before the
  // stage would report the whole count-down as played and ask for another interstitial.
  if (isYes && currentTime > 0) {
    ads->ShowInterAd("click_yes_podium", nullptr);
    timePlayed = startTime - currentTime;
    currentTime = 0.1f;  // the count-down ends shopping within the next frames
    if (screens::PlayTime() == 1) GAManager::Checkpoint(1, 8);
  }
  if (showcasePopup) showcasePopup->SetActive(false);
}

// ---- cabin and settings ----

Task CanvasGameplay::ie_ShowCabinBtn() {
  vesk::Ref<CanvasGameplay> self(this);
  if (cabinBtn) cabinBtn->SetActive(false);
  co_await WaitForSeconds{kCabinDelayFirstLevel};
  if (self && self->cabinBtn) self->cabinBtn->SetActive(true);
}

void CanvasGameplay::OnCabinClick() {
  // Near the end of the count-down the click is dropped before the camera or the screens change,
  // and after the end as well if the guard is above zero.
  if (currentTime < kCabinGuard) return;
  screens::PlayClick();
  GAManager::LogEvent("cabin_click");
  if (CameraController* cam = CameraController::ins.get()) cam->SetCamCabin();
  screens::ShowMoveJoystick(false);
  // OnHide and not OnClose, because shopping goes on in the cabin and the offers and preloads must
  // keep running.
  OnHide();
  UIManager* ui = UI();
  if (!ui) return;
  ui->OpenCanvas(CanvasID::CanvasCabin);
  if (ui->canvasTutorial && ui->canvasTutorial->IsOpen()) ui->canvasTutorial->HideAlBtnImg();
}

void CanvasGameplay::OnClickSetting() {
  screens::PlayClick();
  if (UIManager* ui = UI()) ui->OpenCanvas(CanvasID::CanvasSetting);
}

// ---- background sequences ----

Task CanvasGameplay::ie_OfferITem() {
  if (screens::PlayTime() <= 1) co_return;  // no offers in the first level
  // An offer that falls due during a salon visit is skipped, not postponed. The check is made when
  // each wait ends.
  auto offerUnlessInSalon = [] {
    UIManager* ui = UI();
    if (!ui) return;
    const bool inSalon = (ui->canvasHairSalon && ui->canvasHairSalon->IsOpen()) ||
                         (ui->canvasSkinSalon && ui->canvasSkinSalon->IsOpen());
    if (!inSalon) ui->OpenCanvas(CanvasID::CanvasOfferItem);
  };
  co_await WaitForSeconds{static_cast<float>(Tolvar::GameSettings::Instance()->offer_item_first_delay)};
  offerUnlessInSalon();
  // The second delay counts from the first attempt, not from the start of the level: delays of 30
  // and 60 would give attempts at 30 and 90 seconds.
  co_await WaitForSeconds{static_cast<float>(Tolvar::GameSettings::Instance()->offer_item_second_delay)};
  offerUnlessInSalon();
}

Task CanvasGameplay::ie_PreloadBackdrop(StageBackdrop which) {
  co_await WaitForSeconds{BackdropInfo(which).preloadAfter};
  MapManager* map = MapManager::ins.get();
  GameConfig* config = GameManager::Config();
  if (map && config && !map->Backdrop(which)) config->LoadBackdrop(which);
}
