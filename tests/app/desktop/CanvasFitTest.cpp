/*
 * Checks how the 1080 x 1920 canvas is fitted into a drawable area and how points convert between
 * canvas and window. A table of sizes drives the main test; two more cover the margins and zero
 * sizes.
 */
#include "desktop/CanvasFit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace vesk::desktop {
namespace {

struct FitCase {
  const char* name;
  int drawW, drawH, winW, winH;
  ViewportPx viewport;
  float scale;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the struct's bytes.
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class CanvasFitCases : public ::testing::TestWithParam<FitCase> {};

TEST_P(CanvasFitCases, LetterboxesAndMapsPointerBothWays) {
  const FitCase& c = GetParam();
  const CanvasFit fit = CanvasFit::For(c.drawW, c.drawH, c.winW, c.winH);
  EXPECT_EQ(fit.viewport.x, c.viewport.x);
  EXPECT_EQ(fit.viewport.y, c.viewport.y);
  EXPECT_EQ(fit.viewport.width, c.viewport.width);
  EXPECT_EQ(fit.viewport.height, c.viewport.height);
  EXPECT_FLOAT_EQ(fit.scale, c.scale);

  // The canvas corners land on the viewport's corners in window coordinates.
  const float ratioX = static_cast<float>(c.winW) / static_cast<float>(c.drawW);
  // The viewport is in drawable pixels but the pointer is in window units. In the HiDpi case the
  // ratio is 540 / 1080 = 0.5.
  const float ratioY = static_cast<float>(c.winH) / static_cast<float>(c.drawH);
  const Vec2f topLeft = fit.CanvasToWindow({0.0f, 0.0f});
  EXPECT_NEAR(topLeft.x, static_cast<float>(c.viewport.x) * ratioX, 0.5f);
  // The viewport's y counts up from the bottom while window y counts down from the top, hence the
  // flip.
  EXPECT_NEAR(topLeft.y, static_cast<float>(c.drawH - c.viewport.y - c.viewport.height) * ratioY, 0.5f);
  const Vec2f bottomRight = fit.CanvasToWindow({1080.0f, 1920.0f});
  EXPECT_NEAR(bottomRight.x, static_cast<float>(c.viewport.x + c.viewport.width) * ratioX, 0.5f);
  EXPECT_NEAR(bottomRight.y, static_cast<float>(c.drawH - c.viewport.y) * ratioY, 0.5f);

  for (Vec2f p : {Vec2f{540.0f, 960.0f}, Vec2f{10.0f, 1900.0f}, Vec2f{1079.0f, 3.0f}}) {
    const Vec2f back = fit.WindowToCanvas(fit.CanvasToWindow(p));
    EXPECT_NEAR(back.x, p.x, 1e-2f);
    EXPECT_NEAR(back.y, p.y, 1e-2f);
  }
}

// The smaller of the two ratios sets the scale. For Wide that is 720 / 1920 = 0.375, so the width
// is 1080 * 0.375 = 405 and the margin 437.5, expected as 437. Tall scales by 0.5 and leaves (1200
// - 960) / 2 = 120 above and below.
INSTANTIATE_TEST_SUITE_P(
    Windows, CanvasFitCases,
    ::testing::Values(FitCase{"PortraitHalf", 540, 960, 540, 960, {0, 0, 540, 960}, 0.5f},
                      FitCase{"Wide", 1280, 720, 1280, 720, {437, 0, 405, 720}, 720.0f / 1920.0f},
                      FitCase{"Tall", 540, 1200, 540, 1200, {0, 120, 540, 960}, 0.5f},
                      FitCase{"HiDpi", 1080, 1920, 540, 960, {0, 0, 1080, 1920}, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CanvasFitPointer, MarginsMapOutsideTheCanvas) {
  const CanvasFit fit = CanvasFit::For(1280, 720, 1280, 720);
  // Margin points must not be clamped to the canvas: (10 - 437) / 0.375 is about -1139.
  EXPECT_LT(fit.WindowToCanvas({10.0f, 360.0f}).x, 0.0f);
  EXPECT_GT(fit.WindowToCanvas({1270.0f, 360.0f}).x, 1080.0f);
  const Vec2f centre = fit.WindowToCanvas({640.0f, 360.0f});
  // The dropped half pixel of margin shifts the centre to (640 - 437) / 0.375, about 541.3, so the
  // tolerance has to allow for it.
  EXPECT_NEAR(centre.x, 540.0f, 2.0f);
  EXPECT_NEAR(centre.y, 960.0f, 2.0f);
}

TEST(CanvasFitPointer, DegenerateSizesStayFinite) {
  // Zero sizes would otherwise invite a division by zero in the scale or the ratios.
  const CanvasFit fit = CanvasFit::For(0, 0, 0, 0);
  const Vec2f p = fit.WindowToCanvas({5.0f, 5.0f});
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  EXPECT_GE(fit.viewport.width, 1);
}

}  // namespace
}  // namespace vesk::desktop
