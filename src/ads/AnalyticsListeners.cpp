#include "ads/AnalyticsListeners.h"

#include "ads/AdsManager.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "services/AttributionManager.h"

namespace Tolvar::Analytics {
namespace {

using Ads = AdsManager::AdsManager;
using Report = AdsManager::AdReportInfo;
using E = GACommonEvents;

// Which subscriptions this run already made.
struct ListenerState {
  bool ga = false;
  bool attribution = false;
};

ListenerState* State() {
  auto* app = vesk::Application::Current();
  return app ? &app->Service<ListenerState>() : nullptr;
}

void Say(const char* handler) { vesk::Debug::Log(std::string("GAManager:") + handler); }

void Impression(const char* handler, const char* event, const Report& r) {
  Say(handler);
  const AdReport report = ToAdReport(r);
  GAManager::LogCustomAdImpression(event, report);
  GAManager::LogAdImpression(report);
}

void AdEvent(const char* handler, const char* event, const Report& r) {
  Say(handler);
  GAManager::LogAdEvent(event, ToAdReport(r));
}

void AdError(const char* handler, const char* event, const Report& r) {
  Say(handler);
  GAManager::LogAdError(event, ToAdReport(r));
}

}  // namespace

AdReport ToAdReport(const Report& r) {
  AdReport out;
  out.adUnitId = r.adUnitId;
  if (r.errorInfo) out.error = AdReport::Error{r.errorInfo->Code, r.errorInfo->Message};
  if (const AdsManager::AdRevenueInfo* v = r.adRevenueInfo.get()) {
    AdReport::Revenue rev{v->AdPlatform, v->AdSource, v->AdUnitName, v->AdFormat, v->Value, v->Currency, std::nullopt};
    if (v->Placement) rev.placement = *v->Placement;
    out.revenue = std::move(rev);
  }
  return out;
}

void GAManagerAdListener::OnAppOpenAdImpression(const Report& r) {
  Impression("OnAppOpenAdImpression", E::ad_appopen_impression, r);
}
void GAManagerAdListener::OnBannerAdImpression(const Report& r) {
  Impression("OnBannerAdImpression", E::ad_banner_impression, r);
}
void GAManagerAdListener::OnInterAdCall(const std::string& placement) {
  Say("OnInterAdCall");
  GAManager::LogAdCallEvent(E::ad_inter_call, placement);
}
void GAManagerAdListener::OnInterAdLoadFailed(const Report& r) {
  AdError("OnInterAdLoadFailed", E::ad_inter_load_fail, r);
}
void GAManagerAdListener::OnInterAdLoadSuccess(const Report& r) {
  AdEvent("OnInterAdLoadSuccess", E::ad_inter_load_success, r);
}
void GAManagerAdListener::OnInterAdShowFailed(const Report& r) {
  AdError("OnInterShowFailed", E::ad_inter_show_fail, r);
}
void GAManagerAdListener::OnInterAdShowSuccess(const Report& r) {
  AdEvent("OnInterAdShowSuccess", E::ad_inter_show_success, r);
}
void GAManagerAdListener::OnInterAdClicked(const Report& r) { AdEvent("OnInterAdClicked", E::ad_inter_click, r); }
void GAManagerAdListener::OnInterAdImpression(const Report& r) {
  Impression("OnInterAdImpression", E::ad_inter_impression, r);
}
void GAManagerAdListener::OnMRecAdImpression(const Report& r) {
  Impression("OnMRecAdImpression", E::ad_mrec_impression, r);
}
// The native load failure carries the unit only, without the error fields.
void GAManagerAdListener::OnNativeAdLoadFailed(const Report& r) {
  AdEvent("OnNativeAdLoadFailed", E::ad_native_load_fail, r);
}
void GAManagerAdListener::OnNativeAdLoadSuccess(const Report& r) {
  AdEvent("OnNativeAdLoadSuccess", E::ad_native_load_success, r);
}
void GAManagerAdListener::OnNativeAdImpression(const Report& r) {
  Impression("OnNativeAdImpression", E::ad_native_impression, r);
}
void GAManagerAdListener::OnRewardedAdCall(const std::string& placement) {
  Say("OnRewardedAdCall");
  GAManager::LogAdCallEvent(E::ad_rewarded_call, placement);
}
void GAManagerAdListener::OnRewardedAdLoadFailed(const Report& r) {
  AdError("OnRewardedAdLoadFailed", E::ad_rewarded_load_fail, r);
}
void GAManagerAdListener::OnRewardedAdLoadSuccess(const Report& r) {
  AdEvent("OnRewardedAdLoadSuccess", E::ad_rewarded_load_success, r);
}
void GAManagerAdListener::OnRewardedAdShowFailed(const Report& r) {
  AdError("OnRewardedAdShowFailed", E::ad_rewarded_show_fail, r);
}
void GAManagerAdListener::OnRewardedAdShowSuccess(const Report& r) {
  AdEvent("OnRewardedAdShowSuccess", E::ad_rewarded_show_success, r);
}
void GAManagerAdListener::OnRewardedAdClicked(const Report& r) {
  AdEvent("OnRewardedAdClicked", E::ad_rewarded_click, r);
}
void GAManagerAdListener::OnRewardedAdReceivedReward(const Report& r) {
  AdEvent("OnRewardedAdReceivedReward", E::ad_rewarded_complete, r);
}
void GAManagerAdListener::OnRewardedAdImpression(const Report& r) {
  Impression("OnRewardedAdImpression", E::ad_rewarded_impression, r);
}

void GAManagerAdListener::Subscribe() {
  ListenerState* s = State();
  if (!s || s->ga) return;
  s->ga = true;
  Ads::AddAppOpenAdImpressionListener(&OnAppOpenAdImpression);
  Ads::AddBannerAdImpressionListener(&OnBannerAdImpression);
  Ads::AddInterAdCallListener(&OnInterAdCall);
  Ads::AddInterAdLoadFailedListener(&OnInterAdLoadFailed);
  Ads::AddInterAdLoadSuccessListener(&OnInterAdLoadSuccess);
  Ads::AddInterAdShowFailedListener(&OnInterAdShowFailed);
  Ads::AddInterAdShowSuccessListener(&OnInterAdShowSuccess);
  Ads::AddInterAdClickedListener(&OnInterAdClicked);
  Ads::AddInterAdImpressionListener(&OnInterAdImpression);
  Ads::AddMRecAdImpressionListener(&OnMRecAdImpression);
  Ads::AddNativeAdLoadFailedListener(&OnNativeAdLoadFailed);
  Ads::AddNativeAdLoadSuccessListener(&OnNativeAdLoadSuccess);
  Ads::AddNativeAdImpressionListener(&OnNativeAdImpression);
  Ads::AddRewardedAdCallListener(&OnRewardedAdCall);
  Ads::AddRewardedAdLoadFailedListener(&OnRewardedAdLoadFailed);
  Ads::AddRewardedAdLoadSuccessListener(&OnRewardedAdLoadSuccess);
  Ads::AddRewardedAdShowFailedListener(&OnRewardedAdShowFailed);
  Ads::AddRewardedAdShowSuccessListener(&OnRewardedAdShowSuccess);
  Ads::AddRewardedAdClickedListener(&OnRewardedAdClicked);
  Ads::AddRewardedAdReceivedRewardListener(&OnRewardedAdReceivedReward);
  Ads::AddRewardedAdImpressionListener(&OnRewardedAdImpression);
}

namespace {

// Revenue of the six formats' impressions, then the five events.
void SubscribeAttribution() {
  auto revenue = [](const char* label) {
    return [label](const Report& r) { AttributionManager::HandleRevenueEvent(ToAdReport(r), label); };
  };
  Ads::AddAppOpenAdImpressionListener(revenue("AppOpen"));
  Ads::AddBannerAdImpressionListener(revenue("Banner"));
  Ads::AddInterAdImpressionListener(revenue("Inter"));
  Ads::AddMRecAdImpressionListener(revenue("MREC"));
  Ads::AddNativeAdImpressionListener(revenue("Native"));
  Ads::AddRewardedAdImpressionListener(revenue("Rewarded"));
  Ads::AddInterAdLoadFailedListener([](const Report&) { AttributionManager::OnInterAdLoadFailed(); });
  Ads::AddInterAdShowSuccessListener([](const Report&) { AttributionManager::OnInterAdShowSuccess(); });
  Ads::AddRewardedAdReceivedRewardListener([](const Report&) { AttributionManager::OnRewardedAdReceivedReward(); });
  Ads::AddRewardedAdShowSuccessListener([](const Report&) { AttributionManager::OnRewardedAdShowSuccess(); });
  Ads::AddRewardedAdLoadFailedListener([](const Report&) { AttributionManager::OnRewardedAdLoadFailed(); });
}

}  // namespace

void AttributionAdListener::SubscribeOnStart() {
  ListenerState* s = State();
  if (!s || s->attribution) return;
  s->attribution = true;
  AttributionManager* manager = AttributionManager::Instance();
  if (manager->IsInitialized())
    SubscribeAttribution();
  else
    manager->AddOnInitSucceedListener(&SubscribeAttribution);
}

}  // namespace Tolvar::Analytics
