#include "screens/CanvasRatePerformance.h"

#include "gameplay/EnemyManager.h"
#include "gameplay/FeelingManager.h"
#include "gameplay/GameManager.h"

using namespace vesk;

void CanvasRatePerformance::OnOpen() {
  UICanvas::OnOpen();
  chosenAnim.clear();
  Setup();
  if (skipBtn && GameManager::Data()) skipBtn->SetActive(GameManager::Data()->playerData.playTime > 1);
}

void CanvasRatePerformance::Setup() {
  isRated = false;
  for (auto& s : starOns)
    if (s) s->SetActive(false);
  for (auto& a : listAnim)
    if (a) a->isClickable = true;
}

void CanvasRatePerformance::OnBtnClickStar(int temp) {
  if (isRated || temp < 0 || temp > 4) return;
  FeelingManager::PlaySound(&FeelingManager::voteSound);
  for (int i = 0; i < static_cast<int>(starOns.size()); ++i)
    if (starOns[i]) starOns[i]->SetActive(i <= temp);
  EnemyManager* em = EnemyManager::ins.get();
  // The rival on the catwalk is the last one sent; before the first is sent there is nobody to rate.
  if (em && em->curCandidate >= 1 && em->curCandidate <= static_cast<int>(em->enemyList.size()))
    if (Enemy* e = em->enemyList[em->curCandidate - 1].get()) e->playerRated = temp + 1;
  isRated = true;
}

void CanvasRatePerformance::OnClickSkip() {
  EnemyManager* em = EnemyManager::ins.get();
  if (!em || em->curCandidate == static_cast<int>(em->enemyList.size())) return;
  em->SkipAllCatwalk();
  if (rateTable) rateTable->SetActive(false);
  if (whitePanel) whitePanel->SetActive(false);
  StopCoroutine(photoCou);
  em->PerformSignal();
}

Task CanvasRatePerformance::ie_TakePhoto() {
  int counter = 1;
  for (;;) {
    co_await WaitForSeconds{0.05f};
    ++counter;
    if (counter == photoInterval) {
      if (whitePanel) whitePanel->SetActive(true);
      FeelingManager::PlaySound(&FeelingManager::photoSound);
    } else if (counter == photoInterval + 1) {
      if (whitePanel) whitePanel->SetActive(false);
      counter = Random::Range(-3, 1);
    }
  }
}
