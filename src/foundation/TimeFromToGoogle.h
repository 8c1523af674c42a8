#pragma once
// A clock that prefers the tamper-resistant time and checks it once against a web server's Date header.

#include <optional>
#include <string>
#include <string_view>

#include "foundation/SceneSingleton.h"

/// Decides once per installation whether the tamper-resistant clock can be trusted, by comparing
/// it with the Date header of a web server; later starts read the stored answer. Times are
/// seconds since 1970-01-01 00:00 (UTC or device local, as each function says).
class TimeFromToGoogle : public SceneSingleton<TimeFromToGoogle> {
 public:
  /// The last time read from the web server, UTC.
  static inline double GoogleTimeGMT = 0;
  static inline bool isUsingUnbiasedTime = true;
  static inline bool hasTimeGoogle = false;

  /// Setting: address of a web server whose answers carry a Date header. Empty: no check.
  std::string serverUrl;
  /// Setting: how long the check may wait for the server.
  float requestTimeoutSeconds = 10.0f;

  void Awake() override;
  void Start() override;
  /// The network check (a timed sequence; its request runs off the main thread).
  vesk::Task CheckTimeGoogle();

  /// Tamper-resistant local time when it is trusted, else the device's local time.
  static double Now();
  /// The tamper-resistant local time corrected by the stored server difference (or by the
  /// device's UTC offset when none is stored).
  static double UtcNow();
  /// Server time advanced by the real time since it arrived; the device's UTC time without one.
  static double TimeGoogle();
  /// Parses "ddd, dd MMM yyyy HH:mm:ss GMT" (the weekday must match the date) to UTC seconds.
  static std::optional<double> ParseHttpDate(std::string_view text);

 private:
  static inline double googleReceivedAt_ = 0;  // Time::realtimeSinceStartup when the server's time arrived
};
