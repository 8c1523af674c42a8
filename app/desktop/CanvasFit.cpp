/*
 * Finds the largest uniform scale at which the whole canvas fits the framebuffer, centres the
 * result, and converts points between canvas, framebuffer and window coordinates. For does the
 * rounding and clamping once; the conversions only read the sizes it stored.
 */
#include "desktop/CanvasFit.h"

#include <algorithm>
#include <cmath>

namespace vesk::desktop {

CanvasFit CanvasFit::For(int drawableWidth, int drawableHeight, int windowWidth, int windowHeight) {
  CanvasFit f;
  // At least 1 everywhere, so neither the scale nor the conversions divide by zero.
  f.drawableWidth = std::max(drawableWidth, 1);
  f.drawableHeight = std::max(drawableHeight, 1);
  f.windowWidth = std::max(windowWidth, 1);
  f.windowHeight = std::max(windowHeight, 1);
  // The tighter axis decides: a 1080 x 2400 framebuffer gives min(1.0, 1.25) = 1.0, a viewport of
  // 1080 x 1920 and y = 240.
  f.scale = std::min(static_cast<float>(f.drawableWidth) / kCanvasWidth,
                     static_cast<float>(f.drawableHeight) / kCanvasHeight);
  f.viewport.width = std::clamp(static_cast<int>(std::lround(kCanvasWidth * f.scale)), 1, f.drawableWidth);
  f.viewport.height = std::clamp(static_cast<int>(std::lround(kCanvasHeight * f.scale)), 1, f.drawableHeight);
  f.viewport.x = (f.drawableWidth - f.viewport.width) / 2;
  f.viewport.y = (f.drawableHeight - f.viewport.height) / 2;
  return f;
}

Vec2f CanvasFit::CanvasToPixel(Vec2f canvas) const {
  // viewport.y counts from the bottom but these points count from the top; the two margins differ
  // by one pixel when the spare height is odd.
  const float top = static_cast<float>(drawableHeight - viewport.y - viewport.height);
  return {canvas.x * scale + static_cast<float>(viewport.x), canvas.y * scale + top};
}

Vec2f CanvasFit::WindowToCanvas(Vec2f window) const {
  const float px = window.x * static_cast<float>(drawableWidth) / static_cast<float>(windowWidth);
  const float py = window.y * static_cast<float>(drawableHeight) / static_cast<float>(windowHeight);
  const float top = static_cast<float>(drawableHeight - viewport.y - viewport.height);
  return {(px - static_cast<float>(viewport.x)) / scale, (py - top) / scale};
}

Vec2f CanvasFit::CanvasToWindow(Vec2f canvas) const {
  const Vec2f px = CanvasToPixel(canvas);
  return {px.x * static_cast<float>(windowWidth) / static_cast<float>(drawableWidth),
          px.y * static_cast<float>(windowHeight) / static_cast<float>(drawableHeight)};
}

}  // namespace vesk::desktop
