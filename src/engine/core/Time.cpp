/*
 * Puts the clock values back to their starting state, with 0.02 s fixed steps.
 */
#include "engine/core/Time.h"

namespace vesk {

void Time::Reset() {
  deltaTime = unscaledDeltaTime = 0;
  timeScale = 1;
  fixedDeltaTime = 0.02f;
  time = unscaledTime = fixedTime = realtimeSinceStartup = 0;
  frameCount = 0;
  inFixedTimeStep = false;
}

}  // namespace vesk
