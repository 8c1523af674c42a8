#include "ads/AnalyticsListeners.h"

#include <functional>

#include <gtest/gtest.h>

#include "ads/AdsManager.h"
#include "sdk/EventFile.h"
#include "services/AttributionManager.h"
#include "support/TestApp.h"

namespace {

using namespace Tolvar::Analytics;
using Tolvar::AdsManager::AdErrorInfo;
using Tolvar::AdsManager::AdReportInfo;
using Tolvar::AdsManager::AdRevenueInfo;
using Tolvar::AdsManager::AdsManager;
using Tolvar::AdsManager::AdsManagerEvents;
using Json = nlohmann::json;

std::vector<Json> Lines(vesk::Application& app, const std::string& service) {
  std::vector<Json> out;
  std::string error;
  EXPECT_TRUE(sdk::EventFile::Read(app.DataDir(), [&](const Json& j) {
    if (j["service"] == service) out.push_back(j);
  }, error)) << error;
  return out;
}

AdRevenueInfo Revenue(const std::string& platform) {
  AdRevenueInfo r;
  r.AdPlatform = platform;
  r.AdSource = "SRC";
  r.AdUnitName = "unit";
  r.AdFormat = "FMT";
  r.Value = 0.5;
  r.Currency = "USD";
  r.Placement = std::make_shared<std::string>("bonus_coin");
  return r;
}

class AnalyticsListenersTest : public vesk::test::AppTest {
 protected:
  AnalyticsListenersTest() {
    GAManager::OnCloudServicesAvailable();
    GAManagerAdListener::Subscribe();
    GAManagerAdListener::Subscribe();  // a second call adds nothing
  }
  AdsManagerEvents& E() { return AdsManager::Events(); }
};

TEST_F(AnalyticsListenersTest, EveryAdsManagerEventReachesTheFileAsItsEventWithItsLogLine) {
  const AdReportInfo plain("unit");
  const AdReportInfo failed("unit", AdErrorInfo{204, "No Fill", "No Fill"});
  const AdReportInfo paid("unit", Revenue("MaxMediationPlatform"));
  const Json unit = {{"ad_unit_name", "unit"}};
  const Json error = {{"ad_unit_name", "unit"}, {"error_code", 204}, {"error_msg", "No Fill"}};
  const Json impression = {{"ad_platform", "MaxMediationPlatform"}, {"ad_source", "SRC"}, {"ad_unit_name", "unit"},
                           {"ad_format", "FMT"}, {"value", 0.5}, {"currency", "USD"}};
  struct Case {
    std::function<void()> raise;
    const char* logLine;
    const char* event;
    Json parameters;
    bool standardImpression;
  };
  const std::vector<Case> cases = {
      {[&] { E().onAppOpenAdImpression.Invoke(paid); }, "GAManager:OnAppOpenAdImpression", "ad_appopen_impression", impression, true},
      {[&] { E().onBannerAdImpression.Invoke(paid); }, "GAManager:OnBannerAdImpression", "ad_banner_impression", impression, true},
      {[&] { E().onInterAdCall.Invoke("click_notks"); }, "GAManager:OnInterAdCall", "ad_inter_call", {{"placement", "click_notks"}}, false},
      {[&] { E().onInterAdLoadFailed.Invoke(failed); }, "GAManager:OnInterAdLoadFailed", "ad_inter_load_fail", error, false},
      {[&] { E().onInterAdLoadSuccess.Invoke(plain); }, "GAManager:OnInterAdLoadSuccess", "ad_inter_load_success", unit, false},
      {[&] { E().onInterAdShowFailed.Invoke(failed); }, "GAManager:OnInterShowFailed", "ad_inter_show_fail", error, false},
      {[&] { E().onInterAdShowSuccess.Invoke(plain); }, "GAManager:OnInterAdShowSuccess", "ad_inter_show_success", unit, false},
      {[&] { E().onInterAdClicked.Invoke(plain); }, "GAManager:OnInterAdClicked", "ad_inter_click", unit, false},
      {[&] { E().onInterAdImpression.Invoke(paid); }, "GAManager:OnInterAdImpression", "ad_inter_impression", impression, true},
      {[&] { E().onMRecAdImpression.Invoke(paid); }, "GAManager:OnMRecAdImpression", "ad_mrec_impression", impression, true},
      // The native failure carries the unit only.
      {[&] { E().onNativeAdLoadFailed.Invoke(failed); }, "GAManager:OnNativeAdLoadFailed", "ad_native_load_fail", unit, false},
      {[&] { E().onNativeAdLoadSuccess.Invoke(plain); }, "GAManager:OnNativeAdLoadSuccess", "ad_native_load_success", unit, false},
      {[&] { E().onNativeAdImpression.Invoke(paid); }, "GAManager:OnNativeAdImpression", "ad_native_impression", impression, true},
      {[&] { E().onRewardedAdCall.Invoke("bonus_coin"); }, "GAManager:OnRewardedAdCall", "ad_rewarded_call", {{"placement", "bonus_coin"}}, false},
      {[&] { E().onRewardedAdLoadFailed.Invoke(failed); }, "GAManager:OnRewardedAdLoadFailed", "ad_rewarded_load_fail", error, false},
      {[&] { E().onRewardedAdLoadSuccess.Invoke(plain); }, "GAManager:OnRewardedAdLoadSuccess", "ad_rewarded_load_success", unit, false},
      {[&] { E().onRewardedAdShowFailed.Invoke(failed); }, "GAManager:OnRewardedAdShowFailed", "ad_rewarded_show_fail", error, false},
      {[&] { E().onRewardedAdShowSuccess.Invoke(plain); }, "GAManager:OnRewardedAdShowSuccess", "ad_rewarded_show_success", unit, false},
      {[&] { E().onRewardedAdClicked.Invoke(plain); }, "GAManager:OnRewardedAdClicked", "ad_rewarded_click", unit, false},
      {[&] { E().onRewardedAdReceivedReward.Invoke(plain); }, "GAManager:OnRewardedAdReceivedReward", "ad_rewarded_complete", unit, false},
      {[&] { E().onRewardedAdImpression.Invoke(paid); }, "GAManager:OnRewardedAdImpression", "ad_rewarded_impression", impression, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    const size_t before = Lines(*app, "analytics").size();
    app->log().Clear();
    c.raise();
    EXPECT_EQ(app->log().Count(c.logLine), 1);
    const auto lines = Lines(*app, "analytics");
    ASSERT_EQ(lines.size(), before + (c.standardImpression ? 2 : 1)) << "subscribed exactly once";
    EXPECT_EQ(lines[before]["name"], c.event);
    EXPECT_EQ(lines[before]["parameters"], c.parameters);
    if (c.standardImpression) {
      EXPECT_EQ(lines[before + 1]["name"], "ad_impression");
      EXPECT_EQ(lines[before + 1]["parameters"], c.parameters);
    }
  }
  // Events the game does not report: no handler.
  const size_t before = Lines(*app, "analytics").size();
  E().onInterAdClose.Invoke(plain);
  E().onBannerAdClicked.Invoke(plain);
  E().onNativeAdClicked.Invoke(plain);
  EXPECT_EQ(Lines(*app, "analytics").size(), before);
}

TEST_F(AnalyticsListenersTest, AnImpressionOfTheFirstNetworkYieldsTheFormatEventOnly) {
  E().onInterAdImpression.Invoke(AdReportInfo("unit", Revenue("admob")));
  const auto lines = Lines(*app, "analytics");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["name"], "ad_inter_impression");
  EXPECT_EQ(lines[0]["parameters"]["ad_platform"], "admob");
}

TEST_F(AnalyticsListenersTest, AttributionHearsTheAdsOnlyAfterItsStartAndRecordsEveryPaidFormat) {
  vesk::GameObject* go = vesk::GameObject::Create("AttributionManager");
  go->SetActive(false);
  auto* m = go->AddComponent<AttributionManager>();
  vesk::GameObject* s = vesk::GameObject::Create("AttributionStartup", go->transform());
  s->SetActive(false);
  auto* startup = s->AddComponent<sdk::AttributionStartup>();
  startup->devKey = "dev";
  m->attributionStartup = startup;
  go->SetActive(true);
  AttributionAdListener::SubscribeOnStart();
  AttributionAdListener::SubscribeOnStart();

  const AdReportInfo paid("unit", Revenue("MaxMediationPlatform"));
  E().onInterAdImpression.Invoke(paid);
  E().onRewardedAdReceivedReward.Invoke(AdReportInfo("unit"));
  EXPECT_TRUE(Lines(*app, "attribution").empty()) << "nothing before the start succeeded";

  app->RunFor(1.0f);
  ASSERT_TRUE(m->IsInitialized());
  const std::vector<std::pair<std::function<void()>, std::string>> revenue = {
      {[&] { E().onAppOpenAdImpression.Invoke(paid); }, "AppOpen"},
      {[&] { E().onBannerAdImpression.Invoke(paid); }, "Banner"},
      {[&] { E().onInterAdImpression.Invoke(paid); }, "Inter"},
      {[&] { E().onMRecAdImpression.Invoke(paid); }, "MREC"},
      {[&] { E().onNativeAdImpression.Invoke(paid); }, "Native"},
      {[&] { E().onRewardedAdImpression.Invoke(paid); }, "Rewarded"}};
  for (const auto& [raise, label] : revenue) raise();
  auto lines = Lines(*app, "attribution");
  ASSERT_EQ(lines.size(), revenue.size());
  for (size_t i = 0; i < revenue.size(); ++i) {
    EXPECT_EQ(lines[i]["name"], "ad_revenue");
    EXPECT_EQ(lines[i]["parameters"]["additional_parameters"]["ad_type"], revenue[i].second);
    EXPECT_EQ(lines[i]["parameters"]["additional_parameters"]["placement"], "bonus_coin");
    EXPECT_EQ(lines[i]["parameters"]["revenue"], 0.5);
  }

  const std::vector<std::pair<std::function<void()>, std::string>> events = {
      {[&] { E().onInterAdLoadFailed.Invoke(AdReportInfo("u", AdErrorInfo{1, "x", "x"})); }, "af_inters_load_fail"},
      {[&] { E().onInterAdShowSuccess.Invoke(AdReportInfo("u")); }, "af_inters_displayed"},
      {[&] { E().onRewardedAdReceivedReward.Invoke(AdReportInfo("u")); }, "af_rewarded_completed"},
      {[&] { E().onRewardedAdShowSuccess.Invoke(AdReportInfo("u")); }, "af_rewarded_displayed"},
      {[&] { E().onRewardedAdLoadFailed.Invoke(AdReportInfo("u", AdErrorInfo{1, "x", "x"})); }, "af_rewarded_load_fail"}};
  for (const auto& [raise, name] : events) raise();
  lines = Lines(*app, "attribution");
  ASSERT_EQ(lines.size(), revenue.size() + events.size()) << "each handler subscribed once";
  for (size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(lines[revenue.size() + i]["name"], events[i].second);
    EXPECT_EQ(lines[revenue.size() + i]["parameters"], Json::object());
  }
}

}  // namespace
