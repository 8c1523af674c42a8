#include "services/GameSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/StorageTestUtil.h"
#include "services/BuildSettings.h"
#include "support/TestApp.h"

using Tolvar::GameSettings;
using vesk::Json;
using vesk::testing::ReadAll;
using vesk::testing::WriteAll;

namespace {

class GameSettingsTest : public vesk::test::AppTest {
 protected:
  // This is in the test's own data folder, which outlives a restart, so a file written here is
  // found by the next run.
  std::filesystem::path SavedFile() const { return dir.path() / "GameSettings.json"; }

  // Both must match in the same entry: the exact level and the fragment somewhere in its text.
  bool Logged(vesk::LogLevel level, const std::string& fragment) {
    for (const auto& e : app->log().Entries())
      if (e.level == level && e.text.find(fragment) != std::string::npos) return true;
    return false;
  }

  // A run whose built-in resources are a folder of the test's own.
  void RestartWithResources(const std::filesystem::path& resources) {
    // The old run must be gone before the new one is built; assigning directly would construct the
    // second application while the first was still alive.
    app.reset();
    vesk::ApplicationOptions options = vesk::test::TestOptions(dir.path());
    options.resourceDir = resources;
    app = std::make_unique<vesk::Application>(options);
  }
};

// Rows are matched by position as well as by name, so their order is part of what is checked.
struct Expected {
  const char* key;
  Json value;
};

}  // namespace

// The names are the remote keys and the file keys; the values are the game's tuning defaults.
TEST_F(GameSettingsTest, EveryFieldHasItsDefaultInDeclarationOrder) {
  const std::vector<Expected> expected = {
      {"inter_ad_countdown", 12}, {"inter_ad_first_delay", 90}, {"appopen_ad_countdown", 35},
      {"remove_ads_app_open", true}, {"remove_ads_banner", true}, {"remove_ads_inter", true},
      {"remove_ads_mrec", true}, {"remove_ads_rewarded", false}, {"remove_ads_native", true},
      {"enable_manual_UMP", true}, {"is_require_internet", true}, {"enable_open_ad", false},
      {"enable_banner_ad", true}, {"enable_mrec_ad", true}, {"enable_inter_ad", true},
      {"enable_native_ad", true}, {"open_ad_id", ""}, {"mrec_ad_id", ""}, {"level_show_rate", 3},
      {"show_rate_interval", 5}, {"show_rate_off_country", false}, {"enable_gdpr", true},
      {"admob_banner_capping", 30}, {"top6_reward", 40}, {"top5_reward", 55}, {"top4_reward", 60},
      {"top3_reward", 75}, {"top2_reward", 115}, {"top1_reward", 150}, {"gameplay_countdown", 150},
      {"player_default_gold", 100}, {"offer_gold_reward", 100}, {"offer_item_first_delay", 55},
      {"offer_item_second_delay", 50}, {"popup_reward_interval", 3}, {"enable_popup_reward", true},
      {"enable_xmas_event", true}, {"level_show_xmas", 4}, {"show_xmas_interval", 4},
      {"level_show_btn_xmas", 2}};
  // The defaults are written out and parsed back, so the check covers the names and order that
  // really reach a file. It relies on Json keeping keys in the order they were written.
  const Json written = Json::parse(vesk::ToJsonText(GameSettings{}));
  // This must stop the test on a mismatch, because the loop below indexes the expected list by the
  // position of the written key.
  ASSERT_EQ(written.size(), expected.size());
  std::size_t i = 0;
  for (auto it = written.begin(); it != written.end(); ++it, ++i) {
    EXPECT_EQ(it.key(), expected[i].key) << "field " << i;
    EXPECT_EQ(it.value(), expected[i].value) << expected[i].key;
  }
}

TEST_F(GameSettingsTest, ShippedAssetHoldsTheBuiltInDefaults) {
  ASSERT_TRUE(std::filesystem::exists(app->ResourcePath("settings/GameSettings.json")));
  // The shipped file and the struct must agree in every field, so changing a default means
  // changing both.
  EXPECT_EQ(vesk::ToJsonText(*GameSettings::Instance()), vesk::ToJsonText(GameSettings{}));
  EXPECT_EQ(GameSettings::Instance()->FileName(), "GameSettings.json");
}

TEST_F(GameSettingsTest, SavedFileWithSomeKeysOverlaysOnlyThoseWhenEnabled) {
  // The file must be there before the restart, as it is read while the new run starts. It names
  // only three of the forty keys.
  WriteAll(SavedFile(), R"({"inter_ad_countdown": 5, "open_ad_id": "unit-7", "enable_inter_ad": false})");
  Restart();
  const GameSettings& s = *GameSettings::Instance();
  EXPECT_EQ(s.inter_ad_countdown, 5);
  EXPECT_EQ(s.open_ad_id, "unit-7");
  EXPECT_FALSE(s.enable_inter_ad);
  // Starting from the defaults and changing the same three fields makes the text comparison cover
  // the other 37 too.
  GameSettings expected;
  expected.inter_ad_countdown = 5;
  expected.open_ad_id = "unit-7";
  expected.enable_inter_ad = false;
  EXPECT_EQ(vesk::ToJsonText(s), vesk::ToJsonText(expected));
  EXPECT_TRUE(app->log().Contains("GameSettings: OnEnable"));
  EXPECT_TRUE(Logged(vesk::LogLevel::Log, "LoadFromPersistentData: Load file \"" + SavedFile().string() + "\""));
}

TEST_F(GameSettingsTest, SavedFileGoesOverShippedValuesAndMissingFileKeepsThem) {
  vesk::test::TempDir resources;
  std::filesystem::create_directories(resources.path() / "settings");
  // These two values differ from the built-in 150 and 150, so reading them back proves that they
  // came from the resource file.
  WriteAll(resources.path() / "settings" / "GameSettings.json", R"({"gameplay_countdown": 90, "top1_reward": 500})");
  RestartWithResources(resources.path());
  EXPECT_EQ(GameSettings::Instance()->gameplay_countdown, 90);
  EXPECT_EQ(GameSettings::Instance()->top1_reward, 500);
  EXPECT_TRUE(app->log().ContainsFragment("LoadFromPersistentData: File not found"));

  // Only top1_reward is saved, so 650 replaces the shipped 500 while gameplay_countdown keeps the
  // shipped 90 and does not fall back to the built-in 150.
  WriteAll(SavedFile(), R"({"top1_reward": 650})");
  RestartWithResources(resources.path());
  EXPECT_EQ(GameSettings::Instance()->gameplay_countdown, 90);
  EXPECT_EQ(GameSettings::Instance()->top1_reward, 650);
}

TEST_F(GameSettingsTest, UnusableSavedFileChangesNothing) {
  // A file is taken whole or not at all. Each one begins with a usable inter_ad_countdown of 5, so
  // a loader that applied keys as it went would leave 5 in place of the default 12. 4294967296 is
  // 2 to the power of 32, which would become 0 if cut to 32 bits, and 7.5 must be refused, not
  // shortened to 7.
  const char* files[] = {
      R"({"inter_ad_countdown": 5, "enable_gdpr": "yes"})",   // second key of the wrong type
      R"({"inter_ad_countdown": 5, "top1_reward": 1e20})",    // beyond 32 bits
      R"({"inter_ad_countdown": 5, "top2_reward": 4294967296})",
      R"({"inter_ad_countdown": 5, "top3_reward": 7.5})",
      R"({"inter_ad_countdown": 5)",                          // cut off
  };
  for (const char* text : files) {
    WriteAll(SavedFile(), text);
    Restart();
    EXPECT_EQ(vesk::ToJsonText(*GameSettings::Instance()), vesk::ToJsonText(GameSettings{})) << text;
    EXPECT_TRUE(Logged(vesk::LogLevel::Error, "the current values were kept")) << text;
  }
}

TEST_F(GameSettingsTest, SavedValuesComeBackAtTheNextStart) {
  GameSettings* s = GameSettings::Instance();
  s->gameplay_countdown = 120;
  s->mrec_ad_id = "mrec-2";
  s->remove_ads_rewarded = true;
  ASSERT_TRUE(s->SaveToPersistentData());
  const Json file = Json::parse(ReadAll(SavedFile()));
  // Saving writes all forty fields, not just the three changed ones, so a saved file later
  // overrides the shipped value of every key.
  EXPECT_EQ(file.size(), 40u);
  EXPECT_EQ(file.begin().key(), "inter_ad_countdown");
  Restart();
  EXPECT_EQ(GameSettings::Instance()->gameplay_countdown, 120);
  EXPECT_EQ(GameSettings::Instance()->mrec_ad_id, "mrec-2");
  EXPECT_TRUE(GameSettings::Instance()->remove_ads_rewarded);
}

TEST_F(GameSettingsTest, BuildSettingsReadsEnvironmentByNumberOrName) {
  EXPECT_EQ(Tolvar::BuildSettings::Instance()->runtimeEnvironment, Tolvar::RuntimeEnvironment::Production);
  Tolvar::BuildSettings b;
  std::string error;
  // Development is read first so that reading 1 afterwards has to change the value.
  ASSERT_TRUE(vesk::FillFromJsonText(b, R"({"runtimeEnvironment": "Development"})", error)) << error;
  EXPECT_EQ(b.runtimeEnvironment, Tolvar::RuntimeEnvironment::Development);
  ASSERT_TRUE(vesk::FillFromJsonText(b, R"({"runtimeEnvironment": 1})", error)) << error;
  EXPECT_EQ(b.runtimeEnvironment, Tolvar::RuntimeEnvironment::Production);
  // A number outside the known values is refused with a message listing the choices, and the
  // target keeps the Production set just before.
  EXPECT_FALSE(vesk::FillFromJsonText(b, R"({"runtimeEnvironment": 2})", error));
  EXPECT_NE(error.find("0 (Development) or 1 (Production)"), std::string::npos) << error;
  EXPECT_EQ(b.runtimeEnvironment, Tolvar::RuntimeEnvironment::Production);
  // Names are accepted when reading, but writing always gives the number.
  EXPECT_EQ(vesk::ToJsonText(b), R"({"runtimeEnvironment":1})");
  EXPECT_EQ(Tolvar::RuntimeEnvironmentName(Tolvar::RuntimeEnvironment::Development), "Development");
}

// Older and newer builds share the file: a key this build does not know is skipped with a warning, a key it
// misses keeps its value.
TEST_F(GameSettingsTest, UnknownKeysAreSkippedWithAWarningAndMissingKeysKeepTheirValue) {
  WriteAll(SavedFile(), R"({"inter_ad_countdown": 5, "season_pass_price": 499, "top1_reward": 200})");
  Restart();
  const GameSettings& s = *GameSettings::Instance();
  EXPECT_EQ(s.inter_ad_countdown, 5);
  EXPECT_EQ(s.top1_reward, 200);
  EXPECT_EQ(s.gameplay_countdown, 150);
  EXPECT_TRUE(Logged(vesk::LogLevel::Warning, "GameSettings: unknown key \"season_pass_price\" in GameSettings.json ignored"));
  EXPECT_FALSE(Logged(vesk::LogLevel::Warning, "\"inter_ad_countdown\""));
}

TEST_F(GameSettingsTest, RefuseReasonKeepsCountsRewardsAndTimesSensible) {
  struct Case {
    const char* field;
    std::int64_t value;
    bool accepted;
  };
  const Case cases[] = {{"top1_reward", 0, true},          {"top1_reward", 2147483647, true},
                        {"top1_reward", 2147483648LL, false}, {"top1_reward", -1, false},
                        {"gameplay_countdown", 1, true},   {"gameplay_countdown", 0, false},
                        {"inter_ad_countdown", 0, true},   {"inter_ad_countdown", -12, false},
                        {"level_show_rate", -2147483649LL, false}};
  for (const Case& c : cases)
    EXPECT_EQ(GameSettings::RefuseReason(c.field, c.value).empty(), c.accepted) << c.field << " " << c.value;
}
