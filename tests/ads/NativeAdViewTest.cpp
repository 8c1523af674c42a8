#include "ads/NativeAdView.h"

#include <gtest/gtest.h>

#include "ads/AdsFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/UI.h"

namespace ads_test {
namespace {

using vesk::LogLevel;

class NativeAdViewTest : public AdsFixture {
 protected:
  /// A view with the four required parts (with colliders) and the optional ones as asked.
  VeskNativeAdView* MakeView(bool optionals, bool colliders = true) {
    vesk::Canvas* canvas = vesk::ui::CreateCanvas("NativeCanvas");
    block = vesk::ui::CreateElement("NativeBlock", canvas->transform(), {900, 300});
    block->SetActive(false);
    auto* v = block->AddComponent<VeskNativeAdView>();
    auto box = [&](vesk::GameObject* go) {
      if (colliders) go->AddComponent<vesk::BoxCollider>();
      return go;
    };
    v->icon = vesk::ui::CreateImage("Icon", block->transform());
    box(v->icon->gameObject());
    v->headline = vesk::ui::CreateText("Headline", block->transform(), "");
    box(v->headline->gameObject());
    v->adChoises = vesk::ui::CreateImage("AdChoices", block->transform());
    box(v->adChoises->gameObject());
    v->callToAction = vesk::ui::CreateButton("CallToAction", block->transform());
    box(v->callToAction->gameObject());
    v->callToActionText = vesk::ui::CreateText("CtaText", v->callToAction->transform(), "");
    if (optionals) {
      v->advertiser = vesk::ui::CreateText("Advertiser", block->transform(), "");
      box(v->advertiser->gameObject());
      v->bodyText = vesk::ui::CreateText("Body", block->transform(), "");
      box(v->bodyText->gameObject());
      v->price = vesk::ui::CreateText("Price", block->transform(), "");  // no collider: hidden at start
    }
    return v;
  }
  vesk::GameObject* block = nullptr;
};

TEST_F(NativeAdViewTest, ALoadedNativeAdIsRenderedIntoTheViewAndCountsAnImpression) {
  StartReady();
  VeskNativeAdView* view = MakeView(true);
  view->CheckColliders();
  EXPECT_TRUE(Logged(LogLevel::Warning, "NativeAdView: Missing BoxCollider in price"));
  EXPECT_FALSE(view->price->gameObject()->activeSelf());
  int loaded = 0, impressions = 0;
  AdsManager::AddNativeAdImpressionListener([&](const AdReportInfo& r) {
    ASSERT_NE(r.adRevenueInfo, nullptr);
    EXPECT_EQ(r.adRevenueInfo->AdFormat, "NATIVE");
    ++impressions;
  });
  AdsManager::ShowNativeAd(vesk::Ref<NativeAdView>(view), kNative, [&] { ++loaded; }, nullptr);
  ASSERT_TRUE(app->RunUntil([&] { return block->activeSelf(); }, 5));
  Frames(2);
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(impressions, 1);
  EXPECT_EQ(view->headline->text, "Test Ad: Runway Atelier");
  EXPECT_EQ(view->callToActionText->text, "INSTALL");
  EXPECT_EQ(view->advertiser->text, "Simulated Network");
  EXPECT_EQ(view->bodyText->text, "A simulated native advertisement.");
  EXPECT_EQ(view->price->text, "") << "a hidden part is not rendered";
  ASSERT_NE(view->_nativeAd, nullptr);
  auto parts = view->_nativeAd->registered();
  EXPECT_EQ(parts, (std::vector<std::string>{"icon", "headline", "adChoices", "callToAction", "advertiser", "body"}));
  // A tap on a registered part is a click; the manager sets the skip flag.
  EXPECT_TRUE(view->_nativeAd->Click(view->headline->gameObject()));
  Frames(2);
  EXPECT_TRUE(AdsManager::IsSkipAppOpenAdOnNextShowRequest());
}

TEST_F(NativeAdViewTest, RenderingASecondAdDestroysTheFirst) {
  StartReady();
  VeskNativeAdView* view = MakeView(false);
  auto a = std::make_shared<sdk::mobileads::NativeAd>("u", std::map<std::string, std::string>{{"headline", "A"}});
  auto b = std::make_shared<sdk::mobileads::NativeAd>("u", std::map<std::string, std::string>{{"headline", "B"}});
  view->AdRender(a);
  EXPECT_EQ(view->headline->text, "A");
  view->AdRender(b);
  EXPECT_TRUE(a->destroyed());
  EXPECT_FALSE(b->destroyed());
  EXPECT_EQ(view->headline->text, "B");
}

TEST_F(NativeAdViewTest, MissingCollidersOnRequiredPartsStopTheViewFirstOneNamed) {
  StartReady();
  VeskNativeAdView* view = MakeView(false, false);
  try {
    view->CheckColliders();
    FAIL();
  } catch (const NativeAdView::MissingComponentException& e) {
    EXPECT_STREQ(e.what(), "NativeAdView: Missing BoxCollider in Icon");
  }
  view->icon->gameObject()->AddComponent<vesk::BoxCollider>();
  view->headline->gameObject()->AddComponent<vesk::BoxCollider>();
  EXPECT_THROW(view->CheckColliders(), NativeAdView::MissingComponentException);
  try {
    view->CheckColliders();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "NativeAdView: Missing BoxCollider in adChoises");
  }
}

TEST_F(NativeAdViewTest, APartThatCannotRegisterIsADisplayFailure) {
  StartReady();
  VeskNativeAdView* view = MakeView(false);
  view->adChoises->gameObject()->AddComponent<vesk::BoxCollider>();  // two, fine
  vesk::Destroy(view->headline->gameObject());
  Frames(1);
  std::vector<AdReportInfo> failed;
  // The manager does not subscribe to native display failures: listen on the adapter's slot.
  admob->NativeCallbacks._onAdFailedToDisplayEvent.AddListener(
      [&](const std::string& id, const AdErrorInfo& e) { failed.push_back(AdReportInfo(id, e)); });
  AdsManager::ShowNativeAd(vesk::Ref<NativeAdView>(view), kNative, nullptr, nullptr);
  app->RunFor(2);
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0].errorInfo->Message, "Can't register headline view");
  EXPECT_TRUE(Logged(LogLevel::Error, "AdmobMediation: Can't register headline view"));
}

TEST_F(NativeAdViewTest, AnAdArrivingAfterItsViewWasDestroyedRaisesLoadedButRendersNothing) {
  StartReady();
  VeskNativeAdView* view = MakeView(false);
  int loadedEvents = 0;
  AdsManager::AddNativeAdLoadSuccessListener([&](const AdReportInfo&) { ++loadedEvents; });
  AdsManager::ShowNativeAd(vesk::Ref<NativeAdView>(view), kNative, nullptr, nullptr);
  vesk::Destroy(block);
  app->RunFor(2);
  EXPECT_EQ(loadedEvents, 1);
  EXPECT_TRUE(Logged(LogLevel::Warning, "AdmobMediation:HandleAdLoadedEvent: ad view destroyed"));
}

TEST_F(NativeAdViewTest, TheSecondNetworkAnswersANativeRequestWithItsFailedCallbackAtOnce) {
  StartReady();
  int failed = 0;
  max->StartCoroutine(max->LoadNativeAd({}, kNative, nullptr, [&] { ++failed; }));
  EXPECT_EQ(failed, 1);
  EXPECT_TRUE(Logged(LogLevel::Warning, "MaxMediation:LoadNativeAd: do nothing"));
}

TEST_F(NativeAdViewTest, RemovedNativeAdsRunNeitherCallback) {
  StartReady();
  Tolvar::GameSettings::Instance()->remove_ads_native = true;
  int calls = 0;
  AdsManager::ShowNativeAd({}, kNative, [&] { ++calls; }, [&] { ++calls; });
  app->RunFor(2);
  EXPECT_EQ(calls, 0);
}

TEST_F(NativeAdViewTest, PopupButtonsHideAndCallInTheirOrder) {
  vesk::Canvas* canvas = vesk::ui::CreateCanvas("PopupCanvas");
  vesk::GameObject* go = vesk::ui::CreateElement("Popup", canvas->transform());
  go->SetActive(false);
  auto* popup = go->AddComponent<Tolvar::Popup>();
  popup->text = vesk::ui::CreateText("Text", go->transform(), "");
  popup->btnPrimary = vesk::ui::CreateButton("Yes", go->transform());
  go->SetActive(true);
  std::vector<std::string> seen;
  std::string message = "Allow?";
  popup->SetData(&message, [&] { seen.push_back(go->activeSelf() ? "primary-visible" : "primary-hidden"); },
                 [&] { seen.push_back(go->activeSelf() ? "secondary-visible" : "secondary-hidden"); });
  EXPECT_EQ(popup->text->text, "Allow?");
  popup->btnPrimary->onClick.Invoke();
  go->SetActive(true);
  popup->OnClickSecondary();
  EXPECT_EQ(seen, (std::vector<std::string>{"primary-hidden", "secondary-visible"}));
  EXPECT_FALSE(go->activeSelf());
  EXPECT_EQ(popup->btnPrimary->onClick.GetListenerCount(), 1u);
}

}  // namespace
}  // namespace ads_test
