#pragma once
// The cloud services' product-analytics service, as a stand-in: events with typed parameters and user
// properties become lines of the event file (sdk/EventFile.h). The standard event and parameter names are
// the service's own; the game names its events itself.

#include <string>

#include <nlohmann/json.hpp>

namespace sdk {

/// Sends analytics events and user properties of the current run to the event file.
class AnalyticsService {
 public:
  static constexpr const char* kService = "analytics";
  /// Service label of user-property lines (name = the property, one parameter "value").
  static constexpr const char* kUserPropertyService = "user_property";

  // The service's standard names.
  static constexpr const char* EventAdImpression = "ad_impression";
  static constexpr const char* EventEarnVirtualCurrency = "earn_virtual_currency";
  static constexpr const char* EventSpendVirtualCurrency = "spend_virtual_currency";
  static constexpr const char* ParameterAdPlatform = "ad_platform";
  static constexpr const char* ParameterAdSource = "ad_source";
  static constexpr const char* ParameterAdUnitName = "ad_unit_name";
  static constexpr const char* ParameterAdFormat = "ad_format";
  static constexpr const char* ParameterValue = "value";
  static constexpr const char* ParameterCurrency = "currency";
  static constexpr const char* ParameterVirtualCurrencyName = "virtual_currency_name";
  static constexpr const char* ParameterItemName = "item_name";

  /// One event; `parameters` is an object of strings and numbers. False when it could not be recorded.
  static bool LogEvent(const std::string& name, const nlohmann::ordered_json& parameters);
  /// A user property as text. False when it could not be recorded.
  static bool SetUserProperty(const std::string& name, const std::string& value);
};

}  // namespace sdk
