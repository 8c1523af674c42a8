// The analytics of ten simulated levels: every line the game recorded is one of its events with the
// parameters that event carries, and `vesk-runway events` lists the level checkpoints of those levels.

#include <map>
#include <regex>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli/Events.h"
#include "cli/Simulate.h"
#include "sdk/EventFile.h"
#include "support/EventSchema.h"
#include "support/TestApp.h"

namespace {

using Json = nlohmann::json;

class SimulateEvents : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir = new vesk::test::TempDir;
    vesk::cli::SimulateOptions o;
    o.levels = 10;
    o.seed = 3;
    o.dataDir = dir->path();
    o.startTime = 1767225600.0;
    o.progress = false;
    o.watchAds = true;
    std::ostringstream out, err;
    ASSERT_EQ(vesk::cli::RunSimulate(o, out, err), 0) << err.str();
  }
  static void TearDownTestSuite() {
    delete dir;
    dir = nullptr;
  }
  static std::vector<Json> Lines(const std::string& service) {
    std::vector<Json> all;
    std::string error;
    EXPECT_TRUE(sdk::EventFile::Read(dir->path(), [&](const Json& j) {
      if (j["service"] == service) all.push_back(j);
    }, error)) << error;
    return all;
  }
  static inline vesk::test::TempDir* dir = nullptr;
};

TEST_F(SimulateEvents, EveryAnalyticsLineIsAnEventOfTheGameWithItsParameters) {
  std::map<std::string, int> seen;
  for (const Json& line : Lines("analytics")) {
    EXPECT_EQ(vesk::test::CheckAnalyticsLine(line), "") << line.dump();
    ++seen[line["name"].get<std::string>()];
  }
  // What a watching player reaches in ten levels: the level steps, the shelves, the meta screens it visits,
  // its rewarded ads.
  for (const char* name : {"level_start", "level_podium", "level_complete", "buy_item", "spend_virtual_currency",
                           "unlock_item", "get_RW_item", "earn_virtual_currency", "cabin_click", "podium_click",
                           "offer_item_rw", "offer_item_rw_click", "claim_stylish_pack", "inventory_click",
                           "dailyRW_click", "dailyRW_ad_click", "onlineRW_click", "onlineRW_ad_click",
                           "ad_rewarded_call", "ad_rewarded_load_success", "ad_rewarded_show_success",
                           "ad_rewarded_impression", "ad_rewarded_complete", "ad_impression"})
    EXPECT_GT(seen[name], 0) << name;
  EXPECT_EQ(seen["level_start"], 10);
  EXPECT_EQ(seen["level_podium"], 10);
  EXPECT_EQ(seen["level_complete"], 10);
  EXPECT_EQ(seen["ad_rewarded_impression"], seen["ad_impression"]) << "the rewarded ads come from the second network";
  EXPECT_EQ(seen["ad_rewarded_complete"], seen["ad_rewarded_show_success"]) << "every watched ad rewarded";
}

TEST_F(SimulateEvents, TheEventsCommandListsTheCheckpointsOfTheTenLevels) {
  std::ostringstream out, err;
  ASSERT_EQ(vesk::cli::RunEvents(dir->path(), "checkpoint_", out, err), 0) << err.str();
  std::map<std::string, int> count;
  std::istringstream lines(out.str());
  const std::regex row(R"(^[0-9]+\.[0-9]{3}  analytics  (checkpoint_[0-9]{2}_[0-9]{2})$)");
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(line, m, row)) << line;
    ++count[m[1]];
  }
  // The loading screen and the first start of a new player, the first level's end of shopping, and the
  // starts of levels 2 to 6 (after 1 to 5 levels played); the next one comes before level 11.
  for (const char* c : {"checkpoint_01_01", "checkpoint_01_02", "checkpoint_01_09", "checkpoint_01_12",
                        "checkpoint_01_13", "checkpoint_01_14", "checkpoint_01_15", "checkpoint_01_16"})
    EXPECT_EQ(count[c], 1) << c << "\n" << out.str();
  for (const char* c : {"checkpoint_01_17", "checkpoint_01_18", "checkpoint_01_19"}) EXPECT_EQ(count[c], 0) << c;
  // The tutorial steps of the first level, each once.
  for (const char* c : {"checkpoint_01_03", "checkpoint_01_04", "checkpoint_01_05", "checkpoint_01_07"})
    EXPECT_EQ(count[c], 1) << c;
}

TEST_F(SimulateEvents, AttributionRecordsTheRewardedStepsAndTheRevenueOfEveryPaidImpression) {
  std::map<std::string, int> seen;
  for (const Json& line : Lines("attribution")) {
    ++seen[line["name"].get<std::string>()];
    if (line["name"] == "ad_revenue") {
      const Json& p = line["parameters"];
      EXPECT_TRUE(p["revenue"].is_number()) << line.dump();
      EXPECT_TRUE(p["mediation_network"] == 1 || p["mediation_network"] == 3) << line.dump();
      EXPECT_EQ(p["additional_parameters"]["ad_type"].is_string(), true);
    }
  }
  int impressions = 0;
  for (const Json& line : Lines("analytics")) {
    const std::string n = line["name"];
    if (n != "ad_impression" && n.size() > 11 && n.rfind("ad_", 0) == 0 && n.find("_impression") == n.size() - 11)
      ++impressions;
  }
  EXPECT_EQ(seen["ad_revenue"], impressions) << "one revenue record per impression of any format";
  EXPECT_GT(seen["af_rewarded_call_show"], 0);
  EXPECT_GE(seen["af_rewarded_call_show"], seen["af_rewarded_available"]);
  EXPECT_EQ(seen["af_rewarded_displayed"], seen["af_rewarded_completed"]);
}

}  // namespace
