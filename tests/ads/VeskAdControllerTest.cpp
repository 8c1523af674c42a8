#include "ads/VeskAdController.h"

#include <gtest/gtest.h>

#include "ads/AdsFixture.h"
#include "ads/NativeAdHandler.h"
#include "ads/VeskAdLoadingController.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"

namespace ads_test {
namespace {

using Banner = VeskAdController::Banner;

/// The game's policy over the simulated networks, every unit of the game loaded once the adapters are up.
class VeskAdControllerTest : public AdsFixture {
 protected:
  void SetUp() override {
    s = Tolvar::GameSettings::Instance();
    s->enable_inter_ad = s->enable_banner_ad = s->enable_mrec_ad = true;
    s->enable_open_ad = true;
    StartReady();
    policy = vesk::GameObject::Create("VeskAdController")->AddComponent<VeskAdController>();
    policy->androidDefaultInterAdUnitId = kInterMax;
    policy->androidDefaultRewardedAdUnitId = kRewarded;
    policy->androidDefaultAppOpenAdUnitId = kAppOpen;
    policy->androidDefaultBannerAdUnitId = kBannerMax;
    policy->androidDefaultMRecAdUnitId = kMRec;
    policy->androidDefaultNativeAdUnitId = kNative;
    policy->IN_Image = kInterAdmob;
    policy->AdmobBannerAdUnitId = kBannerAdmob;
    ASSERT_TRUE(RunSettled([&] { return InterReady() && RewardedReady() && AdsManager::IsAppOpenAdReady(kAppOpen); },
                           10));
  }
  bool InterReady() { return AdsManager::CheckInterAvailable(kInterMax); }
  bool RewardedReady() { return AdsManager::IsRewardedAdReady(kRewarded); }
  /// Watches a rewarded ad to its end; the seconds of the clock when it paid.
  float WatchRewarded(int& granted) {
    EXPECT_TRUE(policy->ShowRewardedAd("get_RW_item", [&] { ++granted; }, nullptr));
    EXPECT_TRUE(RunSettled([&] { return granted > 0; }, 15));
    Frames(2);
    return AdsManager::Clock();
  }
  /// Waits until the interstitial request succeeds; the clock then (negative on timeout).
  float FirstInterShown(float timeout) {
    for (float t = 0; t < timeout; t += 0.1f) {
      if (InterReady() && policy->ShowInterAd("click_notks", nullptr)) return AdsManager::Clock();
      app->Step(0.1f);
      runtime().WaitIdle();
    }
    return -1;
  }

  Tolvar::GameSettings* s = nullptr;
  VeskAdController* policy = nullptr;
};

TEST_F(VeskAdControllerTest, EachNetworkLoadsItsOwnUnitsOnceReady) {
  // The second network: rewarded and the default interstitial; the first: app-open and the image interstitial.
  EXPECT_TRUE(AdsManager::CheckInterAvailable(kInterAdmob));
  EXPECT_TRUE(Logged(vesk::LogLevel::Log, "MySimpleAdController: Load max ad"));
  EXPECT_TRUE(Logged(vesk::LogLevel::Log, "MySimpleAdController: Load admob ad"));
}

TEST_F(VeskAdControllerTest, InterstitialRequestLogsItsStepsInOrder) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    bool shown;
    std::vector<std::string> events;
  };
  const std::vector<Case> cases = {
      {"switched off", [&] { s->enable_inter_ad = false; }, false, {"af_inters_call_show"}},
      {"capped", [&] { policy->SetCustomTimeInterAd(60); }, false, {"af_inters_call_show"}},
      {"removed", [&] { s->remove_ads_inter = true; }, false, {"af_inters_call_show"}},
      {"shown", [&] { policy->SetCustomTimeInterAd(0); }, true,
       {"af_inters_call_show", "af_inters_passed_capping_time", "af_inters_available"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s->enable_inter_ad = true;
    s->remove_ads_inter = false;
    c.arrange();
    Frames(1);
    policy->attributionEvents.clear();
    EXPECT_EQ(policy->ShowInterAd("click_notks", nullptr), c.shown);
    EXPECT_EQ(policy->attributionEvents, c.events);
  }
}

TEST_F(VeskAdControllerTest, EveryFullScreenAdAndRewardRelocksInterstitials) {
  policy->SetCustomTimeInterAd(0);
  Frames(1);
  // After an interstitial closes, the next one waits inter_ad_countdown seconds.
  const float first = FirstInterShown(1);
  ASSERT_GE(first, 0);
  ASSERT_TRUE(RunSettled([&] { return AdsManager::GetTimeToUnlockInterAd() > first; }, 15));
  const float closed = AdsManager::GetTimeToUnlockInterAd() - s->inter_ad_countdown;
  const float second = FirstInterShown(40);
  ASSERT_GE(second, 0);
  EXPECT_GE(second - closed, s->inter_ad_countdown - 0.05f);
  ASSERT_TRUE(RunSettled([&] { return AdsManager::GetTimeToUnlockInterAd() > second; }, 15));

  // After a reward: interstitials are locked for the countdown, app-open for its own.
  ASSERT_TRUE(RunSettled([&] { return RewardedReady() && InterReady(); }, 40));
  policy->SetCustomTimeInterAd(0);
  int granted = 0;
  const float paid = WatchRewarded(granted);
  EXPECT_EQ(granted, 1);
  EXPECT_NEAR(AdsManager::GetTimeToUnlockInterAd(), paid + s->inter_ad_countdown, 1.5f);
  EXPECT_NEAR(AdsManager::GetTimeToUnlockAppOpenAd(), paid + s->appopen_ad_countdown, 1.5f);
  EXPECT_FALSE(policy->ShowInterAd("click_notks", nullptr)) << "right after a reward";
  const float next = FirstInterShown(40);
  ASSERT_GE(next, 0);
  EXPECT_GE(next, AdsManager::GetTimeToUnlockInterAd() - 0.05f);
}

TEST_F(VeskAdControllerTest, TheFirstPlayWaitsTheFirstDelay) {
  policy->SetCustomTimeInterAd(s->inter_ad_first_delay);
  const float from = AdsManager::Clock();
  const float shown = FirstInterShown(120);
  ASSERT_GE(shown, 0);
  EXPECT_GT(shown - from, static_cast<float>(s->inter_ad_first_delay) - 0.05f);
  EXPECT_LT(shown - from, static_cast<float>(s->inter_ad_first_delay) + 0.5f);
}

TEST_F(VeskAdControllerTest, RewardedAdsAreNeverCappedAndARefusalTellsTheListeners) {
  EXPECT_TRUE(policy->CanShowRewardedAd(kRewarded));
  EXPECT_TRUE(policy->CanShowRewardedAd("no-such-unit"));
  std::vector<std::string> refused;
  AdsManager::AddRewardedAdNotAvailableListener([&](const std::string& id) { refused.push_back(id); });
  int granted = 0;
  policy->attributionEvents.clear();
  WatchRewarded(granted);
  EXPECT_EQ(policy->attributionEvents, (std::vector<std::string>{"af_rewarded_call_show", "af_rewarded_available"}));
  // The ad was used: until the next one loads, a request is refused and said so, and pays nothing.
  policy->attributionEvents.clear();
  ASSERT_FALSE(RewardedReady());
  EXPECT_FALSE(policy->ShowRewardedAd("bonus_coin", [&] { ++granted; }, nullptr));
  EXPECT_EQ(policy->attributionEvents, std::vector<std::string>{"af_rewarded_call_show"});
  EXPECT_EQ(refused, std::vector<std::string>{kRewarded});
  RunSettled([] { return false; }, 3);
  EXPECT_EQ(granted, 1) << "every reward once, only for a watched ad";
}

TEST_F(VeskAdControllerTest, WithRewardedAdsRemovedTheRewardIsGrantedWithoutAnAd) {
  s->remove_ads_rewarded = true;
  // No ad is ready, and none is needed: the switch comes before readiness.
  manager->GetRewardedAdUnitInfo(kRewarded).adsMediation = nullptr;
  int granted = 0;
  EXPECT_TRUE(policy->ShowRewardedAd("click_switch_theme", [&] { ++granted; }, nullptr));
  Frames(2);
  EXPECT_EQ(granted, 1);
}

TEST_F(VeskAdControllerTest, AppOpenIsSkippedWhenSwitchedOffAndOnceAfterSkipNext) {
  s->enable_open_ad = false;
  EXPECT_FALSE(policy->ShowAppOpenAd(kAppOpen));
  s->enable_open_ad = true;
  policy->SkipNextAOA();
  EXPECT_FALSE(policy->ShowAppOpenAd(kAppOpen)) << "skipped once";
  ASSERT_TRUE(RunSettled([&] { return policy->CanShowAppOpenAd(kAppOpen); }, 10));
  EXPECT_TRUE(policy->ShowAppOpenAd(kAppOpen));
  // Its close relocks app-open ads and interstitials.
  ASSERT_TRUE(RunSettled([&] { return AdsManager::GetTimeToUnlockAppOpenAd() > AdsManager::Clock(); }, 15));
  EXPECT_GT(AdsManager::GetTimeToUnlockInterAd(), AdsManager::Clock());
}

TEST_F(VeskAdControllerTest, EveryFullScreenFormatHoldsTheGamesTimeForItsWatch) {
  struct Case {
    const char* name;
    std::function<bool()> show;
  };
  const std::vector<Case> cases = {
      {"interstitial (second network)", [&] { return policy->ShowInterAd("click_notks", kInterMax, nullptr); }},
      {"interstitial (first network)", [&] { return policy->ShowInterAd("click_notks", kInterAdmob, nullptr); }},
      {"rewarded", [&] { return policy->ShowRewardedAd("get_RW_item", [] {}, nullptr); }},
      {"app-open", [&] { return policy->ShowAppOpenAd(kAppOpen); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdsManager::SetTimeToUnlockInterAd(0);
    AdsManager::SetTimeToUnlockAppOpenAd(0);
    AdsManager::DontSkipAppOpenAdOnNextShowRequest();
    ASSERT_TRUE(RunSettled([&] { return InterReady() && AdsManager::CheckInterAvailable(kInterAdmob) && RewardedReady() &&
                                        AdsManager::IsAppOpenAdReady(kAppOpen); }, 10));
    const double real = vesk::Time::realtimeSinceStartup;
    ASSERT_TRUE(c.show());
    ASSERT_TRUE(RunSettled([&] { return app->gameTimeHeld(); }, 1));
    const double scaled = vesk::Time::time;
    ASSERT_TRUE(RunSettled([&] { return !app->gameTimeHeld(); }, 15));
    EXPECT_GE(vesk::Time::realtimeSinceStartup - real, 5.0 - 1e-3) << "watched on real time";
    EXPECT_EQ(vesk::Time::time, scaled) << "no scaled time passed under the ad";
  }
}

TEST_F(VeskAdControllerTest, AResumeAsksForAnAppOpenAdAfterHalfASecondOfRealTime) {
  int shown = 0;
  AdsManager::AddAppOpenAdShowSuccessListener([&](const AdReportInfo&) { ++shown; });
  AdsManager::DontSkipAppOpenAdOnNextShowRequest();
  vesk::Time::timeScale = 0;  // a paused level: scaled time stands still
  app->SetPaused(true);
  app->SetPaused(false);
  RunSettled([&] { return shown > 0; }, 0.4f);
  EXPECT_EQ(shown, 0) << "the request waits half a second after the resume";
  RunSettled([&] { return shown > 0; }, 3);
  vesk::Time::timeScale = 1;
  EXPECT_EQ(shown, 1);
}

TEST_F(VeskAdControllerTest, BannersAlternateBetweenTheTwoSourcesInTheCappingCycle) {
  s->admob_banner_capping = 10;
  policy->isAdmobBannerLoaded = false;
  policy->ShowBannerAd(true, true);
  EXPECT_EQ(policy->bannerOnScreen, Banner::Default) << "the collapsible banner has not loaded";
  policy->OnAdmobBannerLoadSuccess(AdReportInfo("other-unit"));
  EXPECT_FALSE(policy->isAdmobBannerLoaded);
  policy->OnAdmobBannerLoadSuccess(AdReportInfo(kBannerAdmob));
  ASSERT_TRUE(policy->isAdmobBannerLoaded);
  policy->ShowBannerAd(true, false);
  EXPECT_EQ(policy->bannerOnScreen, Banner::Default) << "this screen does not allow the collapsible banner";

  policy->ShowBannerAd(true, true);
  // Collapsible for 6 s, default for admob_banner_capping s, collapsible again.
  std::vector<std::pair<float, Banner>> changes;
  Banner last = policy->bannerOnScreen;
  const float from = AdsManager::Clock();
  changes.push_back({0, last});
  for (int i = 0; i < 400; ++i) {
    app->Step(0.1f);
    if (policy->bannerOnScreen != last) changes.push_back({AdsManager::Clock() - from, last = policy->bannerOnScreen});
  }
  ASSERT_GE(changes.size(), 5u);
  const float expected[] = {0, 6, 16, 22, 32};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_NEAR(changes[i].first, expected[i], 0.15f) << i;
    EXPECT_EQ(changes[i].second, i % 2 ? Banner::Default : Banner::Collapsible) << i;
  }
  // Leaving for a screen without a banner ends the cycle.
  policy->ShowBannerAd(false, false);
  EXPECT_EQ(policy->bannerOnScreen, Banner::None);
  for (int i = 0; i < 200; ++i) app->Step(0.1f);
  EXPECT_EQ(policy->bannerOnScreen, Banner::None);
}

TEST_F(VeskAdControllerTest, TheBootHelperUnlocksInterstitialsNowAndShowsNoAppOpenOnTheFirstLaunch) {
  auto* boot = vesk::GameObject::Create("Loader")->AddComponent<VeskAdLoadingController>();
  vesk::PlayerPrefs::DeleteKey("IS_FIRST_TIME_AOA");
  boot->ShowAOA();
  EXPECT_EQ(boot->appOpenRequests, 0) << "first launch";
  boot->ShowAOA();
  boot->ShowAOA();
  EXPECT_EQ(boot->appOpenRequests, 1) << "once per run";
  policy->SetCustomTimeInterAd(60);
  boot->SetTimeInterAdNow();
  EXPECT_FLOAT_EQ(AdsManager::GetTimeToUnlockInterAd(), AdsManager::Clock());
}

// The policy's start: the base start, the remote unit ids applied to their networks, the consent flow run to
// its end, and only then rewarded ads opened (they are never capped).
class VeskAdStart : public AdsFixture {};

TEST_F(VeskAdStart, RemoteUnitsAreRegisteredAtOnceAndRewardedAdsOpenAfterConsent) {
  Tolvar::GameSettings* s = Tolvar::GameSettings::Instance();
  s->mrec_ad_id = "remote-mrec";
  s->open_ad_id = "remote-aoa";
  Build();
  AdsManager::SetTimeToUnlockRewardedAd(500);
  auto* policy = vesk::GameObject::Create("VeskAdController")->AddComponent<VeskAdController>();
  policy->androidDefaultMRecAdUnitId = kMRec;
  policy->androidDefaultAppOpenAdUnitId = kAppOpen;
  policy->androidDefaultRewardedAdUnitId = kRewarded;
  Frames(3);
  EXPECT_EQ(policy->DefaultMRecAdUnitId, "remote-mrec");
  EXPECT_EQ(policy->DefaultAppOpenAdUnitId, "remote-aoa");
  EXPECT_EQ(manager->GetMRecAdUnitInfo("remote-mrec").adsMediation, max) << "the MREC belongs to the second network";
  EXPECT_EQ(manager->GetMRecAdUnitInfo("remote-mrec").maximumNumberOfRetries, 5);
  EXPECT_EQ(manager->GetAppOpenAdUnitInfo("remote-aoa").adsMediation, admob) << "app-open belongs to the first";
  EXPECT_FLOAT_EQ(AdsManager::GetTimeToUnlockRewardedAd(), 500) << "the consent flow has not ended yet";

  ConsentRun();
  ASSERT_TRUE(RunSettled([] { return AdsManager::GetTimeToUnlockRewardedAd() == 0; }, 10))
      << "rewarded ads are opened once the consent flow has ended";
  // The handlers of the base start are bound: a reward relocks interstitials and app-open ads.
  ASSERT_TRUE(RunSettled([] { return AdsManager::IsRewardedAdReady(kRewarded); }, 10));
  int granted = 0;
  ASSERT_TRUE(policy->ShowRewardedAd("get_RW_item", [&] { ++granted; }, nullptr));
  ASSERT_TRUE(RunSettled([&] { return granted == 1; }, 15));
  Frames(2);
  EXPECT_GT(AdsManager::GetTimeToUnlockInterAd(), AdsManager::Clock());
  EXPECT_GT(AdsManager::GetTimeToUnlockAppOpenAd(), AdsManager::Clock());
  s->mrec_ad_id.clear();
  s->open_ad_id.clear();
}

// Banners as the remote switches leave them: switched off, nothing is asked of the networks.
class VeskAdBanners : public AdsFixture {
 protected:
  void SetUp() override {
    s = Tolvar::GameSettings::Instance();
    s->enable_banner_ad = true;
    AdsManager::AddBannerAdImpressionListener([this](const AdReportInfo&) { ++impressions; });
  }
  void StartPolicy() {
    StartReady();
    policy = vesk::GameObject::Create("VeskAdController")->AddComponent<VeskAdController>();
    policy->androidDefaultBannerAdUnitId = kBannerMax;
    policy->AdmobBannerAdUnitId = kBannerAdmob;
  }
  int BannerPlacements() {
    int n = 0;
    for (const auto& [key, p] : runtime().headless().placements) n += p.format == "banner";
    return n;
  }
  int LinesWith(vesk::LogLevel level, const std::string& fragment) {
    int n = 0;
    for (const vesk::LogEntry& e : app->log().Entries()) n += e.level == level && e.text.find(fragment) != std::string::npos;
    return n;
  }
  Tolvar::GameSettings* s = nullptr;
  VeskAdController* policy = nullptr;
  int impressions = 0;
};

TEST_F(VeskAdBanners, SwitchedOffMeansNoBannerRequestAndNoImpressionUntilSwitchedOn) {
  s->remove_ads_banner = true;
  StartPolicy();
  RunSettled([] { return false; }, 3);
  policy->ShowBannerAd(true, true);
  RunSettled([] { return false; }, 3);
  EXPECT_EQ(BannerPlacements(), 0) << "no banner was asked for";
  EXPECT_EQ(impressions, 0);
  EXPECT_FALSE(policy->isAdmobBannerLoaded);

  // Switched on remotely: both banner views are made and the collapsible one loads.
  s->remove_ads_banner = false;
  policy->OnRemoteConfigUpdated();
  ASSERT_TRUE(RunSettled([&] { return policy->isAdmobBannerLoaded; }, 5));
  EXPECT_EQ(BannerPlacements(), 2);
  EXPECT_GT(impressions, 0);
  policy->OnRemoteConfigUpdated();
  RunSettled([] { return false; }, 1);
  EXPECT_EQ(LinesWith(vesk::LogLevel::Log, "Loading banner ad."), 1) << "a second update loads nothing again";
}

TEST_F(VeskAdBanners, ABannerNoFillIsAWarningNotAnError) {
  s->remove_ads_banner = false;
  Reconfigure([](sdk::SdkConfig& c) { c.networks["admob"].formats["banner"].fillRate = 0; });
  StartPolicy();
  ASSERT_TRUE(RunSettled([&] { return LinesWith(vesk::LogLevel::Warning, "Banner view failed to load an ad") > 0; }, 5));
  EXPECT_EQ(LinesWith(vesk::LogLevel::Error, "Banner view failed"), 0);
  EXPECT_FALSE(policy->isAdmobBannerLoaded);
}

class NativeAdHandlerTest : public vesk::test::AppTest {};

TEST_F(NativeAdHandlerTest, RetriesDoubleUpToTheCapAndALoadResetsThem) {
  auto* h = vesk::GameObject::Create("Native")->AddComponent<NativeAdHandler>();
  std::vector<int> delays;
  for (int i = 0; i < 6; ++i) {
    h->HandleAdFailedToLoad();
    delays.push_back(static_cast<int>(h->lastScheduledDelay));
  }
  EXPECT_EQ(delays, (std::vector<int>{4, 8, 16, 32, 32, 32}));
  h->HandleNativeAdLoaded();
  EXPECT_TRUE(h->isShowNative);
  EXPECT_EQ(h->retryDelay, 2);
  EXPECT_EQ(h->lastScheduledDelay, NativeAdHandler::kRefreshSeconds);
}

}  // namespace
}  // namespace ads_test
