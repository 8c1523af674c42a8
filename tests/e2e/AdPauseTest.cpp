// Full-screen ads in the real game scene over the simulated networks: while an ad covers the game the
// shopping count-down and the rivals stand still, the ad itself counts down on real time, an offer's own
// stopped clock survives the ad, and the ad's close is not taken for a return to the app.

#include <gtest/gtest.h>

#include "ads/AdsFixture.h"
#include "ads/VeskAdController.h"
#include "gameplay/GameSceneFixture.h"
#include "scenes/AdsSetup.h"
#include "screens/CanvasOfferGold.h"

namespace {

using gameplay_test::GameSceneTest;
using Tolvar::AdsManager::AdsManager;

class AdPauseScene : public GameSceneTest {
 protected:
  void SetUp() override {
    Tolvar::GameSettings* s = Tolvar::GameSettings::Instance();
    s->remove_ads_inter = s->remove_ads_rewarded = false;
    s->enable_inter_ad = true;
    s->enable_gdpr = false;
    sdk::SdkConfig c = ads_test::TestConfig(0.2);
    c.consent.formRequired = false;
    app->Service<sdk::AdsRuntime>().Configure(c);
    scenes::BuildAdServices();
    Boot();
    ASSERT_TRUE(app->RunUntil([] { return AdsManager::IsRewardedAdReady(scenes::AdUnits::Rewarded); }, 10));
  }

  std::vector<vesk::Vector3> RivalPositions() const {
    std::vector<vesk::Vector3> out;
    for (auto& e : enemies->enemyList) out.push_back(e->transform()->position());
    return out;
  }
  static float Farthest(const std::vector<vesk::Vector3>& a, const std::vector<vesk::Vector3>& b) {
    float d = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) d = std::max(d, (a[i] - b[i]).magnitude());
    return d;
  }
  int AppOpenRequests() const {
    int n = 0;
    for (const vesk::LogEntry& e : app->log().Entries())
      n += e.text.rfind("AdsManager:ShowAppOpenAd", 0) == 0 || e.text.rfind("VeskAdController: OnApplicationPause", 0) == 0;
    return n;
  }
};

struct AdCase {
  const char* name;
  bool rewarded;
};

class AdPauseInLevel : public AdPauseScene, public ::testing::WithParamInterface<AdCase> {};

TEST_P(AdPauseInLevel, TheShoppingClockAndTheRivalsStandStillWhileTheAdIsUp) {
  const AdCase& c = GetParam();
  StartLevel(0);
  ASSERT_TRUE(ui->canvasGameplay->IsOpen());
  app->RunFor(3.0f);  // the door opens and the rivals go shopping
  CanvasGameplay* hud = ui->canvasGameplay.get();
  ASSERT_GT(hud->currentTime, 10.0f) << "shopping is under way";
  std::vector<vesk::Vector3> rivals = RivalPositions();
  app->RunFor(1.0f);
  ASSERT_GT(Farthest(rivals, RivalPositions()), 0.2f) << "without an ad the rivals walk";
  if (!c.rewarded) {
    ASSERT_TRUE(app->RunUntil([] { return AdsManager::CheckInterAvailable(scenes::AdUnits::Inter); }, 10));
    AdsManager::SetTimeToUnlockInterAd(0);
  }
  const int appOpenBefore = AppOpenRequests();
  int granted = 0;
  VeskAdController* policy = VeskAdController::Instance();
  const float clockBefore = hud->currentTime;
  const double realBefore = vesk::Time::realtimeSinceStartup;
  ASSERT_TRUE(c.rewarded ? policy->ShowRewardedAd("test_rw", [&] { ++granted; }, nullptr)
                         : policy->ShowInterAd("test_inter", nullptr));
  ASSERT_TRUE(app->RunUntil([&] { return app->gameTimeHeld(); }, 1.0f)) << "the ad holds the game's time";
  rivals = RivalPositions();
  ASSERT_TRUE(app->RunUntil([&] { return !app->gameTimeHeld(); }, 15.0f)) << "the ad closes";
  const float frame = 1.0f / 60;
  EXPECT_GE(vesk::Time::realtimeSinceStartup - realBefore, 5.0 - 1e-3) << "the ad counted down on real time";
  EXPECT_NEAR(hud->currentTime, clockBefore, frame + 1e-4) << "the shopping clock stood still";
  EXPECT_LT(Farthest(rivals, RivalPositions()), 1e-4f) << "the rivals stood still";
  EXPECT_EQ(vesk::Time::timeScale, 1.0f);
  app->RunFor(2.0f);
  EXPECT_EQ(granted, c.rewarded ? 1 : 0);
  EXPECT_LT(hud->currentTime, clockBefore - 1.5f) << "the clock runs again after the ad";
  EXPECT_EQ(AppOpenRequests(), appOpenBefore) << "an ad's close is not a return to the app";
}

INSTANTIATE_TEST_SUITE_P(Formats, AdPauseInLevel,
                         ::testing::Values(AdCase{"Rewarded", true}, AdCase{"Interstitial", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdPauseScene, AnOffersStoppedClockSurvivesTheAdItShows) {
  StartLevel(0);
  ASSERT_TRUE(ui->canvasGameplay->IsOpen());
  app->RunFor(3.0f);
  const int coins = GameManager::Data()->playerData.coin;
  ui->OpenCanvas(CanvasID::CanvasOfferGold);
  CanvasOfferGold* offer = ui->canvasOfferGold.get();
  ASSERT_TRUE(offer->IsOpen());
  ASSERT_EQ(vesk::Time::timeScale, 0.0f);
  const float clock = ui->canvasGameplay->currentTime;
  // The viewer skips the ad: no reward, the offer stays open and keeps the clock it stopped.
  sdk::HeadlessPresenter& viewer = app->Service<sdk::AdsRuntime>().headless();
  viewer.closeRewardedAfter = 2;
  offer->OnClickReward();
  ASSERT_TRUE(app->RunUntil([&] { return app->gameTimeHeld(); }, 1.0f));
  EXPECT_EQ(vesk::Time::timeScale, 0.0f);
  ASSERT_TRUE(app->RunUntil([&] { return !app->gameTimeHeld(); }, 15.0f));
  app->RunFor(1.0f);
  ASSERT_TRUE(offer->IsOpen());
  EXPECT_EQ(vesk::Time::timeScale, 0.0f) << "the offer still owns the stopped clock";
  EXPECT_EQ(ui->canvasGameplay->currentTime, clock);
  EXPECT_EQ(GameManager::Data()->playerData.coin, coins);
  // Watched to the end: the reward closes the offer, which gives the clock back.
  viewer.closeRewardedAfter = -1;
  ASSERT_TRUE(app->RunUntil([] { return AdsManager::IsRewardedAdReady(scenes::AdUnits::Rewarded); }, 10));
  offer->OnClickReward();
  ASSERT_TRUE(app->RunUntil([&] { return GameManager::Data()->playerData.coin > coins; }, 15.0f)) << "the reward arrives";
  EXPECT_FALSE(offer->IsOpen());
  EXPECT_FALSE(app->gameTimeHeld());
  EXPECT_EQ(vesk::Time::timeScale, 1.0f);
  EXPECT_NEAR(ui->canvasGameplay->currentTime, clock, 1.0f / 60 + 1e-4) << "neither the offer nor the ad let shopping time pass";
  app->RunFor(1.0f);
  EXPECT_LT(ui->canvasGameplay->currentTime, clock - 0.5f);
}

}  // namespace
