// The wardrobe screens in a real window: the shop on three tabs with pictures of the items, a purchase
// before and after, and the customize screen on both tabs with a chosen pack worn by the player behind
// it, each judged on its pixels. A second launch takes the pictures from the cache instead of drawing
// them. The PNGs stay in <build>/tests/screens/<test>/.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "desktop/Screenshot.h"
#include "desktop/Window.h"
#include "desktop/game/IconAtlas.h"
#include "desktop/game/Play.h"
#include "engine/core/Core.h"
#include "engine/storage/PlayerPrefs.h"
#include "progress/DataManager.h"
#include "screens/FirstLoading.h"
#include "ReturningPlayer.h"
#include "ShotSupport.h"
#include "support/TestApp.h"

namespace vesk::desktop {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

bool Green(Pixel p) { return p.g > 150 && p.g > p.r + 40 && p.g > p.b + 20; }

class WardrobeScreens : public ReturningPlayerPlay {
 protected:
  // Coins to spend and two styles: the pack "Campus Crush" (style 2) and the effect "Sparkles" (style 4).
  void Seed(PlayerData& p) override {
    p.coin = 5000;
    p.listStyleOwned = {2, 4};
  }
  // The picture cells of the tiles drawn on the shop's open tab.
  std::vector<Box> IconCells(const Shot& s) {
    std::vector<Box> out;
    for (const Json& b : s.Buttons("/BuyButton")) {
      Box r = PixelsOf(b);
      // Only tiles wholly inside the grid's view (its lower edge is at 93 % of the height).
      if (r.y + r.h > s.image.Height() * 93 / 100) continue;
      // The picture sits above the button of its tile, as wide as the button.
      out.push_back({r.x + r.w / 6, r.y - r.h * 19 / 10, r.w * 2 / 3, r.h * 3 / 2});
    }
    return out;
  }
};

TEST_F(WardrobeScreens, TheShopShowsPicturesOnThreeTabsAndMarksAPurchaseOwned) {
  const std::string script = std::string(kOpenStart) +
                             "click CanvasStart.InventoryButton\n"
                             "wait 0.8\n"
                             "screenshot shop_hats\n"
                             "click CanvasInventory.TabSHOES\n"
                             "wait 0.8\n"
                             "screenshot shop_shoes\n"
                             "click CanvasInventory.TabWINGS\n"
                             "wait 0.8\n"
                             "screenshot shop_wings_before\n"
                             "click CanvasInventory.BuyButton\n"
                             "wait 0.5\n"
                             "screenshot shop_wings_after\n";
  ASSERT_EQ(Play(script), 0);
  for (const char* name : {"shop_hats", "shop_shoes", "shop_wings_before"}) {
    const Shot s = Load(name);
    ASSERT_TRUE(s.HasText("WARDROBE")) << name;
    const std::vector<Box> cells = IconCells(s);
    ASSERT_GE(cells.size(), 2u) << name << ": no priced tiles drawn";
    for (size_t i = 0; i < std::min<size_t>(cells.size(), 4); ++i)
      ExpectPicture(s, cells[i], "icon " + std::to_string(i));
  }
  // The first priced wing: its button turns into the green owned mark.
  const Shot before = Load("shop_wings_before"), after = Load("shop_wings_after");
  const std::vector<Json> buy = before.Buttons("/BuyButton");
  ASSERT_FALSE(buy.empty());
  const Box first = PixelsOf(buy.front());
  EXPECT_LT(Share(before, first, Green), 0.05);
  EXPECT_GT(Share(after, first, Green), 0.4) << "the owned mark does not show where the price was";
  EXPECT_TRUE(after.HasText("OWNED"));
  // Not drawn from a shape and a label: no icon's name is written on the tiles.
  EXPECT_FALSE(before.HasText("Wing1"));
}

TEST_F(WardrobeScreens, CustomizeShowsBothTabsAndThePlayerWearsTheChosenPack) {
  // The second tile of the outfit grid (the default tile is first): the owned pack.
  const std::string script = std::string(kOpenStart) +
                             "click CanvasStart.CustomButton\n"
                             "wait 0.6\n"
                             "screenshot custom_outfit\n"
                             "click-at 530 1135\n"
                             "wait 0.1\n"
                             "screenshot custom_pack_now\n"
                             "wait 1.5\n"
                             "screenshot custom_pack\n"
                             "click CanvasCustomize.EffectTab\n"
                             "wait 0.6\n"
                             "screenshot custom_effect\n";
  ASSERT_EQ(Play(script), 0);
  const Shot outfit = Load("custom_outfit"), pack = Load("custom_pack"), effect = Load("custom_effect");
  ASSERT_TRUE(outfit.HasText("CUSTOMIZE"));
  ASSERT_TRUE(outfit.HasText("Campus Crush")) << "the owned pack is listed";
  // The tiles' pictures are pictures.
  for (const Shot* s : {&outfit, &effect}) {
    const std::vector<Json> icons = s->Buttons("/IconButton");
    ASSERT_GE(icons.size(), 2u) << s->name;
    ExpectPicture(*s, PixelsOf(icons[1]), "the first style's picture");
  }
  EXPECT_TRUE(effect.HasText("Sparkles"));
  // The chosen tile is framed in rose.
  // The frame is 10 units (5 pixels) wide round the tile, which is 15 units wider than its picture button.
  const Box tile = PixelsOf(pack.Buttons("/IconButton")[1]);
  const Box frame{tile.x - 7, tile.y, 4, tile.h};
  auto rose = [](Pixel p) { return p.r > 200 && p.g < 140 && p.b > 100; };
  EXPECT_LT(Share(outfit, frame, rose), 0.2);
  EXPECT_GT(Share(pack, frame, rose), 0.5) << "the chosen pack is not marked";
  // The player in the upper half now wears the pack (its hair, shirt and skin colour).
  const Box stage{pack.image.Width() / 4, pack.image.Height() / 8, pack.image.Width() / 2, pack.image.Height() * 3 / 8};
  EXPECT_GT(Difference(outfit, pack, stage), 2.0) << "the player looks the same after choosing a pack";
}

TEST_F(WardrobeScreens, ASecondLaunchTakesThePicturesFromTheCache) {
  const std::string script = std::string(kOpenStart) + "click CanvasStart.InventoryButton\nwait 0.5\nscreenshot shop\n";
  ASSERT_EQ(Play(script), 0);
  const fs::path cache = data.path() / "cache" / "icons";
  ASSERT_TRUE(fs::exists(cache / "icon-atlas.json")) << "no picture cache written";
  std::ifstream in(cache / "icon-atlas.json");
  const Json index = Json::parse(in);
  EXPECT_GT(index["icons"].size(), 500u);
  const auto written = fs::last_write_time(cache / "icon-atlas.rgba");
  const Shot first = Load("shop");
  // A second launch: the cache is read, not rewritten, and the pictures are the same.
  fs::rename(shots / "shop.png", shots / "shop_cold.png");
  ASSERT_EQ(Play(script), 0);
  EXPECT_EQ(fs::last_write_time(cache / "icon-atlas.rgba"), written) << "the pictures were drawn again";
  const Shot second = Load("shop");
  const std::vector<Json> buy = second.Buttons("/BuyButton");
  ASSERT_FALSE(buy.empty());
  Box icon = PixelsOf(buy.front());
  icon = {icon.x, icon.y - icon.h * 2, icon.w, icon.h * 2};
  EXPECT_LT(Difference(first, second, icon), 2.0) << "the cached picture differs from the drawn one";
  ExpectPicture(second, {icon.x + icon.w / 6, icon.y + icon.h / 20, icon.w * 2 / 3, icon.h * 3 / 4}, "cached icon");
}

TEST(IconAtlasHash, FollowsTheDescriptionText) {
  EXPECT_EQ(IconAtlas::HashOf("{\"pieces\": []}"), IconAtlas::HashOf("{\"pieces\": []}"));
  EXPECT_NE(IconAtlas::HashOf("{\"pieces\": []}"), IconAtlas::HashOf("{\"pieces\": [ ]}"));
  EXPECT_EQ(IconAtlas::HashOf("").size(), 16u);
}

}  // namespace
}  // namespace vesk::desktop
