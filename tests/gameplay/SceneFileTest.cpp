// The game scene file: a file that does not parse, a missing or mistyped field or an unknown asset key
// stops the build with an error naming the file and the field, and nothing is built.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.h"
#include "scenes/GameSceneBuilder.h"
#include "support/TestApp.h"

namespace {

// Each test writes a damaged copy of the shipped scene file to a temporary directory and builds
// from it. The shipped file itself is read and never changed.
class SceneFileTest : public vesk::test::AppTest {
 protected:
  nlohmann::ordered_json Original() {
    std::ifstream in(app->ResourcePath(GameSceneBuilder::kSceneFile));
    return nlohmann::ordered_json::parse(in);
  }
  std::filesystem::path Write(const std::string& text) {
    auto file = dir.path() / "game_scene.json";
    std::ofstream(file) << text;
    return file;
  }
  /// The error of building `file`, checking that no object was made.
  std::string ErrorOf(const std::filesystem::path& file) {
    // Counting scene roots before and after the failed build shows whether it left objects behind.
    // The error must also have been logged at Error level with the same text as the exception.
    const int before = vesk::SceneManager::GetActiveScene().rootCount();
    try {
      GameSceneBuilder::BuildFrom(file);
    } catch (const SceneBuildError& e) {
      EXPECT_EQ(vesk::SceneManager::GetActiveScene().rootCount(), before) << "half-built scene";
      EXPECT_TRUE(app->log().Contains(vesk::LogLevel::Error, e.what()));
      return e.what();
    }
    // Reached when BuildFrom returns normally, which is itself a failure; the empty string then
    // lets the caller's own checks run on.
    ADD_FAILURE() << "the build did not fail";
    return {};
  }
};

TEST_F(SceneFileTest, UnparsableFileIsNamed) {
  auto file = Write("{\"format\": 1, \"shop\": [");
  const std::string error = ErrorOf(file);
  EXPECT_NE(error.find(file.string()), std::string::npos);
  EXPECT_NE(error.find("not valid JSON"), std::string::npos);
}

TEST_F(SceneFileTest, MissingAndMistypedFieldsAreNamedByPath) {
  struct Case {
    std::function<void(nlohmann::ordered_json&)> edit;
    const char* field;
  } cases[] = {
      {[](auto& j) { j["shop"].erase("walls"); }, "\"shop.walls\" is missing"},
      {[](auto& j) { j["shop"]["walls"][2]["size"] = {1, 2}; }, "\"shop.walls[2].size\" must be an array of three"},
      {[](auto& j) { j["shop"]["shelves"]["dress"].erase(0); }, "\"shop.shelves.dress\" must list at least 20"},
      {[](auto& j) { j["camera"]["poses"].erase("mainCamSkinSalonStat"); }, "\"camera.poses.mainCamSkinSalonStat\""},
      {[](auto& j) { j["rivals"][1]["skin"] = "pink"; }, "\"rivals[1].skin\" must be a #RRGGBB"},
      {[](auto& j) { j["sounds"]["bgSound"]["volume"] = 3; }, "\"sounds.bgSound.volume\""},
      {[](auto& j) { j["previews"]["holiday"].erase(0); }, "\"previews.holiday\" must list exactly four"},
      {[](auto& j) { j["previews"]["layer"] = 6; }, "\"previews.layer\" must be a layer from 1 to 31 that the walls"},
      {[](auto& j) { j["previews"]["achievement"]["skin"] = "tan"; }, "\"previews.achievement.skin\""},
      {[](auto& j) { j["rivalStart"]["shirt"][1] = "Swim99"; }, "\"rivalStart.shirt[1]\" names no shirt item"},
      {[](auto& j) { j["rivalStart"]["hair"] = {"None"}; }, "\"rivalStart.hair[0]\" names no hair item"},
      {[](auto& j) { j["rivalStartFirstLevel"] = {{"shoes", {"Shoe1"}}}; }, "\"rivalStartFirstLevel.shoes\" is not a starting slot"},
      {[](auto& j) { j["rivalStartFirstLevel"] = {"Shoe1"}; }, "\"rivalStartFirstLevel\" must be an object"},
  };
  for (const auto& c : cases) {
    auto j = Original();
    c.edit(j);
    const std::string error = ErrorOf(Write(j.dump()));
    EXPECT_NE(error.find(c.field), std::string::npos) << error;
  }
}

TEST_F(SceneFileTest, UnknownAssetKeyIsNamedWithItsField) {
  auto j = Original();
  // The value is still a string, so the field has the right type and the build must fail on
  // looking up the key. The message has to give both the field and the key.
  j["stage"]["backdrops"]["cityRef"] = "stage/Atlantis";
  const std::string error = ErrorOf(Write(j.dump()));
  EXPECT_NE(error.find("\"stage.backdrops.cityRef\""), std::string::npos) << error;
  EXPECT_NE(error.find("stage/Atlantis"), std::string::npos);
}

TEST_F(SceneFileTest, TheShippedFileNamesOnlyKnownKeysAndEnoughShelves) {
  GameSceneLayout layout = GameSceneLayout::Load(app->ResourcePath(GameSceneBuilder::kSceneFile));
  vesk::AssetDatabase::Get().HasKey("");
  // The asset index named by the layout must be loaded before CheckAssetKeys, which has nothing to
  // compare the keys with until then.
  ASSERT_TRUE(vesk::AssetDatabase::Get().LoadCatalogue(app->ResourcePath(layout.assetIndex)));
  EXPECT_NO_THROW(layout.CheckAssetKeys());
  for (const auto& [kind, count] : GameSceneLayout::ShelfKinds())
    EXPECT_GE(static_cast<int>(layout.shelves.at(kind).size()), count) << kind;
  // The shelf counts above are minimums, so a scene may list more shelves, but the rivals and
  // camera poses must match exactly.
  EXPECT_EQ(layout.rivals.size(), 5u);
  EXPECT_EQ(layout.poses.size(), 10u);
}

TEST_F(SceneFileTest, TheFirstLevelsRivalPoolsFallBackSlotBySlot) {
  auto j = Original();
  j["rivalStart"]["shoe"] = {"Shoe1", "Shoe2"};
  j["rivalStartFirstLevel"] = {{"shoe", {"Shoe3"}}, {"hair", nlohmann::ordered_json::array()}};
  const GameSceneLayout layout = GameSceneLayout::Load(Write(j.dump()));
  const RivalStart& start = layout.rivalStart;
  EXPECT_EQ(start.everyLevel.shoe, (std::vector<ShoeType>{ShoeType::Shoe1, ShoeType::Shoe2}));
  ASSERT_TRUE(start.firstLevel);
  EXPECT_EQ(start.firstLevel->shoe, std::vector<ShoeType>{ShoeType::Shoe3});
  EXPECT_TRUE(start.firstLevel->hair.empty()) << "an empty pool leaves the slot bare";
  EXPECT_EQ(start.firstLevel->skirt, start.everyLevel.skirt) << "a slot left out keeps every level's pool";
  // A player who has started a level is past the first one.
  EXPECT_EQ(&start.For(0), &*start.firstLevel);
  EXPECT_EQ(&start.For(1), &start.everyLevel);
  // Without the field the first level is like any other.
  j.erase("rivalStartFirstLevel");
  EXPECT_FALSE(GameSceneLayout::Load(Write(j.dump())).rivalStart.firstLevel);
}

}  // namespace
