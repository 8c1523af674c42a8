#include "screens/CanvasAchievement.h"

#include <algorithm>

#include "ads/NativeAdHandler.h"
#include "ads/VeskAdController.h"
#include "screens/CanvasStart.h"
#include "screens/ScreenCommon.h"
#include "screens/StyleRewards.h"
#include "screens/UIManager.h"
#include "services/GAManager.h"

using Tolvar::Analytics::GAManager;
using namespace vesk;

namespace {

void CloseScreen() {
  if (UIManager* ui = UIManager::ins.get()) ui->CloseCanvas(CanvasID::CanvasAchievement);
}

}  // namespace

// ---- tabs ----

void TapButtonTheme::HandleClick() {
  if (!canvasAchievement) return;
  if (!TryParse<ThemePool>(idButton)) {
    // A tab authored without a theme would otherwise start a track for a theme that does not exist.
    Debug::LogError("TapButtonTheme: \"" + idButton + "\" names no theme; the tab is ignored");
    return;
  }
  if (tapGrup) tapGrup->OnTapSelect(this);
  canvasAchievement->ShowTab(*this);
}

void GrupButtonTheme::Start() {
  if (!tapButtons.empty() && tapButtons[0] && !sellectTap) tapButtons[0]->HandleClick();
}

void GrupButtonTheme::OnTapSelect(TapButtonTheme* button) {
  sellectTap = button;
  for (auto& t : tapButtons)
    if (t && t->img) t->img->color = t.get() == button ? btnSelected : btnUnselected;
}

// ---- screen ----

void CanvasAchievement::Start() { AddListenButtonTheme(); }

void CanvasAchievement::AddListenButtonTheme() {
  if (listening_) return;
  listening_ = true;
  Ref<CanvasAchievement> self(this);
  if (btnTryIt)
    btnTryIt->onClick.AddListener([self] {
      if (self) self->OnClickTryItButton();
    });
  if (btnReward)
    btnReward->onClick.AddListener([self] {
      if (self) self->OnClickRewardButton();
    });
}

void CanvasAchievement::OnOpen() {
  UICanvas::OnOpen();
  AddListenButtonTheme();
  screens::PopupOverStart(true);
  if (achiMo) achiMo->gameObject()->SetActive(true);
  if (achiCam) achiCam->SetActive(true);
  if (grupButtonTheme && !grupButtonTheme->tapButtons.empty() && grupButtonTheme->tapButtons[0])
    grupButtonTheme->tapButtons[0]->HandleClick();
  NativeAdHandler::ShowParent(false);
}

void CanvasAchievement::OnClose() {
  UICanvas::OnClose();
  screens::PopupOverStart(false);
  if (achiMo) achiMo->gameObject()->SetActive(false);
  if (achiCam) achiCam->SetActive(false);
}

const StyleData* CanvasAchievement::RewardStyle() const {
  const CustomStyleManager* table = cus ? cus.get() : screens::Styles();
  TapButtonTheme* tab = grupButtonTheme ? grupButtonTheme->sellectTap.get() : nullptr;
  return table && tab ? table->GetStyleData(tab->idStyle) : nullptr;
}

bool CanvasAchievement::ShowTab(const TapButtonTheme& tab) {
  auto theme = TryParse<ThemePool>(tab.idButton);
  PlayerData* p = screens::Player();
  if (!theme || !p) return false;
  screens::SetText(themeTxt.get(), tab.idButton);
  if (btnTryIt) btnTryIt->gameObject()->SetActive(false);
  if (btnReward) btnReward->interactable = false;
  if (fillTrackImg) fillTrackImg->SetFillAmount(0);
  chosenTheme = *theme;
  const CustomStyleManager* table = cus ? cus.get() : screens::Styles();
  const StyleData* style = table ? table->GetStyleData(tab.idStyle) : nullptr;
  if (!style) Debug::LogError("CanvasAchievement: the " + tab.idButton + " tab names no style " + std::to_string(tab.idStyle));
  if (rewardIcon) {
    rewardIcon->sprite = style ? screens::SpriteOf(style->icon) : nullptr;
    // The preview character wears the reward where the scene has one; the picture stands in otherwise.
    rewardIcon->gameObject()->SetActive(!achiMo);
  }
  auto track = std::find_if(p->listWinTrack.begin(), p->listWinTrack.end(),
                            [&](const WinTrack& w) { return w.theme == chosenTheme; });
  if (track == p->listWinTrack.end()) {
    p->listWinTrack.push_back({chosenTheme, 0});
    screens::SetText(trackTxt.get(), "0/3");
  } else if (track->count < kWinsNeeded) {
    screens::SetText(trackTxt.get(), std::to_string(std::max(0, track->count)) + "/3");
    if (fillTrackImg) fillTrackImg->SetFillAmount(static_cast<float>(std::max(0, track->count)) / kWinsNeeded);
  } else if (track->count == kWinsNeeded) {
    if (btnReward) btnReward->interactable = true;
    screens::SetText(trackTxt.get(), "3/3");
    if (fillTrackImg) fillTrackImg->SetFillAmount(1);
  } else {
    if (btnReward) btnReward->gameObject()->SetActive(false);
    if (btnTryIt) btnTryIt->gameObject()->SetActive(true);
    screens::SetText(trackTxt.get(), "3/3");
    if (fillTrackImg) fillTrackImg->SetFillAmount(1);
    if (achiMo) achiMo->ChangeSelf(style);
    return true;
  }
  if (btnReward) btnReward->gameObject()->SetActive(true);
  if (achiMo) achiMo->ChangeSelf(style);
  return true;
}

void CanvasAchievement::OnClickRewardButton() {
  screens::PlayClick();
  PlayerData* p = screens::Player();
  TapButtonTheme* tab = grupButtonTheme ? grupButtonTheme->sellectTap.get() : nullptr;
  if (!p || !tab) return;
  auto track = std::find_if(p->listWinTrack.begin(), p->listWinTrack.end(),
                            [&](const WinTrack& w) { return w.theme == chosenTheme; });
  // Only a full, unclaimed track pays (a stray press cannot claim twice or early).
  if (track == p->listWinTrack.end() || track->count != kWinsNeeded) return;
  track->count = kClaimed;
  GAManager::LogEvent("Receive_achievement", "theme", screens::ThemeName(chosenTheme));
  screens::OwnStyle(tab->idStyle);
  if (const StyleData* style = RewardStyle()) screens::WearOutfit(*style);
  if (!screens::Save()) Debug::LogWarning("CanvasAchievement: the reward is granted but not saved yet");
  CloseScreen();
}

void CanvasAchievement::OnClickTryItButton() {
  screens::PlayClick();
  if (const StyleData* style = RewardStyle(); style && screens::OwnsStyle(style->styleId)) screens::WearOutfit(*style);
  CloseScreen();
}

void CanvasAchievement::OnClickClose() {
  screens::PlayClick();
  CloseScreen();
  screens::Ads()->ShowInterAd("click_close_achievement", nullptr);
  UIManager* ui = UIManager::ins.get();
  if (ui && ui->canvasStart && ui->canvasStart->IsOpen()) NativeAdHandler::ShowParent(true);
}
