// The bot with the offers and collections in `simulate`: over thirty levels every unlocked style is
// owned exactly once, coins never go negative, stars never go down, offers are counted and taken, and
// the run stops with an error should an offer ever leave the clock stopped (the bot watches every frame
// the shopping screen is open with nothing holding the clock).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "cli/Simulate.h"
#include "progress/DataManager.h"
#include "support/TestApp.h"

namespace {

using Json = nlohmann::json;

TEST(SimulateOffers, ThirtyLevelsUnlockEachStyleOnceWithCoinsAndStarsInOrder) {
  int taken = 0, unlockedTotal = 0;
  for (uint64_t seed : {3u, 11u}) {
    SCOPED_TRACE(seed);
    vesk::test::TempDir dir;
    vesk::cli::SimulateOptions o;
    o.levels = 30;
    o.seed = seed;
    o.json = true;
    o.dataDir = dir.path();
    o.startTime = 1767225600.0;  // 2026-01-01
    o.progress = false;
    o.watchAds = true;
    std::ostringstream out, err;
    ASSERT_EQ(vesk::cli::RunSimulate(o, out, err), 0) << err.str();
    std::vector<Json> rows;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);)
      if (Json j = Json::parse(line); !j.contains("summary")) rows.push_back(j);
    ASSERT_EQ(rows.size(), 30u);

    std::set<int> unlocked;
    int stars = 0;
    for (const Json& r : rows) {
      SCOPED_TRACE(r["level"].get<int>());
      ASSERT_TRUE(r["offers"].is_object());
      const int shown = r["offers"]["shown"].get<int>(), got = r["offers"]["taken"].get<int>();
      EXPECT_GE(shown, 0);
      EXPECT_LE(got, shown * 3) << "at most three tiles an offer";
      taken += got;
      for (const Json& id : r["unlocked"]) {
        EXPECT_TRUE(unlocked.insert(id.get<int>()).second) << id << " unlocked twice";
        ++unlockedTotal;
      }
      EXPECT_GE(r["player"]["coinsBefore"].get<int>(), 0);
      EXPECT_GE(r["player"]["coinsAfter"].get<int>(), 0);
      EXPECT_GE(r["player"]["starEarn"].get<int>(), stars) << "stars went down";
      stars = r["player"]["starEarn"].get<int>();
    }
    std::ifstream in(dir.path() / std::string(DataManager::kBackupFileName));
    ASSERT_TRUE(in) << "no saved record";
    const Json saved = Json::parse(in);
    std::multiset<int> owned;
    for (const Json& id : saved["listStyleOwned"]) owned.insert(id.get<int>());
    for (int id : owned) EXPECT_EQ(owned.count(id), 1u) << "style " << id << " owned twice";
    for (int id : unlocked) EXPECT_EQ(owned.count(id), 1u) << "unlocked style " << id << " is not in the record";
    // Thirty levels pass most of the ladder: its packs and effects below the stars reached are claimed.
    EXPECT_GE(unlocked.size(), 5u);
  }
  EXPECT_GT(taken, 0) << "the bot never took an offer";
  EXPECT_GT(unlockedTotal, 0);
}

}  // namespace
