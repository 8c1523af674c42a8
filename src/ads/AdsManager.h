#pragma once
// The central advertising service: per format, the table of known ad units and the adapter serving each;
// loading with a retry delay and one load at a time per unit; the unlock time of each full-screen format;
// the show rules; and every adapter event re-published as a manager event to any number of listeners.
// It never talks to an SDK: the adapters (AdsMediation) do.
//
// Sections of AdsManager.cpp: events and registration; unit tables; start sequence; load tasks; show rules;
// adapter event handlers.

#include <functional>
#include <string>
#include <vector>

#include "ads/AdRecords.h"
#include "ads/AdsMediation.h"
#include "foundation/SerializedDictionary.h"
#include "foundation/SingletonServiceManager.h"

namespace Tolvar::AdsManager {

class NativeAdView;

// Every event of AdReportInfo, by registration name and field.
#define VESK_ADS_REPORT_EVENTS(X)                                                                               \
  X(AppOpenAdLoadFailed, onAppOpenAdLoadFailed) X(AppOpenAdLoadSuccess, onAppOpenAdLoadSuccess)                 \
  X(AppOpenAdShowFailed, onAppOpenAdShowFailed) X(AppOpenAdShowSuccess, onAppOpenAdShowSuccess)                 \
  X(AppOpenAdClicked, onAppOpenAdClicked) X(AppOpenAdImpression, onAppOpenAdImpression)                         \
  X(AppOpenAdClose, onAppOpenAdClose)                                                                           \
  X(BannerAdLoadFailed, onBannerAdLoadFailed) X(BannerAdLoadSuccess, onBannerAdLoadSuccess)                     \
  X(BannerAdClicked, onBannerAdClicked) X(BannerAdExpanded, onBannerAdExpanded)                                 \
  X(BannerAdCollapsed, onBannerAdCollapsed) X(BannerAdImpression, onBannerAdImpression)                         \
  X(InterAdLoadFailed, onInterAdLoadFailed) X(InterAdLoadSuccess, onInterAdLoadSuccess)                         \
  X(InterAdShowFailed, onInterAdShowFailed) X(InterAdShowSuccess, onInterAdShowSuccess)                         \
  X(InterAdClicked, onInterAdClicked) X(InterAdImpression, onInterAdImpression) X(InterAdClose, onInterAdClose) \
  X(MRecAdLoadFailed, onMRecAdLoadFailed) X(MRecAdLoadSuccess, onMRecAdLoadSuccess)                             \
  X(MRecAdClicked, onMRecAdClicked) X(MRecAdExpanded, onMRecAdExpanded) X(MRecAdCollapsed, onMRecAdCollapsed)   \
  X(MRecAdImpression, onMRecAdImpression)                                                                       \
  X(NativeAdLoadFailed, onNativeAdLoadFailed) X(NativeAdLoadSuccess, onNativeAdLoadSuccess)                     \
  X(NativeAdClicked, onNativeAdClicked) X(NativeAdImpression, onNativeAdImpression)                             \
  X(RewardedAdLoadFailed, onRewardedAdLoadFailed) X(RewardedAdLoadSuccess, onRewardedAdLoadSuccess)             \
  X(RewardedAdShowFailed, onRewardedAdShowFailed) X(RewardedAdShowSuccess, onRewardedAdShowSuccess)             \
  X(RewardedAdClicked, onRewardedAdClicked) X(RewardedAdImpression, onRewardedAdImpression)                     \
  X(RewardedAdReceivedReward, onRewardedAdReceivedReward) X(RewardedAdClose, onRewardedAdClose)

/// The manager's events. They belong to the run, so listeners added before the manager exists are kept.
struct AdsManagerEvents {
#define VESK_ADS_FIELD(Name, field) vesk::Event<const AdReportInfo&> field;
  VESK_ADS_REPORT_EVENTS(VESK_ADS_FIELD)
#undef VESK_ADS_FIELD
  vesk::Event<const std::string&> onInterAdCall, onRewardedAdCall, onRewardedAdNotAvailable;
  vesk::Event<> onRewardedAdSkipped, onAdsManagerReady;
  vesk::Event<AdsMediation*> onAdsMediationReady;
  /// Rewards paid through a reward callback in this run (reports).
  int rewardsGranted = 0;
};

/// Central ads service (a process-wide singleton service).
class AdsManager : public Utilities::SingletonServiceManager<AdsManager> {
 public:
  using Action = std::function<void()>;
  using ReportListener = std::function<void(const AdReportInfo&)>;
  using StringListener = std::function<void(const std::string&)>;
  using UnitTable = Utilities::SerializedDictionary<std::string, AdUnitInfo>;

  AdsManager() = default;
  AdsManager(const AdsManager&) = default;

  // ---- configuration and state ----
  UnitTable appOpenAdUnitList;
  float timeToUnlockAppOpenAd = 0;
  bool skipAppOpenAdOnNextShowRequest = false;
  UnitTable bannerAdUnitList;
  std::string currencyCode = "USD";
  float readyCheckInterval = 1;
  /// The adapters, in activation order (child objects of the manager, inactive until consent).
  std::vector<vesk::Ref<AdsMediation>> adsMediations;
  UnitTable interAdUnitList;
  float timeToUnlockInterAd = 0;
  UnitTable mRecAdUnitList;
  UnitTable nativeAdUnitList;
  UnitTable rewardedAdUnitList;
  float timeToUnlockRewardedAd = 0;
  /// The success callback of the rewarded ad on screen; taken (and cleared) by the first reward callback.
  Action rewardAdsAction;

  /// The run's event lists.
  static AdsManagerEvents& Events();

  // ---- listener registration (never removed) ----
#define VESK_ADS_ADD(Name, field) \
  static void Add##Name##Listener(ReportListener l) { Events().field.AddListener(std::move(l)); }
  VESK_ADS_REPORT_EVENTS(VESK_ADS_ADD)
#undef VESK_ADS_ADD
  static void AddInterAdCallListener(StringListener l) { Events().onInterAdCall.AddListener(std::move(l)); }
  static void AddRewardedAdCallListener(StringListener l) { Events().onRewardedAdCall.AddListener(std::move(l)); }
  static void AddRewardedAdSkippedListener(Action l) { Events().onRewardedAdSkipped.AddListener(std::move(l)); }
  static void AddRewardedAdNotAvailableListener(StringListener l) {
    Events().onRewardedAdNotAvailable.AddListener(std::move(l));
  }
  static void AddAdsManagerReadyListener(Action l) { Events().onAdsManagerReady.AddListener(std::move(l)); }
  static void AddAdsMediationReadyListener(std::function<void(AdsMediation*)> l) {
    Events().onAdsMediationReady.AddListener(std::move(l));
  }
  /// Tells every listener that no rewarded ad was ready for `adUnitId`.
  static void RaiseRewardedAdNotAvailable(const std::string& adUnitId) { Events().onRewardedAdNotAvailable.Invoke(adUnitId); }
  static int RewardedAdNotAvailableListenerCount() {
    return static_cast<int>(Events().onRewardedAdNotAvailable.GetListenerCount());
  }

  // ---- unit tables ----
  /// Replaces the entry under `id`; an empty id only removes.
  static void AddNewAppOpenAdUnitInfo(const std::string& id, AdUnitInfo info);
  static void AddNewBannerAdUnitInfo(const std::string& id, AdUnitInfo info);
  static void AddNewInterAdUnitInfo(const std::string& id, AdUnitInfo info);
  static void AddNewMRecAdUnitInfo(const std::string& id, AdUnitInfo info);
  static void AddNewNativeAdUnitInfo(const std::string& id, AdUnitInfo info);
  static void AddNewRewardedAdUnitInfo(const std::string& id, AdUnitInfo info);
  /// The unit's record; throws std::out_of_range "AdsManager:Get<Format>AdUnitInfo: AdUnit "<id>" not found".
  AdUnitInfo& GetAppOpenAdUnitInfo(const std::string& id);
  AdUnitInfo& GetBannerAdUnitInfo(const std::string& id);
  AdUnitInfo& GetInterAdUnitInfo(const std::string& id);
  AdUnitInfo& GetMRecAdUnitInfo(const std::string& id);
  AdUnitInfo& GetNativeAdUnitInfo(const std::string& id);
  AdUnitInfo& GetRewardedAdUnitInfo(const std::string& id);

  // ---- loading ----
  static void LoadAppOpenAd(const std::string& id);
  static void LoadInterAd(const std::string& id);
  static void LoadRewardedAd(const std::string& id);

  // ---- showing and state ----
  /// True when a show was queued (the outcome arrives as show success or show failure).
  static bool ShowInterAd(const std::string& placement, const std::string& id, Action preShow);
  /// True when a show was queued, or when rewarded ads are removed (the reward is then granted at once).
  static bool ShowRewardedAd(const std::string& placement, const std::string& id, Action success, Action preShow);
  static bool ShowAppOpenAd(const std::string& id, Action preShow);
  static void ShowBanner(const std::string& id, bool isShow);
  static void ShowMRec(const std::string& id, bool isShow);
  /// Loads a native ad into `view` unless native ads are removed (then neither callback runs).
  static void ShowNativeAd(vesk::Ref<NativeAdView> view, const std::string& id, Action onLoaded, Action onLoadFailed);
  static bool IsAppOpenAdReady(const std::string& id);
  static bool IsInterAdReady(const std::string& id);
  static bool IsRewardedAdReady(const std::string& id);
  static void SetTimeToUnlockAppOpenAd(float t) { Instance()->timeToUnlockAppOpenAd = t; }
  static void SetTimeToUnlockInterAd(float t) { Instance()->timeToUnlockInterAd = t; }
  static void SetTimeToUnlockRewardedAd(float t) { Instance()->timeToUnlockRewardedAd = t; }
  static float GetTimeToUnlockAppOpenAd() { return Instance()->timeToUnlockAppOpenAd; }
  static float GetTimeToUnlockInterAd() { return Instance()->timeToUnlockInterAd; }
  static float GetTimeToUnlockRewardedAd() { return Instance()->timeToUnlockRewardedAd; }
  static void SkipAppOpenAdOnNextShowRequest() { Instance()->skipAppOpenAdOnNextShowRequest = true; }
  static void DontSkipAppOpenAdOnNextShowRequest() { Instance()->skipAppOpenAdOnNextShowRequest = false; }
  static bool IsSkipAppOpenAdOnNextShowRequest() { return Instance()->skipAppOpenAdOnNextShowRequest; }
  /// Interstitials are on and the clock is strictly past their unlock time.
  static bool CheckInterPassedCappingTime();
  /// Interstitials are on and the unit's adapter has one ready (no time check).
  static bool CheckInterAvailable(const std::string& id);
  /// Called by an adapter whose SDK has started.
  static void OnAdsMediationReady(AdsMediation* mediation);
  /// After remote settings were applied: hides every banner and MREC unit of a removed format.
  static void OnRemoteConfigUpdated();

  static bool IsAppOpenAdsRemoved();
  static bool IsBannerAdsRemoved();
  static bool IsInterAdsRemoved();
  static bool IsMRecAdsRemoved();
  static bool IsNativeAdsRemoved();
  static bool IsRewardedAdsRemoved();

  /// The simulation clock the unlock times are compared with.
  static float Clock();

  void OnInitStartHandler() override;

 private:
  enum class Kind { AppOpen, Inter, Rewarded };
  vesk::Task StartSequence();
  void SubscribeAdapter(AdsMediation* m, int format);
  vesk::Task Internal_Load(Kind kind, std::string id);
  UnitTable& Table(Kind kind);
  AdUnitInfo* FindUnit(Kind kind, const std::string& id, const char* caller);
  // Handlers, always run on the main thread.
  void OnLoadSuccess(Kind kind, const std::string& id);
  void OnLoadFailed(Kind kind, const std::string& id, const AdErrorInfo& error);
  void OnShowFailed(Kind kind, const std::string& id, const AdErrorInfo& error);
  void OnReceivedReward(const std::string& id);
};

}  // namespace Tolvar::AdsManager
