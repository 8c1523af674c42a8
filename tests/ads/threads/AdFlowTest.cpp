// Rewarded shows over many seeds, with the stand-ins scripted into every callback order a network may
// produce (and several threads at once): never two grants for one show, never a grant without a reward
// callback, every listener on the main thread, nothing lost.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <vector>

#include "ads/AdsFixture.h"
#include "foundation/MainThreadDispatcher.h"

namespace ads_test {
namespace {

struct Script {
  const char* name;
  std::vector<std::string> events;
  bool concurrent;
  int grants;  // what a correct framework pays for one show
};

const std::vector<Script>& Scripts() {
  static const std::vector<Script> s = {
      {"reward before close", {"displayed", "impression", "watch", "reward", "closed"}, false, 1},
      {"reward after close", {"displayed", "impression", "watch", "closed", "reward"}, false, 1},
      {"no reward", {"displayed", "impression", "watch", "closed"}, false, 0},
      {"duplicate reward", {"displayed", "watch", "reward", "reward", "closed"}, false, 1},
      {"failure after show", {"displayed", "failed"}, false, 0},
      {"failure, then a stray reward", {"displayed", "failed", "reward"}, false, 0},
      {"close without display", {"closed"}, false, 0},
      {"threads at once", {"displayed", "watch", "reward", "reward", "impression", "clicked", "closed"}, true, 1},
  };
  return s;
}

int SeedCount() {
  if (const char* env = std::getenv("VESK_AD_FLOW_SEEDS")) return std::max(1, std::atoi(env));
  return 2000;
}

class AdFlow : public AdsFixture {};

TEST_F(AdFlow, EveryCallbackOrderPaysAtMostOnceOnlyAfterARewardAndOnTheMainThread) {
  const int seeds = SeedCount();
  for (int seed = 1; seed <= seeds; ++seed) {
    Restart(static_cast<uint64_t>(seed));
    Prepare();
    // Every other seed lets the worker run alongside the frame, the way a real SDK thread does.
    const bool deterministic = seed % 2 == 1;
    Reconfigure([&](sdk::SdkConfig& c) {
      c.deterministic = deterministic;
      c.watchSeconds = 0.2;
      auto& r = c.networks["max"].formats["rewarded"];
      r.latency = {"uniform", 0.05, 0.4, 0.2};
      r.fillRate = 0.85;
    });
    StartReady();
    if (HasFatalFailure()) return;

    std::atomic<int> offMain{0};
    int rewardCallbacks = 0, closes = 0, shown = 0, showFailed = 0;
    auto mainOnly = [&offMain] {
      if (!vesk::Application::IsMainThread()) ++offMain;
    };
    AdsManager::AddRewardedAdReceivedRewardListener([&](const AdReportInfo&) { mainOnly(), ++rewardCallbacks; });
    AdsManager::AddRewardedAdCloseListener([&](const AdReportInfo&) { mainOnly(), ++closes; });
    AdsManager::AddRewardedAdShowSuccessListener([&](const AdReportInfo&) { mainOnly(), ++shown; });
    AdsManager::AddRewardedAdShowFailedListener([&](const AdReportInfo&) { mainOnly(), ++showFailed; });
    AdsManager::AddRewardedAdLoadFailedListener([&](const AdReportInfo&) { mainOnly(); });
    AdsManager::AddRewardedAdLoadSuccessListener([&](const AdReportInfo&) { mainOnly(); });
    AdsManager::AddRewardedAdImpressionListener([&](const AdReportInfo&) { mainOnly(); });
    AdsManager::AddRewardedAdClickedListener([&](const AdReportInfo&) { mainOnly(); });

    vesk::Rng pick(static_cast<uint64_t>(seed) * 7919);
    const int shows = 3;
    int expectedCloses = 0, expectedShown = 0, expectedFailed = 0, expectedRewards = 0;
    for (int s = 0; s < shows; ++s) {
      const Script& script = Scripts()[pick.Range(0, static_cast<int>(Scripts().size()))];
      Reconfigure([&](sdk::SdkConfig& c) {
        c.networks["max"].formats["rewarded"].showScript = script.events;
        c.networks["max"].formats["rewarded"].concurrentCallbacks = script.concurrent;
      });
      AdsManager::LoadRewardedAd(kRewarded);
      ASSERT_TRUE(RunSettled([&] { return AdsManager::IsRewardedAdReady(kRewarded); }, 600))
          << "seed " << seed << ": the unit never loaded";
      int grants = 0;
      bool grantOffMain = false;
      ASSERT_TRUE(AdsManager::ShowRewardedAd("flow", kRewarded, [&] {
        ++grants;
        grantOffMain = grantOffMain || !vesk::Application::IsMainThread();
      }, nullptr));
      // The show plays out, late callbacks included.
      RunSettled([] { return false; }, 1.0f);
      EXPECT_EQ(grants, script.grants) << "seed " << seed << ", " << script.name;

      EXPECT_FALSE(grantOffMain) << "seed " << seed << ", " << script.name;
      for (const auto& e : script.events) {
        expectedCloses += e == "closed";
        expectedShown += e == "displayed";
        expectedFailed += e == "failed";
        expectedRewards += e == "reward";
      }
    }
    RunSettled([] { return false; }, 0.5f);
    EXPECT_EQ(offMain.load(), 0) << "seed " << seed;
    // Nothing lost: every callback the networks made reached the manager's listeners.
    EXPECT_EQ(closes, expectedCloses) << "seed " << seed;
    EXPECT_EQ(shown, expectedShown) << "seed " << seed;
    EXPECT_EQ(showFailed, expectedFailed) << "seed " << seed;
    EXPECT_EQ(rewardCallbacks, expectedRewards) << "seed " << seed;
    EXPECT_EQ(Tolvar::Utilities::MainThreadDispatcher::PendingCount(), 0u) << "seed " << seed;
    if (HasFailure()) break;
  }
}

}  // namespace
}  // namespace ads_test

namespace ads_test {
namespace {

TEST_F(AdFlow, InterstitialCallbacksInAnyOrderReachTheMainThreadAndTheUnitComesBack) {
  const std::vector<std::vector<std::string>> scripts = {
      {"displayed", "impression", "watch", "closed"},
      {"displayed", "failed"},
      {"closed"},
      {"displayed", "watch", "clicked", "impression", "closed"},
  };
  const int seeds = std::max(1, SeedCount() / 10);
  for (int seed = 1; seed <= seeds; ++seed) {
    Restart(static_cast<uint64_t>(seed));
    Prepare();
    const bool deterministic = seed % 2 == 1;
    Reconfigure([&](sdk::SdkConfig& c) {
      c.deterministic = deterministic;
      c.watchSeconds = 0.2;
      c.networks["max"].formats["interstitial"].latency = {"uniform", 0.05, 0.3, 0.1};
      c.networks["max"].formats["interstitial"].concurrentCallbacks = seed % 3 == 0;
    });
    StartReady();
    if (HasFatalFailure()) return;
    std::atomic<int> offMain{0};
    int shown = 0, failed = 0, closed = 0;
    auto check = [&offMain] {
      if (!vesk::Application::IsMainThread()) ++offMain;
    };
    AdsManager::AddInterAdShowSuccessListener([&](const AdReportInfo&) { check(), ++shown; });
    AdsManager::AddInterAdShowFailedListener([&](const AdReportInfo&) { check(), ++failed; });
    AdsManager::AddInterAdCloseListener([&](const AdReportInfo&) { check(), ++closed; });
    AdsManager::AddInterAdImpressionListener([&](const AdReportInfo&) { check(); });
    AdsManager::AddInterAdClickedListener([&](const AdReportInfo&) { check(); });
    vesk::Rng pick(static_cast<uint64_t>(seed) * 104729);
    int wantShown = 0, wantFailed = 0, wantClosed = 0;
    AdsManager::LoadInterAd(kInterMax);
    for (int s = 0; s < 3; ++s) {
      const auto& script = scripts[pick.Range(0, static_cast<int>(scripts.size()))];
      Reconfigure([&](sdk::SdkConfig& c) { c.networks["max"].formats["interstitial"].showScript = script; });
      // Closes and failures reload the unit by themselves.
      ASSERT_TRUE(RunSettled([&] { return AdsManager::IsInterAdReady(kInterMax); }, 60)) << "seed " << seed;
      ASSERT_TRUE(AdsManager::ShowInterAd("click_close_flow", kInterMax, nullptr));
      EXPECT_TRUE(AdsManager::IsSkipAppOpenAdOnNextShowRequest());
      RunSettled([] { return false; }, 1.0f);
      for (const auto& e : script) {
        wantShown += e == "displayed";
        wantFailed += e == "failed";
        wantClosed += e == "closed";
      }
    }
    RunSettled([] { return false; }, 0.5f);
    EXPECT_EQ(offMain.load(), 0) << "seed " << seed;
    EXPECT_EQ(shown, wantShown) << "seed " << seed;
    EXPECT_EQ(failed, wantFailed) << "seed " << seed;
    EXPECT_EQ(closed, wantClosed) << "seed " << seed;
    if (HasFailure()) break;
  }
}

}  // namespace
}  // namespace ads_test
