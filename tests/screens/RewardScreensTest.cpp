// The daily and online reward screens on the simulated device clock: when a day or a step is due, the
// claim through the rewarded ad, what a claim grants and saves, the faults a claim must not have, and the
// close paths.

#include <algorithm>

#include "engine/core/DeviceClock.h"
#include "engine/net/Reachability.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/GameHelper.h"
#include "screens/CanvasOnlineRw.h"
#include "screens/LoopFixture.h"

namespace {

using screens_test::LoopTest;
using Tolvar::Analytics::GAManager;
using namespace vesk;

class RewardScreens : public LoopTest {
 protected:
  RewardScreens() {
    app->Service<Reachability>().SetMode(Reachability::Mode::ForceOnline);
    ads->grantRewardedAtOnce = true;
    P().firstTimeLogin = Now();
    P().onlineRwTrack = Now();
  }
  static std::int32_t Now() { return GameHelper::CurrentTimeInSecond(); }
  void Advance(double seconds) { dynamic_cast<SimulatedDeviceClock&>(app->deviceClock()).Advance(seconds); }
  CanvasDailyReward* daily() { return ui->canvasDailyRw.get(); }
  CanvasOnlineRw* online() { return ui->canvasOnlineRw.get(); }
  DayItem* Tile(int day) { return daily()->listDayItem[static_cast<size_t>(day)].get(); }
  Button* ClaimOf(int day) { return ButtonNamed(Tile(day), "ClaimButton"); }
  bool Owns(int id) { return std::count(P().listItemOwned.begin(), P().listItemOwned.end(), id) == 1; }
  /// The record as stored, read back by a second owner.
  PlayerData Stored() {
    auto* other = GameObject::Create("Reader")->AddComponent<DataManager>();
    other->LoadData();
    return other->playerData;
  }
  void Frame() { app->Step(1.0f / 60); }
};

TEST_F(RewardScreens, ADayIsClaimableFromItsFirstSecondAndNotTheSecondBefore) {
  P().firstTimeLogin = Now() - 86400 + 1;  // day 1 comes in one second
  P().listDailyReceived = {0};
  P().dailyRwCount = 1;
  ui->OpenCanvas(CanvasID::CanvasDailyReward);
  Frame();
  EXPECT_FALSE(Shown(Tile(1)->rwBtn));
  EXPECT_TRUE(Shown(Tile(1)->claimin));
  EXPECT_EQ(Tile(1)->countDownTxt->text, "00:00:01");
  EXPECT_FALSE(Click(ClaimOf(1))) << "the last second before the day: no claim button";
  EXPECT_FALSE(daily()->OnClaimRewarded(1)) << "a reward for a day not yet due grants nothing";
  EXPECT_EQ(P().dailyRwCount, 1);

  Advance(1);
  Frame();
  EXPECT_EQ(Tile(1)->countDownTxt->text, "00:00:00");
  EXPECT_FALSE(Shown(Tile(1)->rwBtn)) << "a tile switches only at the next opening";
  ui->OpenCanvas(CanvasID::CanvasDailyReward);
  const int coins = P().coin;
  ASSERT_TRUE(Click(ClaimOf(1)));
  EXPECT_EQ(ads->rewardedRequests.back(), "dailyRW_ad_click");
  EXPECT_TRUE(Owns(421) && Owns(734));
  EXPECT_EQ(P().coin, coins + 150);
  EXPECT_EQ(P().dailyRwCount, 2);
  EXPECT_EQ(P().listDailyReceived, (std::vector<int>{0, 1}));
  EXPECT_TRUE(Shown(daily()->congrat));
  EXPECT_FALSE(Shown(daily()->main_));
  EXPECT_TRUE(Shown(daily()->listCongratHold[1]));
  EXPECT_FALSE(Shown(daily()->listCongratHold[0]));
  EXPECT_EQ(GAManager::Count("dailyRW_ad_click"), 1);
  const PlayerData stored = Stored();
  EXPECT_EQ(stored.dailyRwCount, 2);
  EXPECT_EQ(stored.coin, P().coin);
}

TEST_F(RewardScreens, TheCountDownShowsWithinADayAndNothingFurther) {
  const struct {
    std::int64_t ahead;
    bool countDown;
    const char* text;
  } cases[] = {{86399, true, "23:59:59"}, {86400, false, ""}, {3725, true, "01:02:05"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ahead);
    P().firstTimeLogin = static_cast<std::int32_t>(Now() - 86400 + c.ahead);
    ui->OpenCanvas(CanvasID::CanvasDailyReward);
    Frame();
    DayItem* t = Tile(1);
    EXPECT_EQ(Shown(t->claimin), c.countDown);
    EXPECT_EQ(t->countDownTxt->gameObject()->activeInHierarchy(), c.countDown);
    EXPECT_FALSE(Shown(t->rwBtn));
    EXPECT_FALSE(Shown(t->received));
    if (c.countDown) EXPECT_EQ(t->countDownTxt->text, c.text);
    EXPECT_TRUE(Shown(Tile(0)->rwBtn)) << "day 0 is due at the first launch";
  }
}

TEST_F(RewardScreens, SixDaysOnEveryTileIsClaimableAndDayFiveFirstGrantsItsOwnRow) {
  P().firstTimeLogin = Now() - 6 * 86400;
  ui->OpenCanvas(CanvasID::CanvasDailyReward);
  for (int d = 0; d < 7; ++d) EXPECT_TRUE(Shown(Tile(d)->rwBtn)) << d;
  for (int d = 0; d < 7; ++d) EXPECT_FALSE(Shown(daily()->checkList[static_cast<size_t>(d)])) << d;
  const int coins = P().coin;
  ASSERT_TRUE(Click(ClaimOf(5)));
  EXPECT_TRUE(Owns(1115) && Owns(525));
  EXPECT_EQ(P().coin, coins + 400);
  EXPECT_EQ(P().dailyRwCount, 1);
  ui->OpenCanvas(CanvasID::CanvasDailyReward);
  EXPECT_TRUE(Shown(Tile(5)->received));
  EXPECT_TRUE(Shown(daily()->checkList[0])) << "check marks follow the count of claims";
}

TEST_F(RewardScreens, TheSeventhDayIsTheLastAndHidesTheDailyButton) {
  P().firstTimeLogin = Now() - 6 * 86400;
  P().listDailyReceived = {0, 1, 2, 3, 4, 5};
  P().dailyRwCount = 6;
  ui->OpenCanvas(CanvasID::CanvasDailyReward);
  for (int d = 0; d < 6; ++d) EXPECT_TRUE(Shown(Tile(d)->received)) << d;
  ASSERT_TRUE(Click(ClaimOf(6)));
  EXPECT_TRUE(Owns(1019) && Owns(903) && Owns(807));
  EXPECT_EQ(P().dailyRwCount, 7);
  ui->OpenCanvas(CanvasID::CanvasStart);
  EXPECT_FALSE(Shown(ui->canvasStart->dailyBtn));
}

TEST_F(RewardScreens, OfflineAClaimAsksNoAdAndGrantsNothing) {
  app->Service<Reachability>().SetMode(Reachability::Mode::ForceOffline);
  ui->OpenCanvas(CanvasID::CanvasDailyReward);
  const int coins = P().coin;
  ASSERT_TRUE(Click(ClaimOf(0)));
  EXPECT_EQ(Toast(), "No internet connection");
  EXPECT_TRUE(ads->rewardedRequests.empty());
  EXPECT_EQ(P().coin, coins);
  EXPECT_EQ(P().dailyRwCount, 0);

  P().onlineRwTrack = Now() - 200;
  ui->OpenCanvas(CanvasID::CanvasOnlineReward);
  ASSERT_TRUE(Click(ButtonNamed(online(), "ClaimButton")));
  EXPECT_TRUE(ads->rewardedRequests.empty());
  EXPECT_EQ(P().onlineRwCount, 2);
}

TEST_F(RewardScreens, NoAdReadyGrantsNothing) {
  ads->grantRewardedAtOnce = false;
  ui->OpenCanvas(CanvasID::CanvasDailyReward);
  ASSERT_TRUE(Click(ClaimOf(0)));
  EXPECT_EQ(ads->rewardedRequests, std::vector<std::string>{"dailyRW_ad_click"});
  EXPECT_EQ(P().dailyRwCount, 0);
  EXPECT_TRUE(Shown(daily()->main_));
}

TEST_F(RewardScreens, ARepeatedRewardCallbackGrantsTheDayOnceAndOwnedItemsAreNotAddedAgain) {
  P().listItemOwned = {421};
  P().firstTimeLogin = Now() - 86400;
  ui->OpenCanvas(CanvasID::CanvasDailyReward);
  const int coins = P().coin;
  EXPECT_TRUE(daily()->OnClaimRewarded(1));
  EXPECT_FALSE(daily()->OnClaimRewarded(1));
  EXPECT_EQ(P().coin, coins + 150);
  EXPECT_EQ(P().dailyRwCount, 1);
  EXPECT_EQ(P().listDailyReceived, std::vector<int>{1});
  EXPECT_EQ(P().listItemOwned, (std::vector<int>{421, 734}));
  EXPECT_FALSE(daily()->OnClaimRewarded(7)) << "no eighth day";
}

TEST_F(RewardScreens, ClaimedCoinsAreSavedAtOnceAndTheStartScreenOnlyCountsThemUp) {
  ui->OpenCanvas(CanvasID::CanvasStart);
  ui->OpenCanvas(CanvasID::CanvasDailyReward);
  const int coins = P().coin;
  ASSERT_TRUE(Click(ClaimOf(0)));
  ui->CloseCanvas(CanvasID::CanvasStart);  // the level starts before the count-up has run
  app->RunFor(2.0f);
  EXPECT_EQ(P().coin, coins + 100);
  EXPECT_EQ(Stored().coin, coins + 100);

  // With the start screen open its coin text counts up to the new balance.
  ui->OpenCanvas(CanvasID::CanvasStart);
  P().onlineRwTrack = Now() - 121;
  ui->OpenCanvas(CanvasID::CanvasOnlineReward);
  ASSERT_TRUE(Click(ButtonNamed(online(), "ClaimButton")));
  EXPECT_EQ(ui->canvasStart->goldTxt->text, std::to_string(coins + 100)) << "the count-up waits a second";
  app->RunFor(2.0f);
  EXPECT_EQ(ui->canvasStart->goldTxt->text, std::to_string(coins + 150));
}

TEST_F(RewardScreens, ClosingAfterTheFirstLevelReopensTheStyleTutorialAndAsksForTheCloseInterstitial) {
  const struct {
    int playTime;
    bool styleDone, tutorial;
  } cases[] = {{1, false, true}, {1, true, false}, {2, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.playTime * 10 + c.styleDone);
    ui->CloseCanvas(CanvasID::CanvasTutorial);
    P().playTime = c.playTime;
    P().isDoneStyleTuto = c.styleDone;
    ui->OpenCanvas(CanvasID::CanvasDailyReward);
    EXPECT_TRUE(ads->bannerShown);
    EXPECT_FALSE(ads->bannerCollapsibleAllowed);
    ASSERT_TRUE(Click(ButtonNamed(daily(), "CloseButton")));
    EXPECT_FALSE(daily()->IsOpen());
    EXPECT_EQ(ui->canvasTutorial->IsOpen(), c.tutorial);
    EXPECT_EQ(ads->interRequests.back(), "click_close_daily");
    EXPECT_TRUE(ads->bannerCollapsibleAllowed);
  }
}

TEST_F(RewardScreens, TheOnlineRewardIsDueOnlyAfterItsMinutesHavePassed) {
  P().onlineRwTrack = Now() - 120;  // exactly two minutes: not yet (the test is strict)
  ui->OpenCanvas(CanvasID::CanvasOnlineReward);
  EXPECT_TRUE(ads->mrecShown);
  EXPECT_FALSE(ads->bannerShown);
  EXPECT_FALSE(Shown(ui->moveJoystick));
  EXPECT_TRUE(Shown(online()->rwList[0]));
  EXPECT_TRUE(Shown(online()->claimIn));
  EXPECT_FALSE(Shown(online()->rewardBtn));
  Frame();
  EXPECT_EQ(online()->countDownTxt->text, "00:00");
  EXPECT_FALSE(online()->OnRewarded(2)) << "a reward for a step not due grants nothing";

  Advance(1);
  Frame();
  EXPECT_TRUE(Shown(online()->rewardBtn)) << "the frame's count-down brings the claim button";
  EXPECT_FALSE(Shown(online()->claimIn));
  const int coins = P().coin;
  ASSERT_TRUE(Click(ButtonNamed(online(), "ClaimButton")));
  EXPECT_EQ(ads->rewardedRequests.back(), "onlineRW_ad_click");
  EXPECT_TRUE(Owns(526));
  EXPECT_EQ(P().coin, coins + 50);
  EXPECT_EQ(P().onlineRwCount, 4);
  EXPECT_EQ(P().onlineRwTrack, Now());
  EXPECT_TRUE(Shown(online()->checkList[0]));
  EXPECT_TRUE(Shown(online()->receive));
  EXPECT_FALSE(Shown(online()->rewardBtn));
  EXPECT_FALSE(online()->OnRewarded(2)) << "a repeated callback finds the step claimed";
  EXPECT_EQ(Stored().onlineRwCount, 4);
  Frame();
  EXPECT_EQ(online()->countDownTxt->text, "04:00");

  ASSERT_TRUE(Click(ButtonNamed(online(), "CloseButton")));
  EXPECT_FALSE(ads->mrecShown);
  EXPECT_TRUE(ads->bannerCollapsibleAllowed);
  EXPECT_TRUE(Shown(ui->moveJoystick));
  EXPECT_EQ(ads->interRequests.back(), "click_close_online");
}

TEST_F(RewardScreens, TenOnlineClaimsStepTheWaitByTwoMinutesUntilTheButtonGoes) {
  const int rows[10][2] = {{526, 50}, {712, 50}, {122, 100}, {423, 100}, {1009, 100},
                           {909, 200}, {1106, 200}, {424, 200}, {1118, 200}, {905, 200}};
  for (int step = 0; step < 10; ++step) {
    SCOPED_TRACE(step);
    const int count = 2 * (step + 1);
    ASSERT_EQ(P().onlineRwCount, count);
    Advance(count * 60 - 1);
    ui->OpenCanvas(CanvasID::CanvasOnlineReward);
    EXPECT_FALSE(Shown(online()->rewardBtn)) << "a second short of " << count << " minutes";
    Advance(2);
    ui->OpenCanvas(CanvasID::CanvasOnlineReward);
    EXPECT_TRUE(Shown(online()->rwList[static_cast<size_t>(step)]));
    const int coins = P().coin;
    ASSERT_TRUE(Click(ButtonNamed(online(), "ClaimButton")));
    EXPECT_TRUE(Owns(rows[step][0]));
    EXPECT_EQ(P().coin, coins + rows[step][1]);
  }
  EXPECT_EQ(P().onlineRwCount, 22);
  Advance(3600);
  ui->OpenCanvas(CanvasID::CanvasOnlineReward);
  for (auto& pic : online()->rwList) EXPECT_FALSE(Shown(pic));
  Frame();
  EXPECT_FALSE(Shown(online()->rewardBtn)) << "nothing is left to claim";
  ui->OpenCanvas(CanvasID::CanvasStart);
  EXPECT_FALSE(Shown(ui->canvasStart->onlineBtn));
}

TEST(RewardTables, RowsAreTheGamesTables) {
  EXPECT_EQ(CanvasDailyReward::GetDayRw(0).items, std::vector<int>{308});
  EXPECT_EQ(CanvasDailyReward::GetDayRw(4).items, (std::vector<int>{739, 938, 116}));
  EXPECT_EQ(CanvasDailyReward::GetDayRw(6).coins, 400);
  EXPECT_TRUE(CanvasDailyReward::GetDayRw(7).items.empty());
  EXPECT_EQ(CanvasOnlineRw::RowFor(20).items, (std::vector<int>{905, 946, 539}));
  EXPECT_EQ(CanvasOnlineRw::RowFor(3).coins, 0);
  EXPECT_EQ(CanvasOnlineRw::RowFor(22).coins, 0);
}

}  // namespace
