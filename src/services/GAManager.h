#pragma once
// Product analytics. Every event goes to the analytics stand-in (the event file in the data folder, which
// `vesk-runway events` prints) and is kept in memory for the run, so tests can read what the game reported.

#include <cstdint>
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

/// Sends the game's analytics events; all operations are static.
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
  /// Standard earn-virtual-currency event with a "source".
  static void VirtualCurrencyEarn(const std::string& currency, double value, const std::string& source);
  /// Standard spend-virtual-currency event with the item name.
  static void VirtualCurrencySpent(const std::string& currency, double value, const std::string& itemName);

  /// Everything reported in this run, in order.
  static const std::vector<GAEvent>& Events();
  /// How many events named `eventName` were reported in this run.
  static int Count(const std::string& eventName);
};

}  // namespace Tolvar::Analytics
