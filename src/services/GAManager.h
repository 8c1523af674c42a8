#pragma once
// Product analytics: the game's events, progress checkpoints, virtual-currency and advertisement events,
// and user properties, sent through the cloud services' analytics service (sdk/AnalyticsService.h, whose
// stand-in writes the event file that `vesk-runway events` prints). Nothing is sent until the cloud
// services are known to work; events raised before that are lost, as they would be on the device.
// What was sent in this run is also kept in memory, so tests can read what the game reported.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "foundation/SingletonComponent.h"

namespace Tolvar::Analytics {

/// One typed event parameter.
struct GAParameter {
  std::string name;
  std::variant<std::string, std::int32_t, std::int64_t, double> value;
};

/// One reported event.
struct GAEvent {
  std::string name;
  std::vector<GAParameter> parameters;
  /// Text of parameter `key` (numbers in decimal), or "" when absent.
  std::string Param(const std::string& key) const;
};

/// What analytics reads of an ad event: the unit, and the error or the paid impression when there is one.
/// (The ads layer, above this one, fills it from its own report.)
struct AdReport {
  struct Error {
    std::int32_t code = 0;
    std::string message;
  };
  struct Revenue {
    std::string platform, source, unitName, format;
    double value = 0;
    std::string currency;
    /// Absent for the first network's impressions.
    std::optional<std::string> placement;
  };
  std::string adUnitId;
  std::optional<Error> error;
  std::optional<Revenue> revenue;
};

/// Sends the game's analytics events; all operations are static and act on the run's analytics state.
class GAManager : public Utilities::SingletonComponent<GAManager> {
 public:
  static void LogEvent(const std::string& eventName);
  static void LogEvent(const std::string& eventName, const std::string& parameter, const std::string& value);
  static void LogEvent(const std::string& eventName, const std::string& parameter, std::int32_t value);
  static void LogEvent(const std::string& eventName, const std::string& parameter, std::int64_t value);
  static void LogEvent(const std::string& eventName, const std::string& parameter, double value);
  static void LogEvent(const std::string& eventName, std::vector<GAParameter> parameters);
  /// "checkpoint_" + path + "_" + checkpoint, each at least two digits.
  static void Checkpoint(int path, int checkpoint);
  static void Checkpoint(int checkpoint) { Checkpoint(0, checkpoint); }
  /// Numbers are sent as decimal text, a bool as "True" or "False".
  static void SetUserProperty(const std::string& name, const std::string& value);
  static void SetUserProperty(const std::string& name, const char* value) { SetUserProperty(name, std::string(value)); }
  static void SetUserProperty(const std::string& name, std::int32_t value);
  static void SetUserProperty(const std::string& name, std::int64_t value);
  static void SetUserProperty(const std::string& name, bool value);
  /// Standard earn-virtual-currency event with a "source".
  static void VirtualCurrencyEarn(const std::string& currency, double value, const std::string& source);
  /// Standard spend-virtual-currency event with the item name.
  static void VirtualCurrencySpent(const std::string& currency, double value, const std::string& itemName);

  /// The standard ad-impression event, except for the first network's impressions (platform "admob"),
  /// which that network reports to the analytics service itself.
  static void LogAdImpression(const AdReport& report);
  /// `eventName` with the impression's platform, source, unit name, format, value and currency.
  static void LogCustomAdImpression(const std::string& eventName, const AdReport& report);
  /// `eventName` with the unit id as the ad-unit name.
  static void LogAdEvent(const std::string& eventName, const AdReport& report);
  /// `eventName` with the request's "placement".
  static void LogAdCallEvent(const std::string& eventName, const std::string& placement);
  /// `eventName` with the unit id, "error_code" and "error_msg".
  static void LogAdError(const std::string& eventName, const AdReport& report);

  /// Entry points for the cloud services check: sends go through only after the first.
  static void OnCloudServicesAvailable();
  static void OnCloudServicesUnavailable();
  static bool IsCloudServicesReady();

  /// Everything sent in this run, in order.
  static const std::vector<GAEvent>& Events();
  /// How many events named `eventName` were sent in this run.
  static int Count(const std::string& eventName);
};

/// Names of the ad events (the value equals the name except where noted).
struct GACommonEvents {
  static constexpr const char* ad_appopen_impression = "ad_appopen_impression";
  static constexpr const char* ad_banner_impression = "ad_banner_impression";
  static constexpr const char* ad_inter_call = "ad_inter_call";
  static constexpr const char* ad_inter_load_fail = "ad_inter_load_fail";
  static constexpr const char* ad_inter_load_success = "ad_inter_load_success";
  static constexpr const char* ad_inter_show_success = "ad_inter_show_success";
  static constexpr const char* ad_inter_show_fail = "ad_inter_show_fail";
  static constexpr const char* ad_inter_click = "ad_inter_click";
  static constexpr const char* ad_inter_impression = "ad_inter_impression";
  static constexpr const char* ad_mrec_impression = "ad_mrec_impression";
  static constexpr const char* ad_rewarded_call = "ad_rewarded_call";
  static constexpr const char* ad_rewarded_load_success = "ad_rewarded_load_success";
  static constexpr const char* ad_rewarded_load_fail = "ad_rewarded_load_fail";
  static constexpr const char* ad_rewarded_click = "ad_rewarded_click";
  static constexpr const char* ad_rewarded_show_success = "ad_rewarded_show_success";
  static constexpr const char* ad_rewarded_show_fail = "ad_rewarded_show_fail";
  static constexpr const char* ad_rewarded_complete = "ad_rewarded_complete";
  static constexpr const char* ad_rewarded_impression = "ad_rewarded_impression";
  static constexpr const char* ad_native_load_success = "ad_native_load_success";
  static constexpr const char* ad_native_load_fail = "ad_native_load_fail";
  /// Sent by no handler.
  static constexpr const char* ad_native_click = "ad_native_complete";
  static constexpr const char* ad_native_impression = "ad_native_impression";
};

/// Names of the user properties (the game sets none of them).
struct GACommonProperties {
  static constexpr const char* user_level = "user_level";
  static constexpr const char* count_rewarded_ad_viewed = "count_rewarded_ad_viewed";
  static constexpr const char* user_sound_on = "user_sound_on";
  static constexpr const char* user_paided = "user_paided";
};

}  // namespace Tolvar::Analytics
