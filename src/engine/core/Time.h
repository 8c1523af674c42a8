#pragma once
// Frame timing, set by Application::Step. Game code reads these like the engine globals they stand for; the
// values belong to the running Application (TimeState, a per-run state), so each run starts at zero.

#include "engine/core/PerRun.h"

namespace vesk {

/// The clock of one run.
struct TimeState {
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  double time = 0;
  double unscaledTime = 0;
  double fixedTime = 0;
  double realtimeSinceStartup = 0;
  long long frameCount = 0;
  bool inFixedTimeStep = false;
};

/// Read by most components every frame: kept at a fixed address (made there by the Application when its run starts).
template <>
struct detail::FixedAddress<TimeState> : std::true_type {};

/// Clock values of the current frame (of the running Application).
struct Time {
  /// Scaled seconds of the last frame (0 while timeScale is 0 or the game's time is held, see
  /// Application::HoldGameTime).
  static inline detail::RunField<&TimeState::deltaTime> deltaTime{};
  static inline detail::RunField<&TimeState::unscaledDeltaTime> unscaledDeltaTime{};
  /// 0 pauses scaled time, fixed steps and scaled tweens; unscaled waits and tweens go on.
  static inline detail::RunField<&TimeState::timeScale> timeScale{};
  static inline detail::RunField<&TimeState::fixedDeltaTime> fixedDeltaTime{};
  /// Scaled seconds since the run began.
  static inline detail::RunField<&TimeState::time> time{};
  static inline detail::RunField<&TimeState::unscaledTime> unscaledTime{};
  /// Scaled time of the last fixed step.
  static inline detail::RunField<&TimeState::fixedTime> fixedTime{};
  /// Real seconds since the run began (the simulated clock in headless runs).
  static inline detail::RunField<&TimeState::realtimeSinceStartup> realtimeSinceStartup{};
  static inline detail::RunField<&TimeState::frameCount> frameCount{};
  /// True while fixed steps run (physics callbacks see fixedDeltaTime as deltaTime).
  static inline detail::RunField<&TimeState::inFixedTimeStep> inFixedTimeStep{};
};

}  // namespace vesk
