#pragma once
// Attribution: the install-attribution service's events and the ad revenue of every paid impression,
// through the attribution SDK (sdk/AttributionSdk.h, whose stand-in writes the event file). The ads layer
// binds the ads manager's events to the handlers below once the start has succeeded.

#include <map>
#include <optional>
#include <string>

#include "foundation/SingletonServiceManager.h"
#include "sdk/AttributionSdk.h"
#include "services/GAManager.h"

namespace Tolvar::Analytics {

/// Names of the attribution events.
struct AttributionTrackingTag {
  /// Not sent by the game.
  static constexpr const char* af_tutorial_completion = "af_tutorial_completion";
  static constexpr const char* af_inters_call_show = "af_inters_call_show";
  static constexpr const char* af_inters_passed_capping_time = "af_inters_passed_capping_time";
  static constexpr const char* af_inters_available = "af_inters_available";
  static constexpr const char* af_inters_displayed = "af_inters_displayed";
  static constexpr const char* af_inters_load_fail = "af_inters_load_fail";
  static constexpr const char* af_rewarded_available = "af_rewarded_available";
  static constexpr const char* af_rewarded_call_show = "af_rewarded_call_show";
  static constexpr const char* af_rewarded_displayed = "af_rewarded_displayed";
  static constexpr const char* af_rewarded_completed = "af_rewarded_completed";
  static constexpr const char* af_rewarded_load_fail = "af_rewarded_load_fail";
};

/// Starts the attribution SDK and sends its events and ad-revenue records (a service singleton).
class AttributionManager : public Utilities::SingletonServiceManager<AttributionManager> {
 public:
  /// The SDK's start-up component (scene configuration: developer key and debug flag); its object is
  /// inactive until the start activates it.
  vesk::Ref<sdk::AttributionStartup> attributionStartup;

  /// Sends `eventName` with `values` (none: an empty map) once the start has succeeded; before that only
  /// the first two check lines are logged.
  static void LogEvent(const std::string& eventName,
                       const std::optional<std::map<std::string, std::string>>& values = std::nullopt);

  /// One ad-revenue record of a paid impression of the format `adType` ("AppOpen", "Banner", "Inter",
  /// "MREC", "Native" or "Rewarded").
  static void HandleRevenueEvent(const AdReport& report, const std::string& adType);

  // Handlers of the ads manager's events, each one attribution event without values.
  static void OnInterAdLoadFailed() { LogEvent(AttributionTrackingTag::af_inters_load_fail); }
  static void OnInterAdShowSuccess() { LogEvent(AttributionTrackingTag::af_inters_displayed); }
  static void OnRewardedAdReceivedReward() { LogEvent(AttributionTrackingTag::af_rewarded_completed); }
  static void OnRewardedAdShowSuccess() { LogEvent(AttributionTrackingTag::af_rewarded_displayed); }
  static void OnRewardedAdLoadFailed() { LogEvent(AttributionTrackingTag::af_rewarded_load_fail); }

  vesk::Task StartTask() override;
};

}  // namespace Tolvar::Analytics
