// The shopping HUD: the first level's button timings, the timed item offers and a salon in the way, the
// podium's early finish, the cabin round trip and the count-down's end.

#include "screens/LoopFixture.h"

#include <sqlite3.h>

#include "engine/storage/PrefsStore.h"

namespace {

using screens_test::LoopTest;
using Tolvar::Analytics::GAManager;
using namespace vesk;

class Hud : public LoopTest {
 protected:
  // A strong ad-priced hat exists for the default theme, so the bare player always gets an offer.
  Hud() { config->scriptableHat = LoadCatalogue<HatData>(); }
  CanvasGameplay* hud() { return ui->canvasGameplay.get(); }
  void BeginShopping(int playTime) {
    P().playTime = playTime;
    ui->OpenCanvas(CanvasID::CanvasGameplay);
  }
  /// Shopping seconds used so far.
  float Played() { return hud()->startTime - hud()->currentTime; }
};

TEST_F(Hud, FirstLevelShowsTheCabinAfter30AndThePodiumAfter60WithoutOffers) {
  BeginShopping(1);
  EXPECT_EQ(hud()->currentTime, 150);
  EXPECT_FALSE(hud()->cabinBtn->activeSelf());
  EXPECT_FALSE(hud()->showcaseBtn->activeSelf());
  // SecondsUntil gives -1 on a timeout, so a button that fails to appear within 40 s fails this
  // comparison too.
  EXPECT_NEAR(SecondsUntil([&] { return hud()->cabinBtn->activeSelf(); }, 40), 30.0, 0.05);
  EXPECT_FALSE(hud()->showcaseBtn->activeSelf());
  // This wait starts when the cabin button appeared, so 30 more seconds put the podium button at
  // 60 s of shopping.
  EXPECT_NEAR(SecondsUntil([&] { return hud()->showcaseBtn->activeSelf(); }, 40), 30.0, 0.05);
  // A negative result means the timeout was reached. The 60 s already used plus these 80 make 140,
  // so the whole wait lies inside the 150 s count-down.
  EXPECT_LT(SecondsUntil([&] { return ui->canvasOfferItem->IsOpen(); }, 80), 0) << "no offers in the first level";
}

TEST_F(Hud, LaterLevelsOfferItemsAt55And105Seconds) {
  BeginShopping(2);
  EXPECT_TRUE(hud()->cabinBtn->activeSelf()) << "the cabin is there from the start after the first level";
  EXPECT_NEAR(SecondsUntil([&] { return ui->canvasOfferItem->IsOpen(); }, 60), 55.0, 0.05);
  // The first offer must be closed before the next wait, or the condition would hold at once and
  // measure about zero.
  ui->CloseCanvas(CanvasID::CanvasOfferItem);
  // Measured from the first offer at 55 s, so 50 more seconds give 105.
  EXPECT_NEAR(SecondsUntil([&] { return ui->canvasOfferItem->IsOpen(); }, 60), 50.0, 0.05);
  EXPECT_NEAR(Played(), 105.0f, 0.1f);
}

TEST_F(Hud, AnOfferDueInASalonIsSkippedNotDelayed) {
  BeginShopping(2);
  // Stops 5 s short of the first offer, so that it falls due during the 10 s spent in the salon.
  app->RunFor(50);
  // The player sits down: the HUD hides, the salon runs the count-down.
  hud()->OnHide();
  ui->OpenCanvas(CanvasID::CanvasHairSalon);
  app->RunFor(10);
  EXPECT_FALSE(ui->canvasOfferItem->IsOpen());
  EXPECT_NEAR(Played(), 60.0f, 0.1f) << "the salon kept the count-down going";
  ui->CloseCanvas(CanvasID::CanvasHairSalon);
  ui->OpenCanvas(CanvasID::CanvasGameplay);
  EXPECT_NEAR(Played(), 60.0f, 0.1f) << "coming back keeps the remaining time";
  // From 60 s used, the offer at 105 s is 45 s away. An offer that had merely been held back would
  // open soon after the return and fail here.
  EXPECT_NEAR(SecondsUntil([&] { return ui->canvasOfferItem->IsOpen(); }, 60), 45.0, 0.05) << "only the second offer";
}

TEST_F(Hud, PodiumYesWithHundredSecondsLeftEndsShoppingAtOnce) {
  BeginShopping(2);
  // Stops on the first frame at or below 100 s left, so 150 - 100 gives the 50 s expected in
  // timePlayed, give or take a frame.
  app->RunUntil([&] { return hud()->currentTime <= 100; }, 60);
  hud()->OnClickShowcase();
  EXPECT_TRUE(hud()->showcasePopup->activeSelf());
  // While the podium question is up, the medium rectangle takes the banner's place and the
  // joystick is hidden. The answer has to restore both, which is checked after the press.
  EXPECT_TRUE(ads->mrecShown);
  EXPECT_FALSE(ads->bannerShown);
  EXPECT_FALSE(stick->gameObject()->activeSelf());
  ASSERT_TRUE(Click(ButtonNamed(hud(), "YesButton")));
  EXPECT_NEAR(hud()->timePlayed, 50.0f, 0.05f);
  EXPECT_EQ(ads->interRequests.back(), "click_yes_podium");
  EXPECT_FALSE(ads->mrecShown);
  EXPECT_TRUE(ads->bannerShown);
  EXPECT_TRUE(stick->gameObject()->activeSelf());
  EXPECT_FALSE(hud()->showcasePopup->activeSelf());
  // 0.1 s of count-down left: a few frames.
  EXPECT_NEAR(SecondsUntil([&] { return Toast() == "TIMES UP!"; }, 1), 0.1, 0.02);
  // Exact comparison: the count-down has to end on zero itself, not on the small negative rest of
  // the last frame.
  EXPECT_EQ(hud()->currentTime, 0);
  EXPECT_EQ(hud()->timerText->text, "0");
  // The stage transition a second later closes the HUD and opens the rating screen.
  app->RunFor(1.05f);
  EXPECT_FALSE(hud()->IsOpen());
  EXPECT_FALSE(hud()->isSetup);
  EXPECT_TRUE(ui->canvasRatePerformance->IsOpen());
}

TEST_F(Hud, ASecondPodiumYesBeforeTheStageChangesNothing) {
  BeginShopping(1);
  app->RunUntil([&] { return hud()->currentTime <= 90; }, 70);
  hud()->OnClickShowcase();
  ASSERT_TRUE(Click(ButtonNamed(hud(), "YesButton")));
  app->RunUntil([&] { return hud()->currentTime == 0; }, 1);
  ASSERT_TRUE(hud()->IsOpen()) << "the stage comes a second after shopping ends";
  ASSERT_TRUE(hud()->showcaseBtn->activeInHierarchy());
  ASSERT_TRUE(Click(hud()->showcaseBtn->GetComponent<Button>()));
  ASSERT_TRUE(Click(ButtonNamed(hud(), "YesButton")));
  EXPECT_NEAR(hud()->timePlayed, 60.0f, 0.05f) << "the seconds actually used";
  EXPECT_EQ(ads->interRequests.size(), 1u);
  EXPECT_EQ(GAManager::Count("checkpoint_01_08"), 1);
  EXPECT_EQ(GAManager::Count("podium_click"), 2);
}

TEST_F(Hud, PodiumButtonAfterAMinuteAndNoKeepsShopping) {
  BeginShopping(2);
  // Just past the first offer at 55 s, and still before the podium button is due at 60 s.
  app->RunFor(55.1f);
  ASSERT_TRUE(ui->canvasOfferItem->IsOpen());
  // Click takes the pointer path, so it returns false when something lies over the button, even
  // though the button itself is active.
  EXPECT_FALSE(Click(hud()->cabinBtn->GetComponent<Button>())) << "the offer covers the HUD";
  ui->CloseCanvas(CanvasID::CanvasOfferItem);
  EXPECT_FALSE(hud()->showcaseBtn->activeSelf());
  // 55.1 + 5 = 60.1 s, just past the minute after which the podium button shows.
  app->RunFor(5);
  ASSERT_TRUE(Click(hud()->showcaseBtn->GetComponent<Button>()));
  EXPECT_EQ(GAManager::Count("podium_click"), 1);
  ASSERT_TRUE(Click(ButtonNamed(hud(), "NoButton")));
  EXPECT_FALSE(hud()->showcasePopup->activeSelf());
  // Taken after the No press, so the next second shows that the count-down goes on from where it
  // was.
  const float left = hud()->currentTime;
  app->RunFor(1);
  EXPECT_NEAR(hud()->currentTime, left - 1, 0.05f);
  // Unlike Yes, which requests an ad under click_yes_podium, No requests none.
  EXPECT_TRUE(ads->interRequests.empty());
}

TEST_F(Hud, TheCabinKeepsTheRemainingTimeAndTheTimerNeverShowsBelowZero) {
  BeginShopping(2);
  app->RunFor(40);
  ASSERT_TRUE(Click(hud()->cabinBtn->GetComponent<Button>()));
  EXPECT_EQ(GAManager::Count("cabin_click"), 1);
  EXPECT_TRUE(ui->canvasCabin->IsOpen());
  EXPECT_FALSE(hud()->IsOpen());
  EXPECT_FALSE(stick->gameObject()->activeSelf());
  app->RunFor(10);
  // 40 s in the HUD and 10 s in the cabin leave about 100 of the 150 s, and the label reads 99 at
  // that point.
  EXPECT_EQ(ui->canvasCabin->timerText->text, "99");
  ASSERT_TRUE(Click(ButtonNamed(ui->canvasCabin.get(), "ExitButton")));
  EXPECT_TRUE(hud()->IsOpen());
  EXPECT_FALSE(ui->canvasCabin->IsOpen());
  EXPECT_TRUE(stick->gameObject()->activeSelf());
  EXPECT_EQ(ads->interRequests.back(), "click_close_cabin");
  // The time spent in the cabin counts as shopping time, and reopening the HUD must not set the
  // clock back to 150.
  EXPECT_NEAR(hud()->currentTime, 100.0f, 0.1f);

  // Written directly to put the clock just before its end. The 0.5 s frame then overshoots zero by
  // far, and both the label and the value have to stop at 0.
  hud()->currentTime = 0.01f;
  app->Step(0.5f);  // a long frame past the end
  EXPECT_EQ(hud()->timerText->text, "0");
  EXPECT_EQ(hud()->currentTime, 0);
}

TEST_F(Hud, TheCabinButtonDoesNothingInTheLastTwoSeconds) {
  BeginShopping(2);
  hud()->currentTime = 1.9f;
  // The press does reach the button, hence true. It is the handler that declines to open the cabin
  // with less than two seconds left.
  EXPECT_TRUE(Click(hud()->cabinBtn->GetComponent<Button>()));
  EXPECT_FALSE(ui->canvasCabin->IsOpen());
  EXPECT_TRUE(hud()->IsOpen());
}

TEST_F(Hud, TimeUpShowsTheToastAndStopsTheOffers) {
  // Set before the HUD opens, since opening takes the start time from it. With 50 s the shopping
  // ends before the first offer at 55 s.
  settings->gameplay_countdown = 50;
  BeginShopping(2);
  EXPECT_NEAR(SecondsUntil([&] { return Toast() == "TIMES UP!"; }, 60), 50.0, 0.05);
  // Carries the clock to 60 s, past the moment the offer would have come.
  app->RunFor(10);
  EXPECT_FALSE(ui->canvasOfferItem->IsOpen()) << "the offer at 55 s died with the shopping";
}

TEST_F(Hud, SettingsButtonOpensTheSettings) {
  BeginShopping(2);
  ASSERT_TRUE(Click(ButtonNamed(hud(), "SettingButton")));
  EXPECT_TRUE(ui->canvasSetting->IsOpen());
}

}  // namespace

namespace {

class SaveToast : public LoopTest {};

// A failing save shows one toast with its reason, not one per frame or per failed save.
TEST_F(SaveToast, FailedSaveIsToldOnceWithItsReason) {
  app->RunFor(0.1f);
  EXPECT_EQ(Toast(), "");
  auto previous = vesk::PrefsStore::SetFaultHook(
      [](vesk::PrefsStore::Step s) { return s == vesk::PrefsStore::Step::Commit ? SQLITE_IOERR : 0; });
  P().coin += 10;
  EXPECT_FALSE(data->SaveData());
  app->RunFor(0.1f);
  EXPECT_EQ(Toast(), "Progress could not be saved: disk I/O error. Retrying at the next change.");
  app->RunFor(3.0f);
  EXPECT_EQ(Toast(), "") << "the toast hides itself";
  EXPECT_FALSE(data->SaveData());
  app->RunFor(0.1f);
  EXPECT_EQ(Toast(), "") << "the same failure again is not told again";
  vesk::PrefsStore::SetFaultHook(previous);
  EXPECT_TRUE(data->SaveData());
}

}  // namespace
