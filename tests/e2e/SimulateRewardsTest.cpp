// `simulate` over several simulated days: the device clock moves on between levels, the bot claims the
// daily reward once a day and never twice, and each level reports its claims.

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli/Notifications.h"
#include "cli/Simulate.h"
#include "support/TestApp.h"

namespace {

using Json = nlohmann::json;

std::vector<Json> Levels(const std::string& out) {
  std::vector<Json> levels;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    Json j = Json::parse(line);
    if (!j.contains("summary")) levels.push_back(j);
  }
  return levels;
}

struct DaysCase {
  double hours;
  bool watchAds;
};

class SimulateRewards : public ::testing::TestWithParam<DaysCase> {};

TEST_P(SimulateRewards, TheDailyRewardIsClaimedOnceADayAndNeverTwice) {
  const DaysCase c = GetParam();
  vesk::test::TempDir dir;
  vesk::cli::SimulateOptions o;
  o.levels = 9;
  o.seed = 5;
  o.json = true;
  o.dataDir = dir.path();
  o.startTime = 1767225600.0;
  o.progress = false;
  o.hoursBetweenLevels = c.hours;
  o.watchAds = c.watchAds;
  std::ostringstream out, err;
  ASSERT_EQ(vesk::cli::RunSimulate(o, out, err), 0) << err.str();
  const std::vector<Json> levels = Levels(out.str());
  ASSERT_EQ(levels.size(), 9u);
  int daily = 0, online = 0;
  double elapsed = 0;  // simulated play before each level, on top of the clock's moves
  std::vector<int> perLevel;
  for (size_t i = 0; i < levels.size(); ++i) {
    SCOPED_TRACE("level " + std::to_string(i + 1));
    ASSERT_TRUE(levels[i].contains("claims"));
    const Json& claims = levels[i]["claims"];
    ASSERT_TRUE(claims.contains("daily") && claims.contains("online"));
    const int d = claims["daily"].get<int>();
    EXPECT_GE(d, 0);
    EXPECT_LE(claims["online"].get<int>(), 1) << "one step is due at a time";
    daily += d;
    online += claims["online"].get<int>();
    perLevel.push_back(d);
    elapsed += levels[i]["simulatedSeconds"].get<double>();
  }
  if (!c.watchAds) {
    EXPECT_EQ(daily, 0) << "no rewarded ad was watched: nothing is granted";
    EXPECT_EQ(online, 0);
    return;
  }
  // Day k (from 0) is due k days after the first start; before level n the clock has moved (n-1) steps.
  // The claims before level n can never exceed the days that have begun by then.
  int claimed = 0;
  for (size_t n = 0; n < perLevel.size(); ++n) {
    claimed += perLevel[n];
    const double movedHours = c.hours * static_cast<double>(n);
    const int daysBegun = static_cast<int>(movedHours / 24.0 + 0.01) + 1;
    EXPECT_LE(claimed, std::min(daysBegun, 7)) << "never two claims on one day (before level " << n + 1 << ")";
  }
  // The first claim waits for the first level (the first launch's tutorial); one a day from then on.
  const int days = static_cast<int>(c.hours * 8 / 24.0 + 0.01) + 1;
  EXPECT_EQ(daily, std::min(days, 7)) << "every day that began after the first level was claimed";
  EXPECT_GT(online, 0);
}

INSTANTIATE_TEST_SUITE_P(Days, SimulateRewards,
                         ::testing::Values(DaysCase{24, true}, DaysCase{12, true}, DaysCase{6, true},
                                           DaysCase{24, false}),
                         [](const auto& info) {
                           return std::to_string(static_cast<int>(info.param.hours)) + "h" +
                                  (info.param.watchAds ? "WithAds" : "WithoutAds");
                         });

TEST(SimulateRewardsOptions, ANegativeClockMoveIsRefused) {
  vesk::cli::SimulateOptions o;
  o.hoursBetweenLevels = -1;
  o.progress = false;
  std::ostringstream out, err;
  EXPECT_EQ(vesk::cli::RunSimulate(o, out, err), 2);
  EXPECT_NE(err.str().find("--hours-between-levels"), std::string::npos);
}

TEST(NotificationsCommand, ListsWhatTheGameScheduledAndFired) {
  vesk::test::TempDir dir;
  vesk::cli::SimulateOptions o;
  o.levels = 2;
  o.seed = 5;
  o.dataDir = dir.path();
  o.startTime = 1767225600.0;
  o.progress = false;
  std::ostringstream simOut, simErr;
  ASSERT_EQ(vesk::cli::RunSimulate(o, simOut, simErr), 0) << simErr.str();
  std::ostringstream out, err;
  ASSERT_EQ(vesk::cli::RunNotifications(dir.path(), out, err), 0) << err.str();
  const std::string text = out.str();
  // The welcome burst was cancelled when the first level started; quitting left the reminder series.
  EXPECT_NE(text.find("fired: 0"), std::string::npos) << text;
  EXPECT_NE(text.find("scheduled: 12"), std::string::npos) << text;
  EXPECT_NE(text.find("[default_channel]  Victory is yours! - Let\xE2\x80\x99s play and increase your winnings"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("Hey Long time no see"), std::string::npos);

  std::ostringstream out2, err2;
  EXPECT_EQ(vesk::cli::RunNotifications(dir.path() / "missing", out2, err2), 1);
  EXPECT_NE(err2.str().find("no data folder"), std::string::npos);
}

}  // namespace
