#include "ads/MaxMediation.h"

#include "ads/AdsManager.h"

namespace Tolvar::AdsManager {

using sdk::max::MediationSdk;
using Format = sdk::max::Format;

namespace {
AdErrorInfo ErrorOf(const sdk::max::ErrorInfo& e) { return AdErrorInfo{e.Code, e.Message, e.AdLoadFailureInfo}; }
}  // namespace

AdRevenueInfo MaxMediation::RevenueOf(const sdk::max::AdInfo& info) const {
  AdRevenueInfo r;
  r.AdPlatform = AdMediationNetworkList::MaxMaker;
  r.AdSource = info.NetworkName;
  r.AdUnitName = info.AdUnitId;
  r.AdFormat = info.AdFormat;
  r.Value = info.Revenue;
  r.RevenuePrecision = info.RevenuePrecision;
  r.Placement = std::make_shared<std::string>(info.Placement);
  r.Currency = currencyCode_;
  return r;
}

vesk::Task MaxMediation::StartTask() {
  co_await ServiceManager::StartTask();
  MediationSdk::SetSdkKey(sdkKey);
  if (AdsManager::HasInstance()) currencyCode_ = AdsManager::Instance()->currencyCode;
  SetupAds();
  vesk::Ref<MaxMediation> self(this);
  MediationSdk::AddOnSdkInitializedEvent([self](bool ok) {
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
  MediationSdk::InitializeSdk();
}

sdk::max::Events MaxMediation::Forward(AdEventCallbacks* c, bool view, bool rewarded) {
  // Forwarded unchanged from the SDK's thread; the manager moves its handling to the main thread.
  sdk::max::Events e;
  e.OnLoadedEvent = [c, view](const std::string& id, const sdk::max::AdInfo&) {
    c->_onAdLoadedEvent.Invoke(id);
    if (view) c->_onAdDisplayedEvent.Invoke(id);
  };
  e.OnLoadFailedEvent = [c, view](const std::string& id, const sdk::max::ErrorInfo& err) {
    c->_onAdLoadFailedEvent.Invoke(id, ErrorOf(err));
    if (view) c->_onAdFailedToDisplayEvent.Invoke(id, ErrorOf(err));
  };
  e.OnClickedEvent = [c](const std::string& id, const sdk::max::AdInfo&) { c->_onAdClickedEvent.Invoke(id); };
  e.OnRevenuePaid = [this, c](const std::string& id, const sdk::max::AdInfo& info) {
    c->_onAdImpressionEvent.Invoke(id, RevenueOf(info));
  };
  if (view) {
    e.OnExpandedEvent = [c](const std::string& id, const sdk::max::AdInfo&) { c->_onAdExpandedEvent.Invoke(id); };
    e.OnCollapsedEvent = [c](const std::string& id, const sdk::max::AdInfo&) { c->_onAdCollapsedEvent.Invoke(id); };
  } else {
    e.OnDisplayed = [c](const std::string& id, const sdk::max::AdInfo&) { c->_onAdDisplayedEvent.Invoke(id); };
    e.OnDisplayFailed = [c](const std::string& id, const sdk::max::ErrorInfo& err, const sdk::max::AdInfo&) {
      c->_onAdFailedToDisplayEvent.Invoke(id, ErrorOf(err));
    };
    e.OnHidden = [c](const std::string& id, const sdk::max::AdInfo&) { c->_onAdClosedEvent.Invoke(id); };
  }
  if (rewarded)
    e.OnRewardEvent = [c](const std::string& id, const sdk::max::Reward& r, const sdk::max::AdInfo&) {
      c->_onAdReceivedRewardEvent.Invoke(id, AdReward{r.Label, static_cast<double>(r.Amount)});
    };
  return e;
}

void MaxMediation::SetupAppOpenAds() { MediationSdk::AddEvents(Format::AppOpen, Forward(&AppOpenCallbacks, false, false)); }
void MaxMediation::SetupBannerAds() { MediationSdk::AddEvents(Format::Banner, Forward(&BannerCallbacks, true, false)); }
void MaxMediation::SetupInterAds() { MediationSdk::AddEvents(Format::Interstitial, Forward(&InterCallbacks, false, false)); }
void MaxMediation::SetupMRecAds() { MediationSdk::AddEvents(Format::MRec, Forward(&MRecCallbacks, true, false)); }
void MaxMediation::SetupRewardedAds() { MediationSdk::AddEvents(Format::Rewarded, Forward(&RewardedAdCallbacks, false, true)); }

bool MaxMediation::ShowAppOpenAd(const std::string& id) {
  if (!MediationSdk::IsInitialized()) return false;
  MediationSdk::ShowAppOpenAd(id);
  return true;
}

bool MaxMediation::ShowInterAd(const std::string& id) {
  if (!MediationSdk::IsInitialized()) return false;
  MediationSdk::ShowInterstitial(id);
  return true;
}

bool MaxMediation::ShowRewardedAd(const std::string& id) {
  if (!MediationSdk::IsRewardedAdReady(id)) return false;
  MediationSdk::ShowRewardedAd(id);
  return true;
}

vesk::Task MaxMediation::LoadAppOpenAd(std::string id) {
  co_await AdsMediation::LoadAppOpenAd(id);
  if (!MediationSdk::IsAppOpenAdReady(id)) MediationSdk::LoadAppOpenAd(id);
}

vesk::Task MaxMediation::LoadInterAd(std::string id) {
  co_await AdsMediation::LoadInterAd(id);
  if (!MediationSdk::IsInterstitialReady(id)) MediationSdk::LoadInterstitial(id);
}

vesk::Task MaxMediation::LoadRewardedAd(std::string id) {
  co_await AdsMediation::LoadRewardedAd(id);
  if (!MediationSdk::IsRewardedAdReady(id)) MediationSdk::LoadRewardedAd(id);
}

vesk::Task MaxMediation::ShowBanner(std::string id, bool isShow) {
  co_await AdsMediation::ShowBanner(id, isShow);
  if (isShow)
    MediationSdk::ShowBanner(id);
  else
    MediationSdk::HideBanner(id);
}

vesk::Task MaxMediation::ShowMRec(std::string id, bool isShow) {
  co_await AdsMediation::ShowMRec(id, isShow);
  if (isShow)
    MediationSdk::ShowMRec(id);
  else
    MediationSdk::HideMRec(id);
}

vesk::Task MaxMediation::LoadNativeAd(vesk::Ref<NativeAdView>, std::string, NativeCallback, NativeCallback onLoadFailed) {
  vesk::Debug::LogWarning("MaxMediation:LoadNativeAd: do nothing");
  if (onLoadFailed) onLoadFailed();
  co_return;
}

void MaxMediation::CreateBannerView(const std::string& id, vesk::Color background) {
  MediationSdk::CreateBanner(id, bannerPosition);
  MediationSdk::SetBannerBackgroundColor(id, background);
}

void MaxMediation::CreateMRecView(const std::string& id) {
  if (isCustomMRecPos)
    MediationSdk::CreateMRec(id, mRecCustomPos.x, mRecCustomPos.y);
  else
    MediationSdk::CreateMRec(id, mRecPosition);
}

}  // namespace Tolvar::AdsManager
