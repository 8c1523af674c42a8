#pragma once
// The reward timers' clock values under the names some screens use.

#include <cstdint>

/// Same values as GameHelper::CurrentTimeInSecond and GameHelper::GetDayNow.
class TimeSupport {
 public:
  /// Whole seconds since 1970 on the device's local clock.
  static std::int32_t CurrentTimeInSecond();
  /// The local day number (CurrentTimeInSecond / 86400).
  static std::int32_t GetDayCurrent();
};
