#pragma once
// The attribution service, as a stand-in: a start-up component that starts it when its object is
// activated, events with string values, and an ad-revenue module. Everything it sends becomes a line of
// the event file (sdk/EventFile.h) under the service "attribution"; nothing leaves the machine.

#include <map>
#include <string>

#include "engine/core/Core.h"

namespace sdk {

/// One paid impression as the ad-revenue module takes it.
struct AdRevenueRecord {
  std::string monetizationNetwork;
  /// The mediation platform's code in the module's list (1 and 3 are the two the game uses).
  int mediationNetwork = 0;
  double revenue = 0;
  std::string currency;
  std::map<std::string, std::string> additionalParameters;
};

/// The service's operations; its state belongs to the current run.
class AttributionSdk {
 public:
  static constexpr const char* kService = "attribution";
  /// Name of the ad-revenue lines in the event file.
  static constexpr const char* kAdRevenueEvent = "ad_revenue";

  /// Starts the service for the account `devKey` (an empty key is refused: false).
  static bool Start(const std::string& devKey, bool debug);
  static bool Started();
  /// The service's own debug log (printed only in debug mode).
  static void Log(const std::string& name, const std::string& text);
  /// One event with its values; false (with a warning) before the start.
  static bool SendEvent(const std::string& name, const std::map<std::string, std::string>& values);

  static void StartAdRevenue();
  static void SetAdRevenueDebug(bool debug);
  /// One revenue line; false (with a warning) before the module was started.
  static bool LogAdRevenue(const AdRevenueRecord& record);
};

/// The service's start-up component: activating its object starts the service with the key and debug flag.
class AttributionStartup : public vesk::Component {
 public:
  /// The account's developer key (configuration, never logged).
  std::string devKey;
  bool isDebug = false;

  void OnEnable() override;
};

}  // namespace sdk
