// The tutorial: the first launch's hand, step 1 with the arrow trail at the level start, the cabin and
// podium hints that stop the clock, the salon that drops them, the wear hint, and the style steps.

#include <cmath>

#include "screens/LoopFixture.h"

namespace {

using screens_test::LoopTest;
using Tolvar::Analytics::GAManager;
using namespace vesk;

// The helpers read the canvas through its animators and objects, so that tests can compare what
// the player sees with the step number.
class Tutorial : public LoopTest {
 protected:
  CanvasTutorial* tuto() { return ui->canvasTutorial.get(); }
  // A missing animator counts as not showing, and only the object's own switch is read, not those
  // of its parents.
  bool Showing(const Ref<Animator>& a) { return a && a->gameObject()->activeSelf(); }
  // A missing animator gives an empty name, so a comparison fails with a message and no null
  // reference is followed.
  std::string State(const Ref<Animator>& a) { return a ? a->currentState() : ""; }
  bool TapPanel() { return Click(tuto()->blackPanel->GetComponent<Button>()); }
  // Counting by activeInHierarchy means that hiding the marker brings the result to 0 even though
  // the arrows' own switches stay on.
  int ArrowsUnderMarker() {
    int n = 0;
    for (Arrow* a : tuto()->tutoShelf->GetComponentsInChildren<Arrow>()) n += a->gameObject()->activeInHierarchy();
    return n;
  }
  /// A first launch up to the level start: tutorial open, Start pressed, the count-down over.
  void StartFirstLevel() {
    P().playTime = 0;
    ui->OpenCanvas(CanvasID::CanvasStart);
    ui->OpenCanvas(CanvasID::CanvasTutorial);
    ASSERT_TRUE(Click(ui->canvasStart->startBtn));
    EXPECT_FALSE(Showing(tuto()->handAnim)) << "the start button hides the hand";
    ASSERT_TRUE(app->RunUntil([&] { return ui->canvasGameplay->IsOpen(); }, 10));
  }
};

TEST_F(Tutorial, FirstLaunchPointsAtTheStartButton) {
  P().playTime = 0;
  ui->OpenCanvas(CanvasID::CanvasTutorial);
  EXPECT_EQ(tuto()->currentStep, 0);
  EXPECT_TRUE(Showing(tuto()->handAnim));
  EXPECT_EQ(State(tuto()->handAnim), "Hand0");
  EXPECT_FALSE(Showing(tuto()->emphasizeAnim));
  EXPECT_FALSE(tuto()->chatZone->activeSelf());
  EXPECT_FALSE(tuto()->blackPanel->activeSelf()) << "the start button stays reachable";
}

TEST_F(Tutorial, LevelStartShowsStepOneWithTheTrailAndMovingHidesIt) {
  StartFirstLevel();
  EXPECT_EQ(tuto()->currentStep, 1);
  EXPECT_EQ(GAManager::Count("checkpoint_01_03"), 1);
  EXPECT_EQ(State(tuto()->handAnim), "Hand1");
  EXPECT_EQ(State(tuto()->emphasizeAnim), "Emphasize1");
  EXPECT_EQ(tuto()->contentTxt->text, "Drag hand to move");
  EXPECT_EQ(ArrowsUnderMarker(), CanvasTutorial::kArrowCount);
  // The bubble is checked after one frame in which the player stands still, which shows that it is
  // movement, not the passing of a frame, that hides it.
  app->Step(1.0f / 60);
  EXPECT_TRUE(tuto()->chatZone->activeSelf());

  // The tiniest step hides the bubble and the hand; the trail stays.
  player->transform()->SetPosition(player->transform()->position() + Vector3{0.0001f, 0, 0});
  app->Step(1.0f / 60);
  EXPECT_FALSE(tuto()->chatZone->activeSelf());
  EXPECT_FALSE(Showing(tuto()->handAnim));
  EXPECT_FALSE(Showing(tuto()->emphasizeAnim));
  EXPECT_TRUE(tuto()->tutoShelf->gameObject()->activeSelf());
  // Putting anything on ends the step, trail included.
  player->hatType = static_cast<HatType>(1);
  app->Step(1.0f / 60);
  EXPECT_FALSE(tuto()->tutoShelf->gameObject()->activeSelf());
}

TEST_F(Tutorial, TheTrailRunsFromThePlayerToTheShelf) {
  StartFirstLevel();
  Transform* shelf = tuto()->tutoShelf.get();
  // The player stands exactly 10 units from the shelf, so an arrow's distance to the shelf tells
  // which side of the player it is on.
  player->transform()->SetPosition(shelf->position() + Vector3{0, 0, -10});
  app->RunFor(0.5f);
  int drawn = 0;
  for (Arrow* a : shelf->GetComponentsInChildren<Arrow>()) {
    const float d = Vector3::Distance(a->transform()->position(), shelf->position());
    // An arrow is drawn only between player and shelf: one at distance 4 is visible, one at 12 is
    // not. Arrows within 0.01 of the player's distance are left out, since rounding could put them
    // on either side.
    if (std::fabs(d - 10.0f) > 0.01f) EXPECT_EQ(a->spr->enabled(), d < 10.0f) << d;
    drawn += a->spr->enabled();
    EXPECT_LE(d, Arrow::kTrailLength + 0.1f);
  }
  // At least six arrows drawn and at least one hidden, so the loop has seen both outcomes.
  EXPECT_GT(drawn, 5);
  EXPECT_LT(drawn, CanvasTutorial::kArrowCount);
}

TEST_F(Tutorial, CabinAndPodiumHintsStopTheClockUntilThePanelIsTapped) {
  StartFirstLevel();
  // 29.9 s and then 0.2 s more bracket the 30 s mark at which the cabin hint appears.
  app->RunFor(29.9f);
  EXPECT_EQ(tuto()->currentStep, 1);
  app->RunFor(0.2f);
  EXPECT_EQ(tuto()->currentStep, 3);
  EXPECT_EQ(Time::timeScale, 0);
  EXPECT_EQ(tuto()->contentTxt->text, "Check your outfit");
  EXPECT_TRUE(tuto()->cabinImg->activeSelf());
  EXPECT_FALSE(tuto()->showcaseImg->activeSelf());
  EXPECT_EQ(State(tuto()->handLeftAnim), "HandLeftCabin");
  EXPECT_EQ(GAManager::Count("checkpoint_01_05"), 1);
  // The remaining time is compared for exact equality: with the time scale at 0 nothing may be
  // subtracted, however long the panel stays up.
  const float left = ui->canvasGameplay->currentTime;
  app->RunFor(5);
  EXPECT_EQ(ui->canvasGameplay->currentTime, left) << "the clock waits for the tap";
  EXPECT_EQ(UIInput::Get().TopmostAt(ui::CentreOf(ui->canvasGameplay->cabinBtn.get())), tuto()->blackPanel.get())
      << "the panel covers the HUD";
  ASSERT_TRUE(TapPanel());
  EXPECT_EQ(Time::timeScale, 1);
  EXPECT_FALSE(tuto()->blackPanel->activeSelf());
  EXPECT_FALSE(tuto()->cabinImg->activeSelf());
  // The second wait of 30 s counts game time, so the 5 s spent with the clock stopped don't
  // shorten it: 29.8 s after the tap is still too early and 30.1 s is enough.
  app->RunFor(29.8f);
  EXPECT_EQ(tuto()->currentStep, 3);
  app->RunFor(0.3f);
  EXPECT_EQ(tuto()->currentStep, 4);
  EXPECT_EQ(tuto()->contentTxt->text, "Perform now!");
  EXPECT_EQ(State(tuto()->handLeftAnim), "HandLeftPodium");
  EXPECT_EQ(GAManager::Count("checkpoint_01_07"), 1);
  EXPECT_EQ(Time::timeScale, 0);
  ASSERT_TRUE(TapPanel());
  EXPECT_EQ(Time::timeScale, 1);
}

TEST_F(Tutorial, ThePodiumHintIsSkippedWhileTheCabinIsOpen) {
  StartFirstLevel();
  app->RunFor(30.1f);
  ASSERT_TRUE(TapPanel());
  // The podium hint would come 30 s after the tap. The cabin is opened at 20 s and is still open
  // at 35 s, so the due moment falls while it covers the HUD, and the hint is dropped without
  // stopping the clock.
  app->RunFor(20);
  ASSERT_TRUE(Click(ui->canvasGameplay->cabinBtn->GetComponent<Button>()));
  EXPECT_TRUE(ui->canvasCabin->IsOpen());
  app->RunFor(15);
  EXPECT_EQ(tuto()->currentStep, 3);
  EXPECT_EQ(Time::timeScale, 1);
  EXPECT_EQ(GAManager::Count("checkpoint_01_07"), 0);
}

TEST_F(Tutorial, EnteringASalonDropsThePendingHints) {
  StartFirstLevel();
  app->RunFor(10);
  ui->canvasGameplay->OnHide();
  ui->OpenCanvas(CanvasID::CanvasHairSalon);
  EXPECT_FALSE(tuto()->IsOpen());
  // 60 s would be long enough for the cabin hint at 30 s, so a step still at 1 shows that closing
  // the tutorial cancelled the wait.
  app->RunFor(60);
  EXPECT_EQ(tuto()->currentStep, 1);
  EXPECT_EQ(Time::timeScale, 1);
  EXPECT_EQ(GAManager::Count("checkpoint_01_05"), 0);
}

TEST_F(Tutorial, ClosingTheTutorialNeverLeavesTheClockStopped) {
  ui->OpenCanvas(CanvasID::CanvasTutorial);
  // The step is set up directly, which stops the clock without playing 30 s of a level. The time
  // scale is global, so if closing left it at 0, the game would stay frozen with no panel left to
  // tap.
  tuto()->SetupStep3();
  ASSERT_EQ(Time::timeScale, 0);
  ui->CloseCanvas(CanvasID::CanvasTutorial);
  EXPECT_EQ(Time::timeScale, 1);
}

TEST_F(Tutorial, TheWearHintStopsTheClockOnceAndIsSaved) {
  StartFirstLevel();
  // The hint is called directly here, so the test covers the step's own effects and not the
  // condition that brings it up.
  tuto()->SetupStep7();
  EXPECT_EQ(tuto()->currentStep, 7);
  EXPECT_EQ(Time::timeScale, 0);
  EXPECT_TRUE(tuto()->wearTutoObject->activeSelf());
  EXPECT_TRUE(tuto()->blackPanel->activeSelf());
  EXPECT_EQ(GAManager::Count("checkpoint_01_04"), 1);
  DataManager reread;
  reread.LoadData();
  EXPECT_TRUE(reread.playerData.isDoneWearTuto);
  ASSERT_TRUE(TapPanel());
  EXPECT_FALSE(tuto()->wearTutoObject->activeSelf());
  EXPECT_FALSE(tuto()->blackPanel->activeSelf());
  EXPECT_EQ(Time::timeScale, 1);
}

TEST_F(Tutorial, AfterTheFirstLevelTheStyleStepsRunOnceThenClose) {
  // The played count decides which branch opens: 0 leads to the start-button hand, while 1 with
  // the style steps not yet done goes straight to step 5.
  P().playTime = 1;
  ui->OpenCanvas(CanvasID::CanvasTutorial);
  EXPECT_EQ(tuto()->currentStep, 5);
  EXPECT_TRUE(tuto()->stylishImg->activeSelf());
  EXPECT_EQ(State(tuto()->handLeftAnim), "HandLeftStylish");
  // The bubble texts are compared letter for letter, so any rewording has to be made here too.
  EXPECT_EQ(tuto()->contentTxt->text,
            "Use star point to collect tittles, effects and customize your character");
  EXPECT_EQ(GAManager::Count("checkpoint_01_10"), 1);
  EXPECT_EQ(Time::timeScale, 1) << "the style steps keep the clock";
  // The same panel drives the whole sequence: the first tap moves from step 5 to 6, the second
  // closes the canvas and leaves the done flag saved.
  ASSERT_TRUE(TapPanel());
  EXPECT_EQ(tuto()->currentStep, 6);
  EXPECT_FALSE(tuto()->stylishImg->activeSelf());
  EXPECT_TRUE(tuto()->customImg->activeSelf());
  EXPECT_EQ(State(tuto()->handRightAnim), "HandRightCustom");
  EXPECT_EQ(tuto()->contentTxt->text, "Change your model or add effect to your character");
  EXPECT_EQ(GAManager::Count("checkpoint_01_11"), 1);
  ASSERT_TRUE(TapPanel());
  EXPECT_FALSE(tuto()->IsOpen());
  DataManager reread;
  reread.LoadData();
  EXPECT_TRUE(reread.playerData.isDoneStyleTuto);

  // Done once: opening again shows nothing and leaves the start screen free.
  ui->OpenCanvas(CanvasID::CanvasTutorial);
  // The canvas closes itself during opening when the flag is set. The checkpoint count staying at
  // 1 shows that step 5 was not set up again.
  EXPECT_FALSE(tuto()->IsOpen());
  EXPECT_EQ(GAManager::Count("checkpoint_01_10"), 1);
}

}  // namespace
