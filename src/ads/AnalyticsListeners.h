#pragma once
// The analytics managers' side of the ad events. The managers live in services, below the ads, so that
// every layer can report through them; their handlers of the ads manager's events live here, where the
// ads manager's reports are known, and hand the managers what they read of each report.

#include <string>

#include "ads/AdRecords.h"
#include "services/GAManager.h"

namespace Tolvar::Analytics {

/// What the analytics managers read of an ads-manager report.
AdReport ToAdReport(const AdsManager::AdReportInfo& report);

/// GAManager's handlers of the ads manager's events; each logs "GAManager:" and its name first.
struct GAManagerAdListener {
  /// Subscribes every handler to the ads manager (once per run; a second call does nothing).
  static void Subscribe();

  static void OnAppOpenAdImpression(const AdsManager::AdReportInfo& r);
  static void OnBannerAdImpression(const AdsManager::AdReportInfo& r);
  static void OnInterAdCall(const std::string& placement);
  static void OnInterAdLoadFailed(const AdsManager::AdReportInfo& r);
  static void OnInterAdLoadSuccess(const AdsManager::AdReportInfo& r);
  static void OnInterAdShowFailed(const AdsManager::AdReportInfo& r);
  static void OnInterAdShowSuccess(const AdsManager::AdReportInfo& r);
  static void OnInterAdClicked(const AdsManager::AdReportInfo& r);
  static void OnInterAdImpression(const AdsManager::AdReportInfo& r);
  static void OnMRecAdImpression(const AdsManager::AdReportInfo& r);
  static void OnNativeAdLoadFailed(const AdsManager::AdReportInfo& r);
  static void OnNativeAdLoadSuccess(const AdsManager::AdReportInfo& r);
  static void OnNativeAdImpression(const AdsManager::AdReportInfo& r);
  static void OnRewardedAdCall(const std::string& placement);
  static void OnRewardedAdLoadFailed(const AdsManager::AdReportInfo& r);
  static void OnRewardedAdLoadSuccess(const AdsManager::AdReportInfo& r);
  static void OnRewardedAdShowFailed(const AdsManager::AdReportInfo& r);
  static void OnRewardedAdShowSuccess(const AdsManager::AdReportInfo& r);
  static void OnRewardedAdClicked(const AdsManager::AdReportInfo& r);
  static void OnRewardedAdReceivedReward(const AdsManager::AdReportInfo& r);
  static void OnRewardedAdImpression(const AdsManager::AdReportInfo& r);
};

/// AttributionManager's handlers: subscribed when its start succeeds (revenue of the six formats' impressions,
/// and the load-failure, displayed and completed events).
struct AttributionAdListener {
  /// Arranges the subscription for the run's attribution manager (once per run).
  static void SubscribeOnStart();
};

}  // namespace Tolvar::Analytics
