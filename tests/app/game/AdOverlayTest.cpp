// The simulated ads in the window: a rewarded ad before and after its close button appears, the banner and
// the MREC, and the consent dialog, each checked on its pixels (PNGs stay in screens/<test name>/).

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "desktop/Screenshot.h"
#include "desktop/game/GameClient.h"
#include "desktop/game/PlayScript.h"
#include "desktop/game/TestScene.h"
#include "ads/NativeAdView.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/UI.h"
#include "sdk/AdsRuntime.h"
#include "sdk/WidgetPresenter.h"
#include "ShotSupport.h"
#include "support/TestApp.h"

namespace vesk::desktop {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

class AdOverlay : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    client = OpenTestSceneClient(dir.path(), &why);
    if (!client) GTEST_SKIP() << "no display and no offscreen driver: " << why;
    presenter = &sdk::WidgetPresenter::Install(true);
    shots = FreshShotDir();
  }
  int Run(const std::string& script) {
    RunSettings s = ScriptSettings(runner, script);
    s.screenshotDir = shots;
    s.fixedStep = true;
    s.quitAtEnd = false;
    RunResult r = client->Run(s);
    EXPECT_TRUE(r.error.empty()) << r.error;
    return r.exitCode;
  }
  Shot Load(const std::string& name) { return LoadShot(shots, name, /*requireMeta=*/false); }
  static const Json* Find(const Json& list, const std::string& key, const std::string& fragment) {
    for (const Json& e : list)
      if (e[key].get<std::string>().find(fragment) != std::string::npos) return &e;
    return nullptr;
  }
  /// Share of pixels in the rectangle [x, y, w, h] for which `pred` holds.
  template <class Pred>
  static double Share(const Screenshot& img, const Json& rect, Pred pred) {
    return desktop::Share(img, TruncatedBox(rect), pred);
  }

  test::TempDir dir;
  std::unique_ptr<GameClient> client;
  std::optional<ScriptRunner> runner;
  sdk::WidgetPresenter* presenter = nullptr;
  fs::path shots;
};

TEST_F(AdOverlay, ARewardedAdCountsDownThenShowsItsCloseButton) {
  std::optional<bool> closed;
  presenter->Present(sdk::FullScreenAd{"max", "rewarded", "vesk-rewarded", true, 2.0},
                     [&](bool watched) { closed = watched; });
  ASSERT_EQ(Run("wait 0.3\nscreenshot counting\nwait 2.2\nscreenshot closable\nclick AdOverlay.closeBtn\nwait 0.2\n"
                "screenshot after\n"),
            0);
  Shot counting = Load("counting"), closable = Load("closable"), after = Load("after");
  const Json* marker = Find(counting.meta["texts"], "text", "TEST ADVERTISEMENT");
  ASSERT_NE(marker, nullptr) << counting.meta.dump();
  // The marker's glyphs are drawn in the accent pink on the light card.
  EXPECT_GT(Share(counting.image, (*marker)["inkedPixels"], [](Pixel p) { return p.r > 180 && p.g < 140; }), 0.05);
  EXPECT_NE(Find(counting.meta["texts"], "text", "Second network (max)"), nullptr);
  EXPECT_NE(Find(counting.meta["texts"], "text", "Reward in"), nullptr);
  EXPECT_NE(Find(counting.meta["buttons"], "path", "SkipButton"), nullptr);
  EXPECT_EQ(Find(counting.meta["buttons"], "path", "CloseButton"), nullptr) << "no close button while counting";
  // The overlay covers the game: the top corner is the dark shade.
  EXPECT_LT(counting.image.At(5, 5).Luma(), 40);
  const Json* close = Find(closable.meta["buttons"], "path", "CloseButton");
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(Find(closable.meta["texts"], "text", "Reward in"), nullptr);
  ASSERT_TRUE(closed.has_value());
  EXPECT_TRUE(*closed) << "watched to the end";
  EXPECT_EQ(Find(after.meta["texts"], "text", "TEST ADVERTISEMENT"), nullptr);
  EXPECT_GT(after.image.At(5, 5).Luma(), 40) << "the game shows again";
}

TEST_F(AdOverlay, AnInterstitialNamesItsNetworkAndClosesAfterItsCountDown) {
  std::optional<bool> closed;
  presenter->Present(sdk::FullScreenAd{"admob", "interstitial", "vesk-inter-image", false, 1.0},
                     [&](bool watched) { closed = watched; });
  ASSERT_EQ(Run("wait 0.2\nscreenshot interstitial\nwait 1.0\nclick AdOverlay.closeBtn\nwait 0.1\n"), 0);
  Shot s = Load("interstitial");
  EXPECT_NE(Find(s.meta["texts"], "text", "TEST ADVERTISEMENT"), nullptr) << s.meta.dump();
  EXPECT_NE(Find(s.meta["texts"], "text", "First network (admob)"), nullptr);
  EXPECT_NE(Find(s.meta["texts"], "text", "Close in 1"), nullptr);
  EXPECT_EQ(Find(s.meta["buttons"], "path", "SkipButton"), nullptr) << "only rewarded ads can be skipped";
  // The card is the light block in the middle of the dark overlay.
  EXPECT_GT(s.image.At(s.image.Width() / 2, s.image.Height() * 3 / 4 - s.image.Height() / 10).Luma(), 200);
  EXPECT_LT(s.image.At(5, s.image.Height() - 5).Luma(), 40);
  ASSERT_TRUE(closed.has_value());
  EXPECT_TRUE(*closed);
}

TEST_F(AdOverlay, TheNativeBlockShowsItsFields) {
  using Tolvar::AdsManager::VeskNativeAdView;
  Canvas* canvas = ui::CreateCanvas("NativeCanvas", 50);
  GameObject* block = ui::CreateImage("NativeBlock", canvas->transform(), {960, 420}, {0, -300}, Color(1, 1, 1, 1))->gameObject();
  auto* view = block->AddComponent<VeskNativeAdView>();
  view->icon = ui::CreateImage("Icon", block->transform(), {160, 160}, {-360, 80});
  view->headline = ui::CreateText("Headline", block->transform(), "", {600, 80}, {80, 130});
  view->adChoises = ui::CreateImage("AdChoices", block->transform(), {50, 50}, {440, 170});
  view->callToAction = ui::CreateButton("CallToAction", block->transform(), {300, 100}, {280, -130});
  view->callToAction->GetComponent<Image>()->color = Color(0.9f, 0.35f, 0.55f, 1);
  view->callToActionText = ui::CreateText("CtaText", view->callToAction->transform(), "", {300, 100});
  view->advertiser = ui::CreateText("Advertiser", block->transform(), "", {600, 60}, {80, 60});
  view->bodyText = ui::CreateText("Body", block->transform(), "", {600, 80}, {80, -20});
  for (GameObject* go : {view->icon->gameObject(), view->headline->gameObject(), view->adChoises->gameObject(),
                         view->callToAction->gameObject(), view->advertiser->gameObject(), view->bodyText->gameObject()})
    go->AddComponent<BoxCollider>();
  for (Text* t : {view->headline.get(), view->advertiser.get(), view->bodyText.get()}) t->color = Color(0.1f, 0.1f, 0.15f, 1);
  auto ad = std::make_shared<sdk::mobileads::NativeAd>("vesk-native", std::map<std::string, std::string>{
      {"headline", "Test Ad: Runway Atelier"}, {"body", "A simulated native advertisement."},
      {"callToAction", "INSTALL"}, {"advertiser", "Simulated Network"}});
  view->AdRender(ad);
  ASSERT_EQ(Run("wait 0.2\nscreenshot native\n"), 0);
  Shot s = Load("native");
  for (const char* field : {"Test Ad: Runway Atelier", "A simulated native advertisement.", "INSTALL", "Simulated Network"}) {
    const Json* t = Find(s.meta["texts"], "text", field);
    ASSERT_NE(t, nullptr) << field << " in " << s.meta.dump();
    EXPECT_GT((*t)["inkedPixels"][2].get<double>(), 10) << field << " has ink";
  }
  EXPECT_NE(Find(s.meta["buttons"], "path", "CallToAction"), nullptr);
}

TEST_F(AdOverlay, TheBannerSitsAtTheBottomEdgeAndTheMRecInItsRectangle) {
  presenter->Update(sdk::Placement{"max", "banner", "vesk-banner", true, true, "bottom-centre", 0, 0, 320, 50, {}});
  presenter->Update(sdk::Placement{"max", "mrec", "vesk-mrec", true, true, "top-centre", 0, 0, 300, 250, {}});
  ASSERT_EQ(Run("wait 0.2\nscreenshot placements\n"), 0);
  Shot s = Load("placements");
  const Json* banner = Find(s.meta["texts"], "text", "Test banner");
  const Json* mrec = Find(s.meta["texts"], "text", "Test MREC");
  ASSERT_NE(banner, nullptr) << s.meta.dump();
  ASSERT_NE(mrec, nullptr);
  const int w = s.image.Width(), h = s.image.Height();
  auto yellow = [](Pixel p) { return p.r > 200 && p.g > 170 && p.b < 130; };
  auto blue = [](Pixel p) { return p.b > 190 && p.r < 170; };
  // A 320x50 dp banner on a 360 dp wide screen: 8/9 of the width, 5/36 of the width tall, on the bottom edge.
  const double bw = w * 8.0 / 9, bh = w * 50.0 / 360;
  Json bannerRect = {(w - bw) / 2 + 4, h - bh + 4, bw - 8, bh - 8};
  EXPECT_GT(Share(s.image, bannerRect, yellow), 0.6) << "banner rectangle";
  EXPECT_LT(Share(s.image, Json{(w - bw) / 2 + 4, h - 2 * bh, bw - 8, bh * 0.6}, yellow), 0.05) << "only that tall";
  const double mw = w * 300.0 / 360, mh = w * 250.0 / 360;
  Json mrecRect = {(w - mw) / 2 + 4, 4.0, mw - 8, mh - 8};
  EXPECT_GT(Share(s.image, mrecRect, blue), 0.6) << "MREC rectangle";
}

TEST_F(AdOverlay, TheConsentFormIsADialogWithItsButtons) {
  std::optional<bool> answer;
  presenter->ShowConsentForm(false, [&](bool yes) { answer = yes; });
  ASSERT_EQ(Run("wait 0.2\nscreenshot consent\nclick DoNotConsentButton\nwait 0.2\n"), 0);
  Shot s = Load("consent");
  EXPECT_NE(Find(s.meta["texts"], "text", "Your privacy"), nullptr) << s.meta.dump();
  const Json* yes = Find(s.meta["buttons"], "path", "ConsentButton");
  const Json* no = Find(s.meta["buttons"], "path", "DoNotConsentButton");
  ASSERT_NE(yes, nullptr);
  ASSERT_NE(no, nullptr);
  EXPECT_TRUE((*no)["onTop"].get<bool>());
  ASSERT_TRUE(answer.has_value());
  EXPECT_FALSE(*answer);
}

}  // namespace
}  // namespace vesk::desktop
