#include "services/GAManager.h"

#include <gtest/gtest.h>

#include "AnalyticsTestSupport.h"
#include "support/TestApp.h"

namespace {

using analytics_test::ReadEvents;
using Tolvar::Analytics::AdReport;
using Tolvar::Analytics::GAManager;
using Json = nlohmann::json;

class GAManagerTest : public vesk::test::AppTest {};

TEST_F(GAManagerTest, NothingIsSentBeforeTheCloudServicesAreReadyAndThoseEventsAreLost) {
  GAManager::LogEvent("level_start", "curent_gold", std::string("5"));
  GAManager::Checkpoint(1, 1);
  GAManager::SetUserProperty("user_level", 3);
  GAManager::OnCloudServicesUnavailable();
  GAManager::LogEvent("bonus_coin");
  EXPECT_TRUE(GAManager::Events().empty());
  EXPECT_FALSE(std::filesystem::exists(app->DataDir() / sdk::EventFile::kFileName));
  EXPECT_FALSE(app->log().ContainsFragment("level_start")) << "dropped without a log line";

  GAManager::OnCloudServicesAvailable();
  GAManager::LogEvent("level_podium");
  const auto all = ReadEvents(*app);
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0]["name"], "level_podium");
  EXPECT_EQ(GAManager::Count("level_start"), 0);
}

TEST_F(GAManagerTest, CheckpointsAreZeroPaddedToTwoDigitsAndNeverCut) {
  GAManager::OnCloudServicesAvailable();
  const std::vector<std::pair<std::pair<int, int>, std::string>> cases = {
      {{1, 9}, "checkpoint_01_09"}, {{1, 123}, "checkpoint_01_123"}, {{0, 4}, "checkpoint_00_04"},
      {{12, 19}, "checkpoint_12_19"}};
  for (const auto& [in, name] : cases) GAManager::Checkpoint(in.first, in.second);
  GAManager::Checkpoint(7);
  const auto all = ReadEvents(*app);
  ASSERT_EQ(all.size(), cases.size() + 1);
  for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(all[i]["name"], cases[i].second);
  EXPECT_EQ(all.back()["name"], "checkpoint_00_07") << "one argument is path 0";
}

TEST_F(GAManagerTest, TypedParametersKeepTheirTypesInTheFile) {
  GAManager::OnCloudServicesAvailable();
  GAManager::LogEvent("a", "s", std::string("7"));
  GAManager::LogEvent("b", "i", std::int32_t{-2147483647 - 1});
  GAManager::LogEvent("c", "l", std::int64_t{9007199254740993});
  GAManager::LogEvent("d", "r", 0.25);
  GAManager::LogEvent("e", {{"x", std::string("y")}, {"n", std::int32_t{3}}});
  const auto all = ReadEvents(*app);
  ASSERT_EQ(all.size(), 5u);
  EXPECT_TRUE(all[0]["parameters"]["s"].is_string());
  EXPECT_EQ(all[1]["parameters"]["i"].get<std::int64_t>(), -2147483648LL);
  EXPECT_EQ(all[2]["parameters"]["l"].get<std::int64_t>(), 9007199254740993LL) << "64-bit ids are not rounded";
  EXPECT_TRUE(all[3]["parameters"]["r"].is_number_float());
  EXPECT_EQ(all[4]["parameters"], Json::parse(R"({"x":"y","n":3})"));
}

TEST_F(GAManagerTest, UserPropertiesAreSentAsText) {
  GAManager::OnCloudServicesAvailable();
  GAManager::SetUserProperty("user_sound_on", true);
  GAManager::SetUserProperty("user_paided", false);
  GAManager::SetUserProperty("user_level", std::int32_t{12});
  GAManager::SetUserProperty("count_rewarded_ad_viewed", std::int64_t{5000000000});
  GAManager::SetUserProperty("name", "Ada");
  const auto all = ReadEvents(*app, "user_property");
  ASSERT_EQ(all.size(), 5u);
  const std::vector<std::pair<std::string, std::string>> want = {{"user_sound_on", "True"},
                                                                 {"user_paided", "False"},
                                                                 {"user_level", "12"},
                                                                 {"count_rewarded_ad_viewed", "5000000000"},
                                                                 {"name", "Ada"}};
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(all[i]["name"], want[i].first);
    EXPECT_EQ(all[i]["parameters"]["value"], want[i].second);
  }
  EXPECT_TRUE(GAManager::Events().empty()) << "properties are not events";
}

TEST_F(GAManagerTest, VirtualCurrencyEventsUseTheStandardNames) {
  GAManager::OnCloudServicesAvailable();
  GAManager::VirtualCurrencyEarn("Coin", 150, "End_Reward");
  GAManager::VirtualCurrencySpent("Coin", 250, "17");
  const auto all = ReadEvents(*app);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]["name"], "earn_virtual_currency");
  EXPECT_EQ(all[0]["parameters"], Json::parse(R"({"virtual_currency_name":"Coin","value":150.0,"source":"End_Reward"})"));
  EXPECT_EQ(all[1]["name"], "spend_virtual_currency");
  EXPECT_EQ(all[1]["parameters"], Json::parse(R"({"virtual_currency_name":"Coin","value":250.0,"item_name":"17"})"));
}

AdReport Impression(const std::string& platform) {
  AdReport r;
  r.adUnitId = "unit-1";
  r.revenue = AdReport::Revenue{platform, "SRC", "unit-1", "INTER", 0.0125, "USD", std::nullopt};
  return r;
}

TEST_F(GAManagerTest, TheStandardImpressionIsSentForTheSecondNetworkOnly) {
  GAManager::OnCloudServicesAvailable();
  GAManager::LogAdImpression(Impression("admob"));
  EXPECT_TRUE(ReadEvents(*app).empty()) << "the first network reports its own impressions";
  GAManager::LogAdImpression(Impression("MaxMediationPlatform"));
  GAManager::LogAdImpression(Impression("Admob"));  // not exactly "admob"
  const auto all = ReadEvents(*app);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]["name"], "ad_impression");
  EXPECT_EQ(all[0]["parameters"], Json::parse(R"({"ad_platform":"MaxMediationPlatform","ad_source":"SRC","ad_unit_name":"unit-1",
      "ad_format":"INTER","value":0.0125,"currency":"USD"})"));
}

TEST_F(GAManagerTest, AdEventsCarryTheUnitTheErrorOrThePlacement) {
  GAManager::OnCloudServicesAvailable();
  AdReport failed;
  failed.adUnitId = "inter-1";
  failed.error = AdReport::Error{204, "No Fill"};
  GAManager::LogAdError("ad_inter_load_fail", failed);
  GAManager::LogAdError("ad_rewarded_show_fail", AdReport{"rw-1", std::nullopt, std::nullopt});
  GAManager::LogAdEvent("ad_inter_click", failed);
  GAManager::LogAdCallEvent("ad_rewarded_call", "bonus_coin");
  const auto all = ReadEvents(*app);
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[0]["parameters"], Json::parse(R"({"ad_unit_name":"inter-1","error_code":204,"error_msg":"No Fill"})"));
  EXPECT_EQ(all[1]["parameters"], Json::parse(R"({"ad_unit_name":"rw-1","error_code":0,"error_msg":""})"));
  EXPECT_EQ(all[2]["parameters"], Json::parse(R"({"ad_unit_name":"inter-1"})"));
  EXPECT_EQ(all[3]["parameters"], Json::parse(R"({"placement":"bonus_coin"})"));
}

}  // namespace
