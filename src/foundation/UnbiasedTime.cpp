/*
 * Anchors the device's UTC time to the engine's real-time counter and derives later readings from
 * the distance between the two.
 */
#include "foundation/UnbiasedTime.h"

#include <stdexcept>

UnbiasedTime::UnbiasedTime(vesk::Application& app)
    : app_(&app), anchorUtc_(app.deviceClock().NowUtcSeconds()), anchorRealtime_(vesk::Time::realtimeSinceStartup) {}

// Anchored at 1000 with the counter at 5, a counter of 8 gives 1003.
double UnbiasedTime::UtcNowSeconds() const { return anchorUtc_ + (vesk::Time::realtimeSinceStartup - anchorRealtime_); }

double UnbiasedTime::LocalNowSeconds() const {
  // The offset is read on each call, so local time follows it while the UTC part stays anchored.
  return UtcNowSeconds() + static_cast<double>(app_->deviceClock().UtcOffsetSeconds());
}

UnbiasedTime& UnbiasedTime::Current() {
  vesk::Application* app = vesk::Application::Current();
  if (!app) throw std::logic_error("UnbiasedTime needs a running Application; create the Application first");
  return app->Service<UnbiasedTime>();
}
