// The widget presenter: what a person sees of the simulated ads, pressed through the normal pointer path.
#include "sdk/WidgetPresenter.h"

#include <gtest/gtest.h>

#include <mutex>

#include "engine/ui/UI.h"
#include "sdk/AdsRuntime.h"
#include "sdk/ConsentSdk.h"
#include "sdk/MediationSdk.h"
#include "support/TestApp.h"

namespace {

using sdk::max::MediationSdk;

class WidgetPresenterTest : public vesk::test::AppTest {
 protected:
  WidgetPresenterTest() {
    sdk::SdkConfig c;
    sdk::NetworkBehaviour n;
    n.initSeconds = 0;
    for (const char* f : {"interstitial", "rewarded", "banner", "mrec"}) {
      sdk::FormatBehaviour b;
      b.latency = {"uniform", 0.1, 0.1, 0.1};
      n.formats[f] = b;
    }
    c.networks["max"] = n;
    c.watchSeconds = 2;
    c.consent.updateSeconds = 0.1;
    app->Service<sdk::AdsRuntime>().Configure(c);
    presenter = &sdk::WidgetPresenter::Install(true);
    sdk::max::Events e;
    e.OnHidden = [this](const std::string&, const sdk::max::AdInfo&) { Note("closed"); };
    e.OnRewardEvent = [this](const std::string&, const sdk::max::Reward&, const sdk::max::AdInfo&) {
      Note("reward");
    };
    MediationSdk::AddEvents(sdk::max::Format::Interstitial, e);
    MediationSdk::AddEvents(sdk::max::Format::Rewarded, e);
    MediationSdk::SetSdkKey("k");
    MediationSdk::InitializeSdk();
    app->Step(0.02f);
  }
  void Note(const std::string& s) {
    std::lock_guard l(m);
    events.push_back(s);
  }
  std::vector<std::string> Events() {
    std::lock_guard l(m);
    return events;
  }
  vesk::Text* TextNamed(vesk::GameObject* root, const std::string& name) {
    for (auto* t : root->GetComponentsInChildren<vesk::Text>(true))
      if (t->gameObject()->name == name) return t;
    return nullptr;
  }
  vesk::Button* ButtonNamed(vesk::GameObject* root, const std::string& name) {
    for (auto* b : root->GetComponentsInChildren<vesk::Button>(true))
      if (b->gameObject()->name == name) return b;
    return nullptr;
  }

  sdk::WidgetPresenter* presenter = nullptr;
  std::mutex m;
  std::vector<std::string> events;
};

TEST_F(WidgetPresenterTest, AnInterstitialCountsDownThenOffersItsCloseButton) {
  MediationSdk::LoadInterstitial("i");
  app->RunFor(0.2f);
  MediationSdk::ShowInterstitial("i");
  ASSERT_NE(presenter->overlay(), nullptr);
  vesk::GameObject* root = presenter->overlay()->gameObject();
  EXPECT_EQ(TextNamed(root, "Marker")->text, "TEST ADVERTISEMENT");
  EXPECT_EQ(TextNamed(root, "Network")->text, "Second network (max)");
  EXPECT_EQ(TextNamed(root, "Countdown")->text, "Close in 2");
  vesk::Button* close = ButtonNamed(root, "CloseButton");
  ASSERT_NE(close, nullptr);
  EXPECT_FALSE(vesk::ui::Click(close)) << "no close button before the count-down ends";
  app->RunFor(2.1f);
  EXPECT_TRUE(Events().empty());
  ASSERT_TRUE(vesk::ui::Click(close));
  app->RunFor(0.1f);
  EXPECT_EQ(Events(), std::vector<std::string>{"closed"});
  EXPECT_EQ(presenter->overlay(), nullptr);
}

TEST_F(WidgetPresenterTest, ARewardedAdPaysOnlyWhenWatchedToTheEnd) {
  MediationSdk::LoadRewardedAd("r");
  app->RunFor(0.2f);
  MediationSdk::ShowRewardedAd("r");
  vesk::GameObject* root = presenter->overlay()->gameObject();
  EXPECT_EQ(TextNamed(root, "Countdown")->text, "Reward in 2");
  ASSERT_TRUE(vesk::ui::Click(ButtonNamed(root, "SkipButton")));
  app->RunFor(0.1f);
  EXPECT_EQ(Events(), std::vector<std::string>{"closed"}) << "skipped: no reward";

  MediationSdk::LoadRewardedAd("r");
  app->RunFor(0.2f);
  MediationSdk::ShowRewardedAd("r");
  root = presenter->overlay()->gameObject();
  app->RunFor(2.1f);
  EXPECT_FALSE(ButtonNamed(root, "SkipButton")->gameObject()->activeSelf());
  ASSERT_TRUE(vesk::ui::Click(ButtonNamed(root, "CloseButton")));
  app->RunFor(0.1f);
  EXPECT_EQ(Events(), (std::vector<std::string>{"closed", "reward", "closed"}));
}

TEST_F(WidgetPresenterTest, AnAdOnScreenHoldsTheGamesTimeUntilItGoesAway) {
  MediationSdk::LoadInterstitial("i");
  app->RunFor(0.2f);
  MediationSdk::ShowInterstitial("i");
  ASSERT_NE(presenter->overlay(), nullptr);
  EXPECT_TRUE(app->gameTimeHeld());
  const double scaled = vesk::Time::time;
  app->RunFor(2.1f);
  EXPECT_EQ(vesk::Time::time, scaled) << "the game's clock stands still under the ad";
  EXPECT_TRUE(ButtonNamed(presenter->overlay()->gameObject(), "CloseButton")->gameObject()->activeSelf())
      << "the ad's own count-down ran on real time";
  ASSERT_TRUE(vesk::ui::Click(ButtonNamed(presenter->overlay()->gameObject(), "CloseButton")));
  EXPECT_FALSE(app->gameTimeHeld());

  // An ad replacing another holds once; an overlay that goes away without a close lets go as well.
  sdk::FullScreenAd ad{"max", "interstitial", "x", false, 2};
  int closes = 0;
  presenter->Present(ad, [&](bool) { ++closes; });
  presenter->Present(ad, [&](bool) { ++closes; });
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(app->gameTimeHeld());
  vesk::Destroy(presenter->overlay()->gameObject());
  app->Step(0.02f);
  EXPECT_FALSE(app->gameTimeHeld());
  app->RunFor(0.5f);
  EXPECT_GT(vesk::Time::time, scaled + 0.4);
}

TEST_F(WidgetPresenterTest, BannersAndMRecsAreRectanglesOfTheirFormatsSizes) {
  MediationSdk::CreateBanner("b", sdk::max::AdViewPosition::BottomCenter);
  MediationSdk::CreateMRec("m", sdk::max::AdViewPosition::TopCenter);
  MediationSdk::ShowBanner("b");
  MediationSdk::ShowMRec("m");
  app->RunFor(0.2f);
  vesk::GameObject* banner = presenter->placement(sdk::HeadlessPresenter::Key("max", "banner", "b"));
  vesk::GameObject* mrec = presenter->placement(sdk::HeadlessPresenter::Key("max", "mrec", "m"));
  ASSERT_NE(banner, nullptr);
  ASSERT_NE(mrec, nullptr);
  EXPECT_TRUE(banner->activeSelf());
  EXPECT_EQ(vesk::ui::RectOf(banner)->sizeDelta(), vesk::Vector2(960, 150));
  EXPECT_FLOAT_EQ(vesk::ui::RectOf(banner)->anchoredPosition().y, -960 + 75);
  EXPECT_EQ(vesk::ui::RectOf(mrec)->sizeDelta(), vesk::Vector2(900, 750));
  EXPECT_FLOAT_EQ(vesk::ui::RectOf(mrec)->anchoredPosition().y, 960 - 375);
  EXPECT_EQ(banner->GetComponentInChildren<vesk::Text>()->text, "Test banner - Second network");
  MediationSdk::HideBanner("b");
  EXPECT_FALSE(banner->activeSelf());
}

TEST_F(WidgetPresenterTest, TheConsentFormIsADialogWithItsTwoButtons) {
  namespace cs = sdk::consent;
  cs::ConsentInfo::Update({}, [](std::optional<cs::FormError>) {});
  app->RunFor(0.2f);
  bool dismissed = false;
  cs::ConsentForm::ShowFormIfRequired([&](std::optional<cs::FormError> e) { dismissed = !e; });
  ASSERT_NE(presenter->consentDialog(), nullptr);
  vesk::GameObject* dialog = presenter->consentDialog();
  EXPECT_EQ(TextNamed(dialog, "Title")->text, "Your privacy");
  ASSERT_TRUE(vesk::ui::Click(ButtonNamed(dialog, "DoNotConsentButton")));
  app->RunFor(0.1f);
  EXPECT_TRUE(dismissed);
  EXPECT_FALSE(cs::ConsentInfo::CanRequestAds());
  EXPECT_EQ(presenter->consentDialog(), nullptr);
  cs::ConsentForm::ShowPrivacyOptionsForm([](std::optional<cs::FormError>) {});
  ASSERT_NE(presenter->consentDialog(), nullptr);
  EXPECT_EQ(TextNamed(presenter->consentDialog(), "Title")->text, "Privacy options");
  ASSERT_TRUE(vesk::ui::Click(ButtonNamed(presenter->consentDialog(), "ConsentButton")));
  app->RunFor(0.1f);
  EXPECT_TRUE(cs::ConsentInfo::CanRequestAds());
}

}  // namespace
