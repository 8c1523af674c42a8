#include "screens/DayItem.h"

#include <algorithm>

#include "foundation/GameHelper.h"
#include "screens/CanvasDailyReward.h"
#include "screens/ScreenCommon.h"

namespace {
void SetActive(const vesk::Ref<vesk::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
}  // namespace

void DayItem::Setup(int index) {
  DisableAll();
  dayIndex = index;
  const PlayerData* p = screens::Player();
  rwTime = static_cast<std::int32_t>((p ? std::int64_t{p->firstTimeLogin} : 0) + index * CanvasDailyReward::kDay);
  SetupUI();
}

void DayItem::DisableAll() {
  SetActive(received, false);
  SetActive(rwBtn, false);
  SetActive(claimin, false);
  if (countDownTxt) countDownTxt->gameObject()->SetActive(false);
}

void DayItem::SetupUI() {
  const PlayerData* p = screens::Player();
  const std::int64_t now = GameHelper::CurrentTimeInSecond();
  const bool got = p && std::find(p->listDailyReceived.begin(), p->listDailyReceived.end(), dayIndex) !=
                            p->listDailyReceived.end();
  if (got) {
    SetActive(received, true);
  } else if (now >= rwTime) {
    SetActive(rwBtn, true);
  } else if (rwTime - now <= kCountDownWindow) {
    SetActive(claimin, true);
    if (countDownTxt) countDownTxt->gameObject()->SetActive(true);
  }
}

void DayItem::Update() {
  if (!countDownTxt) return;
  const std::int64_t left = std::int64_t{rwTime} - GameHelper::CurrentTimeInSecond();
  // Reaching zero does not make the tile claimable until the next opening; the text rests at 00:00:00.
  countDownTxt->text = GameHelper::FormatTimeHHMMSS(static_cast<int>(std::max<std::int64_t>(0, left)));
}
