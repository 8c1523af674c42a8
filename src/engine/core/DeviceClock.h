#pragma once
// The device's wall clock, injectable: the real clock on the desktop, a simulated one in tests and simulations.

#include <cstdint>

namespace vesk {

/// Source of the device's current date and time.
class DeviceClock {
 public:
  virtual ~DeviceClock() = default;
  /// Seconds since 1970-01-01 00:00 UTC.
  virtual double NowUtcSeconds() const = 0;
  /// Offset of the device's local time zone from UTC, in seconds.
  virtual int64_t UtcOffsetSeconds() const { return 0; }
  /// Seconds since 1970-01-01 00:00 on the device's local clock (what the game stores).
  double NowLocalSeconds() const { return NowUtcSeconds() + double(UtcOffsetSeconds()); }
};

/// The machine's real clock and time zone.
class WallDeviceClock final : public DeviceClock {
 public:
  double NowUtcSeconds() const override;
  int64_t UtcOffsetSeconds() const override;
};

/// Starts at a given instant and advances with the Application's real (unscaled) time; tests may jump it.
class SimulatedDeviceClock final : public DeviceClock {
 public:
  explicit SimulatedDeviceClock(double startUtcSeconds, int64_t utcOffset = 0)
      : start_(startUtcSeconds), offset_(utcOffset) {}
  double NowUtcSeconds() const override;
  int64_t UtcOffsetSeconds() const override { return offset_; }
  /// Moves the clock by `seconds` (e.g. a day forward, or backwards like a user changing the date).
  void Advance(double seconds) { jump_ += seconds; }
  void SetUtcOffset(int64_t offset) { offset_ = offset; }

 private:
  double start_;
  double jump_ = 0;
  int64_t offset_;
};

}  // namespace vesk
