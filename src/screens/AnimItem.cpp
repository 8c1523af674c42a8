#include "screens/AnimItem.h"

#include "gameplay/FeelingManager.h"
#include "screens/CanvasRatePerformance.h"
#include "screens/UIManager.h"

void AnimItem::OnClickAnim(const std::string& str) {
  FeelingManager::PlaySound(&FeelingManager::clickSound);
  if (!isClickable) return;
  UIManager* ui = UIManager::ins.get();
  CanvasRatePerformance* rate = ui ? ui->canvasRatePerformance.get() : nullptr;
  if (!rate) return;
  for (auto& item : rate->listAnim)
    if (item && item->bg) item->bg->SetActive(false);
  if (bg) bg->SetActive(true);
  rate->chosenAnim = str;
}
