#include "ads/AdsMediation.h"

#include "ads/AdsManager.h"
#include "foundation/MainThreadDispatcher.h"
#include "sdk/AdsRuntime.h"

namespace Tolvar::AdsManager {

void AdsMediation::OnInitSucceedHandler() {
  ServiceManager::OnInitSucceedHandler();
  AdsManager::OnAdsMediationReady(this);
}

void AdsMediation::SetupAds() {
  SetupAppOpenAds();
  SetupBannerAds();
  SetupInterAds();
  SetupMRecAds();
  SetupNativeAds();
  SetupRewardedAds();
}

void AdsMediation::OnDestroy() {
  if (auto* app = vesk::Application::Current())
    if (auto* rt = app->FindService<sdk::AdsRuntime>()) rt->Shutdown();
}

void AdsMediation::OnMainThread(std::function<void()> fn) {
  if (vesk::Application::IsMainThread())
    fn();
  else
    Utilities::MainThreadDispatcher::RunOnMainThread(std::move(fn));
}

vesk::Task AdsMediation::WaitUntilStarted(const char* operation, AdEventCallbacks* failed, std::string adUnitId) {
  // No time limit: an adapter that never finishes starting keeps the request waiting.
  while (GetManagerStatus() != Utilities::ManagerStatus::Finished) {
    float interval = AdsManager::HasInstance() ? AdsManager::Instance()->readyCheckInterval : 1.0f;
    co_await vesk::WaitForSeconds{interval};
  }
  if (IsInitialized()) co_return;
  if (failed) failed->_onAdLoadFailedEvent.Invoke(adUnitId, AdErrorInfo::Synthetic("Ad mediation cant start"));
  std::string text = std::string("AdsMediation:") + operation + ": Mediation cant start. Action canceled";
  vesk::Debug::LogError(text);
  throw MediationCantStart(text);
}

vesk::Task AdsMediation::LoadAppOpenAd(std::string adUnitId) {
  // The app-open unit is told of the failure too, or it would stay marked as loading for the whole run.
  co_await WaitUntilStarted("LoadAppOpenAd", &AppOpenCallbacks, adUnitId);
}

vesk::Task AdsMediation::LoadInterAd(std::string adUnitId) {
  co_await WaitUntilStarted("LoadInterAd", &InterCallbacks, adUnitId);
}

vesk::Task AdsMediation::LoadRewardedAd(std::string adUnitId) {
  co_await WaitUntilStarted("LoadRewardedAd", &RewardedAdCallbacks, adUnitId);
}

vesk::Task AdsMediation::LoadNativeAd(vesk::Ref<NativeAdView>, std::string adUnitId, NativeCallback, NativeCallback) {
  co_await WaitUntilStarted("LoadNativeAd", &NativeCallbacks, adUnitId);
}

vesk::Task AdsMediation::ShowBanner(std::string adUnitId, bool isShow) {
  // Hiding never waits for the SDK.
  if (!isShow) co_return;
  co_await WaitUntilStarted("ShowBanner", &BannerCallbacks, adUnitId);
}

vesk::Task AdsMediation::ShowMRec(std::string adUnitId, bool isShow) {
  if (!isShow) co_return;
  co_await WaitUntilStarted("ShowMRec", &MRecCallbacks, adUnitId);
}

}  // namespace Tolvar::AdsManager
