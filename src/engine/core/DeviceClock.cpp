/*
 * Reads time and zone offset from the system, or computes a simulated time from engine time.
 */
#include "engine/core/DeviceClock.h"

#include <chrono>
#include <ctime>

#include "engine/core/Time.h"

namespace vesk {

double WallDeviceClock::NowUtcSeconds() const {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

int64_t WallDeviceClock::UtcOffsetSeconds() const {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // Seconds east of UTC, daylight saving included: 3600 for UTC+1.
  return local.tm_gmtoff;
}

double SimulatedDeviceClock::NowUtcSeconds() const { return start_ + Time::realtimeSinceStartup + jump_; }

}  // namespace vesk
