// Rivals: shelf choice, the 2-second try-on, filling the outfit before the show, the catwalk order and
// the skip.

#include <gtest/gtest.h>

#include "gameplay/GameSceneFixture.h"
#include "screens/MessagePopup.h"

namespace {

using gameplay_test::GameSceneTest;

// Starts from a running level with filled shelves and active rivals. Tests that need rivals to
// hold still deactivate them first, since they would otherwise keep shopping while time runs.
class RivalTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    // A failed ASSERT in Boot returns from Boot alone. Without this check the level would start on
    // pointers that are still null.
    if (HasFatalFailure()) return;
    StartLevel(2);
    // The door takes 1 s to open and the rivals are activated 1 s after that, so 2.5 s leaves them
    // just started.
    app->RunFor(2.5f);
    rival = enemies->enemyList[0].get();
  }
  // Empties the offer of each shelf in the listed kinds except the one given, leaving a single
  // shelf a rival may choose.
  void ClearShelvesExcept(Shelf* keep) {
    for (ItemType kind : {ItemType::Hat, ItemType::Skirt, ItemType::Shirt, ItemType::Shoe, ItemType::Emotion,
                       ItemType::Hair, ItemType::FullDress, ItemType::Glass, ItemType::Bag, ItemType::Wing,
                       ItemType::Neck})
      for (auto* list : map->ShelfListsOf(kind))
        for (auto& s : *list)
          if (s.get() != keep) s->offeredItem.reset();
  }
  Enemy* rival = nullptr;
};

TEST_F(RivalTest, ShelvesNeverFilledAreNotChosen) {
  Shelf* only = map->wingShelfList[2].get();
  ASSERT_TRUE(only->offeredItem);
  ClearShelvesExcept(only);
  // Twenty rounds make it unlikely that a choice that ignored empty shelves would land on the
  // right one by luck.
  for (int i = 0; i < 20; ++i) {
    rival->ChooseShelf();
    EXPECT_EQ(rival->chosenShelf.get(), only);
  }
}

TEST_F(RivalTest, ATryOnTakesTwoSecondsAtTheStone) {
  // The other rivals are switched off so that they cannot take part at this shelf during the
  // timing.
  for (auto& e : enemies->enemyList)
    if (e.get() != rival) e->isActive = false;
  Shelf* shelf = map->glassShelfList[0].get();
  // Starting without glasses makes the change at the end of the try-on visible.
  rival->WearClothes(GlassType::None);
  rival->chosenShelf = shelf;
  // The agent is disabled while the transform is set directly, so it does not work against the
  // move. ResetPath then drops the route it had before, which led elsewhere.
  rival->agent->SetEnabled(false);
  rival->transform()->SetPosition(shelf->steppingStone->position());
  rival->agent->SetEnabled(true);
  rival->agent->ResetPath();
  rival->curState = EnemyState::Shopping;
  app->RunFor(0.1f);
  ASSERT_EQ(rival->curState, EnemyState::WearingClothes);
  // Up to 0.1 s of the try-on has passed already. This brings the total to about 1.9 s, just short
  // of the 2 s, and the next step to about 2.2 s, just beyond it.
  app->RunFor(1.8f);
  EXPECT_EQ(rival->glassType, GlassType::None);
  app->RunFor(0.3f);
  EXPECT_EQ(rival->glassType, shelf->offeredItem->glassType);
  EXPECT_EQ(rival->curState, EnemyState::Shopping);
  // The timer must be back at zero, or the next try-on would start with time already counted.
  EXPECT_EQ(rival->wearingTime, 0);
}

TEST_F(RivalTest, BeforeTheShowEmptyCategoriesAreFilledButADressKeepsShirtAndSkirtOff) {
  enemies->DeactivateEnemy();
  // Everyone is stripped first, because the rivals may have picked things up since the level
  // started, and a category already worn would not show that it gets filled.
  for (auto& e : enemies->enemyList) {
    e->WearClothes(HatType::None);
    e->WearClothes(ShirtType::None, nullptr);
    e->WearClothes(SkirtType::None, nullptr);
    e->WearClothes(ShoeType::None);
    e->WearClothes(HairType::None);
    e->WearClothes(GlassType::None);
  }
  Enemy* dressed = enemies->enemyList[1].get();
  // The dress comes from a shelf's offer, which the level set-up has filled and loaded.
  dressed->ChooseClothesType(map->dressShelfList[0]->offeredItem.get());
  enemies->WearAllClothes();
  for (auto& e : enemies->enemyList) {
    EXPECT_NE(e->hatType, HatType::None);
    EXPECT_EQ(Config()->GetHatData(e->hatType)->typeGroup, 2) << "hats proper only";
    EXPECT_NE(e->shoeType, ShoeType::None);
    EXPECT_NE(e->hairType, HairType::None);
    EXPECT_NE(e->glassType, GlassType::None);
    if (e.get() == dressed) {
      EXPECT_EQ(e->shirtType, ShirtType::None);
      EXPECT_EQ(e->skirtType, SkirtType::None);
    } else {
      EXPECT_NE(e->shirtType, ShirtType::None);
      EXPECT_NE(e->skirtType, SkirtType::None);
    }
  }
}

TEST_F(RivalTest, ExactlyOneOfWingsScarfAndBagIsConsidered) {
  enemies->DeactivateEnemy();
  int filledOne = 0;
  for (int round = 0; round < 30; ++round) {
    rival->WearClothes(WingType::None);
    rival->WearClothes(NeckType::None);
    rival->WearClothes(BagType::None);
    rival->WearAllClothes();
    // The comparisons add up as 0 or 1 each, so the sum is the number of the three categories that
    // are worn. They are cleared before each round, so nothing carries over.
    const int filled = (rival->wingType != WingType::None) + (rival->neckType != NeckType::None) +
                       (rival->bagType != BagType::None);
    EXPECT_EQ(filled, 1);
    filledOne += filled == 1;
    if (rival->neckType != NeckType::None) EXPECT_EQ(Config()->GetNeckData(rival->neckType)->typeGroup, 2);
  }
  EXPECT_EQ(filledOne, 30);
}

TEST_F(RivalTest, PerformSignalSendsRivalsInOrderThenThePlayer) {
  map->StopShopping();
  // The first signal comes about 1 s + 3.5 s after shopping stops. The checks fall at 1.05 + 3.4 =
  // 4.45 s, just before it, and at 4.65 s, just after.
  app->RunFor(1.05f);
  // The camera's flight ends in the first signal 3.5 s later.
  app->RunFor(3.4f);
  EXPECT_EQ(enemies->curCandidate, 0);
  app->RunFor(0.2f);
  // curCandidate counts the rivals already sent, so it is one ahead of the index of the rival on
  // the catwalk.
  ASSERT_EQ(enemies->curCandidate, 1);
  EXPECT_EQ(enemies->enemyList[0]->curState, EnemyState::Performance);
  EXPECT_EQ(ui->msg->popupTxt->text, "Next up is " + enemies->enemyList[0]->candidateName);
  std::vector<int> order{0};
  ASSERT_TRUE(app->RunUntil(
      [&] {
        // Runs at every poll but adds a rival once: with order at {0}, curCandidate going to 2
        // adds 1, and the size then equals the count until the next signal. A signal missed
        // between polls would leave a gap in the list.
        if (enemies->curCandidate > static_cast<int>(order.size())) order.push_back(enemies->curCandidate - 1);
        return ui->msg->popupTxt->text == "Next up is you";
      },
      120));
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(enemies->curCandidate, 5);
  for (auto& e : enemies->enemyList) EXPECT_EQ(e->playerRated, 0) << "nobody rated";
}

TEST_F(RivalTest, SkipLinesEveryRivalUpBesideTheEndAndStartsThePlayer) {
  map->StopShopping();
  app->RunFor(5.0f);
  ASSERT_EQ(enemies->curCandidate, 1);
  enemies->SkipAllCatwalk();
  enemies->PerformSignal();
  EXPECT_EQ(enemies->curCandidate, 5);
  EXPECT_EQ(ui->msg->popupTxt->text, "Next up is you");
  // Beside the end, each on its own spot, none on the end spot the player walks to.
  const int n = static_cast<int>(enemies->enemyList.size());
  for (int i = 0; i < n; ++i) {
    Enemy* e = enemies->enemyList[i].get();
    vesk::Vector3 d = e->transform()->position() - map->endCatwalkPos;
    d.y = 0;
    EXPECT_LT(d.magnitude(), 1.0f + EnemyManager::kEndLineSpacing * n) << e->candidateName;
    EXPECT_GT(d.magnitude(), 0.6f) << e->candidateName << " stands on the catwalk's end";
    for (int j = i + 1; j < n; ++j) {
      vesk::Vector3 apart = e->transform()->position() - enemies->enemyList[j]->transform()->position();
      apart.y = 0;
      EXPECT_GT(apart.magnitude(), 0.6f) << e->candidateName << " and " << enemies->enemyList[j]->candidateName;
    }
  }
  // The skipped walk's pending calls went with it: no rating table pops up over the player's walk.
  app->RunFor(3.0f);
  EXPECT_FALSE(ui->canvasRatePerformance && ui->canvasRatePerformance->rateTable &&
               ui->canvasRatePerformance->rateTable->activeSelf())
      << "the skipped rival's rating table came back";
  EXPECT_TRUE(app->RunUntil([&] { return !map->candidateList.empty(); }, 30)) << "the player's catwalk reaches the curtain";
}

TEST_F(RivalTest, JudgingRanksByScoreAndLogsEveryEntry) {
  // Bare outfits score the None records' 0 points: a rival scores its stars, the player 1 to 5.
  for (auto& e : enemies->enemyList) {
    e->ResetEnemy(e->candidateName);
    app->RunFor(0.0f);
  }
  app->RunFor(0.5f);
  for (auto& e : enemies->enemyList)
    for (auto* c : {static_cast<Character*>(e.get())}) {
      c->WearClothes(EmotionType::None);
      c->WearClothes(ShirtType::None, nullptr);
      c->WearClothes(SkirtType::None, nullptr);
      c->WearClothes(ShoeType::None);
      c->WearClothes(HairType::None);
    }
  const int stars[] = {5, 0, 3, 3, 5};
  for (size_t i = 0; i < enemies->enemyList.size(); ++i) enemies->enemyList[i]->playerRated = stars[i];
  player->ResetPlayer();
  player->WearClothes(EmotionType::None);
  map->JudgeAll();
  const auto& list = map->candidateList;
  ASSERT_EQ(list.size(), 6u);
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(enemies->enemyList[i]->totalScore, stars[i]);
  EXPECT_GE(player->totalScore, 1);
  EXPECT_LE(player->totalScore, 5);
  for (size_t i = 1; i < list.size(); ++i) EXPECT_GE(list[i - 1].score, list[i].score);
  // Ties: rival 0 before rival 4, rival 2 before rival 3, and the player after rivals it ties with.
  auto at = [&](const std::string& n) { return std::find_if(list.begin(), list.end(), [&](auto& c) { return c.name == n; }) - list.begin(); };
  EXPECT_LT(at(enemies->enemyList[0]->candidateName), at(enemies->enemyList[4]->candidateName));
  EXPECT_LT(at(enemies->enemyList[2]->candidateName), at(enemies->enemyList[3]->candidateName));
  for (size_t i = 0; i < 5; ++i)
    if (stars[i] == player->totalScore) EXPECT_LT(at(enemies->enemyList[i]->candidateName), at("You"));
  for (const auto& c : list) EXPECT_TRUE(app->log().Contains(c.name + "  " + std::to_string(c.score)));
  // The breakdowns follow the ranking and add up to the judged scores.
  const auto& verdicts = map->verdictList;
  ASSERT_EQ(verdicts.size(), list.size());
  for (size_t i = 0; i < list.size(); ++i) {
    SCOPED_TRACE(list[i].name);
    EXPECT_EQ(verdicts[i].name, list[i].name);
    EXPECT_EQ(verdicts[i].total, list[i].score);
    EXPECT_EQ(verdicts[i].total, verdicts[i].outfit + verdicts[i].rating + verdicts[i].random);
    EXPECT_EQ(verdicts[i].outfit, 0) << "nothing worn scores";
    if (list[i].name == "You") {
      EXPECT_EQ(verdicts[i].rating, 0);
      EXPECT_EQ(verdicts[i].random, player->totalScore);
    } else {
      EXPECT_EQ(verdicts[i].random, 0);
      EXPECT_EQ(verdicts[i].rating, list[i].score) << "a bare rival's score is the player's stars";
    }
  }
}

}  // namespace
