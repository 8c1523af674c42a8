#pragma once
// Frame timing, set by Application::Step. Game code reads these like the engine globals they stand for.

namespace vesk {

/// Clock values of the current frame.
struct Time {
  /// Scaled seconds of the last frame (0 while timeScale is 0).
  static inline float deltaTime = 0;
  static inline float unscaledDeltaTime = 0;
  /// 0 pauses scaled time, fixed steps and scaled tweens; unscaled waits and tweens go on.
  static inline float timeScale = 1;
  static inline float fixedDeltaTime = 0.02f;
  /// Scaled seconds since the run began.
  static inline double time = 0;
  static inline double unscaledTime = 0;
  /// Scaled time of the last fixed step.
  static inline double fixedTime = 0;
  /// Real seconds since the run began (the simulated clock in headless runs).
  static inline double realtimeSinceStartup = 0;
  static inline long long frameCount = 0;
  /// True while fixed steps run (physics callbacks see fixedDeltaTime as deltaTime).
  static inline bool inFixedTimeStep = false;
  static void Reset();
};

}  // namespace vesk
