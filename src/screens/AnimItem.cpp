/*
 * A click clears the highlight of the listed poses, lights this one and stores its string as
 * chosen; while not clickable it only plays the click sound.
 */
#include "screens/AnimItem.h"

#include "screens/CanvasRatePerformance.h"
#include "screens/ScreenCommon.h"
#include "screens/UIManager.h"

void AnimItem::OnClickAnim(const std::string& str) {
  screens::PlayClick();
  if (!isClickable) return;
  CanvasRatePerformance* rate = UIManager::ins ? UIManager::ins->canvasRatePerformance.get() : nullptr;
  if (rate)
    for (auto& item : rate->listAnim)
      if (item && item->bg) item->bg->SetActive(false);
  if (bg) bg->SetActive(true);
  if (rate) rate->chosenAnim = str;
}
