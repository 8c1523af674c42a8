// Whole levels played by the bot through `simulate`, checked against the game's rules.
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli/Simulate.h"
#include "support/TestApp.h"

namespace {

using Json = nlohmann::json;

// One simulate run taken apart: the JSON line of each level in output order, the closing summary,
// and the error text for failure messages.
struct SimRun {
  int exitCode = 0;
  std::vector<Json> levels;
  Json summary;
  std::string err;
};

SimRun Simulate(int levels, uint64_t seed, const std::filesystem::path& dataDir, const std::string& bot = "default") {
  vesk::cli::SimulateOptions o;
  o.bot = bot;
  o.levels = levels;
  o.seed = seed;
  o.json = true;
  o.dataDir = dataDir;
  o.startTime = 1767225600.0;  // 2026-01-01
  o.progress = false;
  std::ostringstream out, err;
  SimRun r;
  r.exitCode = vesk::cli::RunSimulate(o, out, err);
  r.err = err.str();
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) {
    Json j = Json::parse(line);
    if (j.contains("summary"))
      r.summary = j["summary"];
    else
      r.levels.push_back(j);
  }
  return r;
}

// The reward of a place as the shipped settings give it (places past 6 share the last one).
int RewardForPlace(int place) {
  // Read once, on the first call, and kept for the later ones.
  static const Json settings = [] {
    std::ifstream in(std::string(VESK_SOURCE_DIR) + "/data/settings/GameSettings.json");
    return Json::parse(in);
  }();
  // Place 3 reads top3_reward and place 9 is clamped to top6_reward. The settings are const, so
  // all six keys have to exist: indexing cannot add a missing one.
  return settings["top" + std::to_string(std::clamp(place, 1, 6)) + "_reward"].get<int>();
}

// Each breakdown adds up to its total, lists what the contestant wore, and the ranking follows the totals.
void CheckVerdicts(const Json& L) {
  const Json& verdicts = L["verdict"];
  const Json& ranking = L["ranking"];
  ASSERT_EQ(verdicts.size(), ranking.size());
  for (size_t k = 0; k < verdicts.size(); ++k) {
    const Json& v = verdicts[k];
    SCOPED_TRACE(v["name"].get<std::string>());
    EXPECT_EQ(v["name"], ranking[k]["name"]);
    EXPECT_EQ(v["total"], ranking[k]["score"]) << "the breakdown's total is the judged score";
    EXPECT_EQ(v["total"].get<int>(), v["outfit"].get<int>() + v["rating"].get<int>() + v["random"].get<int>());
    int points = 0;
    std::vector<std::string> types;
    for (const Json& item : v["items"]) {
      points += item["score"].get<int>();
      types.push_back(item["type"]);
      EXPECT_GT(item["id"].get<int>(), 0);
    }
    EXPECT_EQ(v["points"].get<int>(), points);
    EXPECT_EQ(v["outfit"].get<int>(), static_cast<int>(std::ceil(static_cast<float>(points) / 5.0f * 2.0f)));
    std::vector<std::string> worn = L["worn"][v["name"].get<std::string>()];
    std::sort(types.begin(), types.end());
    std::sort(worn.begin(), worn.end());
    EXPECT_EQ(types, worn) << "the breakdown lists every worn item";
    if (v["name"] == "You") {
      EXPECT_EQ(v["rating"], 0);
      EXPECT_GE(v["random"].get<int>(), 1);
      EXPECT_LE(v["random"].get<int>(), 5);
    } else {
      EXPECT_EQ(v["random"], 0);
      EXPECT_GE(v["rating"].get<int>(), 0);
      EXPECT_LE(v["rating"].get<int>(), 5);
    }
    if (k > 0) EXPECT_GE(verdicts[k - 1]["total"].get<int>(), v["total"].get<int>()) << "ranked by total";
  }
}

class SimulateLevels : public ::testing::TestWithParam<uint64_t> {};

TEST_P(SimulateLevels, TenLevelsFollowTheRules) {
  vesk::test::TempDir dir;
  const int kLevels = 10;
  SimRun run = Simulate(kLevels, GetParam(), dir.path());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(static_cast<int>(run.levels.size()), kLevels);
  EXPECT_EQ(run.summary["levels"], kLevels);

  const std::vector<std::string> rotation = {"beach", "noel", "classRoom", "dreamWorld", "city"};
  int previousStars = -1;
  for (int i = 0; i < kLevels; ++i) {
    const Json& L = run.levels[static_cast<size_t>(i)];
    SCOPED_TRACE("level " + std::to_string(i + 1));
    EXPECT_EQ(L["level"], i + 1) << "playTime counts the levels";
    const Json& ranking = L["ranking"];
    ASSERT_EQ(ranking.size(), 6u) << "the player and five rivals";
    int you = 0;
    std::vector<std::string> names;
    for (size_t k = 0; k < ranking.size(); ++k) {
      names.push_back(ranking[k]["name"]);
      if (k > 0) EXPECT_GE(ranking[k - 1]["score"].get<int>(), ranking[k]["score"].get<int>()) << "sorted";
      EXPECT_GE(ranking[k]["score"].get<int>(), 0);
      if (ranking[k]["name"] == "You") you += 1;
    }
    EXPECT_EQ(you, 1);
    // Rivals draw new names each level; every one of this level's contestants must be ranked once.
    std::sort(names.begin(), names.end());
    std::vector<std::string> dressed;
    for (auto& [name, items] : L["worn"].items()) dressed.push_back(name);
    std::sort(dressed.begin(), dressed.end());
    EXPECT_EQ(names, dressed) << "every contestant ranked once";
    const Json& p = L["player"];
    int place = p["place"];
    EXPECT_EQ(ranking[static_cast<size_t>(place - 1)]["name"], "You");
    EXPECT_EQ(p["reward"].get<int>(), RewardForPlace(place));
    EXPECT_GE(p["coinsBefore"].get<int>(), 0);
    EXPECT_GE(p["coinsAfter"].get<int>(), 0);
    if (previousStars >= 0) EXPECT_EQ(p["starEarn"].get<int>(), previousStars + p["score"].get<int>());
    previousStars = p["starEarn"];
    if (i > 0) {
      auto prev = std::find(rotation.begin(), rotation.end(), run.levels[static_cast<size_t>(i - 1)]["backdrop"]);
      auto cur = std::find(rotation.begin(), rotation.end(), L["backdrop"]);
      ASSERT_NE(cur, rotation.end());
      EXPECT_EQ((prev - rotation.begin() + 1) % 5, cur - rotation.begin()) << "five-level backdrop rotation";
    }
    EXPECT_GT(L["simulatedSeconds"].get<double>(), 0);
    CheckVerdicts(L);
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, SimulateLevels, ::testing::Values(1u, 7u, 42u));

TEST(SimulateNovice, TakesOnlyFreeOrOwnedItemsAndNeverSitsInASalon) {
  vesk::test::TempDir dir;
  SimRun run = Simulate(4, 3, dir.path(), "novice");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.levels.size(), 4u);
  int previousCoins = -1;
  for (const Json& L : run.levels) {
    SCOPED_TRACE(L["level"].get<int>());
    EXPECT_TRUE(L["itemsBought"].empty()) << L["itemsBought"].dump();
    EXPECT_EQ(L["salonVisits"], 0);
    EXPECT_FALSE(L["itemsTaken"].empty()) << "a new player still dresses";
    const Json& p = L["player"];
    if (previousCoins >= 0) EXPECT_GE(p["coinsBefore"].get<int>(), previousCoins);
    // Nothing was paid: the coins grow by at least the place's reward.
    EXPECT_GE(p["coinsAfter"].get<int>(), p["coinsBefore"].get<int>() + p["reward"].get<int>());
    previousCoins = p["coinsAfter"];
    CheckVerdicts(L);
    // Middling ratings: three stars for every rival.
    for (const Json& v : L["verdict"])
      if (v["name"] != "You") EXPECT_EQ(v["rating"], 3);
  }
}

TEST(SimulateOptions, AnUnknownBotIsRefused) {
  vesk::test::TempDir dir;
  SimRun run = Simulate(1, 1, dir.path(), "expert");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("--bot"), std::string::npos);
}

TEST(SimulateDeterminism, TheSameSeedPlaysTheSameLevel) {
  // Separate data folders, so the second run cannot pick up anything the first one saved.
  vesk::test::TempDir a, b;
  SimRun first = Simulate(1, 5, a.path());
  SimRun second = Simulate(1, 5, b.path());
  ASSERT_EQ(first.exitCode, 0) << first.err;
  ASSERT_EQ(second.exitCode, 0) << second.err;
  ASSERT_EQ(first.levels.size(), 1u);
  // Compares the complete JSON of the level, so any field that varies between runs fails here.
  EXPECT_EQ(first.levels[0], second.levels[0]);
}

}  // namespace
