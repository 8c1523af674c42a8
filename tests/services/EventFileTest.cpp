#include "sdk/EventFile.h"

#include <fstream>

#include <gtest/gtest.h>

#include "services/GAManager.h"
#include "support/TestApp.h"

namespace {

class EventFileTest : public vesk::test::AppTest {
 protected:
  std::vector<nlohmann::json> ReadAll(bool expectOk = true) {
    std::vector<nlohmann::json> all;
    std::string error;
    EXPECT_EQ(sdk::EventFile::Read(app->DataDir(), [&](const nlohmann::json& j) { all.push_back(j); }, error),
              expectOk)
        << error;
    return all;
  }
};

TEST_F(EventFileTest, AnalyticsEventsReachTheFileWithTypedParameters) {
  using Tolvar::Analytics::GAManager;
  GAManager::OnCloudServicesAvailable();
  GAManager::LogEvent("level_start", "curent_gold", std::string("100"));
  GAManager::LogEvent("level_complete", "timeplayed", 41.5);
  GAManager::Checkpoint(1, 3);
  GAManager::VirtualCurrencySpent("Coin", 250, "17");
  const auto all = ReadAll();
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[0]["name"], "level_start");
  EXPECT_EQ(all[0]["parameters"]["curent_gold"], "100");
  EXPECT_EQ(all[1]["parameters"]["timeplayed"], 41.5);
  EXPECT_EQ(all[2]["name"], "checkpoint_01_03");
  EXPECT_EQ(all[3]["parameters"]["value"], 250.0);
  EXPECT_EQ(all[3]["service"], "analytics");
  EXPECT_TRUE(all[0]["time"].is_number());
}

TEST_F(EventFileTest, TheFileRotatesAtItsLimitKeepingOneOlderFileInOrder) {
  auto& f = app->Service<sdk::EventFile>();
  f.sizeLimit = 400;
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(f.Append("analytics", "e" + std::to_string(i), {{"i", i}}));
  EXPECT_TRUE(std::filesystem::exists(app->DataDir() / sdk::EventFile::kRotatedName));
  EXPECT_LE(std::filesystem::file_size(app->DataDir() / sdk::EventFile::kFileName), 400u);
  const auto all = ReadAll();
  ASSERT_FALSE(all.empty());
  EXPECT_LT(all.size(), 20u) << "the oldest rotated away";
  EXPECT_EQ(all.back()["name"], "e19");
  for (size_t k = 1; k < all.size(); ++k)
    EXPECT_EQ(all[k]["parameters"]["i"].get<int>(), all[k - 1]["parameters"]["i"].get<int>() + 1);
}

TEST_F(EventFileTest, ALineThatIsNotAnEventIsReportedWithItsPlace) {
  app->Service<sdk::EventFile>().Append("analytics", "ok", {});
  std::ofstream(app->DataDir() / sdk::EventFile::kFileName, std::ios::app) << "{not json\n";
  std::string error;
  EXPECT_FALSE(sdk::EventFile::Read(app->DataDir(), [](const nlohmann::json&) {}, error));
  EXPECT_NE(error.find("events.jsonl:2"), std::string::npos) << error;
}

}  // namespace

namespace {

TEST_F(EventFileTest, AFileExactlyAtTheLimitIsKeptAndTheNextLineStartsANewOne) {
  auto& f = app->Service<sdk::EventFile>();
  const auto current = app->DataDir() / sdk::EventFile::kFileName;
  const auto rotated = app->DataDir() / sdk::EventFile::kRotatedName;
  ASSERT_TRUE(f.Append("analytics", "e0", {}));
  const auto line = std::filesystem::file_size(current);
  f.sizeLimit = 2 * line;
  ASSERT_TRUE(f.Append("analytics", "e1", {}));
  EXPECT_EQ(std::filesystem::file_size(current), f.sizeLimit);
  EXPECT_FALSE(std::filesystem::exists(rotated));
  ASSERT_TRUE(f.Append("analytics", "e2", {}));
  EXPECT_EQ(std::filesystem::file_size(rotated), 2 * line);
  EXPECT_EQ(std::filesystem::file_size(current), line);
  // The next rotation replaces the older file: one older file at most.
  ASSERT_TRUE(f.Append("analytics", "e3", {}));
  ASSERT_TRUE(f.Append("analytics", "e4", {}));
  const auto all = ReadAll();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0]["name"], "e2");
  EXPECT_EQ(all[2]["name"], "e4");
}

}  // namespace
