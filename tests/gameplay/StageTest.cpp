// The stage: the transition once and on time, the backdrop rotation, the player's catwalk timings, the
// instant verdict and the title.

#include <gtest/gtest.h>

#include <algorithm>

#include "gameplay/GameSceneFixture.h"
#include "screens/CanvasCurtain.h"
#include "services/GAManager.h"

namespace {

using gameplay_test::GameSceneTest;

// The helpers steer the show from shopping to the catwalk and measure it in game time. Tests that
// don't call StartLevel work with the level the base fixture leaves running.
class StageTest : public GameSceneTest {
 protected:
  // Returns the first active backdrop's index, or -1 if there is none. Slots not loaded yet are
  // skipped. It can't tell whether a second one is active too, so the rotation test counts them
  // separately.
  int ShownBackdrop() {
    for (int i = 0; i < 5; ++i)
      if (map->BackdropAt(i) && map->BackdropAt(i)->activeSelf()) return i;
    return -1;
  }
  // The load calls return before the backdrops exist, so this waits up to 3 s for all five.
  void LoadAllBackdrops() {
    Config()->LoadClassroomMap();
    Config()->LoadBeachMap();
    Config()->LoadDreamMap();
    Config()->LoadCityMap();
    Config()->LoadNoelMap();
    ASSERT_TRUE(app->RunUntil([&] { return map->classRoom && map->beach && map->dreamWorld && map->city && map->noel; }, 3));
  }
  /// Ends shopping and waits for the player's turn on the catwalk (every rival skipped).
  void ToPlayersTurn() {
    map->StopShopping();
    // Covers the 1 s transition and the 3.5 s before the first rival walks, with 0.1 s to spare.
    app->RunFor(4.6f);
    enemies->SkipAllCatwalk();
    // The signal has to follow the skip: only with every rival passed over does it go to the
    // player.
    enemies->PerformSignal();
  }
  // Measures game time, not real time. On a time-out it returns about the timeout itself, so the
  // caller's comparison fails instead of passing unnoticed.
  float SecondsUntil(const std::function<bool()>& pred, float timeout = 30) {
    const double t0 = vesk::Time::time;
    app->RunUntil(pred, timeout);
    return static_cast<float>(vesk::Time::time - t0);
  }
  bool AtPerformSpot() {
    vesk::Vector3 d = player->transform()->position() - map->performPos;
    // Height is ignored, so the player may stand higher or lower than the stored position.
    d.y = 0;
    return d.magnitude() < 0.2f;
  }
};

// The second call must neither restart the 1 s delay nor add a transition of its own. At 0.95 s
// the shop is still there, and at 1.05 s the stage has replaced it, with one step of the rotation
// and one analytics event.
TEST_F(StageTest, TransitionRunsOnceOneSecondAfterStopShopping) {
  StartLevel(0);
  map->StopShopping();
  map->StopShopping();  // a second screen running the same count-down
  app->RunFor(0.95f);
  EXPECT_FALSE(player->isPerforming);
  EXPECT_TRUE(map->shopZone->activeSelf());
  app->RunFor(0.1f);
  EXPECT_TRUE(player->isPerforming);
  EXPECT_FALSE(map->shopZone->activeSelf());
  EXPECT_TRUE(map->stageZone->activeSelf());
  EXPECT_FALSE(ui->moveJoystick->activeSelf());
  EXPECT_EQ(map->zoneCount, 1) << "the rotation advanced exactly once";
  EXPECT_EQ(Tolvar::Analytics::GAManager::Count("level_podium"), 1);
}

TEST_F(StageTest, FiveLevelsRotateThroughTheFiveBackdrops) {
  // All five must be loaded first, since the count in the loop uses each backdrop without a null
  // check.
  LoadAllBackdrops();
  std::vector<int> shown;
  // Six rounds for five backdrops, so the last one shows the rotation starting over at index 0.
  for (int level = 0; level < 6; ++level) {
    map->StartCoroutine(map->Setup());
    app->RunFor(0.1f);
    map->StopShopping();
    app->RunFor(1.1f);
    shown.push_back(ShownBackdrop());
    int active = 0;
    for (int i = 0; i < 5; ++i) active += map->BackdropAt(i)->activeSelf();
    EXPECT_EQ(active, 1);
  }
  // Beach, holiday stage, classroom, dream world, city, then the beach again.
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 4, 0}));
  EXPECT_EQ(map->beach.get(), map->BackdropAt(0).get());
  EXPECT_EQ(map->city.get(), map->BackdropAt(4).get());
}

TEST_F(StageTest, ABackdropNotLoadedYetIsShownWhenItArrives) {
  // The test means something only if the beach is still missing when the stage opens. It must then
  // be activated, attached to the stage and scaled to 20 on arrival, after the transition has
  // already run.
  ASSERT_FALSE(map->beach);
  map->StopShopping();
  app->RunFor(1.05f);
  ASSERT_TRUE(app->RunUntil([&] { return bool(map->beach); }, 2)) << "the stage asks for its backdrop";
  EXPECT_TRUE(map->beach->activeSelf());
  EXPECT_EQ(map->beach->transform()->parent(), map->stageZone->transform());
  EXPECT_NEAR(map->beach->transform()->localScale().x, 20.0f, 1e-4);
}

TEST_F(StageTest, FirstRivalWalksThreeAndAHalfSecondsAfterTheTransition) {
  map->StopShopping();
  // Stops just after the 1 s transition, so the time measured next is at most about 0.02 s short,
  // well inside the 0.1 s tolerance.
  app->RunFor(1.02f);
  ASSERT_TRUE(player->isPerforming);
  const float t = SecondsUntil([&] { return enemies->curCandidate == 1; }, 10);
  EXPECT_NEAR(t, 3.5f, 0.1f);
}

// The stage camera keeps the walker framed as its pose frames the performing spot: the same distance all along
// the walk, only the walker's plate up, and the player's own walk closer still.
TEST_F(StageTest, TheStageCameraFollowsTheWalkerAndComesCloserForThePlayer) {
  StartLevel(0);
  map->StopShopping();
  app->RunFor(4.6f);
  Enemy* first = enemies->enemyList[0].get();
  ASSERT_EQ(camera->StageWalker(), first->transform()) << "the first rival's walk is followed";
  auto distance = [&](vesk::Transform* who) {
    return vesk::Vector3::Distance(camera->cam->transform()->position(), who->position() + vesk::Vector3{0, 1, 0});
  };
  std::vector<float> seen;
  for (int i = 0; i < 6; ++i) {
    app->RunFor(0.5f);
    seen.push_back(distance(first->transform()));
  }
  const auto [nearest, farthest] = std::minmax_element(seen.begin(), seen.end());
  EXPECT_LT(*farthest - *nearest, 1.2f) << "the camera stays with the walker";
  EXPECT_LT(*farthest, 7.0f) << "the walker is framed close";
  for (auto& e : enemies->enemyList)
    EXPECT_EQ(e->textHolder->gameObject()->activeSelf(), e.get() == first) << e->candidateName << "'s plate";

  ToPlayersTurn();
  ASSERT_EQ(camera->StageWalker(), player->transform());
  app->RunFor(2.0f);
  EXPECT_LT(distance(player->transform()), *nearest) << "the player's walk is the closer shot";
  for (auto& e : enemies->enemyList) EXPECT_FALSE(e->textHolder->gameObject()->activeSelf()) << e->candidateName;

  // Back in the shop the camera follows nobody and every plate is back.
  GameManager::ins->ReloadLevel();
  app->RunFor(0.2f);
  EXPECT_EQ(camera->StageWalker(), nullptr);
  for (auto& e : enemies->enemyList) EXPECT_TRUE(e->textHolder->gameObject()->activeSelf()) << e->candidateName;
}

TEST_F(StageTest, WithoutAPoseThePlayerWaitsOneSecondAtThePerformingSpot) {
  ToPlayersTurn();
  // AtPerformSpot turns true within 0.2 units, while the player may still be moving. The extra
  // 0.15 s lets the walk end before the resting place is recorded.
  ASSERT_TRUE(app->RunUntil([&] { return AtPerformSpot(); }, 20));
  // The pose choice closes on arrival.
  app->RunFor(0.15f);
  for (auto& a : ui->canvasRatePerformance->listAnim) EXPECT_FALSE(a->isClickable);
  const vesk::Vector3 spot = player->transform()->position();
  // Adds up to 0.95 s since arrival, still inside the 1 s wait. The next 0.5 s brings it to 1.45
  // s, when the player must have left.
  app->RunFor(0.8f);
  EXPECT_LT(vesk::Vector3::Distance(player->transform()->position(), spot), 0.05f) << "still waiting";
  app->RunFor(0.5f);
  EXPECT_GT(vesk::Vector3::Distance(player->transform()->position(), spot), 0.05f) << "walking on";
}

TEST_F(StageTest, APickedPoseIsHeldForItsLengthThenTheCurtainOpensAtTheEnd) {
  ToPlayersTurn();
  // The pose is picked on the way, because the choice closes once the player arrives.
  ui->canvasRatePerformance->listAnim[2]->OnClickAnim("Jump");
  ASSERT_EQ(ui->canvasRatePerformance->chosenAnim, "Jump");
  ASSERT_TRUE(app->RunUntil([&] { return AtPerformSpot(); }, 20));
  app->RunFor(0.15f);
  EXPECT_EQ(player->anim->currentState(), "Jump");
  // Brackets the length of the pose: it still plays 2.45 s after arrival and has given way to
  // walking by 2.85 s.
  app->RunFor(2.3f);
  EXPECT_EQ(player->anim->currentState(), "Jump");
  app->RunFor(0.4f);
  EXPECT_EQ(player->anim->currentState(), "Move");
  ASSERT_TRUE(app->RunUntil([&] { return ui->canvasCurtain->IsOpen(); }, 20));
  vesk::Vector3 d = player->transform()->position() - map->endCatwalkPos;
  d.y = 0;
  EXPECT_LT(d.magnitude(), 1.5f);
  EXPECT_FALSE(ui->canvasRatePerformance->IsOpen());
  EXPECT_EQ(map->candidateList.size(), 6u) << "the curtain judges";
}

TEST_F(StageTest, ReloadBringsEveryoneBackToTheShop) {
  ToPlayersTurn();
  // Waits until the judging has filled the list, so the reload has a finished show to undo.
  ASSERT_TRUE(app->RunUntil([&] { return !map->candidateList.empty(); }, 30));
  GameManager::ins->ReloadLevel();
  app->RunFor(0.5f);
  EXPECT_FALSE(player->isPerforming);
  EXPECT_TRUE(map->shopZone->activeSelf());
  EXPECT_FALSE(map->stageZone->activeSelf());
  EXPECT_EQ(camera->camHolder->parent(), player->transform());
  EXPECT_TRUE(ui->moveJoystick->activeSelf());
  vesk::Vector3 d = player->transform()->position() - map->initPos->position();
  d.y = 0;
  EXPECT_LT(d.magnitude(), 0.5f);
  for (auto& e : enemies->enemyList) {
    EXPECT_EQ(e->curState, EnemyState::Wandering);
    EXPECT_EQ(e->playerRated, 0);
  }
  // The next level walks again: the joystick moves the player.
  const vesk::Vector3 from = player->transform()->position();
  player->joystick->SetInput(0, -1);
  app->RunFor(0.5f);
  player->joystick->SetInput(0, 0);
  // At 5 units per second, half a second covers about 2.5 units, so 2.0 leaves room for starting
  // up.
  EXPECT_GT(vesk::Vector3::Distance(player->transform()->position(), from), 2.0f);
}

TEST_F(StageTest, VerdictFollowsTheThresholdAndRestartsOnANewItem) {
  StartLevel(4);
  app->RunFor(2.5f);
  const ThemePool theme = map->currentTheme.theme;
  Item* dress = map->dressShelfList[0]->offeredItem.get();
  Item* hat = map->muShelfList[0]->offeredItem.get();
  ASSERT_TRUE(dress && hat);
  struct Case {
    Item* item;
    int score;
    const char* verdict;
  } cases[] = {{dress, 7, "GOOD"}, {dress, 8, "PERFECT"}, {hat, 2, "GOOD"}, {hat, 3, "PERFECT"}};
  // The verdict uses the same limits as the shelf rings: a dress loses 5 points, so 8 counts as 3
  // and is PERFECT, as is a hat at 3. The score is written before the item is put on and judged.
  for (const auto& c : cases) {
    if (c.item == dress) Config()->GetDressData(dress->dressType)->mappingDict[theme] = c.score;
    else Config()->GetHatData(hat->hatType)->mappingDict[theme] = c.score;
    player->ChooseClothesType(c.item);
    player->InstantJudge(c.item);
    EXPECT_EQ(player->rateTxt->text, c.verdict) << c.score;
    // The verdict is a plain char pointer. Wrapping it in std::string compares the text and not
    // the addresses.
    EXPECT_EQ(player->rateBg->sprite.get(), (std::string(c.verdict) == "GOOD" ? Config()->nbBg : Config()->perBg).get());
  }
  // Over 2 s the label fades from 1 to 0 and rises from 1.0 to 1.5. Halfway through, both must
  // have visibly moved.
  app->RunFor(1.0f);
  EXPECT_LT(player->rateGroup->alpha, 0.75f);
  EXPECT_GT(player->rateGroup->transform()->localPosition().y, 1.0f);
  player->InstantJudge(hat);  // a second action within 2 s starts the label again
  EXPECT_EQ(player->rateGroup->alpha, 1.0f);
  EXPECT_EQ(player->rateGroup->transform()->localPosition().y, 1.0f);
  // Counted from the restart, 2.1 s is just past the full 2 s, so the label must have reached its
  // end values.
  app->RunFor(2.1f);
  EXPECT_NEAR(player->rateGroup->alpha, 0.0f, 1e-3);
  EXPECT_NEAR(player->rateGroup->transform()->localPosition().y, 1.5f, 1e-3);
}

TEST_F(StageTest, TitleFollowsTheStarTotal) {
  struct Case {
    int stars;
    const char* title;
    const char* colour;
  } cases[] = {{4, "", nullptr}, {5, "AMATEUR", "#FFFFFF"}, {499, "STAR", "#F57358"}, {500, "QUEEN", "#F8D04F"}};
  for (const auto& c : cases) {
    Player().starEarn = c.stars;
    player->SetupTitle();
    EXPECT_EQ(player->titTxt->text, c.title) << c.stars;
    if (c.colour) EXPECT_EQ(player->titTxt->color, *vesk::Color::ParseHtmlString(c.colour));
  }
  // A lower bound, so lines logged before the loop don't matter.
  EXPECT_GE(app->log().Count("setup tit"), 4);
}

// On the podium every contestant faces the ceremony camera: the faces are seen, not the backs of the heads.
TEST_F(StageTest, ThePodiumFacesTheCeremonyCamera) {
  StartLevel(0);
  ToPlayersTurn();
  ASSERT_TRUE(app->RunUntil([&] { return ui->canvasCurtain->IsOpen(); }, 30));
  ASSERT_GE(enemies->enemyList.size(), 2u);
  Enemy* first = enemies->enemyList[0].get();
  Enemy* third = enemies->enemyList[1].get();
  map->candidateList = {{first->candidateName, 30}, {"You", 20}, {third->candidateName, 10}};
  ui->CloseCanvas(CanvasID::CanvasCurtain);
  ui->OpenCanvas(CanvasID::CanvasEnd);
  app->RunFor(3.0f);  // the camera's glide to the ceremony
  const vesk::Vector3 cam = camera->cam->transform()->position();
  const std::pair<const char*, vesk::Transform*> podium[] = {
      {"winner", first->model.get()}, {"player", player->model.get()}, {"third", third->model.get()}};
  for (const auto& [who, model] : podium) {
    vesk::Vector3 toCam = cam - model->position();
    toCam.y = 0;
    EXPECT_GT(vesk::Vector3::Dot(model->forward(), toCam.normalized()), 0.8f) << "the " << who << " turns away";
  }
}

}  // namespace
