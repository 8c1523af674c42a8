// What `simulate` says about the advertising of each level.
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli/Simulate.h"
#include "support/TestApp.h"

namespace {

TEST(SimulateAds, EachLevelReportsItsAdCountsAndABadNetworkFileStopsTheRun) {
  vesk::test::TempDir dir;
  vesk::cli::SimulateOptions o;
  o.levels = 1;
  o.seed = 5;
  o.json = true;
  o.dataDir = dir.path();
  o.startTime = 1767225600.0;
  o.progress = false;
  o.adWatchSeconds = 3;
  std::ostringstream out, err;
  ASSERT_EQ(vesk::cli::RunSimulate(o, out, err), 0) << err.str();
  std::istringstream lines(out.str());
  std::string first;
  std::getline(lines, first);
  nlohmann::json level = nlohmann::json::parse(first);
  ASSERT_TRUE(level.contains("ads")) << first;
  for (const char* key : {"interstitials", "rewarded", "rewardsGranted", "failedLoads"}) {
    ASSERT_TRUE(level["ads"].contains(key)) << key;
    EXPECT_GE(level["ads"][key].get<int>(), 0) << key;
  }
  EXPECT_LE(level["ads"]["rewardsGranted"].get<int>(), level["ads"]["rewarded"].get<int>());

  o.sdkConfig = dir.path() / "missing.json";
  std::ostringstream out2, err2;
  EXPECT_EQ(vesk::cli::RunSimulate(o, out2, err2), 2);
  EXPECT_NE(err2.str().find("cannot read"), std::string::npos) << err2.str();
}

}  // namespace
