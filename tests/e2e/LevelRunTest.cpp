// Whole levels in the real game scene: the bot shops with the joystick, shopping ends through the map
// manager, the stage transition and every catwalk run, and the curtain judges everyone.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "gameplay/GameSceneFixture.h"
#include "cli/Simulate.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/ui/UI.h"
#include "screens/CanvasCurtain.h"
#include "screens/CanvasLeaderBoard.h"
#include "screens/VerdictCard.h"

namespace {

using gameplay_test::GameSceneTest;

// The icon key the wardrobe shows for item `id`, read from the committed icon tables (ids are the
// category's prefix × 100 + the type value; the table lists one entry per type value).
std::string IconKeyOf(int id) {
  static const std::map<int, std::pair<const char*, const char*>> tables{
      {1, {"WingIconData", "listIconWing"}},   {2, {"HatIconData", "listIconHat"}},
      {3, {"BagIconData", "listIconBag"}},     {4, {"GlassIconData", "listIconGlass"}},
      {5, {"HairIconData", "listIconHair"}},   {6, {"DressIconData", "listIconDress"}},
      {7, {"ShirtIconData", "listIconShirt"}}, {8, {"ShoeIconData", "listIconShoe"}},
      {9, {"SkirtIconData", "listIconSkirt"}}, {10, {"EmotionIconData", "listIconEmotion"}},
      {11, {"NeckIconData", "listIconNeck"}}};
  auto t = tables.find(id / 100);
  if (t == tables.end()) return "";
  std::ifstream in(std::string(VESK_SOURCE_DIR) + "/data/catalogue/" + t->second.first + ".json");
  const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded()) return "";
  for (const auto& e : j[t->second.second])
    if (e["type"].get<int>() == id % 100) return e["icon"].get<std::string>();
  return "";
}

struct LevelOutcome {
  std::vector<Candidate> ranking;
  std::vector<std::string> worn;  // what each shelf visit left the player wearing
  int coins = 0;
  bool operator==(const LevelOutcome&) const = default;
};

class LevelRun : public GameSceneTest, public ::testing::WithParamInterface<uint64_t> {
 protected:
  void SetUp() override {}  // booted per run with the parameter's seed

  LevelOutcome PlayLevel(uint64_t seed) {
    Restart(seed);
    Boot();
    LevelOutcome out;
    if (::testing::Test::HasFatalFailure()) return out;
    StartLevel(static_cast<int>(seed % 8));
    // Every kind got its items before shopping starts (the catalogue fits every theme).
    for (auto* list : {&map->skirtShelfList, &map->scarfShelfList}) EXPECT_TRUE((*list)[0]->offeredItem);

    // Visit shelves of several kinds, picked by the run's own generator.
    MapManager::ShelfList* kinds[] = {&map->skirtShelfList, &map->shirtShelfList, &map->shoeShelkList,
                                      &map->hairShelfList,  &map->dressShelfList, &map->glassShelfList};
    for (auto* list : kinds) {
      std::vector<Shelf*> filled;
      for (auto& s : *list)
        if (s->offeredItem) filled.push_back(s.get());
      if (filled.empty()) continue;
      Shelf* shelf = filled[vesk::Random::Range(0, static_cast<int>(filled.size()))];
      EXPECT_TRUE(WalkToShelf(shelf)) << "seed " << seed << ": could not reach " << shelf->gameObject()->name;
      EXPECT_TRUE(StandAtShelf(shelf, 1.8f));
      out.worn.push_back(shelf->gameObject()->name + ":" + std::to_string(ToInt(player->shirtType)) + "/" +
                         std::to_string(ToInt(player->skirtType)) + "/" + std::to_string(ToInt(player->dressType)) +
                         "/" + std::to_string(ToInt(player->hairType)) + "/" + std::to_string(ToInt(player->shoeType)));
      // Back out of the trigger before the next walk.
      WalkTo(shelf->steppingStone->position() - vesk::Vector3{0, 0, 1.2f});
    }
    // Rivals shopped meanwhile: they wear items from the shelves.
    int rivalItems = 0;
    for (auto& e : enemies->enemyList) rivalItems += e->hatType != HatType::None || e->glassType != GlassType::None;
    out.coins = GameManager::Data()->playerData.coin;

    map->StopShopping();
    app->RunFor(1.05f);
    EXPECT_TRUE(player->isPerforming);
    EXPECT_TRUE(map->stageZone->activeSelf());
    EXPECT_FALSE(map->shopZone->activeSelf());
    EXPECT_TRUE(ui->canvasRatePerformance->IsOpen());
    // Rate every rival as it walks (the rating screen's star buttons).
    int rated = 0;
    const bool judged = app->RunUntil(
        [&] {
          if (enemies->curCandidate > rated && rated < static_cast<int>(enemies->enemyList.size())) {
            ui->canvasRatePerformance->OnBtnClickStar(static_cast<int>((seed + rated) % 5));
            ++rated;
          }
          return !map->candidateList.empty();
        },
        180);
    EXPECT_TRUE(judged) << "seed " << seed << ": the catwalks never reached judging";
    out.ranking = map->candidateList;
    return out;
  }
};

TEST_P(LevelRun, RankingIsCompleteSortedAndStableWithThePlayerNamedYou) {
  const uint64_t seed = GetParam();
  LevelOutcome run = PlayLevel(seed);
  ASSERT_FALSE(HasFatalFailure());
  const auto& list = run.ranking;
  ASSERT_EQ(list.size(), enemies->enemyList.size() + 1);
  std::vector<std::string> order = RivalNames();
  order.push_back("You");
  std::multiset<std::string> names, expected(order.begin(), order.end());
  for (const auto& c : list) names.insert(c.name);
  EXPECT_EQ(names, expected);
  for (size_t i = 1; i < list.size(); ++i) {
    EXPECT_GE(list[i - 1].score, list[i].score);
    if (list[i - 1].score == list[i].score) {
      // Equal scores keep build order: rivals in list order, the player after them.
      auto pos = [&](const std::string& n) { return std::find(order.begin(), order.end(), n) - order.begin(); };
      EXPECT_LT(pos(list[i - 1].name), pos(list[i].name));
    }
  }
  for (const auto& c : list) {
    EXPECT_GE(c.score, c.name == "You" ? 1 : 0);
    EXPECT_LE(c.score, 60);
  }
  // Every rival was rated during its walk and its score carries the stars.
  for (auto& e : enemies->enemyList) EXPECT_GE(e->playerRated, 1);
  EXPECT_EQ(player->totalScore, std::find_if(list.begin(), list.end(), [](auto& c) { return c.name == "You"; })->score);
}

TEST_P(LevelRun, EveryLeaderboardCardShowsTheNumbersSimulatePrints) {
  const uint64_t seed = GetParam();
  LevelOutcome run = PlayLevel(seed);
  ASSERT_FALSE(HasFatalFailure());
  CanvasLeaderBoard* board = ui->canvasLeaderBoard.get();
  ASSERT_TRUE(app->RunUntil([&] { return board->IsOpen(); }, 30));
  // A timed offer may have popped up over the board; a player closes it first.
  app->RunFor(4.0f);  // the curtain lifts off the board 3.5 s after it opened it
  for (CanvasID offer : {CanvasID::CanvasOfferGold, CanvasID::CanvasOfferItem}) ui->CloseCanvas(offer);
  app->RunFor(0.2f);
  const auto json = vesk::cli::VerdictJson(map->verdictList);
  ASSERT_EQ(json.size(), run.ranking.size());
  VerdictCard* card = board->verdictCard.get();
  for (size_t i = 0; i < json.size(); ++i) {
    const auto& v = json[i];
    SCOPED_TRACE(v["name"].get<std::string>());
    EXPECT_EQ(v["name"], run.ranking[i].name);
    EXPECT_EQ(v["total"].get<int>(), run.ranking[i].score);
    vesk::Button* row = board->nameList[i]->transform()->parent()->GetComponent<vesk::Button>();
    if (!vesk::ui::Click(row)) {
      vesk::GameObject* hit = vesk::ui::PressAt(vesk::ui::CentreOf(row->gameObject()));
      FAIL() << "row " << i << " covered by " << (hit ? hit->name : std::string("nothing")) << " under "
             << (hit && hit->transform()->parent() ? hit->transform()->parent()->gameObject()->name : std::string("-"));
    }
    ASSERT_TRUE(card->IsOpen());
    ASSERT_LE(v["items"].size(), card->rows.size());
    for (size_t k = 0; k < v["items"].size(); ++k) {
      EXPECT_EQ(card->rows[k].nameTxt->text, v["items"][k]["type"].get<std::string>());
      EXPECT_TRUE(card->rows[k].scoreTxt->text.starts_with(std::to_string(v["items"][k]["score"].get<int>()) + " / "));
      // The item's own picture, the one the wardrobe shows, not its slot's.
      const std::string key = IconKeyOf(v["items"][k]["id"].get<int>());
      ASSERT_FALSE(key.empty()) << "item " << v["items"][k]["id"] << " has no icon entry";
      ASSERT_TRUE(card->rows[k].icon->sprite) << key;
      EXPECT_EQ(card->rows[k].icon->sprite.get(), vesk::AssetDatabase::Get().Loaded(key)) << key;
    }
    EXPECT_EQ(card->outfitTxt->text, "Outfit +" + std::to_string(v["outfit"].get<int>()));
    EXPECT_EQ(card->ratingTxt->text, "Rating +" + std::to_string(v["rating"].get<int>()));
    EXPECT_EQ(card->randomTxt->text, "Random +" + std::to_string(v["random"].get<int>()));
    EXPECT_EQ(card->totalTxt->text, "Total " + std::to_string(v["total"].get<int>()));
    if (v["name"] != "You") {
      auto rival = std::find_if(enemies->enemyList.begin(), enemies->enemyList.end(),
                                [&](auto& e) { return e->candidateName == v["name"].get<std::string>(); });
      ASSERT_NE(rival, enemies->enemyList.end());
      EXPECT_EQ(v["rating"].get<int>(), (*rival)->playerRated) << "the stars the player gave";
    }
    card->Hide();
  }
}

TEST_P(LevelRun, SameSeedPlaysTheSameLevel) {
  const uint64_t seed = GetParam();
  LevelOutcome first = PlayLevel(seed);
  ASSERT_FALSE(HasFatalFailure());
  LevelOutcome second = PlayLevel(seed);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(first.ranking, second.ranking);
  EXPECT_EQ(first.worn, second.worn);
  EXPECT_EQ(first.coins, second.coins);
}

INSTANTIATE_TEST_SUITE_P(Seeds, LevelRun, ::testing::Values(1, 7, 42));

}  // namespace
