// Window tests that start on a returning player's save: past the tutorials, the welcome and consent done,
// no daily or online reward due, so a script opens straight on the start screen. A fixture adds what its
// screens need in `Seed`.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "ShotSupport.h"
#include "engine/core/Core.h"
#include "engine/storage/PlayerPrefs.h"
#include "progress/DataManager.h"
#include "screens/FirstLoading.h"
#include "support/TestApp.h"

namespace vesk::desktop {

class ReturningPlayerPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!OpenProbeWindow(&why)) GTEST_SKIP() << "no display and no offscreen driver: " << why;
    shots = FreshShotDir();
    SeedSave();
  }

  // What this fixture's screens need in the save on top of the returning player's.
  virtual void Seed(PlayerData&) {}

  // Writes the save again: the returning player, then `Seed`, then `more` (a test's own change).
  void SeedSave(const std::function<void(PlayerData&)>& more = {}) {
    vesk::Application app(test::TestOptions(data.path(), 3));
    auto* dm = vesk::GameObject::Create("Data")->AddComponent<DataManager>();
    dm->LoadData();
    PlayerData& p = dm->playerData;
    p.isFirstPlay = false;
    p.playTime = 2;
    p.isDoneWearTuto = true;
    p.isDoneStyleTuto = true;
    p.dailyRwCount = 7;
    p.firstTimeLogin = static_cast<std::int32_t>(std::time(nullptr));  // no daily reward is due
    p.onlineRwCount = 21;
    Seed(p);
    if (more) more(p);
    ASSERT_TRUE(dm->SaveData());
    ownedBefore = p.listItemOwned.size();
    vesk::PlayerPrefs::SetInt(FirstLoading::kFirstTimeKey, 0);
    ASSERT_TRUE(vesk::PlayerPrefs::Save());
  }

  int Play(const std::string& script) { return PlayGame(data.path(), shots, script); }
  Shot Load(const std::string& name) const { return LoadShot(shots, name); }
  // The player record as the run left it on disk.
  nlohmann::json Saved() const {
    std::ifstream in(data.path() / "player_data.json");
    return nlohmann::json::parse(in);
  }

  std::filesystem::path shots;
  test::TempDir data;
  std::size_t ownedBefore = 0;
};

}  // namespace vesk::desktop
