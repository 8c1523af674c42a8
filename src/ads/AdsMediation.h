#pragma once
// The base of every mediation adapter: one callback bundle per ad format, and the wait that every adapter
// operation runs first, so nothing reaches an SDK before the adapter has started, and an adapter whose SDK
// failed to start reports a failure instead of loading.

#include <functional>
#include <string>

#include "ads/AdRecords.h"
#include "foundation/ServiceManager.h"

namespace Tolvar::AdsManager {

class NativeAdView;

/// The error that ends an operation's chain when the adapter's SDK could not start (already logged).
struct MediationCantStart : vesk::SequenceAbort {
  using vesk::SequenceAbort::SequenceAbort;
};

/// An operation the adapter's SDK does not offer; such units must not be mapped to it.
struct NotImplementedError : std::logic_error {
  using std::logic_error::logic_error;
};

/// Mediation adapter base (a service component kept inactive until the ads manager activates it).
class AdsMediation : public Utilities::ServiceManager {
 public:
  AdEventCallbacks AppOpenCallbacks, BannerCallbacks, InterCallbacks, MRecCallbacks, NativeCallbacks,
      RewardedAdCallbacks;

  using NativeCallback = std::function<void()>;

  /// Marks the service started, then announces the adapter to the ads manager.
  void OnInitSucceedHandler() override;

  /// The six format set-ups, in the order app-open, banner, interstitial, MREC, native, rewarded.
  virtual void SetupAds();
  virtual void SetupAppOpenAds() = 0;
  virtual bool IsAppOpenAdReady(const std::string& adUnitId) = 0;
  /// Shows a ready app-open ad; false when the SDK was not handed a show.
  virtual bool ShowAppOpenAd(const std::string& adUnitId) = 0;
  virtual vesk::Task LoadAppOpenAd(std::string adUnitId);
  virtual void SetupBannerAds() = 0;
  virtual vesk::Task ShowBanner(std::string adUnitId, bool isShow);
  virtual void SetupInterAds() = 0;
  virtual bool IsInterAdReady(const std::string& adUnitId) = 0;
  virtual bool ShowInterAd(const std::string& adUnitId) = 0;
  virtual vesk::Task LoadInterAd(std::string adUnitId);
  virtual void SetupMRecAds() = 0;
  virtual vesk::Task ShowMRec(std::string adUnitId, bool isShow);
  virtual void SetupNativeAds() = 0;
  virtual vesk::Task LoadNativeAd(vesk::Ref<NativeAdView> adView, std::string adUnitId, NativeCallback onLoaded,
                                  NativeCallback onLoadFailed);
  virtual void SetupRewardedAds() = 0;
  virtual bool IsRewardedAdReady(const std::string& adUnitId) = 0;
  virtual bool ShowRewardedAd(const std::string& adUnitId) = 0;
  virtual vesk::Task LoadRewardedAd(std::string adUnitId);

  /// The SDKs call back into the adapters: once one goes away (the run ends), nothing more is delivered.
  void OnDestroy() override;

  /// Runs `fn` now when on the main thread, else queues it there: SDK threads never touch game state.
  static void OnMainThread(std::function<void()> fn);

 protected:
  /// Waits while the adapter starts; throws MediationCantStart (after raising `failed` and logging) when it
  /// could not.
  vesk::Task WaitUntilStarted(const char* operation, AdEventCallbacks* failed, std::string adUnitId);
};

}  // namespace Tolvar::AdsManager
