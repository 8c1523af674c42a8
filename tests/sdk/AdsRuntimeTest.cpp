#include "sdk/AdsRuntime.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "sdk/ConsentSdk.h"
#include "sdk/MediationSdk.h"
#include "sdk/FirstAdsSdk.h"
#include "support/TestApp.h"

namespace {

using sdk::AdsRuntime;
using sdk::SdkConfig;

TEST(SdkConfig, TheShippedFileParses) {
  SdkConfig c = SdkConfig::Load(std::filesystem::path(VESK_SOURCE_DIR) / "data" / "sdk.json");
  EXPECT_TRUE(c.deterministic);
  ASSERT_TRUE(c.networks.count("admob"));
  ASSERT_TRUE(c.networks.count("max"));
  EXPECT_GT(c.Network("max").Format("rewarded").fillRate, 0);
  EXPECT_EQ(c.Network("max").Format("rewarded").showScript.back(), "closed");
}

TEST(SdkConfig, BadValuesNameTheirKey) {
  struct Case {
    const char* text;
    const char* fragment;
  } cases[] = {
      {"[1]", "top level: expected an object"},
      {"{\"watchSeconds\": -1}", "top level.watchSeconds: out of range"},
      {"{\"networks\": {\"max\": {\"formats\": {\"rewarded\": {\"fillRate\": 2}}}}}",
       "networks.max.formats.rewarded.fillRate: out of range"},
      {"{\"networks\": {\"max\": {\"callbackThread\": \"ui\"}}}", "networks.max.callbackThread: worker or main"},
      {"{\"networks\": {\"max\": {\"formats\": {\"rewarded\": {\"showScript\": [\"dance\"]}}}}}", "unknown event \"dance\""},
      {"{\"networks\": {\"max\": {\"formats\": {\"banner\": {\"latency\": {\"min\": 2, \"max\": 1}}}}}}", "max is below min"},
      {"{\"consent\": {\"userConsents\": 1}}", "consent.userConsents: expected true or false"},
      {"{", "JSON"},
  };
  for (const Case& c : cases) {
    try {
      SdkConfig::Parse(c.text);
      ADD_FAILURE() << c.text << " parsed";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
    }
  }
}

TEST(SdkConfig, FlagsGoOverTheFile) {
  SdkConfig c = SdkConfig::Parse(R"({"networks": {"max": {"formats": {"rewarded": {"fillRate": 0.5}}}}})");
  sdk::SdkOverrides o;
  o.watchSeconds = 12;
  o.fillRate = 0;
  o.consentGiven = false;
  o.ApplyTo(c);
  EXPECT_EQ(c.watchSeconds, 12);
  EXPECT_EQ(c.Network("max").Format("rewarded").fillRate, 0);
  EXPECT_FALSE(c.consent.userConsents);
}

class AdsRuntimeTest : public vesk::test::AppTest {
 protected:
  AdsRuntime& rt() { return app->Service<AdsRuntime>(); }
};

TEST_F(AdsRuntimeTest, CallbacksArriveOnTheWorkerThreadWhenDue) {
  std::thread::id main = std::this_thread::get_id();
  std::vector<std::thread::id> seen;
  std::vector<int> order;
  rt().Post(0.5, [&] {
    seen.push_back(std::this_thread::get_id());
    order.push_back(2);
  });
  rt().Post(0.1, [&] { order.push_back(1); });
  rt().Post(0.2, [&] { order.push_back(9); }, AdsRuntime::Where::Main);
  app->Step(0.05f);
  EXPECT_TRUE(order.empty());
  app->RunFor(0.6f, 0.05f);
  EXPECT_EQ(order, (std::vector<int>{1, 9, 2}));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_NE(seen[0], main);
}

TEST_F(AdsRuntimeTest, ConcurrentCallbacksRunOnSeveralThreadsAtOnce) {
  std::atomic<int> inside{0}, peak{0};
  std::vector<std::function<void()>> fns;
  for (int i = 0; i < 4; ++i)
    fns.push_back([&] {
      int now = ++inside;
      int p = peak.load();
      while (now > p && !peak.compare_exchange_weak(p, now)) {
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      --inside;
    });
  rt().PostConcurrent(0, std::move(fns));
  app->Step(0.02f);
  EXPECT_GE(peak.load(), 2);
  EXPECT_EQ(inside.load(), 0) << "the deterministic pump waits for them";
}

/// The outcomes of twenty interstitial loads on the first network, as a seed decides them.
std::vector<int> Outcomes(vesk::Application& app) {
  SdkConfig c;
  sdk::NetworkBehaviour n;
  n.initSeconds = 0;
  sdk::FormatBehaviour f;
  f.fillRate = 0.5;
  f.latency = {"uniform", 0.1, 2.0, 1.0};
  f.errors = {{3, "No fill."}, {2, "Network error."}};
  n.formats["interstitial"] = f;
  c.networks["admob"] = n;
  app.Service<AdsRuntime>().Configure(c);
  bool init = false;
  sdk::mobileads::AdsSdk::Initialize([&](const sdk::mobileads::InitializationStatus* s) { init = s != nullptr; });
  app.Step(0.02f);
  EXPECT_TRUE(init);
  std::vector<int> out;
  std::mutex m;
  for (int i = 0; i < 20; ++i)
    sdk::mobileads::LoadInterstitialAd("u", {}, [&, i](std::shared_ptr<sdk::mobileads::InterstitialAd> ad,
                                                       const sdk::mobileads::AdError* e) {
      std::lock_guard l(m);
      out.push_back(ad ? 100 + i : e->code * 1000 + i);
    });
  app.RunFor(2.5f, 0.05f);
  return out;
}

TEST_F(AdsRuntimeTest, ASeedReproducesFillLatencyAndErrorsExactly) {
  std::vector<int> a = Outcomes(*app);
  Restart(1);
  std::vector<int> b = Outcomes(*app);
  Restart(2);
  std::vector<int> c = Outcomes(*app);
  ASSERT_EQ(a.size(), 20u);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  int filled = 0;
  for (int v : a) filled += v >= 100 && v < 200;
  EXPECT_GT(filled, 2);
  EXPECT_LT(filled, 18);
}

TEST_F(AdsRuntimeTest, TheConsentStandInAsksTheUserOnlyWhereAFormIsRequired) {
  SdkConfig c;
  c.consent.updateSeconds = 0.1;
  c.consent.formSeconds = 0.5;
  c.consent.userConsents = false;
  rt().Configure(c);
  namespace cs = sdk::consent;
  EXPECT_FALSE(cs::ConsentInfo::CanRequestAds());
  bool updated = false, dismissed = false;
  cs::ConsentInfo::Update({}, [&](std::optional<cs::FormError> e) { updated = !e; });
  app->RunFor(0.2f);
  ASSERT_TRUE(updated);
  EXPECT_EQ(cs::ConsentInfo::GetConsentStatus(), cs::ConsentStatus::Required);
  EXPECT_EQ(cs::ConsentInfo::GetPrivacyOptionsStatus(), cs::PrivacyOptionsStatus::Required);
  cs::ConsentForm::ShowFormIfRequired([&](std::optional<cs::FormError> e) { dismissed = !e; });
  app->RunFor(1);
  EXPECT_TRUE(dismissed);
  EXPECT_FALSE(cs::ConsentInfo::CanRequestAds());
  EXPECT_EQ(rt().headless().consentFormsShown, 1);
}

TEST_F(AdsRuntimeTest, AFormBeforeTheUpdateIsAnError) {
  namespace cs = sdk::consent;
  std::optional<cs::FormError> error;
  cs::ConsentForm::ShowPrivacyOptionsForm([&](std::optional<cs::FormError> e) { error = e; });
  app->RunFor(0.1f);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->Message, "Consent information was not updated before the form.");
}

TEST_F(AdsRuntimeTest, ARewardedViewerWhoClosesEarlyGetsNoRewardCallback) {
  SdkConfig c;
  sdk::NetworkBehaviour n;
  n.initSeconds = 0;
  sdk::FormatBehaviour f;
  f.latency = {"uniform", 0.1, 0.1, 0.1};
  n.formats["rewarded"] = f;
  c.networks["max"] = n;
  c.watchSeconds = 5;
  rt().Configure(c);
  rt().headless().closeRewardedAfter = 2;
  using sdk::max::MediationSdk;
  std::vector<std::string> events;
  std::mutex m;
  sdk::max::Events e;
  e.OnRewardEvent = [&](const std::string&, const sdk::max::Reward&, const sdk::max::AdInfo&) {
    std::lock_guard l(m);
    events.push_back("reward");
  };
  e.OnHidden = [&](const std::string&, const sdk::max::AdInfo&) {
    std::lock_guard l(m);
    events.push_back("closed");
  };
  MediationSdk::AddEvents(sdk::max::Format::Rewarded, e);
  MediationSdk::SetSdkKey("k");
  MediationSdk::InitializeSdk();
  app->Step(0.02f);
  MediationSdk::LoadRewardedAd("r");
  app->RunFor(0.2f);
  ASSERT_TRUE(MediationSdk::IsRewardedAdReady("r"));
  MediationSdk::ShowRewardedAd("r");
  EXPECT_FALSE(MediationSdk::IsRewardedAdReady("r")) << "a shown ad is used up";
  app->RunFor(3);
  EXPECT_EQ(events, std::vector<std::string>{"closed"});
}

}  // namespace

namespace {

TEST_F(AdsRuntimeTest, TheAdInspectorOpensAndIsDismissed) {
  bool closed = false;
  sdk::mobileads::AdsSdk::OpenAdInspector([&](const sdk::mobileads::AdError* e) { closed = e == nullptr; });
  EXPECT_EQ(sdk::mobileads::AdsSdk::AdInspectorOpened(), 1);
  app->RunFor(0.1f);
  EXPECT_TRUE(closed);
}

}  // namespace
