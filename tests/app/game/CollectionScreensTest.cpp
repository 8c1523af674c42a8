// The collection screens in a real window: the star ladder with a claimable pack, the achievements
// with a full track, and the holiday event with one ad watched, each judged on its drawn widgets and
// pixels. The PNGs stay in <build>/tests/screens/<test>/.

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

class CollectionScreens : public ReturningPlayerPlay {
 protected:
  // 40 stars, three wins in Modern, one holiday ad watched.
  void Seed(PlayerData& p) override {
    p.coin = 5000;
    p.listStyleOwned = {4};
    p.starEarn = 40;  // the pack at 30 stars ("Campus Crush") is due, the one at 50 not yet
    p.listWinTrack = {{ThemePool::Modern, 3}};
    p.listXmasCount = {{38, 1}};
  }
};

bool Rose(Pixel p) { return p.r > 200 && p.g < 140 && p.b > 100; }

// The pale backing of a preview area (the icon-back colour), give or take the rasteriser's rounding.
bool Backing(Pixel p) { return std::abs(p.r - 242) < 10 && std::abs(p.g - 232) < 10 && std::abs(p.b - 247) < 10; }

// The preview cameras drawn over the screen, with their areas in pixels.
std::vector<Box> Previews(const Shot& s) {
  std::vector<Box> out;
  for (const Json& p : s.meta["previews"]) out.push_back(PixelsOf(p));
  return out;
}

// A dressed figure stands in the preview area: part of it, not all, is covered by something other than
// the backing, with shading, and most of it sits in the middle third across.
void ExpectFigure(const Shot& s, const Box& b, const std::string& what) {
  const double covered = 1.0 - Share(s, b, Backing);
  EXPECT_GT(covered, 0.06) << s.name << ": no figure in " << what;
  EXPECT_LT(covered, 0.6) << s.name << ": " << what << " is not a figure on its backing";
  const Box middle{b.x + b.w / 3, b.y, b.w / 3, b.h};
  EXPECT_GT(1.0 - Share(s, middle, Backing), covered) << s.name << ": the figure in " << what << " is off centre";
  ExpectPicture(s, middle, what);
}

TEST_F(CollectionScreens, LadderAchievementsAndHolidayAsAPlayerSeesThem) {
  const std::string script = std::string(kOpenStart) +
                             "click CanvasStart.StylishButton\n"
                             "wait 0.8\n"
                             "screenshot stylish\n"
                             "click CanvasStylish.CloseButton\n"
                             "wait 0.5\n"
                             "click CanvasStart.AchievementButton\n"
                             "wait 0.8\n"
                             "screenshot achievements\n"
                             "click CanvasAchievement.TabSchool\n"
                             "wait 3.0\n"
                             "screenshot achievements_school\n"
                             "click CanvasAchievement.CloseButton\n"
                             "wait 0.5\n"
                             "click CanvasStart.EventButton\n"
                             "wait 0.8\n"
                             "screenshot holiday\n"
                             "click CanvasXMas.RewardButton\n"
                             "wait 0.4\n"
                             "screenshot holiday_ad\n";
  ASSERT_EQ(Play(script), 0);
  const Shot stylish = Load("stylish"), ach = Load("achievements"), holiday = Load("holiday");
  const Shot school = Load("achievements_school");

  ASSERT_TRUE(stylish.HasText("STAR LADDER"));
  EXPECT_TRUE(stylish.HasText("Campus Crush"));
  EXPECT_TRUE(stylish.HasText("AMATEUR"));
  // Exactly one claim button is drawn in view (the pack at 30 stars), rose and wide enough to press.
  const std::vector<Json> claims = stylish.Buttons("/ClaimButton");
  ASSERT_EQ(claims.size(), 1u);
  const Box claim = PixelsOf(claims[0]);
  EXPECT_GE(claim.w, 84);
  EXPECT_GT(Share(stylish, claim, Rose), 0.4) << "the claim button is not drawn";
  // The owned effect at 75 stars is out of reach but the star count shows.
  EXPECT_TRUE(stylish.HasText("40"));

  ASSERT_TRUE(ach.HasText("ACHIEVEMENTS"));
  EXPECT_TRUE(ach.HasText("3/3"));
  EXPECT_TRUE(ach.HasText("Modern"));
  const std::vector<Json> reward = ach.Buttons("/RewardButton");
  ASSERT_EQ(reward.size(), 1u) << "the full track offers its reward";
  EXPECT_GT(Share(ach, PixelsOf(reward[0]), Rose), 0.4);
  EXPECT_EQ(ach.Buttons("/TabModern").size(), 1u);
  // The reward's picture fills the middle of the card: not one flat colour.
  {
    std::set<int> colours;
    const int w = ach.image.Width(), h = ach.image.Height();
    for (int y = h * 40 / 100; y < h * 62 / 100; ++y)
      for (int x = w * 35 / 100; x < w * 65 / 100; ++x) {
        const Pixel p = ach.image.At(x, y);
        colours.insert((p.r >> 3) << 10 | (p.g >> 3) << 5 | (p.b >> 3));
      }
    EXPECT_GT(colours.size(), 12u) << "no reward picture";
  }
  EXPECT_EQ(ach.Buttons("/TabBeach").size(), 1u);
  // The preview character tries the reward on in the middle, between the theme's name and the track.
  const std::vector<Box> achPreview = Previews(ach);
  ASSERT_EQ(achPreview.size(), 1u) << "no preview character over the achievements";
  ExpectFigure(ach, achPreview[0], "the achievement preview");
  {
    const Box track = PixelsOf(*ach.Text("3/3"));
    const Box title = PixelsOf(*ach.Text("Win three shows of this theme"));
    EXPECT_LE(achPreview[0].y + achPreview[0].h, track.y) << "the preview covers the track";
    EXPECT_GE(achPreview[0].y, title.y + title.h) << "the preview covers the hint";
  }
  // Another tab: its reward on the same character, and a track not yet full whose claim looks out of reach.
  ASSERT_TRUE(school.HasText("0/3"));
  ASSERT_EQ(Previews(school).size(), 1u);
  ExpectFigure(school, Previews(school)[0], "the School preview");
  EXPECT_GT(Difference(ach, school, achPreview[0]), 4.0) << "the School reward looks like the Modern one";
  const std::vector<Json> locked = school.Buttons("/RewardButton");
  ASSERT_EQ(locked.size(), 1u);
  EXPECT_FALSE(locked[0]["interactable"].get<bool>());
  EXPECT_LT(Share(school, PixelsOf(locked[0]), Rose), 0.2) << "the claim button of a track not yet full looks pressable";

  ASSERT_TRUE(holiday.HasText("HOLIDAY EVENT"));
  EXPECT_TRUE(holiday.HasText("1/2"));
  EXPECT_TRUE(holiday.HasText("0/2"));
  EXPECT_EQ(holiday.Buttons("/RewardButton").size(), 4u) << "no holiday style is owned yet";
  // Each pack on its own character, above its count and button.
  const std::vector<Box> packs = Previews(holiday);
  ASSERT_EQ(packs.size(), 4u) << "the holiday characters are not drawn";
  for (size_t i = 0; i < packs.size(); ++i) ExpectFigure(holiday, packs[i], "holiday character " + std::to_string(i));
  // A rewarded ad covers the characters as it covers the screen they belong to.
  {
    const Shot ad = Load("holiday_ad");
    ASSERT_TRUE(ad.HasText("Watch to the end for your reward"));
    const std::vector<Box> covered = Previews(ad);
    ASSERT_EQ(covered.size(), 4u);
    // The ad's dark surround and light card, nothing of a figure.
    auto adSurface = [](Pixel p) { return (p.r < 50 && p.g < 50 && p.b < 60) || (p.r > 230 && p.g > 228 && p.b > 235); };
    for (const Box& b : covered)
      EXPECT_GT(Share(ad, {b.x + b.w / 3, b.y, b.w / 3, b.h}, adSurface), 0.85) << "a holiday character shows over the ad";
  }
  for (const Json& b : holiday.Buttons("/RewardButton")) {
    const Box button = PixelsOf(b);
    for (const Box& p : packs)
      EXPECT_TRUE(p.y + p.h <= button.y || button.y + button.h <= p.y || p.x + p.w <= button.x ||
                  button.x + button.w <= p.x)
          << "a holiday character covers an ad button";
  }
}

TEST_F(CollectionScreens, SuggestionCoinOfferAndItemOfferAsAPlayerSeesThem) {
  // The seventh start screen brings a suggestion; with no coins a shop tile opens the coin offer; the
  // bare player's first shopping minute brings the item offer.
  SeedSave([](PlayerData& p) {
    p.playTime = 6;
    p.coin = 0;
  });
  const std::string script = std::string(kOpenStart) +
                             "wait-until-screen CanvasSuggest 5\n"
                             "wait 0.5\n"
                             "screenshot suggest\n"
                             "click CanvasSuggest.CloseButton\n"
                             "wait 0.5\n"
                             "click CanvasStart.InventoryButton\n"
                             "wait 0.8\n"
                             "click CanvasInventory.BuyButton\n"
                             "wait 0.5\n"
                             "screenshot coin_offer\n"
                             "click CanvasOfferGold.CloseButton\n"
                             "wait 0.3\n"
                             "click CanvasInventory.CloseButton\n"
                             "wait 0.5\n"
                             "click CanvasStart.StartButton\n"
                             "speed 8\n"
                             "wait-until-screen CanvasOfferItem 120\n"
                             "speed 1\n"
                             "wait 1.0\n"
                             "screenshot item_offer\n";
  ASSERT_EQ(Play(script), 0);
  const Shot sug = Load("suggest"), gold = Load("coin_offer"), offer = Load("item_offer");

  ASSERT_TRUE(sug.HasText("TRY THIS LOOK"));
  EXPECT_EQ(sug.Buttons("/RewardButton").size(), 3u) << "three suggested styles";
  // Three tiles side by side: their ad buttons do not overlap.
  std::vector<Box> tiles;
  for (const Json& b : sug.Buttons("/RewardButton")) tiles.push_back(PixelsOf(b));
  std::sort(tiles.begin(), tiles.end(), [](const Box& a, const Box& b) { return a.x < b.x; });
  for (size_t i = 1; i < tiles.size(); ++i) EXPECT_GE(tiles[i].x, tiles[i - 1].x + tiles[i - 1].w);

  ASSERT_TRUE(gold.HasText("NEED MORE COINS?"));
  EXPECT_TRUE(gold.HasText("+100"));
  ASSERT_EQ(gold.Buttons("/RewardButton").empty(), false);
  auto gold_ = [](Pixel p) { return p.r > 200 && p.g > 150 && p.b < 120; };
  const int w = gold.image.Width(), h = gold.image.Height();
  EXPECT_GT(Share(gold, {w / 2 - 20, h / 2 - 90, 40, 40}, gold_), 0.5) << "no coin drawn";

  ASSERT_TRUE(offer.HasText("SPECIAL OFFER"));
  std::vector<Box> offered;
  for (const Json& b : offer.Buttons("/RewardButton")) offered.push_back(PixelsOf(b));
  ASSERT_EQ(offered.size(), 3u) << "a bare player has three weak slots to fill";
  std::sort(offered.begin(), offered.end(), [](const Box& a, const Box& b) { return a.x < b.x; });
  for (size_t i = 1; i < offered.size(); ++i) EXPECT_GE(offered[i].x, offered[i - 1].x + offered[i - 1].w);
  // Above each ad button, the item's picture.
  for (const Box& b : offered) {
    std::set<int> colours;
    for (int y = b.y - b.h * 2; y < b.y - b.h / 2; ++y)
      for (int x = b.x + b.w / 4; x < b.x + b.w * 3 / 4; ++x) {
        const Pixel p = offer.image.At(std::clamp(x, 0, w - 1), std::clamp(y, 0, h - 1));
        colours.insert((p.r >> 3) << 10 | (p.g >> 3) << 5 | (p.b >> 3));
      }
    EXPECT_GT(colours.size(), 12u) << "an offered item has no picture";
  }
}

}  // namespace
}  // namespace vesk::desktop
