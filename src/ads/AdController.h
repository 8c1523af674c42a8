#pragma once
// The generic base of the game's ad policy: the default unit id of each format, and the wiring of the
// policy's handlers to the ads manager on the first frame.

#include <string>

#include "ads/AdsManager.h"
#include "foundation/SingletonComponent.h"

namespace Tolvar::AdsManager {

/// Ad policy base (a singleton component). T is the concrete policy.
template <class T>
class AdController : public Utilities::SingletonComponent<T> {
 public:
  using Action = std::function<void()>;
  std::string _defaultAdUnitId = "Default ad unit id.";
  std::string iosDefaultAppOpenAdUnitId, iosDefaultBannerAdUnitId, iosDefaultInterAdUnitId, iosDefaultMRecAdUnitId,
      iosDefaultNativeAdUnitId, iosDefaultRewardedAdUnitId;
  std::string androidDefaultAppOpenAdUnitId, androidDefaultBannerAdUnitId, androidDefaultInterAdUnitId,
      androidDefaultMRecAdUnitId, androidDefaultNativeAdUnitId, androidDefaultRewardedAdUnitId;
  /// The ids in use.
  std::string DefaultAppOpenAdUnitId, DefaultBannerAdUnitId, DefaultInterAdUnitId, DefaultMRecAdUnitId,
      DefaultNativeAdUnitId, DefaultRewardedAdUnitId;

  /// Copies the Android defaults into the ids in use and registers the handlers with the ads manager.
  void Start() override {
    DefaultAppOpenAdUnitId = androidDefaultAppOpenAdUnitId;
    DefaultBannerAdUnitId = androidDefaultBannerAdUnitId;
    DefaultInterAdUnitId = androidDefaultInterAdUnitId;
    DefaultMRecAdUnitId = androidDefaultMRecAdUnitId;
    DefaultNativeAdUnitId = androidDefaultNativeAdUnitId;
    DefaultRewardedAdUnitId = androidDefaultRewardedAdUnitId;
    vesk::Ref<AdController> self(this);
    AdsManager::AddAdsMediationReadyListener([self](AdsMediation* m) {
      if (self) self->OnAdsMediationReadyHandler(m);
    });
    AdsManager::AddAppOpenAdCloseListener([self](const AdReportInfo& r) {
      if (self) self->OnAppOpenAdClose(r);
    });
    AdsManager::AddInterAdCloseListener([self](const AdReportInfo& r) {
      if (self) self->OnInterAdClosed(r);
    });
    AdsManager::AddRewardedAdReceivedRewardListener([self](const AdReportInfo& r) {
      if (self) self->OnRewardedAdReceivedReward(r);
    });
  }

  virtual void OnAdsMediationReadyHandler(AdsMediation* mediation) = 0;
  virtual bool CanShowAppOpenAd(const std::string& adUnitId) = 0;
  virtual bool ShowAppOpenAd(const std::string& adUnitId) = 0;
  virtual void OnAppOpenAdClose(const AdReportInfo& info) = 0;
  virtual bool CanShowInterAd(const std::string& adUnitId) = 0;
  virtual bool ShowInterAd(const std::string& placement, const std::string& adUnitId, Action preShowAction) = 0;
  virtual void OnInterAdClosed(const AdReportInfo& info) = 0;
  virtual bool CanShowRewardedAd(const std::string& adUnitId) = 0;
  virtual bool ShowRewardedAd(const std::string& placement, const std::string& adUnitId, Action successAction,
                              Action preShowAction) = 0;
  virtual void OnRewardedAdReceivedReward(const AdReportInfo& info) = 0;
};

}  // namespace Tolvar::AdsManager
