// In a real window: the no-internet screen over the start screen while the device is offline, gone once the
// connection is back; and a level in which the player takes an ad shelf's item by watching a rewarded ad to
// its end (before, while the ad plays, after), each judged on its pixels. The PNGs stay in
// <build>/tests/screens/<test>/.

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "desktop/Screenshot.h"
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

bool Cream(Pixel p) { return p.r > 225 && p.g > 210 && p.b > 180; }

double MeanLuma(const Screenshot& img, Box b) {
  double sum = 0;
  int n = 0;
  for (int y = std::max(0, b.y); y < std::min(img.Height(), b.y + b.h); ++y)
    for (int x = std::max(0, b.x); x < std::min(img.Width(), b.x + b.w); ++x, ++n) sum += img.At(x, y).Luma();
  return n ? sum / n : 0;
}

using ConnectivityPlay = ReturningPlayerPlay;

TEST_F(ConnectivityPlay, TheNoInternetScreenCoversTheGameUntilTheConnectionReturns) {
  const std::string script = std::string(kOpenStart) +
                             "screenshot online\n"
                             "network offline\n"
                             "wait-until-screen CanvasInternet 10\n"
                             "wait 0.5\n"
                             "screenshot offline\n"
                             "network online\n"
                             "wait 5.5\n"
                             "screenshot back\n";
  ASSERT_EQ(Play(script), 0);
  const Shot online = Load("online"), offline = Load("offline"), back = Load("back");

  EXPECT_FALSE(online.ScreenOpen("CanvasInternet"));
  ASSERT_TRUE(offline.ScreenOpen("CanvasInternet"));
  const Json* title = offline.Text("No internet connection");
  ASSERT_NE(title, nullptr) << "the screen's title is drawn";
  const Json* retry = offline.Button("CanvasInternet/Card/CloseButton");
  ASSERT_NE(retry, nullptr);
  EXPECT_TRUE((*retry)["onTop"].get<bool>()) << "the retry button is the one a press reaches";
  EXPECT_GT(Share(offline, Inset(PixelsOf(*retry), 0.2f), Pink), 0.4) << "the retry button is drawn";
  // The card is drawn light around its title, and the shade darkens the start screen around the card.
  const Box t = PixelsOf(*title);
  EXPECT_GT(Share(offline, {t.x, t.y - 30, t.w, 20}, Cream), 0.6) << "the card's face";
  const int w = offline.image.Width(), h = offline.image.Height();
  const Box corner{0, h / 8, w / 8, h / 8};
  EXPECT_LT(MeanLuma(offline.image, corner), 0.7 * MeanLuma(online.image, corner)) << "the game is shaded over";
  const Json* start = offline.Button("CanvasStart/StartButton");
  if (start) EXPECT_FALSE((*start)["onTop"].get<bool>()) << "the start button is covered";

  EXPECT_FALSE(back.ScreenOpen("CanvasInternet")) << "the first check online closes the screen";
  EXPECT_EQ(back.Text("No internet connection"), nullptr);
  const Json* startAgain = back.Button("CanvasStart/StartButton");
  ASSERT_NE(startAgain, nullptr);
  EXPECT_TRUE((*startAgain)["onTop"].get<bool>());
  EXPECT_GT(Share(back, Inset(PixelsOf(*startAgain), 0.15f), Pink), 0.5);
  EXPECT_LT(Difference(online, back, corner), 12.0) << "the start screen looks as it did before the outage";
}

TEST_F(ConnectivityPlay, AnAdShelfIsTakenThroughAWatchedRewardedAd) {
  const std::string script = std::string(kOpenStart) +
                             "watch-ads\n"
                             "auto-click CanvasOfferItem.CloseButton\n"
                             "auto-click CanvasOfferGold.CloseButton\n"
                             "click CanvasStart.StartButton\n"
                             "speed 3\n"
                             "wait-until-screen CanvasGameplay 30\n"
                             "speed 1\n"
                             "walk-to Shelf_*/SteppingStone where PriceCanvas/AdIcon 40\n"
                             "screenshot before\n"
                             "wait-until-text TEST ADVERTISEMENT T=5\n"
                             "wait 0.5\n"
                             "screenshot during\n"
                             "wait 6\n"
                             "screenshot after\n";
  ASSERT_EQ(Play(script), 0);
  const Shot before = Load("before"), during = Load("during"), after = Load("after");

  EXPECT_TRUE(before.ScreenOpen("CanvasGameplay"));
  EXPECT_FALSE(before.HasText("TEST ADVERTISEMENT"));

  ASSERT_TRUE(during.HasText("TEST ADVERTISEMENT"));
  EXPECT_TRUE(during.HasText("Rewarded ad"));
  EXPECT_TRUE(during.HasText("Reward in")) << "the count-down runs before the ad can pay";
  const Json* marker = during.Text("TEST ADVERTISEMENT");
  ASSERT_NE(marker, nullptr);
  EXPECT_GT(Share(during, TruncatedBox((*marker)["inkedPixels"]), [](Pixel p) { return p.r > 180 && p.g < 140; }),
            0.05)
      << "the marker is drawn in the accent colour";
  const int w = during.image.Width(), h = during.image.Height();
  const Box corner{0, h / 10, w / 12, h / 10};
  EXPECT_LT(MeanLuma(during.image, corner), 40.0) << "the ad's dark backdrop covers the game";

  EXPECT_FALSE(after.HasText("TEST ADVERTISEMENT")) << "the ad was closed once watched";
  EXPECT_TRUE(after.ScreenOpen("CanvasGameplay"));
  EXPECT_GT(Difference(during, after, corner), 20.0) << "the shop is back in view";
  EXPECT_EQ(after.Text("No internet connection"), nullptr) << "the ad was served, not refused";

  // The item went on when the ad paid: the verdict label over the player, and the outfit below it changed
  // while the player stood still.
  const Json* verdict = after.Drawn("texts", "PlayerCanvas/RateRot/RateGroup/RateTxt");
  ASSERT_NE(verdict, nullptr) << "no verdict label over the player";
  EXPECT_FALSE((*verdict)["text"].get<std::string>().empty());
  EXPECT_EQ(before.Drawn("texts", "PlayerCanvas/RateRot/RateGroup/RateTxt"), nullptr) << "nothing was put on before";
  EXPECT_EQ(before.meta["player"]["position"], after.meta["player"]["position"]);
  const Box label = PixelsOf(*verdict);
  const Box body{label.x + label.w / 2 - 25, label.y + label.h * 3, 50, label.h * 2};
  EXPECT_GT(Difference(before, after, body), 15.0) << "the player's outfit looks the same";

  // Paid exactly once, through the ad's own reward callback.
  const Json record = Saved();
  EXPECT_EQ(record["listItemOwned"].size(), ownedBefore + 1) << record["listItemOwned"].dump();
}

TEST(PlayReachabilityProbe, ABadProbeSettingStopsTheRunBeforeAnyWindowOpens) {
  test::TempDir data;
  PlayOptions o;
  o.dataDir = data.path().string();
  o.reachabilityProbe = "no-port-here";
  o.hidden = true;
  EXPECT_EQ(RunPlay(o), 1);
}

}  // namespace
}  // namespace vesk::desktop
