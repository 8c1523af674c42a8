#pragma once
// The size of the game's window in pixels. Headless runs keep the portrait phone size; the desktop client
// writes the real window size.

namespace vesk {

/// Window size and density.
struct Screen {
  static inline int width = 1080;
  static inline int height = 1920;
  static inline float dpi = 160.0f;
  static void Reset() { width = 1080; height = 1920; dpi = 160.0f; }
};

}  // namespace vesk
