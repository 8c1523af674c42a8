// `simulate --remote-config`: a tuning served to the whole game switches interstitials and banners on, and the
// policy still holds: interstitials keep their capping and every completed rewarded ad pays exactly once.

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli/Simulate.h"
#include "engine/storage/StorageTestUtil.h"
#include "support/TestApp.h"

namespace {

using Json = nlohmann::json;

struct SimRun {
  int code = 0, levels = 0, interstitials = 0, rewarded = 0, granted = 0, completed = 0, banners = 0;
  std::vector<double> interTimes;
  std::string err;
  Json saved;
};

SimRun Simulate(const std::optional<std::filesystem::path>& remote) {
  vesk::test::TempDir dir;
  vesk::cli::SimulateOptions o;
  o.levels = 10;
  o.seed = 11;
  o.json = true;
  o.dataDir = dir.path() / "data";
  o.startTime = 1767225600.0;
  o.progress = false;
  o.watchAds = true;
  o.remoteConfig = remote;
  std::ostringstream out, err;
  SimRun r;
  r.code = vesk::cli::RunSimulate(o, out, err);
  r.err = err.str();
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) {
    Json j = Json::parse(line);
    if (j.contains("summary")) continue;
    ++r.levels;
    const Json& a = j["ads"];
    r.interstitials += a["interstitials"].get<int>();
    r.rewarded += a["rewarded"].get<int>();
    r.granted += a["rewardsGranted"].get<int>();
    r.completed += a["rewardedCompleted"].get<int>();
    r.banners += a["bannerImpressions"].get<int>();
    for (const Json& t : a["interstitialTimes"]) r.interTimes.push_back(t.get<double>());
  }
  if (std::filesystem::exists(o.dataDir / "GameSettings.json"))
    r.saved = Json::parse(vesk::testing::ReadAll(o.dataDir / "GameSettings.json"));
  return r;
}

}  // namespace

TEST(SimulateRemoteConfig, ServedTuningSwitchesAdsOnAndCappingAndRewardsHold) {
  // Long enough to bind: with the shipped 12 seconds this seed's run shows interstitials 45 seconds apart.
  constexpr int kCountdown = 60;
  vesk::test::TempDir files;
  const auto tuning = files.path() / "tuning.json";
  vesk::testing::WriteAll(tuning, R"({"remove_ads_inter": false, "remove_ads_banner": false, "enable_inter_ad": true,
                                     "enable_banner_ad": true, "inter_ad_countdown": 60, "inter_ad_first_delay": 30})");
  const SimRun r = Simulate(tuning);
  ASSERT_EQ(r.code, 0) << r.err;
  ASSERT_EQ(r.levels, 10);
  EXPECT_EQ(r.saved["inter_ad_countdown"], kCountdown) << "the served values are applied and saved";
  EXPECT_EQ(r.saved["remove_ads_inter"], false);

  ASSERT_GE(r.interstitials, 2) << "interstitials switched on by the tuning must be shown to test their capping";
  ASSERT_EQ(r.interTimes.size(), static_cast<size_t>(r.interstitials));
  for (size_t i = 1; i < r.interTimes.size(); ++i)
    EXPECT_GE(r.interTimes[i] - r.interTimes[i - 1], kCountdown)
        << "interstitials " << i - 1 << " and " << i << " at " << r.interTimes[i - 1] << " and " << r.interTimes[i];

  ASSERT_GT(r.rewarded, 0);
  EXPECT_EQ(r.granted, r.completed) << "each completed rewarded ad pays once, and nothing else pays";
  EXPECT_GE(r.completed, r.rewarded - 1) << "a watching viewer completes every ad but perhaps the last";

  // Without the tuning the shipped settings keep interstitials and banners off.
  const SimRun plain = Simulate(std::nullopt);
  ASSERT_EQ(plain.code, 0) << plain.err;
  EXPECT_EQ(plain.interstitials, 0);
  EXPECT_GT(r.banners, plain.banners + 2) << "banners switched on by the tuning stay up through the levels";
  EXPECT_EQ(plain.granted, plain.completed);
}

TEST(SimulateRemoteConfig, AnUnusableFileStopsTheRunWithAClearError) {
  vesk::test::TempDir files;
  struct Case {
    const char* text;  // nullptr: no file at all
    const char* complaint;
  };
  const Case cases[] = {{nullptr, "no such file"},
                        {R"({"inter_ad_countdown": )", "not JSON"},
                        {R"({"inter_ad_countdown": [20]})", "key \"inter_ad_countdown\""}};
  for (const Case& c : cases) {
    const auto file = files.path() / "tuning.json";
    std::filesystem::remove(file);
    if (c.text) vesk::testing::WriteAll(file, c.text);
    vesk::cli::SimulateOptions o;
    o.levels = 1;
    o.progress = false;
    o.remoteConfig = file;
    std::ostringstream out, err;
    EXPECT_EQ(vesk::cli::RunSimulate(o, out, err), 2) << c.complaint;
    EXPECT_NE(err.str().find("simulate: --remote-config "), std::string::npos) << err.str();
    EXPECT_NE(err.str().find(c.complaint), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "") << "nothing is played";
  }
}
