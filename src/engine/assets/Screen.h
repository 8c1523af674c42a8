#pragma once
// The size of the game's window in pixels. Headless runs keep the portrait phone size; the desktop client
// writes the real window size. The values belong to the running Application (ScreenState), so every run starts
// at the phone size.

#include "engine/core/PerRun.h"

namespace vesk {

/// Window size and density of one run.
struct ScreenState {
  int width = 1080;
  int height = 1920;
  float dpi = 160.0f;
};

/// Window size and density (of the running Application).
struct Screen {
  static inline detail::RunField<&ScreenState::width> width{};
  static inline detail::RunField<&ScreenState::height> height{};
  static inline detail::RunField<&ScreenState::dpi> dpi{};
};

}  // namespace vesk
