#pragma once
// The tamper-resistant clock: changing the device's date does not move it.

#include "engine/core/Core.h"

/// The device clock read once, when the run's first caller asks, then advanced only by the
/// engine's real-time counter. A user who moves the device date during play does not move it;
/// the simulated clock of headless runs drives it the same way. One per Application (a service).
class UnbiasedTime {
 public:
  /// Anchors to `app`'s device clock now.
  explicit UnbiasedTime(vesk::Application& app);
  /// Seconds since 1970-01-01 00:00 UTC.
  double UtcNowSeconds() const;
  /// The same on the device's local clock (its current UTC offset added).
  double LocalNowSeconds() const;
  /// The current Application's clock (created and anchored on first use).
  static UnbiasedTime& Current();

 private:
  vesk::Application* app_;
  double anchorUtc_;
  double anchorRealtime_;
};
