#include "services/AttributionManager.h"

#include <gtest/gtest.h>

#include "AnalyticsTestSupport.h"
#include "support/TestApp.h"

namespace {

using analytics_test::ReadEvents;
using Tolvar::Analytics::AdReport;
using Tolvar::Analytics::AttributionManager;
using Json = nlohmann::json;

class AttributionManagerTest : public vesk::test::AppTest {
 protected:
  /// The manager with its start-up object, as the boot scene builds it.
  AttributionManager* Build(const std::string& devKey, bool withStartup = true) {
    vesk::GameObject* go = vesk::GameObject::Create("AttributionManager");
    go->SetActive(false);
    auto* m = go->AddComponent<AttributionManager>();
    if (withStartup) {
      vesk::GameObject* s = vesk::GameObject::Create("AttributionStartup", go->transform());
      s->SetActive(false);
      auto* startup = s->AddComponent<sdk::AttributionStartup>();
      startup->devKey = devKey;
      m->attributionStartup = startup;
    }
    go->SetActive(true);
    return m;
  }
};

TEST_F(AttributionManagerTest, StartsTheSdkHalfASecondAfterActivatingItAndThenSends) {
  AttributionManager* m = Build("dev-key");
  app->Step(0.02f);
  EXPECT_TRUE(app->log().Contains("AttributionManager: startSDK"));
  EXPECT_TRUE(sdk::AttributionSdk::Started()) << "activating the start-up object starts the SDK";
  EXPECT_FALSE(m->IsInitialized()) << "the ad-revenue module starts after the wait";
  AttributionManager::LogEvent("af_inters_call_show");
  EXPECT_TRUE(app->log().Contains("check af 1: af_inters_call_show"));
  EXPECT_TRUE(app->log().Contains("check af 2: af_inters_call_show"));
  EXPECT_FALSE(app->log().Contains("check af 3: af_inters_call_show"));
  EXPECT_TRUE(ReadEvents(*app, "attribution").empty() || !std::filesystem::exists(app->DataDir() / "events.jsonl"));

  app->RunFor(0.6f);
  ASSERT_TRUE(m->IsInitialized());
  EXPECT_TRUE(app->log().Contains("AttributionManager init succeed"));
  AttributionManager::LogEvent("af_rewarded_available");
  AttributionManager::LogEvent("af_custom", std::map<std::string, std::string>{{"k", "v"}});
  EXPECT_TRUE(app->log().Contains("check af 3: af_rewarded_available"));
  const auto all = ReadEvents(*app, "attribution");
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]["name"], "af_rewarded_available");
  EXPECT_EQ(all[0]["parameters"], Json::object()) << "no map: an empty map";
  EXPECT_EQ(all[1]["parameters"], Json::parse(R"({"k":"v"})"));
}

TEST_F(AttributionManagerTest, MissingConfigurationEndsTheStartInFailure) {
  struct Case {
    const char* name;
    std::string key;
    bool withStartup;
    const char* error;
  };
  for (const Case& c : {Case{"no start-up component", "k", false, "start-up component is missing"},
                        Case{"empty developer key", "", true, "developer key is missing"}}) {
    SCOPED_TRACE(c.name);
    Restart();
    AttributionManager* m = Build(c.key, c.withStartup);
    bool failed = false;
    m->AddOnInitFailedListener([&] { failed = true; });
    app->RunFor(1.0f);
    EXPECT_TRUE(failed);
    EXPECT_FALSE(m->IsInitialized());
    EXPECT_FALSE(sdk::AttributionSdk::Started());
    bool named = false;
    for (const auto& e : app->log().Entries())
      named |= e.level == vesk::LogLevel::Error && e.text.find("AttributionManager: ") == 0 &&
               e.text.find(c.error) != std::string::npos;
    EXPECT_TRUE(named) << "an error naming the manager and what is missing";
    AttributionManager::LogEvent("af_inters_displayed");
    EXPECT_FALSE(std::filesystem::exists(app->DataDir() / sdk::EventFile::kFileName));
  }
}

TEST_F(AttributionManagerTest, RevenueRecordsNameTheNetworkTheUnitTheFormatAndThePlacement) {
  AttributionManager* m = Build("dev-key");
  app->RunFor(1.0f);
  ASSERT_TRUE(m->IsInitialized());
  AdReport max{"rw-1", std::nullopt, AdReport::Revenue{"MaxMediationPlatform", "SRC", "rw-1", "REWARDED", 0.015, "USD", "bonus_coin"}};
  AdReport admob{"aoa-1", std::nullopt, AdReport::Revenue{"admob", "ADMOB", "aoa-1", "AppOpen", 0.004, "USD", std::nullopt}};
  AttributionManager::HandleRevenueEvent(max, "Rewarded");
  AttributionManager::HandleRevenueEvent(admob, "AppOpen");
  const auto all = ReadEvents(*app, "attribution");
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]["name"], "ad_revenue");
  EXPECT_EQ(all[0]["parameters"], Json::parse(R"({"monetization_network":"MaxMediationPlatform","mediation_network":3,
      "revenue":0.015,"currency":"USD","additional_parameters":{"ad_type":"Rewarded","ad_unit":"rw-1","country":"",
      "ecpm_payload":"","placement":"bonus_coin"}})"));
  EXPECT_EQ(all[1]["parameters"]["mediation_network"], 1) << "exactly \"admob\" is the first network";
  EXPECT_EQ(all[1]["parameters"]["additional_parameters"]["placement"], "") << "no placement: empty";
}

TEST_F(AttributionManagerTest, RevenueBeforeTheStartIsNotRecorded) {
  AdReport r{"rw-1", std::nullopt, AdReport::Revenue{"MaxMediationPlatform", "S", "rw-1", "R", 1.0, "USD", std::nullopt}};
  AttributionManager::HandleRevenueEvent(r, "Rewarded");
  EXPECT_FALSE(std::filesystem::exists(app->DataDir() / sdk::EventFile::kFileName));
  EXPECT_TRUE(app->log().ContainsFragment("before the ad-revenue module started"));
}

}  // namespace
