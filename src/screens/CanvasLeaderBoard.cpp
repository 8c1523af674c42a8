#include "screens/CanvasLeaderBoard.h"

#include <algorithm>

#include "ads/VeskAdController.h"
#include "foundation/Timer.h"
#include "gameplay/MapManager.h"
#include "gameplay/PlayerController.h"
#include "screens/ScreenCommon.h"
#include "screens/UIManager.h"
#include "services/GameSettings.h"

namespace {

vesk::Text* At(const std::vector<vesk::Ref<vesk::Text>>& list, size_t i) { return i < list.size() ? list[i].get() : nullptr; }

void Colour(vesk::Text* t, const char* html) {
  if (!t) return;
  if (auto c = vesk::Color::ParseHtmlString(html)) t->color = *c;
}

}  // namespace

std::int32_t CanvasLeaderBoard::RewardForPlace(int place) {
  const Tolvar::GameSettings& s = *Tolvar::GameSettings::Instance();
  switch (place) {
    case 1: return s.top1_reward;
    case 2: return s.top2_reward;
    case 3: return s.top3_reward;
    case 4: return s.top4_reward;
    case 5: return s.top5_reward;
    default: return s.top6_reward;
  }
}

void CanvasLeaderBoard::OnOpen() {
  UICanvas::OnOpen();
  autoNext_ = true;
  if (verdictCard) verdictCard->Hide();
  FillRows();
  screens::Ads()->ShowBannerAd(true, false);
  vesk::Ref<CanvasLeaderBoard> self(this);
  Timer::Schedule(this, kAutoNextSeconds, [self] {
    if (CanvasLeaderBoard* s = self.get(); s && s->autoNext_) s->GoToEnd();
  });
}

void CanvasLeaderBoard::FillRows() {
  const std::vector<Candidate> list = MapManager::ins ? MapManager::ins->candidateList : std::vector<Candidate>{};
  const size_t rows = std::max({nameList.size(), startList.size(), coinList.size(), placeList.size()});
  for (size_t i = 0; i < rows; ++i) {
    // A row without a contestant stays out of sight (the scene has rows for the largest field).
    if (vesk::Text* name = At(nameList, i); name && name->transform()->parent())
      name->transform()->parent()->gameObject()->SetActive(i < list.size());
  }
  PlayerData* player = screens::Player();
  screens::SetText(hintTxt.get(), "");
  if (MapManager* map = MapManager::ins.get())
    for (const Verdict& v : map->verdictList)
      if (v.name == "You") screens::SetText(hintTxt.get(), v.Hint(map->currentTheme.theme));
  for (size_t i = 0; i < list.size(); ++i) {
    const Candidate& c = list[i];
    const std::int32_t reward = RewardForPlace(static_cast<int>(i) + 1);
    vesk::Text* name = At(nameList, i);
    vesk::Text* place = At(placeList, i);
    Colour(name, kRowColour);
    Colour(place, kRowColour);
    screens::SetText(name, c.name);
    screens::SetText(At(startList, i), std::to_string(c.score));
    screens::SetText(At(coinList, i), std::to_string(reward));
    screens::SetText(place, std::to_string(i + 1));
    if (c.name != "You") continue;

    if (PlayerController* pc = PlayerController::ins.get()) {
      pc->reward = reward;
      pc->starGet = c.score;
    }
    if (player) player->starEarn += c.score;
    screens::Save();
    Colour(name, kPlayerColour);
    Colour(place, kPlayerColour);
    if (i == 0 && player) {
      const ThemePool theme = screens::CurrentTheme().theme;
      auto it = std::find_if(player->listWinTrack.begin(), player->listWinTrack.end(),
                             [theme](const WinTrack& w) { return w.theme == theme; });
      if (it == player->listWinTrack.end())
        player->listWinTrack.emplace_back(theme, 1);
      else if (it->count < kMaxWinCount)
        it->count += 1;
      screens::Save();
    }
  }
}

void CanvasLeaderBoard::GoToEnd() {
  UIManager* ui = UIManager::ins.get();
  if (!ui) return;
  ui->CloseCanvas(CanvasID::CanvasLeaderBoard);
  ui->OpenCanvas(CanvasID::CanvasEnd);
}

void CanvasLeaderBoard::OnClickNext() {
  screens::PlayClick();
  GoToEnd();  // closing drops the 6-second timer, so the end screen opens once
}

void CanvasLeaderBoard::OnClickRow(int row) {
  MapManager* map = MapManager::ins.get();
  if (!map || !verdictCard || row < 0 || static_cast<size_t>(row) >= map->verdictList.size()) return;
  const size_t i = static_cast<size_t>(row);
  const Verdict& v = map->verdictList[i];
  if (i >= map->candidateList.size() || map->candidateList[i].name != v.name || map->candidateList[i].score != v.total) {
    // A ranking written without its breakdowns: showing another contestant's numbers would mislead.
    vesk::Debug::LogWarning("CanvasLeaderBoard: row " + std::to_string(row + 1) + " has no matching breakdown");
    return;
  }
  screens::PlayClick();
  autoNext_ = false;  // the player is reading; the next button moves on
  verdictCard->Show(v, map->currentTheme.theme);
}

void CanvasLeaderBoard::OnClickWhy() {
  MapManager* map = MapManager::ins.get();
  if (!map) return;
  for (size_t i = 0; i < map->verdictList.size(); ++i)
    if (map->verdictList[i].name == "You") return OnClickRow(static_cast<int>(i));
}

void CanvasLeaderBoard::OnClickCloseCard() {
  screens::PlayClick();
  if (verdictCard) verdictCard->Hide();
}
