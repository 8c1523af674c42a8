// Balancing reports: seed ranges and shards, percentiles and the summary on a small fixed fixture, and
// the merge of shard reports against one run over the whole range.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "cli/Balance.h"
#include "cli/Cli.h"
#include "support/TestApp.h"

namespace {

using namespace vesk::cli;
using Json = nlohmann::json;

TEST(Balance, PercentilesInterpolateBetweenRanks) {
  const std::vector<double> ten = {7, 1, 10, 3, 5, 2, 9, 4, 8, 6};  // unsorted on purpose
  EXPECT_DOUBLE_EQ(Percentile(ten, 10), 1.9);
  EXPECT_DOUBLE_EQ(Percentile(ten, 50), 5.5);
  EXPECT_DOUBLE_EQ(Percentile(ten, 90), 9.1);
  EXPECT_DOUBLE_EQ(Percentile(ten, 0), 1);
  EXPECT_DOUBLE_EQ(Percentile(ten, 100), 10);
  EXPECT_DOUBLE_EQ(Percentile({4}, 10), 4);
  EXPECT_DOUBLE_EQ(Percentile({2, 6}, 50), 4);
  EXPECT_DOUBLE_EQ(Percentile({1, 1, 1, 100}, 50), 1);
}

TEST(Balance, SeedRangesAndShards) {
  EXPECT_EQ(ParseSeedRange("1..100"), (std::pair<uint64_t, uint64_t>{1, 100}));
  EXPECT_EQ(ParseSeedRange("7"), (std::pair<uint64_t, uint64_t>{7, 7}));
  for (const char* bad : {"", "5..1", "a..b", "1..", "..3", "1...3", "-1..2", "1..2x"})
    EXPECT_FALSE(ParseSeedRange(bad)) << bad;
  EXPECT_EQ(ParseShard("2/4"), (std::pair<int, int>{2, 4}));
  for (const char* bad : {"0/4", "5/4", "1/0", "2", "a/b", "1/4/2"}) EXPECT_FALSE(ParseShard(bad)) << bad;
  EXPECT_EQ(ShardSeeds(10, 19, 1, 3), (std::vector<uint64_t>{10, 13, 16, 19}));
  EXPECT_EQ(ShardSeeds(10, 19, 3, 3), (std::vector<uint64_t>{12, 15, 18}));
  EXPECT_EQ(ShardSeeds(5, 5, 2, 2), (std::vector<uint64_t>{}));
  // Every seed in exactly one slice.
  std::vector<uint64_t> all;
  for (int k = 1; k <= 4; ++k)
    for (uint64_t s : ShardSeeds(1, 23, k, 4)) all.push_back(s);
  std::sort(all.begin(), all.end());
  std::vector<uint64_t> expected;
  for (uint64_t s = 1; s <= 23; ++s) expected.push_back(s);
  EXPECT_EQ(all, expected);
}

Json Level(const char* theme, const char* backdrop, int place, int coins, int stars, std::vector<std::string> bought,
           std::vector<std::string> worn) {
  return {{"theme", theme},
          {"backdrop", backdrop},
          {"player",
           {{"place", place},
            {"score", 10},
            {"reward", 100},
            {"coinsBefore", 0},
            {"coinsAfter", coins},
            {"starEarn", stars}}},
          {"itemsBought", bought},
          {"worn", {{"You", worn}}}};
}

TEST(Balance, TheSummaryOfASmallFixture) {
  // Three games of two levels.
  std::vector<std::pair<uint64_t, std::vector<Json>>> games = {
      {1,
       {Level("School", "beach", 1, 100, 10, {"Hat3"}, {"Hat3", "Shoe1"}),
        Level("Sport", "noel", 3, 200, 40, {}, {"Hat3"})}},
      {2,
       {Level("School", "beach", 2, 300, 20, {"Hat3", "Bag2"}, {"Hat3", "Bag2"}),
        Level("School", "noel", 1, 400, 60, {}, {})}},
      {3, {Level("Beach", "beach", 6, 500, 4, {}, {"Shoe1"}), Level("Sport", "noel", 1, 600, 8, {}, {})}},
  };
  const auto report = BuildReport("novice", 2, games);
  const auto& s = report["bots"]["novice"]["summary"];
  EXPECT_EQ(s["games"], 3);
  EXPECT_EQ(s["levelsPlayed"], 6);
  EXPECT_DOUBLE_EQ(s["winRate"].get<double>(), 0.5);
  EXPECT_DOUBLE_EQ(s["topThreeRate"].get<double>(), 0.833);
  const auto& l1 = s["byLevel"][0];
  EXPECT_EQ(l1["level"], 1);
  EXPECT_DOUBLE_EQ(l1["coins"]["p10"].get<double>(), 140);
  EXPECT_DOUBLE_EQ(l1["coins"]["median"].get<double>(), 300);
  EXPECT_DOUBLE_EQ(l1["coins"]["p90"].get<double>(), 460);
  EXPECT_DOUBLE_EQ(l1["place"]["median"].get<double>(), 2);
  EXPECT_DOUBLE_EQ(l1["place"]["p90"].get<double>(), 5.2);
  EXPECT_DOUBLE_EQ(s["byLevel"][1]["stars"]["median"].get<double>(), 40);
  EXPECT_EQ(Json::parse(s["winRateByTheme"]["School"].dump()), (Json{{"levels", 3}, {"wins", 2}, {"rate", 0.667}}));
  EXPECT_EQ(s["winRateByTheme"]["Beach"]["wins"], 0);
  EXPECT_EQ(s["winRateByBackdrop"]["noel"]["wins"], 2);
  EXPECT_EQ(s["items"]["bought"].dump(), R"({"Hat3":2,"Bag2":1})") << "most bought first";
  EXPECT_EQ(s["items"]["worn"]["Hat3"], 3);
  const auto& never = s["items"]["neverUsed"];
  EXPECT_EQ(std::find(never.begin(), never.end(), "Hat3"), never.end());
  EXPECT_EQ(std::find(never.begin(), never.end(), "Shoe1"), never.end());
  EXPECT_NE(std::find(never.begin(), never.end(), "Hat4"), never.end());
  EXPECT_EQ(std::find(never.begin(), never.end(), "None"), never.end()) << "a bare slot is no item";
  // The first rung (5 stars): game 1 and 2 at level 1, game 3 at level 2.
  const auto& rung = s["styleUnlock"][0];
  EXPECT_EQ(rung["starRequired"], 5);
  EXPECT_EQ(rung["reached"], 3);
  EXPECT_DOUBLE_EQ(rung["level"]["median"].get<double>(), 1);
  EXPECT_DOUBLE_EQ(rung["level"]["p90"].get<double>(), 1.8);
  // 30 stars: games 1 and 2 at level 2; game 3 never.
  EXPECT_EQ(s["styleUnlock"][1]["reached"], 2);
}

TEST(Balance, MergeRefusesReportsThatDoNotFit) {
  std::vector<std::pair<uint64_t, std::vector<Json>>> one = {{1, {Level("School", "beach", 1, 1, 1, {}, {})}}};
  std::vector<std::pair<uint64_t, std::vector<Json>>> two = {
      {2, {Level("School", "beach", 1, 1, 1, {}, {}), Level("School", "noel", 1, 1, 1, {}, {})}}};
  nlohmann::ordered_json merged;
  std::string error;
  EXPECT_FALSE(MergeReports({BuildReport("default", 1, one), BuildReport("default", 2, two)}, merged, error));
  EXPECT_NE(error.find("levels"), std::string::npos) << error;
  EXPECT_FALSE(MergeReports({BuildReport("default", 1, one), BuildReport("default", 1, one)}, merged, error));
  EXPECT_NE(error.find("seed 1"), std::string::npos) << error;
  EXPECT_FALSE(MergeReports({Json{{"hello", 1}}}, merged, error));
  EXPECT_FALSE(MergeReports({}, merged, error));
  // The same seed played by two bots is two games, not a clash.
  ASSERT_TRUE(MergeReports({BuildReport("default", 1, one), BuildReport("novice", 1, one)}, merged, error)) << error;
  EXPECT_EQ(merged["bots"].size(), 2u);
}

Json ReadJson(const std::filesystem::path& p) {
  std::ifstream f(p);
  return Json::parse(f);
}

TEST(Balance, FourShardsMergedEqualOneRunOverTheRange) {
  vesk::test::TempDir dir;
  BalanceOptions o;
  o.game.levels = 2;
  o.game.startTime = 1767225600.0;
  o.game.progress = false;
  o.firstSeed = 3;
  o.lastSeed = 10;
  o.jobs = 4;
  o.reportPath = dir.path() / "all.json";
  std::ostringstream out, err;
  ASSERT_EQ(RunBalance(o, out, err), 0) << err.str();
  std::vector<std::filesystem::path> parts;
  for (int k = 1; k <= 4; ++k) {
    BalanceOptions s = o;
    s.shard = k;
    s.shards = 4;
    s.jobs = 2;
    s.reportPath = dir.path() / ("part" + std::to_string(k) + ".json");
    ASSERT_EQ(RunBalance(s, out, err), 0) << err.str();
    EXPECT_EQ(ReadJson(s.reportPath)["bots"]["default"]["games"].size(), 2u);
    parts.push_back(s.reportPath);
  }
  std::reverse(parts.begin(), parts.end());  // the order of the inputs does not matter
  ASSERT_EQ(RunReportMerge(parts, dir.path() / "merged.json", out, err), 0) << err.str();
  const Json all = ReadJson(o.reportPath);
  const Json merged = ReadJson(dir.path() / "merged.json");
  EXPECT_EQ(all["bots"]["default"]["games"].size(), 8u);
  EXPECT_EQ(merged, all);
  // And each game is the game `simulate --seed` plays.
  EXPECT_EQ(all["bots"]["default"]["games"][0]["seed"], 3);
}

TEST(Balance, AnUnwritableReportIsRefusedBeforeAnyGame) {
  vesk::test::TempDir dir;
  BalanceOptions o;
  o.game.levels = 1;
  o.firstSeed = 1;
  o.lastSeed = 2;
  o.reportPath = dir.path() / "missing" / "r.json";
  std::ostringstream out, err;
  // 2 is the refusal before the games; a report that failed to write after them would give 1.
  EXPECT_EQ(RunBalance(o, out, err), 2);
  o.reportPath = dir.path() / "r.json";
  o.lastSeed = 20'000'000;
  EXPECT_EQ(RunBalance(o, out, err), 2) << "a range too large to hold is refused, not attempted";
  EXPECT_NE(err.str().find("at most"), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("cannot write the report"), std::string::npos) << err.str();
}

int RunCli(std::vector<std::string> args) {
  args.insert(args.begin(), "vesk-runway");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  return vesk::cli::Main(static_cast<int>(argv.size()), argv.data());
}

TEST(Balance, TheCommandLineRefusesOptionsThatDoNotGoTogether) {
  vesk::test::TempDir dir;
  const std::string report = (dir.path() / "r.json").string();
  const std::vector<std::vector<std::string>> bad = {
      {"simulate", "--shard", "1/2"},
      {"simulate", "--report", report},
      {"simulate", "--seeds", "5..1", "--report", report},
      {"simulate", "--seeds", "1..4", "--shard", "3/2", "--report", report},
      {"simulate", "--seeds", "1..4", "--seed", "3", "--report", report},
      {"simulate", "--seeds", "1..4", "--json", "--report", report},
      {"simulate", "--seeds", "1..4", "--data-dir", dir.path().string(), "--report", report},
      {"simulate", "--seeds", "1..4"},
  };
  for (const auto& args : bad) {
    std::string line;
    for (const auto& a : args) line += a + " ";
    EXPECT_EQ(RunCli(args), 2) << line;
  }
  EXPECT_FALSE(std::filesystem::exists(report));
  EXPECT_NE(RunCli({"report", "merge", (dir.path() / "missing.json").string(), "-o", report}), 0);
}

TEST(Balance, AFailedGameFailsTheRunAndWritesNoReport) {
  vesk::test::TempDir dir;
  BalanceOptions o;
  o.game.levels = 1;
  o.game.bot = "nobody";  // simulate refuses it in every game
  o.game.progress = false;
  o.firstSeed = 1;
  o.lastSeed = 2;
  o.jobs = 2;
  o.reportPath = dir.path() / "r.json";
  std::ostringstream out, err;
  EXPECT_NE(RunBalance(o, out, err), 0);
  EXPECT_FALSE(std::filesystem::exists(o.reportPath));
  EXPECT_NE(err.str().find("seed 1"), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("no report written"), std::string::npos) << err.str();
}

}  // namespace
