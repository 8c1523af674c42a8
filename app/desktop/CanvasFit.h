#pragma once
// Where the 1080 x 1920 UI canvas lands in a window of any shape: scaled to fit whole and
// centred, with margins (letterbox bars) on the long side. Pure arithmetic, no GL.

#include "desktop/Renderer3D.h"

namespace vesk::desktop {

/// The canvas placement for one framebuffer/window size.
struct CanvasFit {
  static constexpr float kCanvasWidth = 1080.0f;
  static constexpr float kCanvasHeight = 1920.0f;

  ViewportPx viewport;  ///< canvas area in framebuffer pixels, origin bottom-left
  float scale = 1.0f;   ///< framebuffer pixels per canvas unit
  int drawableWidth = 1, drawableHeight = 1;
  int windowWidth = 1, windowHeight = 1;

  /// Fit for a framebuffer of `drawable` pixels shown in a window of `window` coordinates
  /// (they differ on HiDPI screens). Sizes below 1 count as 1.
  static CanvasFit For(int drawableWidth, int drawableHeight, int windowWidth, int windowHeight);

  /// Window coordinates (as mouse events report them) to canvas units; points in the margins
  /// map outside 0..1080 x 0..1920.
  Vec2f WindowToCanvas(Vec2f window) const;
  /// Canvas units to window coordinates.
  Vec2f CanvasToWindow(Vec2f canvas) const;
  /// Canvas units to framebuffer pixels from the top-left (as screenshots index them).
  Vec2f CanvasToPixel(Vec2f canvas) const;
};

}  // namespace vesk::desktop
