#include "ads/MaxMediation.h"

#include "ads/AdsManager.h"

namespace Tolvar::AdsManager {

using sdk::max::MaxSdk;
using Format = sdk::max::Format;

namespace {
AdErrorInfo ErrorOf(const sdk::max::ErrorInfo& e) { return AdErrorInfo{e.Code, e.Message, e.AdLoadFailureInfo}; }
}  // namespace

AdRevenueInfo MaxMediation::RevenueOf(const sdk::max::AdInfo& info) const {
  AdRevenueInfo r;
  r.AdPlatform = AdMediationNetworkList::MaxMaker;
  r.AdSource = info.NetworkName;
  r.AdUnitName = info.AdUnitIdentifier;
  r.AdFormat = info.AdFormat;
  r.Value = info.Revenue;
  r.RevenuePrecision = info.RevenuePrecision;
  r.Placement = std::make_shared<std::string>(info.Placement);
  r.Currency = currencyCode_;
  return r;
}

vesk::Task MaxMediation::StartTask() {
  co_await ServiceManager::StartTask();
  MaxSdk::SetSdkKey(sdkKey);
  if (AdsManager::HasInstance()) currencyCode_ = AdsManager::Instance()->currencyCode;
  SetupAds();
  vesk::Ref<MaxMediation> self(this);
  MaxSdk::AddOnSdkInitializedEvent([self](bool ok) {
    OnMainThread([self, ok] {
      MaxMediation* m = self.get();
      if (!m) return;
      if (ok) {
        vesk::Debug::Log("AdsMediation: MAX SDK Initialized");
        m->OnInitSucceedHandler();
      } else {
        vesk::Debug::LogError("AdsMediation: MAX SDK init failed");
        m->OnInitFailedHandler();
      }
    });
  });
  MaxSdk::InitializeSdk();
}

sdk::max::Events MaxMediation::Forward(AdEventCallbacks* c, bool view, bool rewarded) {
  // Forwarded unchanged from the SDK's thread; the manager moves its handling to the main thread.
  sdk::max::Events e;
  e.OnAdLoadedEvent = [c, view](const std::string& id, const sdk::max::AdInfo&) {
    c->_onAdLoadedEvent.Invoke(id);
    if (view) c->_onAdDisplayedEvent.Invoke(id);
  };
  e.OnAdLoadFailedEvent = [c, view](const std::string& id, const sdk::max::ErrorInfo& err) {
    c->_onAdLoadFailedEvent.Invoke(id, ErrorOf(err));
    if (view) c->_onAdFailedToDisplayEvent.Invoke(id, ErrorOf(err));
  };
  e.OnAdClickedEvent = [c](const std::string& id, const sdk::max::AdInfo&) { c->_onAdClickedEvent.Invoke(id); };
  e.OnAdRevenuePaidEvent = [this, c](const std::string& id, const sdk::max::AdInfo& info) {
    c->_onAdImpressionEvent.Invoke(id, RevenueOf(info));
  };
  if (view) {
    e.OnAdExpandedEvent = [c](const std::string& id, const sdk::max::AdInfo&) { c->_onAdExpandedEvent.Invoke(id); };
    e.OnAdCollapsedEvent = [c](const std::string& id, const sdk::max::AdInfo&) { c->_onAdCollapsedEvent.Invoke(id); };
  } else {
    e.OnAdDisplayedEvent = [c](const std::string& id, const sdk::max::AdInfo&) { c->_onAdDisplayedEvent.Invoke(id); };
    e.OnAdDisplayFailedEvent = [c](const std::string& id, const sdk::max::ErrorInfo& err, const sdk::max::AdInfo&) {
      c->_onAdFailedToDisplayEvent.Invoke(id, ErrorOf(err));
    };
    e.OnAdHiddenEvent = [c](const std::string& id, const sdk::max::AdInfo&) { c->_onAdClosedEvent.Invoke(id); };
  }
  if (rewarded)
    e.OnAdReceivedRewardEvent = [c](const std::string& id, const sdk::max::Reward& r, const sdk::max::AdInfo&) {
      c->_onAdReceivedRewardEvent.Invoke(id, AdReward{r.Label, static_cast<double>(r.Amount)});
    };
  return e;
}

void MaxMediation::SetupAppOpenAds() { MaxSdk::AddEvents(Format::AppOpen, Forward(&AppOpenCallbacks, false, false)); }
void MaxMediation::SetupBannerAds() { MaxSdk::AddEvents(Format::Banner, Forward(&BannerCallbacks, true, false)); }
void MaxMediation::SetupInterAds() { MaxSdk::AddEvents(Format::Interstitial, Forward(&InterCallbacks, false, false)); }
void MaxMediation::SetupMRecAds() { MaxSdk::AddEvents(Format::MRec, Forward(&MRecCallbacks, true, false)); }
void MaxMediation::SetupRewardedAds() { MaxSdk::AddEvents(Format::Rewarded, Forward(&RewardedAdCallbacks, false, true)); }

bool MaxMediation::ShowAppOpenAd(const std::string& id) {
  if (!MaxSdk::IsInitialized()) return false;
  MaxSdk::ShowAppOpenAd(id);
  return true;
}

bool MaxMediation::ShowInterAd(const std::string& id) {
  if (!MaxSdk::IsInitialized()) return false;
  MaxSdk::ShowInterstitial(id);
  return true;
}

bool MaxMediation::ShowRewardedAd(const std::string& id) {
  if (!MaxSdk::IsRewardedAdReady(id)) return false;
  MaxSdk::ShowRewardedAd(id);
  return true;
}

vesk::Task MaxMediation::LoadAppOpenAd(std::string id) {
  co_await AdsMediation::LoadAppOpenAd(id);
  if (!MaxSdk::IsAppOpenAdReady(id)) MaxSdk::LoadAppOpenAd(id);
}

vesk::Task MaxMediation::LoadInterAd(std::string id) {
  co_await AdsMediation::LoadInterAd(id);
  if (!MaxSdk::IsInterstitialReady(id)) MaxSdk::LoadInterstitial(id);
}

vesk::Task MaxMediation::LoadRewardedAd(std::string id) {
  co_await AdsMediation::LoadRewardedAd(id);
  if (!MaxSdk::IsRewardedAdReady(id)) MaxSdk::LoadRewardedAd(id);
}

vesk::Task MaxMediation::ShowBanner(std::string id, bool isShow) {
  co_await AdsMediation::ShowBanner(id, isShow);
  if (isShow)
    MaxSdk::ShowBanner(id);
  else
    MaxSdk::HideBanner(id);
}

vesk::Task MaxMediation::ShowMRec(std::string id, bool isShow) {
  co_await AdsMediation::ShowMRec(id, isShow);
  if (isShow)
    MaxSdk::ShowMRec(id);
  else
    MaxSdk::HideMRec(id);
}

vesk::Task MaxMediation::LoadNativeAd(vesk::Ref<NativeAdView>, std::string, NativeCallback, NativeCallback onLoadFailed) {
  vesk::Debug::LogWarning("MaxMediation:LoadNativeAd: do nothing");
  if (onLoadFailed) onLoadFailed();
  co_return;
}

void MaxMediation::CreateBannerView(const std::string& id, vesk::Color background) {
  MaxSdk::CreateBanner(id, bannerPosition);
  MaxSdk::SetBannerBackgroundColor(id, background);
}

void MaxMediation::CreateMRecView(const std::string& id) {
  if (isCustomMRecPos)
    MaxSdk::CreateMRec(id, mRecCustomPos.x, mRecCustomPos.y);
  else
    MaxSdk::CreateMRec(id, mRecPosition);
}

}  // namespace Tolvar::AdsManager
