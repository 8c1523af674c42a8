// `simulate` with the ad networks: rewards come only through a watched rewarded ad, each once.

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli/Events.h"
#include "cli/Simulate.h"
#include "support/TestApp.h"

namespace {

using Json = nlohmann::json;

struct Totals {
  int rewarded = 0, granted = 0, levels = 0;
};

Totals Simulate(bool watchAds) {
  vesk::test::TempDir dir;
  vesk::cli::SimulateOptions o;
  o.levels = 6;
  o.seed = 3;
  o.json = true;
  o.dataDir = dir.path();
  o.startTime = 1767225600.0;
  o.progress = false;
  o.hoursBetweenLevels = 24;
  o.watchAds = watchAds;
  std::ostringstream out, err;
  EXPECT_EQ(vesk::cli::RunSimulate(o, out, err), 0) << err.str();
  Totals t;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) {
    Json j = Json::parse(line);
    if (j.contains("summary")) continue;
    ++t.levels;
    t.rewarded += j["ads"]["rewarded"].get<int>();
    t.granted += j["ads"]["rewardsGranted"].get<int>();
  }
  return t;
}

TEST(SimulateAds, AWatchingPlayerIsPaidOncePerWatchedAdAndAnAbandoningOneNever) {
  const Totals watched = Simulate(true);
  ASSERT_EQ(watched.levels, 6);
  EXPECT_GE(watched.rewarded, 6) << "ad shelves, claims and bonuses over six levels";
  // Every shown ad pays once; the last may still be on screen when the run ends.
  EXPECT_LE(watched.granted, watched.rewarded);
  EXPECT_GE(watched.granted, watched.rewarded - 1);

  const Totals abandoned = Simulate(false);
  ASSERT_EQ(abandoned.levels, 6);
  EXPECT_GT(abandoned.rewarded, 0) << "the claims still start an ad";
  EXPECT_EQ(abandoned.granted, 0) << "closed before the end: nothing is paid";
}

TEST(EventsCommand, ListsTheLevelCheckpointsAndTheAttributionStepsOfASimulatedRun) {
  vesk::test::TempDir dir;
  vesk::cli::SimulateOptions o;
  o.levels = 3;
  o.seed = 5;
  o.dataDir = dir.path();
  o.startTime = 1767225600.0;
  o.progress = false;
  o.watchAds = true;
  std::ostringstream simOut, simErr;
  ASSERT_EQ(vesk::cli::RunSimulate(o, simOut, simErr), 0) << simErr.str();
  std::ostringstream out, err;
  ASSERT_EQ(vesk::cli::RunEvents(dir.path(), "level_start", out, err), 0) << err.str();
  const std::string starts = out.str();
  EXPECT_EQ(std::count(starts.begin(), starts.end(), '\n'), 3) << starts;
  EXPECT_NE(starts.find("{\"curent_gold\":"), std::string::npos) << starts;
  std::ostringstream all;
  ASSERT_EQ(vesk::cli::RunEvents(dir.path(), "", all, err), 0);
  EXPECT_NE(all.str().find("analytics  checkpoint_"), std::string::npos);
  EXPECT_NE(all.str().find("attribution  af_rewarded_call_show"), std::string::npos);
  std::ostringstream none, noneErr;
  EXPECT_EQ(vesk::cli::RunEvents(dir.path() / "missing", "", none, noneErr), 1);
  EXPECT_NE(noneErr.str().find("no events"), std::string::npos);
}

}  // namespace
