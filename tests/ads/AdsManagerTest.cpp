#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ads/AdsFixture.h"
#include "foundation/MainThreadDispatcher.h"
#include "sdk/MediationSdk.h"

namespace ads_test {
namespace {

using vesk::LogLevel;

class AdsManagerTest : public AdsFixture {};

TEST_F(AdsManagerTest, FailedLoadsRetryAfter2_4_8_16_32_32SecondsAndASuccessResetsTheDelay) {
  Reconfigure([](sdk::SdkConfig& c) { c.networks["max"].formats["interstitial"].fillRate = 0; });
  StartReady();
  std::vector<double> failedAt;
  AdsManager::AddInterAdLoadFailedListener([&](const AdReportInfo& r) {
    EXPECT_EQ(r.adUnitId, kInterMax);
    ASSERT_NE(r.errorInfo, nullptr);
    EXPECT_EQ(r.errorInfo->Code, 204);
    failedAt.push_back(vesk::Time::time);
  });
  AdsManager::LoadInterAd(kInterMax);
  ASSERT_TRUE(app->RunUntil([&] { return failedAt.size() >= 7; }, 200, 0.05f));
  // Between two failures: the retry delay, then the network's 0.5 s latency (give or take a frame).
  const double expected[] = {2, 4, 8, 16, 32, 32};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(failedAt[i + 1] - failedAt[i], expected[i] + 0.5, 0.11) << "retry " << i + 1;
  EXPECT_EQ(manager->GetInterAdUnitInfo(kInterMax).currentNumberOfRetries, 7);

  Reconfigure([](sdk::SdkConfig& c) { c.networks["max"].formats["interstitial"].fillRate = 1; });
  bool loaded = false;
  AdsManager::AddInterAdLoadSuccessListener([&](const AdReportInfo&) { loaded = true; });
  ASSERT_TRUE(app->RunUntil([&] { return loaded; }, 40, 0.05f));
  AdUnitInfo& u = manager->GetInterAdUnitInfo(kInterMax);
  EXPECT_EQ(u.currentNumberOfRetries, 0);
  EXPECT_EQ(u.GetAdRetryDelay(), 0);
  EXPECT_FALSE(u.isLoading);
}

TEST_F(AdsManagerTest, TwoLoadRequestsInOneFrameStartOneLoad) {
  StartReady();
  AdsManager::LoadInterAd(kInterMax);
  AdsManager::LoadInterAd(kInterMax);
  EXPECT_EQ(app->log().Count("AdsManager:Internal_LoadInterAd: loading $" + kInterMax), 1);
  EXPECT_TRUE(Logged(LogLevel::Warning, "AdsManager:Internal_LoadInterAd: Ad \"" + kInterMax + "\" on loading"));
  int loads = 0;
  AdsManager::AddInterAdLoadSuccessListener([&](const AdReportInfo&) { ++loads; });
  app->RunFor(3);
  EXPECT_EQ(loads, 1);
  // A ready ad is not loaded again.
  AdsManager::LoadInterAd(kInterMax);
  app->RunFor(3);
  EXPECT_EQ(loads, 1);
  EXPECT_FALSE(manager->GetInterAdUnitInfo(kInterMax).isLoading);
}

TEST_F(AdsManagerTest, UnlockTimesGateEachFormatAppOpenFromTheInstantItself) {
  StartReady();
  AdsManager::LoadInterAd(kInterMax);
  AdsManager::LoadRewardedAd(kRewarded);
  AdsManager::LoadAppOpenAd(kAppOpen);
  ASSERT_TRUE(app->RunUntil([&] { return max->IsInterAdReady(kInterMax) && max->IsRewardedAdReady(kRewarded) &&
                                         admob->IsAppOpenAdReady(kAppOpen); }, 5));
  float now = AdsManager::Clock();
  AdsManager::SetTimeToUnlockInterAd(now);
  AdsManager::SetTimeToUnlockRewardedAd(now);
  AdsManager::SetTimeToUnlockAppOpenAd(now);
  EXPECT_FALSE(AdsManager::IsInterAdReady(kInterMax)) << "strictly after the unlock time";
  EXPECT_FALSE(AdsManager::IsRewardedAdReady(kRewarded));
  EXPECT_TRUE(AdsManager::IsAppOpenAdReady(kAppOpen)) << "at or after";
  AdsManager::SetTimeToUnlockInterAd(now + 10);
  std::vector<std::string> calls;
  AdsManager::AddInterAdCallListener([&](const std::string& p) { calls.push_back(p); });
  EXPECT_FALSE(AdsManager::ShowInterAd("click_close_test", kInterMax, nullptr));
  EXPECT_EQ(calls, std::vector<std::string>{"click_close_test"});
  EXPECT_TRUE(Logged(LogLevel::Log, "AdsManager:ShowInterAd: \"" + kInterMax + "\" not ready"));
  EXPECT_EQ(app->log().Count("AdsManager:Internal_LoadInterAd: start to load"), 1) << "an ad is ready: no new load";
  EXPECT_TRUE(AdsManager::CheckInterAvailable(kInterMax));
  EXPECT_FALSE(AdsManager::CheckInterPassedCappingTime());
  app->RunFor(10.1f);
  EXPECT_TRUE(AdsManager::CheckInterPassedCappingTime());
  EXPECT_TRUE(AdsManager::IsInterAdReady(kInterMax));
  EXPECT_TRUE(AdsManager::IsRewardedAdReady(kRewarded));
}

TEST_F(AdsManagerTest, AnAppOpenRequestRightAfterAnInterstitialIsRefusedOnce) {
  StartReady();
  AdsManager::LoadInterAd(kInterMax);
  AdsManager::LoadAppOpenAd(kAppOpen);
  ASSERT_TRUE(app->RunUntil([&] { return AdsManager::IsInterAdReady(kInterMax) && admob->IsAppOpenAdReady(kAppOpen); }, 5));
  bool preShow = false;
  ASSERT_TRUE(AdsManager::ShowInterAd("test", kInterMax, [&] { preShow = true; }));
  EXPECT_FALSE(preShow) << "the show is queued for the main thread's next drain";
  EXPECT_TRUE(AdsManager::IsSkipAppOpenAdOnNextShowRequest());
  EXPECT_FALSE(AdsManager::ShowAppOpenAd(kAppOpen, nullptr));
  EXPECT_TRUE(Logged(LogLevel::Log, "AdsManager:ShowAppOpenAd: \"" + kAppOpen + "\"  not ready"));
  EXPECT_FALSE(AdsManager::IsSkipAppOpenAdOnNextShowRequest());
  EXPECT_TRUE(AdsManager::ShowAppOpenAd(kAppOpen, nullptr));
  Frames(2);
  EXPECT_TRUE(preShow);
}

TEST_F(AdsManagerTest, AnAppOpenAdOlderThanFourHoursIsNotReadyAndTheNextRequestReloadsIt) {
  StartReady();
  AdsManager::LoadAppOpenAd(kAppOpen);
  ASSERT_TRUE(app->RunUntil([&] { return AdsManager::IsAppOpenAdReady(kAppOpen); }, 5));
  auto* clock = dynamic_cast<vesk::SimulatedDeviceClock*>(&app->deviceClock());
  ASSERT_NE(clock, nullptr);
  clock->Advance(4 * 3600 + 1);
  EXPECT_FALSE(AdsManager::IsAppOpenAdReady(kAppOpen));
  EXPECT_FALSE(AdsManager::ShowAppOpenAd(kAppOpen, nullptr));
  EXPECT_TRUE(Logged(LogLevel::Log, "AdmobMediation: Destroying app open ad."));
  ASSERT_TRUE(app->RunUntil([&] { return AdsManager::IsAppOpenAdReady(kAppOpen); }, 5));
}

TEST_F(AdsManagerTest, RemovedRewardedAdsGrantAtOnceThenRaiseSkipped) {
  StartReady();
  Tolvar::GameSettings::Instance()->remove_ads_rewarded = true;
  std::vector<std::string> order;
  AdsManager::AddRewardedAdSkippedListener([&] { order.push_back("skipped"); });
  EXPECT_TRUE(AdsManager::ShowRewardedAd("shelf", kRewarded, [&] { order.push_back("success"); },
                                         [&] { order.push_back("pre"); }));
  Frames(2);
  EXPECT_EQ(order, (std::vector<std::string>{"pre", "success", "skipped"}));
}

TEST_F(AdsManagerTest, RemovedSwitchesStopLoadsAndHideBanners) {
  StartReady();
  Tolvar::GameSettings* s = Tolvar::GameSettings::Instance();
  s->remove_ads_inter = true;
  AdsManager::LoadInterAd(kInterMax);
  EXPECT_TRUE(Logged(LogLevel::Log, "AdsManager:Internal_LoadInterAd: ads removed"));
  EXPECT_FALSE(manager->GetInterAdUnitInfo(kInterMax).isLoading);
  EXPECT_FALSE(AdsManager::ShowInterAd("p", kInterMax, nullptr));

  max->CreateBannerView(kBannerMax, vesk::Color(1, 1, 1, 0));
  AdsManager::ShowBanner(kBannerMax, true);
  app->RunFor(1);
  auto& placements = runtime().headless().placements;
  const std::string key = sdk::HeadlessPresenter::Key("max", "banner", kBannerMax);
  ASSERT_TRUE(placements.count(key));
  EXPECT_TRUE(placements[key].visible);
  EXPECT_TRUE(placements[key].loaded);
  s->remove_ads_banner = true;
  AdsManager::ShowBanner(kBannerMax, true);  // a removed format is always hidden
  app->RunFor(0.2f);
  EXPECT_FALSE(placements[key].visible);
  s->remove_ads_banner = false;
  AdsManager::ShowBanner(kBannerMax, true);
  app->RunFor(0.2f);
  EXPECT_TRUE(placements[key].visible);
  s->remove_ads_banner = true;
  AdsManager::OnRemoteConfigUpdated();
  app->RunFor(0.2f);
  EXPECT_FALSE(placements[key].visible);
}

TEST_F(AdsManagerTest, AnEmptyBannerIdChangesNothing) {
  StartReady();
  AdsManager::ShowBanner("", true);
  EXPECT_TRUE(Logged(LogLevel::Warning, "AdsManager:ShowBanner: ad unit id is null or empty"));
  AdsManager::ShowMRec("", false);
  EXPECT_TRUE(Logged(LogLevel::Warning, "AdsManager:ShowMRec: ad unit id is null or empty"));
}

TEST_F(AdsManagerTest, UnknownUnitsAreLoggedAndRefusedNeverThrownAtTheCaller) {
  StartReady();
  const std::string text = "AdsManager:GetInterAdUnitInfo: AdUnit \"nope\" not found";
  try {
    manager->GetInterAdUnitInfo("nope");
    FAIL() << "expected the lookup error";
  } catch (const std::out_of_range& e) {
    EXPECT_EQ(std::string(e.what()), text);
  }
  EXPECT_FALSE(AdsManager::ShowInterAd("p", "nope", nullptr));
  EXPECT_TRUE(Logged(LogLevel::Error, text));
  EXPECT_FALSE(AdsManager::ShowRewardedAd("p", "nope", nullptr, nullptr));
  EXPECT_TRUE(Logged(LogLevel::Error, "AdsManager:GetRewardedAdUnitInfo: AdUnit \"nope\" not found"));
  EXPECT_FALSE(AdsManager::IsAppOpenAdReady("nope"));
  EXPECT_TRUE(Logged(LogLevel::Error, "AdsManager:GetAppOpenAdUnitInfo: AdUnit \"nope\" not found"));
  EXPECT_NO_THROW(AdsManager::ShowBanner("nope", true));
  EXPECT_TRUE(Logged(LogLevel::Error, "AdsManager:GetBannerAdUnitInfo: AdUnit \"nope\" not found"));
  EXPECT_NO_THROW(AdsManager::LoadRewardedAd("nope"));
  EXPECT_FALSE(AdsManager::IsInterAdReady(""));
  EXPECT_TRUE(Logged(LogLevel::Warning, "AdsManager:IsInterAdReady: ad unit id is null or empty"));
  EXPECT_FALSE(AdsManager::IsRewardedAdReady(""));
  EXPECT_TRUE(Logged(LogLevel::Warning, "AdsManager:IsRewardedAdReady: ad unit id is null or empty"));
  // A unit mapped to an adapter without the format is refused the same way.
  AdsManager::AddNewRewardedAdUnitInfo("wrong", AdUnitInfo(admob));
  EXPECT_FALSE(AdsManager::ShowRewardedAd("p", "wrong", nullptr, nullptr));
  EXPECT_TRUE(Logged(LogLevel::Error, "AdmobMediation:IsRewardedAdReady: not implemented"));
}

TEST_F(AdsManagerTest, RegisteringUnderAnEmptyIdRegistersNothing) {
  Build();
  size_t before = manager->interAdUnitList.Count();
  AdsManager::AddNewInterAdUnitInfo("", AdUnitInfo(max));
  EXPECT_EQ(manager->interAdUnitList.Count(), before);
  AdsManager::AddNewInterAdUnitInfo(kInterMax, AdUnitInfo(admob, 3));
  EXPECT_EQ(manager->interAdUnitList.Count(), before);
  EXPECT_EQ(manager->GetInterAdUnitInfo(kInterMax).adsMediation, admob);
  EXPECT_EQ(manager->GetInterAdUnitInfo(kInterMax).maximumNumberOfRetries, 3);
}

TEST_F(AdsManagerTest, WithoutAdaptersTheStartLogsTheMissingConfiguration) {
  Build(false);
  Frames(2);
  EXPECT_TRUE(Logged(LogLevel::Error, "AdsManager: adsMediations is empty"));
}

TEST_F(AdsManagerTest, TheAdaptersStartOnlyAfterConsentAndAnnounceThemselves) {
  Tolvar::GameSettings::Instance()->enable_gdpr = true;
  Build();
  std::vector<std::string> ready;
  AdsManager::AddAdsMediationReadyListener([&](AdsMediation* m) { ready.emplace_back(m->typeName()); });
  ConsentRun();
  app->RunFor(1.0f);
  EXPECT_FALSE(Tolvar::ConsentFlow::ConsentFlowCompleted());
  EXPECT_FALSE(max->gameObject()->activeSelf()) << "no ad SDK before consent";
  EXPECT_EQ(max->GetManagerStatus(), Tolvar::Utilities::ManagerStatus::Idle);
  ASSERT_TRUE(app->RunUntil([&] { return ready.size() == 2; }, 5));
  EXPECT_TRUE(Tolvar::ConsentFlow::ConsentFlowCompleted());
  EXPECT_EQ(runtime().headless().consentFormsShown, 1);
  EXPECT_TRUE(Logged(LogLevel::Log, "ConsentFlow:OnConsentInfoUpdated: Completed"));
  EXPECT_TRUE(Logged(LogLevel::Log, "AdsManager:OnAdsMediationReady: AdmobMediation init succeed"));
  EXPECT_TRUE(Logged(LogLevel::Log, "AdsMediation: MAX SDK Initialized"));
  EXPECT_TRUE(Logged(LogLevel::Log, "AdmobMediation: Google Mobile Ads initialization complete."));
  // The third slot never finishes starting.
  EXPECT_EQ(levelPlay->GetManagerStatus(), Tolvar::Utilities::ManagerStatus::Starting);
}

TEST_F(AdsManagerTest, ARefusalKeepsAdsOffUntilThePrivacyOptionsGiveConsent) {
  Tolvar::GameSettings::Instance()->enable_gdpr = true;
  Reconfigure([](sdk::SdkConfig& c) { c.consent.userConsents = false; });
  Build();
  ConsentRun();
  app->RunFor(20);
  EXPECT_FALSE(Tolvar::ConsentFlow::ConsentFlowCompleted());
  EXPECT_FALSE(max->gameObject()->activeSelf());
  EXPECT_TRUE(Tolvar::ConsentFlow::IsPrivacyOptionsRequired());
  Reconfigure([](sdk::SdkConfig& c) { c.consent.userConsents = true; });
  bool dismissed = false;
  Tolvar::ConsentFlow::ShowPolicyOptionsForm([&] { dismissed = true; });
  ASSERT_TRUE(app->RunUntil([&] { return max->IsInitialized(); }, 5));
  EXPECT_TRUE(dismissed);
  EXPECT_TRUE(Logged(LogLevel::Log, "ConsentFlow: Showing privacy options form."));
}

TEST_F(AdsManagerTest, ConsentWithdrawnOnThePrivacyOptionsStopsNewLoads) {
  Tolvar::GameSettings::Instance()->enable_gdpr = true;
  Build();
  ConsentRun();
  ASSERT_TRUE(app->RunUntil([&] { return max->IsInitialized(); }, 5));
  Reconfigure([](sdk::SdkConfig& c) { c.consent.userConsents = false; });
  Tolvar::ConsentFlow::ShowPolicyOptionsForm();
  app->RunFor(2);
  EXPECT_FALSE(Tolvar::ConsentFlow::AdsAllowed());
  AdsManager::LoadInterAd(kInterMax);
  EXPECT_TRUE(Logged(LogLevel::Warning, "AdsManager:Internal_LoadInterAd: consent does not allow ads"));
  EXPECT_FALSE(manager->GetInterAdUnitInfo(kInterMax).isLoading);
}

TEST_F(AdsManagerTest, AConsentErrorEndsTheFlowButIsNotConsent) {
  Tolvar::GameSettings::Instance()->enable_gdpr = true;
  Reconfigure([](sdk::SdkConfig& c) { c.consent.updateError = "Network unreachable"; });
  Build();
  ConsentRun();
  app->RunFor(5);
  EXPECT_TRUE(Logged(LogLevel::Error, "ConsentFlow:OnConsentInfoUpdated: Network unreachable"));
  EXPECT_TRUE(Tolvar::ConsentFlow::ConsentFlowCompleted());
  EXPECT_FALSE(Tolvar::ConsentFlow::AdsAllowed());
  EXPECT_FALSE(max->gameObject()->activeSelf());
}

TEST_F(AdsManagerTest, AFormErrorIsNotConsentEither) {
  Tolvar::GameSettings::Instance()->enable_gdpr = true;
  Reconfigure([](sdk::SdkConfig& c) { c.consent.formError = "Form unavailable"; });
  Build();
  ConsentRun();
  app->RunFor(5);
  EXPECT_TRUE(Logged(LogLevel::Error, "ConsentFlow:OnConsentInfoUpdated: Form unavailable"));
  EXPECT_TRUE(Logged(LogLevel::Log, "ConsentFlow updated 1"));
  EXPECT_FALSE(Tolvar::ConsentFlow::AdsAllowed());
  EXPECT_FALSE(max->gameObject()->activeSelf());
}

TEST_F(AdsManagerTest, ConsentSwitchedOffCompletesAtOnce) {
  Build();
  ConsentRun();
  EXPECT_TRUE(Tolvar::ConsentFlow::ConsentFlowCompleted());
  EXPECT_FALSE(Logged(LogLevel::Log, "ConsentFlow 1"));
  ASSERT_TRUE(app->RunUntil([&] { return max->gameObject()->activeSelf(); }, 3));
}

TEST_F(AdsManagerTest, AnAdapterThatFailedToStartFailsEveryLoadWithoutLeavingUnitsLoading) {
  Reconfigure([](sdk::SdkConfig& c) {
    c.networks["max"].initSucceeds = false;
    c.networks["admob"].initSucceeds = false;
  });
  Build();
  ConsentRun();
  std::vector<AdReportInfo> failures, appOpenFailures;
  AdsManager::AddInterAdLoadFailedListener([&](const AdReportInfo& r) { failures.push_back(r); });
  AdsManager::AddAppOpenAdLoadFailedListener([&](const AdReportInfo& r) { appOpenFailures.push_back(r); });
  AdsManager::LoadInterAd(kInterMax);
  AdsManager::LoadAppOpenAd(kAppOpen);
  ASSERT_TRUE(app->RunUntil([&] { return failures.size() >= 2 && appOpenFailures.size() >= 2; }, 20));
  ASSERT_NE(failures[0].errorInfo, nullptr);
  EXPECT_EQ(failures[0].errorInfo->Code, 0);
  EXPECT_EQ(failures[0].errorInfo->Message, "Ad mediation cant start");
  EXPECT_EQ(failures[0].errorInfo->AdLoadFailureInfo, "Ad mediation cant start");
  EXPECT_TRUE(Logged(LogLevel::Error, "AdsMediation:LoadInterAd: Mediation cant start. Action canceled"));
  EXPECT_TRUE(Logged(LogLevel::Error, "AdsMediation: MAX SDK init failed"));
  // The app-open unit retries like the others instead of staying marked as loading.
  EXPECT_GE(manager->GetAppOpenAdUnitInfo(kAppOpen).currentNumberOfRetries, 2);
  EXPECT_TRUE(Logged(LogLevel::Error, "AdmobMediation: Google Mobile Ads initialization failed."));
}

TEST_F(AdsManagerTest, AUnitOfTheThirdSlotWaitsForeverPollingOnceASecond) {
  StartReady();
  AdsManager::LoadInterAd(kInterLevelPlay);
  app->RunFor(30);
  EXPECT_TRUE(manager->GetInterAdUnitInfo(kInterLevelPlay).isLoading);
  EXPECT_FALSE(AdsManager::IsInterAdReady(kInterLevelPlay));
  int failed = 0;
  vesk::Task t = levelPlay->LoadNativeAd({}, kNative, nullptr, [&] { ++failed; });
  levelPlay->StartCoroutine(std::move(t));
  EXPECT_EQ(failed, 1);
  EXPECT_TRUE(Logged(LogLevel::Warning, "LevelPlayMediation:LoadNativeAd: do nothing"));
}

TEST_F(AdsManagerTest, ALoadBeforeTheAdapterStartedWaitsAndThenProceeds) {
  Build();
  AdsManager::LoadInterAd(kInterMax);
  bool loaded = false;
  AdsManager::AddInterAdLoadSuccessListener([&](const AdReportInfo&) { loaded = true; });
  app->RunFor(2);
  EXPECT_FALSE(loaded) << "consent has not run: the adapter is idle";
  ConsentRun();
  ASSERT_TRUE(app->RunUntil([&] { return loaded; }, 5));
}

TEST_F(AdsManagerTest, HidingABannerOnAStartingAdapterReturnsAtOnce) {
  Build();
  vesk::Task t = max->ShowBanner(kBannerMax, false);
  EXPECT_TRUE(t.valid());
  manager->StartCoroutine(std::move(t));
  EXPECT_EQ(max->GetManagerStatus(), Tolvar::Utilities::ManagerStatus::Idle);
  // Nothing waits: the hide reached the SDK (a banner never created stays absent).
  EXPECT_TRUE(runtime().headless().placements.empty());
}

TEST_F(AdsManagerTest, AShowTheAdapterCouldNotPerformIsAShowFailure) {
  StartReady();
  AdsManager::LoadInterAd(kInterAdmob);
  ASSERT_TRUE(app->RunUntil([&] { return AdsManager::IsInterAdReady(kInterAdmob); }, 5));
  std::vector<AdReportInfo> failed;
  int shown = 0;
  AdsManager::AddInterAdShowFailedListener([&](const AdReportInfo& r) { failed.push_back(r); });
  AdsManager::AddInterAdShowSuccessListener([&](const AdReportInfo&) { ++shown; });
  ASSERT_TRUE(AdsManager::ShowInterAd("p", kInterAdmob, nullptr));
  admob->DestroyInterAd();  // gone before the queued show runs
  Frames(3);
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(failed[0].errorInfo->Message, "Ad could not be shown");
  EXPECT_TRUE(Logged(LogLevel::Warning, "AdsManager:OnInterShowFailedEvent: " + kInterAdmob));
  // The failure reloads the unit.
  ASSERT_TRUE(app->RunUntil([&] { return AdsManager::IsInterAdReady(kInterAdmob); }, 5));
}

TEST_F(AdsManagerTest, ARewardedAdPaysOnceThroughItsRewardCallbackAndReloadsOnClose) {
  StartReady();
  AdsManager::LoadRewardedAd(kRewarded);
  ASSERT_TRUE(app->RunUntil([&] { return AdsManager::IsRewardedAdReady(kRewarded); }, 5));
  std::vector<std::string> order;
  AdsManager::AddRewardedAdShowSuccessListener([&](const AdReportInfo&) { order.push_back("shown"); });
  AdsManager::AddRewardedAdImpressionListener([&](const AdReportInfo& r) {
    ASSERT_NE(r.adRevenueInfo, nullptr);
    EXPECT_EQ(r.adRevenueInfo->Currency, "USD");
    EXPECT_DOUBLE_EQ(r.adRevenueInfo->Value, 0.25);
    order.push_back("impression");
  });
  AdsManager::AddRewardedAdReceivedRewardListener([&](const AdReportInfo&) { order.push_back("reward"); });
  AdsManager::AddRewardedAdCloseListener([&](const AdReportInfo&) { order.push_back("closed"); });
  int grants = 0;
  ASSERT_TRUE(AdsManager::ShowRewardedAd("shelf", kRewarded, [&] {
    EXPECT_TRUE(vesk::Application::IsMainThread());
    ++grants;
    order.push_back("grant");
  }, nullptr));
  app->RunFor(3);
  EXPECT_EQ(grants, 0) << "not before the watch ends";
  ASSERT_TRUE(app->RunUntil([&] { return !order.empty() && order.back() == "closed"; }, 10));
  EXPECT_EQ(grants, 1);
  EXPECT_EQ(order, (std::vector<std::string>{"shown", "impression", "grant", "reward", "closed"}));
  ASSERT_TRUE(app->RunUntil([&] { return AdsManager::IsRewardedAdReady(kRewarded); }, 5)) << "reloaded on close";
}

TEST_F(AdsManagerTest, ARewardedShowWithNoReadyAdTellsTheGameAndLoads) {
  StartReady();
  std::vector<std::string> missing;
  AdsManager::AddRewardedAdNotAvailableListener([&](const std::string& id) { missing.push_back(id); });
  EXPECT_FALSE(AdsManager::ShowRewardedAd("end", kRewarded, nullptr, nullptr));
  EXPECT_EQ(missing, std::vector<std::string>{kRewarded});
  EXPECT_TRUE(manager->GetRewardedAdUnitInfo(kRewarded).isLoading);
  // The second network's rewarded show of a unit that is not ready does nothing at all.
  EXPECT_FALSE(max->ShowRewardedAd("never-loaded"));
}

TEST_F(AdsManagerTest, SecondNetworkBannersLoadAndShowThroughTheManager) {
  StartReady();
  std::vector<std::string> loaded;
  AdsManager::AddBannerAdLoadSuccessListener([&](const AdReportInfo& r) { loaded.push_back(r.adUnitId); });
  int impressions = 0;
  AdsManager::AddBannerAdImpressionListener([&](const AdReportInfo&) { ++impressions; });
  max->CreateBannerView(kBannerMax, vesk::Color(1, 1, 1, 0));
  max->CreateMRecView(kMRec);
  AdsManager::ShowBanner(kBannerMax, true);
  app->RunFor(1);
  EXPECT_EQ(loaded, std::vector<std::string>{kBannerMax});
  EXPECT_EQ(impressions, 1);
  AdsManager::ShowMRec(kMRec, true);
  app->RunFor(1);
  auto& p = runtime().headless().placements;
  EXPECT_TRUE(p[sdk::HeadlessPresenter::Key("max", "mrec", kMRec)].visible);
  EXPECT_EQ(p[sdk::HeadlessPresenter::Key("max", "mrec", kMRec)].width, 300);
  // A click sets the skip flag for the next app-open request.
  EXPECT_FALSE(AdsManager::IsSkipAppOpenAdOnNextShowRequest());
  sdk::max::MediationSdk::ClickAdView(kMRec);
  Frames(2);
  EXPECT_TRUE(AdsManager::IsSkipAppOpenAdOnNextShowRequest());
  EXPECT_TRUE(Logged(LogLevel::Log, "AdsManager:OnMRecAdClickEvent: " + kMRec));
}

TEST_F(AdsManagerTest, TheCollapsibleBannerIsDestroyedOnHideAndRemadeOnShow) {
  StartReady();
  admob->LoadBannerAd(kBannerAdmob);
  ASSERT_NE(admob->bannerView, nullptr);
  EXPECT_FALSE(admob->bannerView->visible()) << "preloaded hidden";
  AdsManager::ShowBanner(kBannerAdmob, true);
  app->RunFor(1);
  auto first = admob->bannerView;
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->visible());
  EXPECT_EQ(first->lastExtras().at("collapsible"), "bottom");
  AdsManager::ShowBanner(kBannerAdmob, false);
  EXPECT_EQ(admob->bannerView, nullptr);
  EXPECT_TRUE(Logged(LogLevel::Log, "Destroying banner view."));
  AdsManager::ShowBanner(kBannerAdmob, true);
  app->RunFor(1);
  ASSERT_NE(admob->bannerView, nullptr);
  EXPECT_NE(admob->bannerView, first);
  EXPECT_EQ(admob->bannerView->lastExtras().at("collapsible"), "bottom");
}

TEST_F(AdsManagerTest, ASecondFirstNetworkInterstitialLoadDestroysTheHeldOneFirst) {
  StartReady();
  manager->StartCoroutine(admob->LoadInterAd(kInterAdmob));
  ASSERT_TRUE(app->RunUntil([&] { return admob->IsInterAdReady(kInterAdmob); }, 5));
  auto held = admob->_interAd;
  manager->StartCoroutine(admob->LoadInterAd(kInterAdmob));
  EXPECT_TRUE(held->destroyed());
  EXPECT_EQ(admob->_interAd, nullptr);
  EXPECT_TRUE(Logged(LogLevel::Log, "AdmobMediation: Destroying inter ad."));
  ASSERT_TRUE(app->RunUntil([&] { return admob->IsInterAdReady(kInterAdmob); }, 5));
  EXPECT_NE(admob->_interAd, held);
}

TEST_F(AdsManagerTest, AdmobHasNoRewardedAdsOrMRecs) {
  StartReady();
  EXPECT_THROW(admob->IsRewardedAdReady("x"), NotImplementedError);
  EXPECT_THROW(admob->ShowRewardedAd("x"), NotImplementedError);
}

}  // namespace
}  // namespace ads_test
