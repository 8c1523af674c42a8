#include "desktop/Demo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "desktop/Screenshot.h"

namespace vesk::desktop {
namespace {

struct RegionStats {
  int pixels = 0, light = 0, dark = 0;
};

RegionStats Scan(const Screenshot& shot, const CanvasFit& fit, const RectF& canvas) {
  const Vec2f a = fit.CanvasToPixel({canvas.x, canvas.y});
  const Vec2f b = fit.CanvasToPixel({canvas.x + canvas.w, canvas.y + canvas.h});
  RegionStats s;
  for (int y = static_cast<int>(a.y); y < static_cast<int>(b.y); ++y) {
    for (int x = static_cast<int>(a.x); x < static_cast<int>(b.x); ++x) {
      const float luma = shot.At(x, y).Luma();
      ++s.pixels;
      if (luma > 215.0f) ++s.light;
      if (luma < 110.0f) ++s.dark;
    }
  }
  return s;
}

// Runs the showcase for a few frames through the normal window path (Xvfb, a real display or
// SDL's offscreen driver) and checks the picture it leaves in the build folder.
TEST(DesktopDemo, DrawsSceneAndReadableTitle) {
  const std::string path = (std::filesystem::current_path() / "desktop_demo.png").string();
  std::filesystem::remove(path);
  DemoOptions o;
  o.frames = 6;
  o.fixedStep = 1.0f / 60.0f;
  o.screenshotPath = path;
  o.allowOffscreen = true;
  o.printSummary = false;
  const DemoResult r = RunDemo(o);
  if (r.noDisplay) GTEST_SKIP() << r.error;
  ASSERT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(r.framesDrawn, 6);

  std::string error;
  const auto shot = Screenshot::Load(path, &error);
  ASSERT_TRUE(shot) << error;
  ASSERT_EQ(shot->Width(), 540);
  ASSERT_EQ(shot->Height(), 960);

  // Not blank: a lit scene has many colours.
  std::set<int> colours;
  for (int y = 0; y < shot->Height(); y += 3) {
    for (int x = 0; x < shot->Width(); x += 3) {
      const Pixel p = shot->At(x, y);
      colours.insert((p.r >> 3) << 10 | (p.g >> 3) << 5 | (p.b >> 3));
    }
  }
  EXPECT_GT(colours.size(), 200u) << "the frame looks blank";

  // The title is light text on the dark panel: both must be there in its box.
  const CanvasFit fit = CanvasFit::For(540, 960, 540, 960);
  const RegionStats title = Scan(*shot, fit, kDemoTitleBox);
  ASSERT_GT(title.pixels, 0);
  EXPECT_GT(title.light, title.pixels / 20) << "no light text pixels in the title box";
  EXPECT_GT(title.dark, title.pixels / 3) << "the panel behind the title is missing";

  // The bottom of the canvas shows the pink button, the middle the pastel stage (not the
  // letterbox colour, not black).
  const Vec2f onButton = fit.CanvasToPixel({330.0f, 1705.0f});  // left of the label
  const Pixel button = shot->At(static_cast<int>(onButton.x), static_cast<int>(onButton.y));
  EXPECT_GT(button.r, 200);
  EXPECT_LT(button.g, 150);
  const Pixel stage = shot->At(270, 560);
  EXPECT_GT(stage.Luma(), 150.0f);
}

}  // namespace
}  // namespace vesk::desktop
