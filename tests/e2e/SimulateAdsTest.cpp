// `simulate` with the ad networks: rewards come only through a watched rewarded ad, each once.

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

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

}  // namespace
