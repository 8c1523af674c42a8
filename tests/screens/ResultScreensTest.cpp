// Leaderboard and end screen: rewards by place and the player's result, the win track per theme, the
// way to the end screen, podium staging, the multiplier arrow, and paying out and leaving.

#include <cmath>
#include <set>

#include "ads/AdsManager.h"
#include "engine/assets/AssetDatabase.h"
#include "screens/LoopFixture.h"
#include "screens/VerdictCard.h"
#include "screens/layout/Widgets.h"

namespace {

using screens_test::LoopTest;
using Tolvar::Analytics::GAManager;
using namespace vesk;

// Each test ranks contestants, opens the leaderboard or the end screen, and reads the outcome from
// widgets, the player and the saved record. Both screens work on the state found at opening, so
// ranking and rewards must be set first.
class Results : public LoopTest {
 protected:
  Results() {
    // The win track is kept per theme, so the expected entries in these tests depend on this
    // choice.
    map->currentTheme = map->listTheme[1];  // School
    stick->gameObject()->SetActive(false);  // the stage transition took the joystick away
  }
  CanvasLeaderBoard* board() { return ui->canvasLeaderBoard.get(); }
  CanvasEnd* end() { return ui->canvasEnd.get(); }
  // The list is passed best score first: a contestant's place is its position in the list, and the
  // entry named You is the player.
  void Rank(std::vector<Candidate> list) { map->candidateList = std::move(list); }
  std::string Hex(const Text* t) {
    // Rounds instead of truncating: a channel stored as 0.886 gives 225.93, which must become 226
    // (e2) and not 225 (e1).
    auto h = [](float v) { return static_cast<int>(std::lround(v * 255)); };
    // Exactly enough for the hash sign, six digits and the terminator, which holds for channels
    // between 0 and 1.
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", h(t->color.r), h(t->color.g), h(t->color.b));
    return buf;
  }
  /// Opens the end screen the way the leaderboard does and waits for the reward panel.
  void OpenEndAndWaitForThePanel(int reward) {
    player->reward = reward;
    ui->OpenCanvas(CanvasID::CanvasEnd);
    // The panel is due after 1.5 s, so 3 s is a generous limit. A failure ends this helper only,
    // and the calling test carries on.
    ASSERT_TRUE(app->RunUntil([&] { return end()->main_->activeSelf(); }, 3));
  }
};

TEST_F(Results, RowsPayByPlaceAndRecordThePlayersResult) {
  const int expected[] = {150, 115, 75, 60, 55, 40, 40, 40};
  // Places count from 1 and the table from 0. Places six to eight share the lowest reward of 40.
  for (int place = 1; place <= 8; ++place) EXPECT_EQ(CanvasLeaderBoard::RewardForPlace(place), expected[place - 1]);

  // A nonzero start shows that stars are added to the total: 4 + 20 = 24.
  P().starEarn = 4;
  Rank({{"Rival0", 30}, {"Rival1", 25}, {"You", 20}, {"Rival2", 18}, {"Rival3", 10}, {"Rival4", 5}});
  ui->OpenCanvas(CanvasID::CanvasLeaderBoard);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(board()->coinList[i]->text, std::to_string(expected[i]));
    EXPECT_EQ(board()->placeList[i]->text, std::to_string(i + 1));
    EXPECT_EQ(board()->nameList[i]->text, map->candidateList[i].name);
    EXPECT_EQ(board()->startList[i]->text, std::to_string(map->candidateList[i].score));
    // The player is third, so row 2 carries the highlight colour on name and place while the other
    // rows stay black.
    EXPECT_EQ(Hex(board()->nameList[i].get()), i == 2 ? "#e22ab5" : "#000000");
    EXPECT_EQ(Hex(board()->placeList[i].get()), i == 2 ? "#e22ab5" : "#000000");
  }
  // The name's parent is the whole row, and with six contestants the row at index 6 has nobody to
  // show.
  EXPECT_FALSE(board()->nameList[6]->transform()->parent()->gameObject()->activeSelf()) << "no seventh contestant";
  EXPECT_EQ(player->reward, 75);
  EXPECT_EQ(player->starGet, 20);
  EXPECT_EQ(P().starEarn, 24);
  EXPECT_TRUE(P().listWinTrack.empty()) << "third place wins nothing";
  EXPECT_TRUE(ads->bannerShown);
  // A second manager loads the stored record afresh, which shows that opening the leaderboard
  // saved the stars and did not just change them in memory.
  DataManager reread;
  reread.LoadData();
  EXPECT_EQ(reread.playerData.starEarn, 24);
}

TEST_F(Results, FirstPlacesCountPerThemeAndStopAtThree) {
  struct Case {
    std::vector<WinTrack> before;
    std::vector<WinTrack> after;
  };
  const ThemePool school = ThemePool::School, beach = ThemePool::Beach;
  // In order: a first win adds an entry, another theme's entry is left alone, a count of 2 rises
  // to 3, and a count of 3 stays there.
  const Case cases[] = {
      {{}, {{school, 1}}},
      {{{beach, 3}}, {{beach, 3}, {school, 1}}},
      {{{school, 2}}, {{school, 3}}},
      {{{school, 3}}, {{school, 3}}},
  };
  for (const auto& c : cases) {
    // Replaced for every case, so wins from the previous case do not carry over.
    P().listWinTrack = c.before;
    Rank({{"You", 40}, {"Rival0", 30}});
    ui->OpenCanvas(CanvasID::CanvasLeaderBoard);
    EXPECT_EQ(P().listWinTrack, c.after);
    EXPECT_EQ(player->reward, 150);
    // Closing lets the next case go through a full opening again, which is where the win is
    // recorded.
    ui->CloseCanvas(CanvasID::CanvasLeaderBoard);
  }
}

TEST_F(Results, NextBeforeSixSecondsOpensTheEndScreenOnce) {
  Rank({{"Rival0", 30}, {"You", 20}});
  ui->OpenCanvas(CanvasID::CanvasLeaderBoard);
  app->RunFor(2);
  ASSERT_TRUE(Click(ButtonNamed(board(), "NextButton")));
  EXPECT_FALSE(board()->IsOpen());
  EXPECT_TRUE(end()->IsOpen());
  // 2 + 6 = 8 s after opening, past the 6 s at which the leaderboard moves on by itself. A count
  // of one shows that the early press cancelled that second way out.
  app->RunFor(6);
  EXPECT_EQ(GAManager::Count("level_complete"), 1);
}

TEST_F(Results, ARowTapOpensItsBreakdownWithTheJudgedNumbersAndHoldsTheBoard) {
  Rank({{"Rival0", 13}, {"You", 9}, {"Rival1", 4}});
  auto part = [](ItemType c, int id, const char* type, int score) { return Verdict::Part{c, id, type, score}; };
  map->verdictList = {
      Verdict::Of("Rival0", {part(ItemType::Hat, 203, "Hat3", 5), part(ItemType::FullDress, 604, "Dress4", 9),
                             part(ItemType::Shoe, 805, "Shoe5", 4)}, 5, 0),
      Verdict::Of("You", {part(ItemType::Hat, 201, "Hat1", 3), part(ItemType::Shoe, 802, "Shoe2", 1),
                          part(ItemType::Bag, 303, "Bag3", 4)}, 0, 5),
      Verdict::Of("Rival1", {}, 4, 0)};
  const layout::Kit kit = layout::Kit::Make();
  for (auto* icon : {&config->hatIcon, &config->dressIcon, &config->bagIcon}) *icon = kit.round;
  config->shoeIcon = kit.star;
  ASSERT_EQ(map->verdictList[0].total, 13);
  ASSERT_EQ(map->verdictList[1].total, 9);
  ui->OpenCanvas(CanvasID::CanvasLeaderBoard);
  EXPECT_EQ(board()->hintTxt->text, "your shoes scored 1 of 5 on School") << "the player's row explains itself";
  VerdictCard* card = board()->verdictCard.get();
  ASSERT_NE(card, nullptr);
  EXPECT_FALSE(card->IsOpen());

  struct Case {
    int row;
    std::vector<std::pair<std::string, std::string>> items;
    std::string outfit, rating, random, total, hint;
  };
  const Case cases[] = {
      {0, {{"Hat3", "5 / 5"}, {"Dress4", "9 / 10"}, {"Shoe5", "4 / 5"}}, "Outfit +8", "Rating +5", "Random +0",
       "Total 13", ""},
      {1, {{"Hat1", "3 / 5"}, {"Shoe2", "1 / 5"}, {"Bag3", "4 / 5"}}, "Outfit +4", "Rating +0", "Random +5", "Total 9",
       "your shoes scored 1 of 5 on School"},
      {2, {}, "Outfit +0", "Rating +4", "Random +0", "Total 4", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    vesk::Button* row = board()->nameList[static_cast<size_t>(c.row)]->transform()->parent()->GetComponent<vesk::Button>();
    ASSERT_TRUE(Click(row)) << "the row takes a tap through the pointer path";
    ASSERT_TRUE(card->IsOpen());
    EXPECT_EQ(card->titleTxt->text, map->candidateList[static_cast<size_t>(c.row)].name + " on School");
    for (size_t i = 0; i < card->rows.size(); ++i) {
      const bool used = i < c.items.size();
      EXPECT_EQ(card->rows[i].root->activeSelf(), used) << "item line " << i;
      if (!used) continue;
      EXPECT_EQ(card->rows[i].nameTxt->text, c.items[i].first);
      EXPECT_EQ(card->rows[i].scoreTxt->text, c.items[i].second);
      // The item's own icon, as the wardrobe shows it, not the slot's picture.
      const std::string& type = c.items[i].first;
      const std::string folder = type.starts_with("Hat") ? "hat" : type.starts_with("Dress") ? "dress"
                                 : type.starts_with("Shoe") ? "shoe" : "bag";
      vesk::Object* icon = vesk::AssetDatabase::Get().Loaded("icons/" + folder + "/" + type);
      ASSERT_NE(icon, nullptr) << type;
      EXPECT_EQ(card->rows[i].icon->sprite.get(), icon) << type;
    }
    EXPECT_EQ(card->outfitTxt->text, c.outfit);
    EXPECT_EQ(card->ratingTxt->text, c.rating);
    EXPECT_EQ(card->randomTxt->text, c.random);
    EXPECT_EQ(card->totalTxt->text, c.total);
    EXPECT_EQ(card->hintTxt->text, c.hint);
    EXPECT_EQ(card->totalTxt->text, "Total " + board()->startList[static_cast<size_t>(c.row)]->text)
        << "the card and the row show the same total";
    ASSERT_TRUE(Click(ButtonNamed(board(), "CloseButton")));
    EXPECT_FALSE(card->IsOpen());
  }
  // A ranking whose breakdowns do not match (written by something other than the judging) opens no card.
  std::swap(map->verdictList[0], map->verdictList[1]);
  vesk::Button* first = board()->nameList[0]->transform()->parent()->GetComponent<vesk::Button>();
  Click(first);
  EXPECT_FALSE(card->IsOpen()) << "row 1 is Rival0, the breakdown is the player's";
  EXPECT_TRUE(app->log().ContainsFragment("row 1 has no matching breakdown"));
  // Reading a card stops the board from moving on by itself; the next button still does.
  app->RunFor(8);
  EXPECT_TRUE(board()->IsOpen());
  EXPECT_FALSE(end()->IsOpen());
  ASSERT_TRUE(Click(ButtonNamed(board(), "NextButton")));
  EXPECT_TRUE(end()->IsOpen());
}

TEST_F(Results, AnItemWithoutAnIconShowsItsSlotsPictureAndSaysSo) {
  Rank({{"Rival0", 6}, {"You", 3}});
  auto part = [](ItemType c, int id, const char* type, int score) { return Verdict::Part{c, id, type, score}; };
  // "Shoe99" is in no icon table (a catalogue and icon table out of step).
  map->verdictList = {Verdict::Of("Rival0", {part(ItemType::Shoe, 899, "Shoe99", 2)}, 5, 0),
                      Verdict::Of("You", {part(ItemType::Hat, 201, "Hat1", 3)}, 0, 1)};
  const layout::Kit kit = layout::Kit::Make();
  config->shoeIcon = kit.star;
  ui->OpenCanvas(CanvasID::CanvasLeaderBoard);
  VerdictCard* card = board()->verdictCard.get();
  ASSERT_NE(card, nullptr);
  ASSERT_TRUE(Click(board()->nameList[0]->transform()->parent()->GetComponent<vesk::Button>()));
  ASSERT_TRUE(card->IsOpen());
  EXPECT_EQ(card->rows[0].icon->sprite.get(), kit.star);
  EXPECT_TRUE(app->log().Contains(vesk::LogLevel::Error, "VerdictCard: no icon for item 899 (Shoe99)"));
}

TEST_F(Results, TheLeaderboardMovesOnByItselfAfterSixSeconds) {
  Rank({{"You", 20}});
  // The completion event takes its played time from the HUD, and 50 has to be sent as plain 50
  // without decimals.
  ui->canvasGameplay->timePlayed = 50;
  ui->OpenCanvas(CanvasID::CanvasLeaderBoard);
  EXPECT_NEAR(SecondsUntil([&] { return end()->IsOpen(); }, 8), 6.0, 0.05);
  EXPECT_EQ(GAManager::Count("level_complete"), 1);
  EXPECT_EQ(GAManager::Events().back().name, "level_complete");
  EXPECT_EQ(GAManager::Events().back().Param("timeplayed"), "50");
}

TEST_F(Results, TheTopThreeStandOnThePodiumAndAFourthPlayerDoesNot) {
  // The rivals are listed out of their creation order, so staging has to find them by name: Rival2
  // in first place is enemyList[2].
  Rank({{"Rival2", 30}, {"You", 25}, {"Rival0", 20}, {"Rival1", 10}});
  ui->OpenCanvas(CanvasID::CanvasEnd);
  auto at = [](Component* c, Transform* t) { return Vector3::Distance(c->transform()->position(), t->position()) < 1e-3f; };
  EXPECT_TRUE(at(enemies->enemyList[2].get(), stands[0]));
  EXPECT_TRUE(at(player, stands[1]));
  EXPECT_TRUE(at(enemies->enemyList[0].get(), stands[2]));
  EXPECT_NEAR(enemies->enemyList[2]->transform()->eulerAngles().y, 180, 0.1f);
  // For the player the turn is on the model child, while a rival's own transform is turned.
  EXPECT_NEAR(player->model->eulerAngles().y, 180, 0.1f);
  EXPECT_FALSE(map->shopZone->activeSelf());
  EXPECT_FALSE(map->stageZone->activeSelf());
  EXPECT_TRUE(map->ceremonyZone->activeSelf());
  EXPECT_FALSE(end()->main_->activeSelf()) << "the panel waits for the curtains";
  ui->CloseCanvas(CanvasID::CanvasEnd);

  // A spot away from all stands. It has to be found unchanged after the second opening, as the
  // player is now fourth.
  player->transform()->SetPosition({9, 0, 9});
  Rank({{"Rival0", 30}, {"Rival1", 25}, {"Rival2", 20}, {"You", 10}});
  ui->OpenCanvas(CanvasID::CanvasEnd);
  EXPECT_TRUE(at(enemies->enemyList[0].get(), stands[0]));
  EXPECT_TRUE(at(enemies->enemyList[2].get(), stands[2]));
  EXPECT_EQ(player->transform()->position(), (Vector3{9, 0, 9}));
}

TEST_F(Results, CurtainsOpenThenThePanelThenNoThanksAfterThreeSeconds) {
  Rank({{"You", 20}});
  player->reward = 75;
  ui->OpenCanvas(CanvasID::CanvasEnd);
  EXPECT_NEAR(SecondsUntil([&] { return end()->main_->activeSelf(); }, 3), 1.5, 0.05);
  EXPECT_NEAR(end()->curtainLeft->localEulerAngles().y, 30, 0.1f);
  // 330 degrees is -30 written in the range 0 to 360, so the two curtains swing by the same angle
  // in opposite directions.
  EXPECT_NEAR(end()->curtainRight->localEulerAngles().y, 330, 0.1f);
  EXPECT_EQ(end()->rwTxt->text, "75");
  EXPECT_FALSE(end()->noTksBtn->gameObject()->activeSelf());
  // Counted from the moment the panel appeared, so the button comes about 4.5 s after the screen
  // opened.
  EXPECT_NEAR(SecondsUntil([&] { return end()->noTksBtn->gameObject()->activeSelf(); }, 4), 3.0, 0.05);
}

TEST_F(Results, TheMultiplierHasThreeZonesForARewardOf75) {
  const float r = 300;
  struct Case {
    float x;
    float multi;
    int pays;
  };
  // With a range of 300 the zones change at 60 and 180 on either side, and the border itself
  // belongs to the outer zone: 59.9 pays triple, 60 double. Payouts round up, so 1.5 * 75 = 112.5
  // becomes 113.
  const Case cases[] = {{0, 3, 225},           {59.9f, 3, 225},  {-59.9f, 3, 225}, {60, 2, 150},   {-120, 2, 150},
                        {179.9f, 2, 150},      {180, 1.5f, 113}, {-250, 1.5f, 113}, {300, 1.5f, 113}};
  for (const auto& c : cases) {
    EXPECT_EQ(CanvasEnd::MultiplierAt(c.x, r), c.multi) << c.x;
    EXPECT_EQ(static_cast<int>(std::ceil(c.multi * 75)), c.pays);
  }

  Rank({{"You", 20}});
  // Set before opening so the arrow swings over the same range that the expectations below are
  // computed with.
  end()->range = r;
  OpenEndAndWaitForThePanel(75);
  // A full swing shows every zone, and the text always matches the arrow.
  std::set<std::string> shown;
  // The condition serves as a per-frame probe: it returns false every time, so the run lasts the
  // full 2.2 s and the result is not used.
  app->RunUntil(
      [&] {
        const float x = end()->arrow->anchoredPosition().x;
        EXPECT_LE(std::fabs(x), r + 1e-3f);
        const std::string expect = std::to_string(static_cast<int>(std::ceil(CanvasEnd::MultiplierAt(x, r) * 75)));
        EXPECT_EQ(end()->bonusRwTxt->text, expect);
        shown.insert(end()->bonusRwTxt->text);
        return false;
      },
      2.2f);
  // Equality of the sets demands that all three payouts were seen and that no other text ever
  // appeared.
  EXPECT_EQ(shown, (std::set<std::string>{"113", "150", "225"}));
}

TEST_F(Results, NoThanksPaysTheRewardAndLeavesThroughTheFade) {
  P().coin = 100;
  Rank({{"Rival0", 30}, {"Rival1", 25}, {"You", 20}});
  OpenEndAndWaitForThePanel(75);
  // Just past the 3 s after which the no-thanks button becomes available.
  app->RunFor(3.05f);
  ASSERT_TRUE(Click(end()->noTksBtn));
  EXPECT_EQ(ads->interRequests.back(), "click_notks");
  EXPECT_FALSE(end()->noTksBtn->interactable);
  EXPECT_FALSE(end()->bonusBtn->interactable);
  EXPECT_TRUE(end()->isStop);
  // The coins are in the record at the press itself, 100 + 75. The gold label is checked only 1.9
  // s later.
  EXPECT_EQ(P().coin, 175);
  const float frozen = end()->arrow->anchoredPosition().x;
  app->RunFor(1.9f);
  EXPECT_EQ(end()->goldTxt->text, "175");
  EXPECT_EQ(end()->arrow->anchoredPosition().x, frozen);
  EXPECT_FALSE(ads->mrecShown);
  app->RunFor(0.2f);  // 2 s after the press: the leave sequence
  EXPECT_TRUE(ads->mrecShown);
  EXPECT_FALSE(ads->bannerShown);
  ScreenSwitch* sw = ScreenSwitch::ins.get();
  ASSERT_NE(sw, nullptr);
  EXPECT_TRUE(sw->doBlock);
  // 2.65 s after the press. Leaving began at 2 s and the cover takes half a second to close, so
  // the switch of screens has just happened.
  app->RunFor(0.55f);  // the cover is opaque: the level reloads behind it
  EXPECT_FALSE(end()->IsOpen());
  EXPECT_TRUE(ui->canvasStart->IsOpen());
  // 5.15 s after the press, just past the 3 s mark counted from the start of leaving.
  app->RunFor(2.5f);  // 3 s after the leave: no medium rectangle
  EXPECT_FALSE(ads->mrecShown);
  // 6.65 s after the press, where 2 + 4.5 = 6.5 s is due.
  app->RunFor(1.5f);  // 4.5 s: the banner again
  EXPECT_TRUE(ads->bannerShown);
}

TEST_F(Results, BonusPaysTheMultipliedRewardOnlyWhenTheAdRewards) {
  P().coin = 100;
  Rank({{"You", 20}});
  OpenEndAndWaitForThePanel(75);
  ASSERT_TRUE(Click(end()->bonusBtn));
  EXPECT_EQ(ads->rewardedRequests.back(), "bonus_coin");
  EXPECT_EQ(GAManager::Count("bonus_coin"), 1);
  // The request alone pays nothing, and the arrow and the button stay live so the player can try
  // again.
  EXPECT_EQ(P().coin, 100) << "no ad, no reward";
  EXPECT_FALSE(end()->isStop);
  EXPECT_TRUE(end()->bonusBtn->interactable);

  ads->grantRewardedAtOnce = true;
  app->Step(1.0f / 60);
  // Read right before the press with no frame between, so the arrow cannot move to another zone. A
  // multiplier of 3 would pay 225 and leave 325 coins.
  const int pays = static_cast<int>(std::ceil(end()->multiTime * 75));
  ASSERT_TRUE(Click(end()->bonusBtn));
  EXPECT_EQ(P().coin, 100 + pays);
  EXPECT_TRUE(end()->isStop);
  EXPECT_FALSE(end()->bonusBtn->interactable);
}

TEST_F(Results, NoRewardedAdShowsTheNoInternetToastAndOpeningsDoNotRegisterAgain) {
  // Taken before the first opening: two openings must leave the number of listeners as it is, or
  // the toast would be triggered several times for one event.
  const int before = Tolvar::AdsManager::AdsManager::RewardedAdNotAvailableListenerCount();
  Rank({{"You", 20}});
  ui->OpenCanvas(CanvasID::CanvasEnd);
  ui->CloseCanvas(CanvasID::CanvasEnd);
  ui->OpenCanvas(CanvasID::CanvasEnd);
  EXPECT_EQ(Tolvar::AdsManager::AdsManager::RewardedAdNotAvailableListenerCount(), before);
  Tolvar::AdsManager::AdsManager::RaiseRewardedAdNotAvailable("unit");
  EXPECT_EQ(Toast(), "No internet connection");
}

}  // namespace
