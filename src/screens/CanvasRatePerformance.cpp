#include "screens/CanvasRatePerformance.h"

#include "ads/VeskAdController.h"
#include "engine/ui/Button.h"
#include "gameplay/EnemyManager.h"
#include "gameplay/FeelingManager.h"
#include "screens/CanvasSetting.h"
#include "screens/ScreenCommon.h"
#include "screens/UIManager.h"

using vesk::Task;

void CanvasRatePerformance::OnOpen() {
  UICanvas::OnOpen();
  // Cleared here and not in Setup, which also runs between rivals and would drop a pose already
  // picked.
  chosenAnim.clear();
  Setup();
  screens::Ads()->ShowBannerAd(true, true);
  screens::Ads()->ShowMRECAd(false);
  if (skipBtn) {
    // playTime was raised when the level started, so 1 means the first level, which offers no
    // skip.
    skipBtn->SetActive(screens::PlayTime() > 1);
    if (auto* b = skipBtn->GetComponent<vesk::Button>()) b->interactable = true;
  }
}

void CanvasRatePerformance::Setup() {
  const PlayerData* player = screens::Player();
  screens::SetText(goldTxt.get(), std::to_string(player ? player->coin : 0));
  const ThemeData theme = screens::CurrentTheme();
  screens::SetText(themeTxt.get(), screens::ThemeName(theme.theme));
  screens::SetThemeIcon(iconTheme.get(), theme);
  isRated = false;
  for (auto& s : starOns)
    if (s) s->SetActive(false);
  for (auto& a : listAnim)
    if (a) a->isClickable = true;
}

void CanvasRatePerformance::OnBtnClickStar(int temp) {
  if (isRated || temp < 0 || temp > 4) return;
  FeelingManager::PlaySound(&FeelingManager::voteSound);
  // A temp of 2 lights stars 0 to 2, stores a rating of 3 and passes true to the emotion effect; 0
  // and 1 pass false.
  for (size_t i = 0; i < starOns.size(); ++i)
    if (starOns[i]) starOns[i]->SetActive(static_cast<int>(i) <= temp);
  EnemyManager* em = EnemyManager::ins.get();
  if (em) {
    // curCandidate is one ahead of the rival on stage: 1 means enemyList[0].
    const int onStage = em->curCandidate - 1;
    if (onStage >= 0 && onStage < static_cast<int>(em->enemyList.size()))
      if (Enemy* e = em->enemyList[onStage].get()) e->playerRated = temp + 1;
  }
  isRated = true;
  if (FeelingManager* f = FeelingManager::ins.get())
    f->ShowEmotionFx(spawnEmoPos ? spawnEmoPos->position() : transform()->position(), temp > 1);
}

void CanvasRatePerformance::OnClickAnimTab() {
  screens::PlayClick();
  if (animTable) animTable->SetActive(!animTable->activeSelf());
}

void CanvasRatePerformance::OnClickCancel() {
  screens::PlayClick();
  if (animTable) animTable->SetActive(false);
}

void CanvasRatePerformance::OnClickSetting() {
  screens::PlayClick();
  if (UIManager* ui = UIManager::ins.get()) ui->OpenCanvas(CanvasID::CanvasSetting);
}

void CanvasRatePerformance::OnClickSkip() {
  EnemyManager* em = EnemyManager::ins.get();
  // When curCandidate equals the list size, the last rival is already on stage and the click is
  // ignored.
  if (!em || em->curCandidate == static_cast<int>(em->enemyList.size())) return;
  if (skipBtn)
    if (auto* b = skipBtn->GetComponent<vesk::Button>()) b->interactable = false;
  em->SkipAllCatwalk();
  if (rateTable) rateTable->SetActive(false);
  // The flash sequence may be stopped between switching the panel on and off, so the panel is
  // hidden here or it could stay on screen.
  if (whitePanel) whitePanel->SetActive(false);
  StopCoroutine(photoCou);
  em->PerformSignal();
  screens::Ads()->ShowInterAd("click_skip", nullptr);
}

bool CanvasRatePerformance::FlashLightOn() {
  const UIManager* ui = UIManager::ins.get();
  return !ui || !ui->canvasSetting || ui->canvasSetting->isLight;
}

Task CanvasRatePerformance::ie_TakePhoto() {
  int counter = 1;
  for (;;) {
    if (counter == photoInterval) {
      // The shutter sounds either way; the flash-light switch only turns the glow off.
      if (whitePanel && FlashLightOn()) whitePanel->SetActive(true);
      FeelingManager::PlaySound(&FeelingManager::photoSound);
    } else if (counter == photoInterval + 1) {
      if (whitePanel) whitePanel->SetActive(false);
      counter = vesk::Random::Range(-3, 1);  // -3..0: the next flash comes after a random pause
    }
    co_await vesk::WaitForSeconds{kPhotoStep};
    ++counter;
  }
}
