// The bot's wardrobe visits in `simulate`: items bought between levels are paid for at their catalogue
// price, bought once, saved in the record, and reported with the worn styles per level.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "cli/Simulate.h"
#include "engine/core/Core.h"
#include "progress/DataManager.h"
#include "support/TestApp.h"

namespace {

using Json = nlohmann::json;

std::vector<Json> SimulateLevels(int levels, uint64_t seed, const std::filesystem::path& dataDir) {
  vesk::cli::SimulateOptions o;
  o.levels = levels;
  o.seed = seed;
  o.json = true;
  o.dataDir = dataDir;
  o.startTime = 1767225600.0;  // 2026-01-01
  o.progress = false;
  std::ostringstream out, err;
  EXPECT_EQ(vesk::cli::RunSimulate(o, out, err), 0) << err.str();
  std::vector<Json> rows;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) {
    Json j = Json::parse(line);
    if (!j.contains("summary")) rows.push_back(j);
  }
  return rows;
}

// Coin prices of every coin item of the shipped catalogues, by item id.
std::map<int, int> CoinPrices() {
  std::map<int, int> out;
  for (const auto& f : std::filesystem::directory_iterator(std::string(VESK_SOURCE_DIR) + "/data/catalogue")) {
    const std::string name = f.path().filename().string();
    if (name.find("IconData") != std::string::npos) continue;
    std::ifstream in(f.path());
    const Json j = Json::parse(in);
    for (const auto& e : j.begin().value())
      if (e["currency"].get<int>() == 1) out[e["itemId"].get<int>()] = e["price"].get<int>();
  }
  return out;
}

TEST(SimulateWardrobe, BoughtItemsArePaidOnceSavedAndReportedWithTheWornStyles) {
  const std::map<int, int> prices = CoinPrices();
  ASSERT_GT(prices.size(), 100u);
  int purchases = 0;
  for (uint64_t seed : {1u, 7u, 42u}) {
    SCOPED_TRACE(seed);
    vesk::test::TempDir dir;
    const std::vector<Json> rows = SimulateLevels(10, seed, dir.path());
    ASSERT_EQ(rows.size(), 10u);
    std::set<int> bought;
    for (size_t i = 0; i < rows.size(); ++i) {
      const Json& r = rows[i];
      ASSERT_TRUE(r["bought"].is_array());
      ASSERT_TRUE(r["style"].is_object());
      for (const char* k : {"pack", "effect"})
        EXPECT_TRUE(r["style"][k].is_null() || r["style"][k].is_number_integer());
      int paid = 0;
      for (const Json& id : r["bought"]) {
        const int itemId = id.get<int>();
        ASSERT_TRUE(prices.count(itemId)) << itemId << " is not a coin item";
        EXPECT_TRUE(bought.insert(itemId).second) << itemId << " bought twice";
        paid += prices.at(itemId);
        ++purchases;
      }
      if (i == 0) {
        EXPECT_TRUE(r["bought"].empty()) << "no shopping before the first level";
      } else {
        EXPECT_EQ(r["player"]["coinsBefore"].get<int>(), rows[i - 1]["player"]["coinsAfter"].get<int>() - paid)
            << "level " << i + 1 << ": the purchase is paid at its price";
      }
    }
    // What was bought is in the saved record.
    std::ifstream in(dir.path() / std::string(DataManager::kBackupFileName));
    ASSERT_TRUE(in) << "no saved record";
    const Json saved = Json::parse(in);
    for (int id : bought)
      EXPECT_NE(std::find(saved["listItemOwned"].begin(), saved["listItemOwned"].end(), id),
                saved["listItemOwned"].end())
          << id;
  }
  EXPECT_GT(purchases, 0) << "the bot never shopped in thirty levels";
}

}  // namespace

namespace {

// With an outfit pack in the wardrobe the bot puts it on now and then, and the levels after report it.
TEST(SimulateWardrobe, AnOwnedPackIsPutOnAndReportedAsWorn) {
  int wornLevels = 0;
  for (uint64_t seed : {1u, 7u, 42u}) {
    SCOPED_TRACE(seed);
    vesk::test::TempDir dir;
    {
      vesk::Application app(vesk::test::TestOptions(dir.path(), seed));
      auto* dm = vesk::GameObject::Create("Data")->AddComponent<DataManager>();
      dm->LoadData();
      dm->playerData.listStyleOwned = {2};  // "Campus Crush"
      ASSERT_TRUE(dm->SaveData());
    }
    const std::vector<Json> rows = SimulateLevels(6, seed, dir.path());
    bool seen = false;
    for (const Json& r : rows) {
      const Json& pack = r["style"]["pack"];
      if (pack.is_null()) {
        EXPECT_FALSE(seen) << "a pack once put on stays on";
        continue;
      }
      EXPECT_EQ(pack.get<int>(), 2);
      seen = true;
      ++wornLevels;
    }
  }
  EXPECT_GT(wornLevels, 0) << "the bot never put on its pack in eighteen levels";
}

}  // namespace
