#pragma once
// A self-contained showcase of the desktop client: window, 3D scene, UI overlay and sound,
// without the engine's scenes. Used to check a machine's graphics and to measure frame rates.

#include <string>

#include "desktop/Renderer2D.h"

namespace vesk::desktop {

/// What the demo should do.
struct DemoOptions {
  int frames = 0;              ///< stop after this many frames; 0 runs until the window closes
  std::string screenshotPath;  ///< PNG of the last frame, written when non-empty
  int width = 540, height = 960;
  bool vsync = false;
  bool audio = true;
  bool hidden = false;          ///< no visible window
  bool allowOffscreen = false;  ///< fall back to SDL's offscreen driver without a display
  int msaaSamples = -1;  ///< see WindowOptions::msaaSamples
  /// Animation step per frame in seconds; 0 follows the wall clock. A fixed step makes
  /// screenshots reproducible.
  float fixedStep = 0.0f;
  bool printSummary = true;  ///< print frames, seconds and fps to stdout at the end
};

/// How the demo went.
struct DemoResult {
  int exitCode = 0;         ///< 0 ok, 1 failure (see error)
  bool noDisplay = false;   ///< the window could not be opened at all
  int framesDrawn = 0;
  double seconds = 0.0;     ///< wall-clock time of the frame loop
  double framesPerSecond = 0.0;
  std::string videoDriver, glRenderer, audioDriver;
  std::string error;
};

/// Where the demo draws its title, in canvas units (tests look for the text there).
inline constexpr RectF kDemoTitleBox{100.0f, 110.0f, 700.0f, 120.0f};

/// Opens the window and runs the showcase; see DemoOptions.
DemoResult RunDemo(const DemoOptions& options);

}  // namespace vesk::desktop
