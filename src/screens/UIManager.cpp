#include "screens/UIManager.h"

#include "ads/VeskAdController.h"
#include "engagement/RateManager.h"
#include "engine/tasks/TaskScheduler.h"
#include "foundation/InternetCheck.h"
#include "gameplay/GameManager.h"
#include "progress/DataManager.h"
#include "screens/CanvasAchievement.h"
#include "screens/CanvasCabin.h"
#include "screens/CanvasCurtain.h"
#include "screens/CanvasCustomize.h"
#include "screens/CanvasDailyReward.h"
#include "screens/CanvasEnd.h"
#include "screens/CanvasGameplay.h"
#include "screens/CanvasHairSalon.h"
#include "screens/CanvasInternet.h"
#include "screens/CanvasInventory.h"
#include "screens/CanvasLeaderBoard.h"
#include "screens/CanvasLoading.h"
#include "screens/CanvasOfferGold.h"
#include "screens/CanvasOfferItem.h"
#include "screens/CanvasOnlineRw.h"
#include "screens/CanvasRatePerformance.h"
#include "screens/CanvasSetting.h"
#include "screens/CanvasSkinSalon.h"
#include "screens/CanvasStart.h"
#include "screens/CanvasStylish.h"
#include "screens/CanvasSuggest.h"
#include "screens/CanvasTutorial.h"
#include "screens/CanvasXMas.h"
#include "screens/MessagePopup.h"
#include "services/GameSettings.h"

void UIManager::Awake() {
  SceneSingleton<UIManager>::Awake();
  if (ins.get() != this) return;
  LevelScreens::Wire(this, this);
  // The connectivity check reaches the no-internet screen through the screen manager.
  auto& hooks = InternetCheck::hooks();
  hooks.screenManagerExists = [] { return UIManager::Exists(); };
  hooks.openNoInternetScreen = [] {
    if (UIManager::Exists()) UIManager::ins->OpenCanvas(CanvasID::CanvasInternet);
  };
  hooks.closeNoInternetScreen = [] {
    if (UIManager::Exists()) UIManager::ins->CloseCanvas(CanvasID::CanvasInternet);
  };
  hooks.hideMrec = [] { VeskAdController::Instance()->ShowMRECAd(false); };
  hooks.isRequireInternet = [] { return Tolvar::GameSettings::Instance()->is_require_internet; };
}

void UIManager::OnDestroy() {
  LevelScreens::Unwire(this);
  SceneSingleton<UIManager>::OnDestroy();
}

// The result can be null even for a listed id, when its reference is empty, so callers test it
// before use.
UICanvas* UIManager::EnumToRef(CanvasID id) const {
  switch (id) {
    case CanvasID::CanvasGameplay: return canvasGameplay.get();
    case CanvasID::CanvasCabin: return canvasCabin.get();
    case CanvasID::CanvasRatePerformance: return canvasRatePerformance.get();
    case CanvasID::CanvasStart: return canvasStart.get();
    case CanvasID::CanvasSetting: return canvasSetting.get();
    case CanvasID::CanvasHairSalon: return canvasHairSalon.get();
    case CanvasID::CanvasCurtain: return canvasCurtain.get();
    case CanvasID::CanvasLeaderBoard: return canvasLeaderBoard.get();
    case CanvasID::CanvasEnd: return canvasEnd.get();
    case CanvasID::CanvasSkinSalon: return canvasSkinSalon.get();
    case CanvasID::CanvasTutorial: return canvasTutorial.get();
    case CanvasID::CanvasLoading: return canvasLoading.get();
    case CanvasID::CanvasInventory: return canvasInventory.get();
    case CanvasID::CanvasDailyReward: return canvasDailyRw.get();
    case CanvasID::CanvasOnlineReward: return canvasOnlineRw.get();
    case CanvasID::CanvasStylish: return canvasStylish.get();
    case CanvasID::CanvasCustomize: return canvasCustomize.get();
    case CanvasID::CanvasOfferGold: return canvasOfferGold.get();
    case CanvasID::CanvasOfferItem: return canvasOfferItem.get();
    case CanvasID::CanvasSuggest: return canvasSuggest.get();
    case CanvasID::CanvasAchievement: return canvasAchievement.get();
    // The names differ here: this id leads to the screen of class CanvasXMas.
    case CanvasID::CanvasEvent: return canvasEvent.get();
    case CanvasID::CanvasInternet: return canvasInternet.get();
    case CanvasID::None: break;
  }
  return nullptr;
}

void UIManager::OpenCanvas(CanvasID id) {
  if (UICanvas* c = EnumToRef(id)) c->OnOpen();
}

void UIManager::CloseCanvas(CanvasID id) {
  if (UICanvas* c = EnumToRef(id)) c->OnClose();
}

void UIManager::LateUpdate() {
  DataManager* data = GameManager::Data();
  if (!data || data->SaveFailureNotices() == seenSaveNotices_) return;
  seenSaveNotices_ = data->SaveFailureNotices();
  if (data->SavePending())
    ShowMsg("Progress could not be saved: " + data->SaveProblem() + ". Retrying at the next change.");
}

void UIManager::ShowMsg(const std::string& str) {
  if (MessagePopup* m = msg.get()) m->ShowText(str);
}

void UIManager::ShowJoystick(bool shown) {
  if (moveJoystick) moveJoystick->SetActive(shown);
}

bool UIManager::IsSoundOn() const { return !canvasSetting || canvasSetting->isSound; }

float UIManager::ShoppingTimeLeft() const { return canvasGameplay ? canvasGameplay->currentTime : 0.0f; }

void UIManager::HideShoppingHud() {
  if (canvasGameplay) canvasGameplay->OnHide();
}

void UIManager::ShowCoins(std::int32_t coins) {
  if (canvasGameplay && canvasGameplay->goldTxt) canvasGameplay->goldTxt->text = std::to_string(coins);
}

void UIManager::ResetInventory() {
  if (canvasInventory) canvasInventory->ResetupUI();
}

void UIManager::TutorialAtShelf() {
  if (canvasTutorial && canvasTutorial->IsOpen()) canvasTutorial->SetupStep7();
}

void UIManager::StartCatwalkPhotos(bool rateStars) {
  CanvasRatePerformance* rate = canvasRatePerformance.get();
  if (!rate) return;
  if (rateStars) {
    if (rate->rateTable) rate->rateTable->SetActive(true);
    rate->Setup();
  }
  rate->StopCoroutine(rate->photoCou);
  rate->photoCou = rate->StartCoroutine(rate->ie_TakePhoto());
}

void UIManager::StopCatwalkPhotos(bool rateStars) {
  CanvasRatePerformance* rate = canvasRatePerformance.get();
  if (!rate) return;
  if (rateStars && rate->rateTable) rate->rateTable->SetActive(false);
  rate->StopCoroutine(rate->photoCou);
  if (rate->whitePanel) rate->whitePanel->SetActive(false);
}

void UIManager::LockPoses() {
  if (CanvasRatePerformance* rate = canvasRatePerformance.get())
    for (auto& a : rate->listAnim)
      if (a) a->isClickable = false;
}

std::string UIManager::ChosenPose() const {
  const CanvasRatePerformance* rate = canvasRatePerformance.get();
  return rate ? rate->chosenAnim : std::string();
}

namespace {
// The Ref is passed by value, so it is kept in the coroutine's frame during the wait and can be
// tested again afterwards.
vesk::Task DelayedRatePopup(vesk::Ref<Orri::Rate::RateManager> rate) {
  co_await vesk::WaitForSeconds{UIManager::kRatePopupDelay};
  // The ad is hidden after the wait, just before the panel appears, not when the prompt is
  // requested.
  VeskAdController::Instance()->ShowMRECAd(false);
  if (rate) rate->ShowPopup();
}
}  // namespace

// Returns at once. Calls are not merged: two calls start two tasks, each with its own delay.
void UIManager::ShowRatePopup() {
  // Engine-owned: the delay belongs to no screen, so closing one does not cancel it.
  vesk::Application::Current()->tasks().Start(nullptr, DelayedRatePopup(ratePopup));
}
