// The inventory's pictures are the items themselves: every item icon's picture holds the same pieces as
// the item's shelf model, so the picture the desktop draws from it is the model the shelves show.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
const fs::path kData = fs::path(VESK_SOURCE_DIR) / "data";

nlohmann::ordered_json Read(const fs::path& p) {
  std::ifstream in(p);
  return nlohmann::ordered_json::parse(in);
}

TEST(IconPictures, EveryItemPictureIsTheItemsShelfModelWithAViewAngle) {
  int compared = 0;
  for (const auto& cat : fs::directory_iterator(kData / "icons")) {
    if (!cat.is_directory() || cat.path().filename() == "styles") continue;
    for (const auto& f : fs::directory_iterator(cat.path())) {
      const std::string name = f.path().stem().string();
      if (name == "None") continue;  // the "none" entries get no tile
      SCOPED_TRACE(f.path().string());
      const auto picture = Read(f.path());
      const fs::path deco = kData / "models" / cat.path().filename() / (name + "_deco.json");
      ASSERT_TRUE(fs::exists(deco)) << "no shelf model for the picture";
      EXPECT_EQ(picture["pieces"], Read(deco)["pieces"]);
      ASSERT_TRUE(picture.contains("view"));
      EXPECT_TRUE(picture["view"]["yaw"].is_number() && picture["view"]["pitch"].is_number());
      ++compared;
    }
  }
  EXPECT_GT(compared, 500);
}

}  // namespace
