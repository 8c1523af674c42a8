// The renderers checked on real pixels: one window for the suite (a display, Xvfb or SDL's
// offscreen driver), each test draws, reads the back buffer and looks at the pixels that matter.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "desktop/Renderer2D.h"
#include "desktop/Screenshot.h"
#include "desktop/ShaderProgram.h"
#include "desktop/Window.h"
#include "desktop/game/MeshBatcher.h"

namespace vesk::desktop {
namespace {

constexpr Rgba kBlack{0, 0, 0, 1};
constexpr Rgba kRed{1, 0, 0, 1};

// Shares one window and both renderers across the suite through static members, so state such as
// cached text and meshes carries over from one test to the next. Tests that count cache entries
// therefore compare with a count taken beforehand or empty the cache first.
class RendererPixels : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    WindowOptions o;
    o.width = 540;
    o.height = 960;
    o.msaaSamples = 0;
    o.allowOffscreenFallback = true;
    // release() hands ownership to the raw static pointers, and TearDownTestSuite deletes them. On
    // failure why_ keeps the reason for SetUp to print.
    window_ = Window::Open(o, &why_).release();
    if (!window_) return;
    ui_ = Renderer2D::Create(FontFiles{}, &why_).release();
    scene_ = Renderer3D::Create(&why_).release();
  }
  static void TearDownTestSuite() {
    // The renderers go before the window, since their GL objects belong to the context that came
    // with it.
    delete ui_;
    delete scene_;
    delete window_;
    // SetUpTestSuite returns early when no window opens, and the teardown still deletes ui_ and
    // scene_. Without these nulls a repeated run in the same process could delete them twice.
    ui_ = nullptr;
    scene_ = nullptr;
    window_ = nullptr;
  }
  void SetUp() override {
    // A machine without a display skips the tests, but a window whose renderers could not be
    // created is a real failure.
    if (!window_) GTEST_SKIP() << "no display: " << why_;
    ASSERT_TRUE(ui_ && scene_) << why_;
    window_->PollEvents();
  }

  int W() const { return window_->DrawableWidth(); }
  int H() const { return window_->DrawableHeight(); }
  void Begin() { ui_->BeginFrame(W(), H(), window_->Width(), window_->Height(), kBlack); }
  // The order matters: EndFrame finishes the drawing, Capture reads the back buffer, and
  // SwapBuffers comes last because the back buffer's contents are undefined after a swap.
  Screenshot EndAndCapture() {
    ui_->EndFrame();
    Screenshot shot = Screenshot::Capture(W(), H());
    window_->SwapBuffers();
    return shot;
  }
  // The pixel under a canvas point.
  Pixel AtCanvas(const Screenshot& shot, float x, float y) const {
    // Canvas units differ from pixels, so the point goes through the same fit the renderer uses.
    // Tests can then name canvas positions whatever the drawable size.
    const Vec2f p = ui_->Fit().CanvasToPixel({x, y});
    return shot.At(static_cast<int>(p.x), static_cast<int>(p.y));
  }
  // The limits leave room for rounding and blending while still telling red from black. A
  // half-covered edge pixel of about 128 counts as neither.
  static bool IsRed(Pixel p) { return p.r > 200 && p.g < 60 && p.b < 60; }
  static bool IsBlack(Pixel p) { return p.r < 30 && p.g < 30 && p.b < 30; }

  static inline Window* window_ = nullptr;
  static inline Renderer2D* ui_ = nullptr;
  static inline Renderer3D* scene_ = nullptr;
  static inline std::string why_;
};

TEST_F(RendererPixels, RoundedRectLeavesItsCornersEmpty) {
  Begin();
  // The rect spans 100 to 500 on both axes, and its top-left arc is centred on (200, 200) with
  // radius 100. The point (106, 106) is about 133 from that centre, so it falls outside the arc.
  ui_->FillRect({100, 100, 400, 400}, kRed, 100.0f);
  const Screenshot shot = EndAndCapture();
  EXPECT_TRUE(IsRed(AtCanvas(shot, 300, 300)));
  EXPECT_TRUE(IsRed(AtCanvas(shot, 300, 104)));   // straight edge reaches the border
  EXPECT_TRUE(IsBlack(AtCanvas(shot, 106, 106)));  // the corner is cut
  EXPECT_TRUE(IsBlack(AtCanvas(shot, 494, 494)));
  EXPECT_TRUE(IsBlack(AtCanvas(shot, 520, 300)));
}

// One radial sweep and the quadrants it should leave red. In these cases origin 0 starts at the
// bottom, 1 at the right and 2 at the top. For example, half a turn clockwise from the bottom
// passes bottom left, then top left.
struct RadialCase {
  const char* name;
  float amount;
  int origin;
  bool clockwise;
  bool topRight, topLeft, bottomRight, bottomLeft;  // which quadrants show
};

// GoogleTest finds this overload by argument type and prints the case name in failures instead of
// the struct's raw bytes.
void PrintTo(const RadialCase& c, std::ostream* os) { *os << c.name; }

// GoogleTest treats this as a suite of its own, so the inherited suite set-up and teardown run
// again for it on the same static members.
class RadialFill : public RendererPixels, public ::testing::WithParamInterface<RadialCase> {};

TEST_P(RadialFill, ShowsTheSweptQuadrants) {
  const RadialCase& c = GetParam();
  Begin();
  // A radius of half the 600-unit side turns the rect into a disc centred on (500, 500). The
  // samples lie 140 units off on each axis, about 198 from the centre and so well inside the
  // radius of 300.
  ui_->FillRect({200, 200, 600, 600}, kRed, 300.0f, Fill{FillMethod::Radial360, c.amount, c.origin, c.clockwise});
  const Screenshot shot = EndAndCapture();
  // Sample each quadrant at 45 degrees from the axes, away from the sweep's edges.
  EXPECT_EQ(IsRed(AtCanvas(shot, 640, 360)), c.topRight);
  EXPECT_EQ(IsRed(AtCanvas(shot, 360, 360)), c.topLeft);
  EXPECT_EQ(IsRed(AtCanvas(shot, 640, 640)), c.bottomRight);
  EXPECT_EQ(IsRed(AtCanvas(shot, 360, 640)), c.bottomLeft);
}

// The lambda supplies the test name suffix, so each name must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Sweeps, RadialFill,
    ::testing::Values(RadialCase{"QuarterFromTopClockwise", 0.25f, 2, true, true, false, false, false},
                      RadialCase{"QuarterFromTopCounter", 0.25f, 2, false, false, true, false, false},
                      RadialCase{"HalfFromBottomClockwise", 0.5f, 0, true, false, true, false, true},
                      RadialCase{"ThreeQuartersFromRight", 0.75f, 1, true, false, true, true, true},
                      RadialCase{"Full", 1.0f, 2, true, true, true, true, true},
                      RadialCase{"Empty", 0.0f, 2, true, false, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RendererPixels, LinearFillsKeepTheirOriginSide) {
  Begin();
  // The meaning of origin depends on the method: here 1 is the right side, and for the vertical
  // fill below 0 is the bottom. 30% of 1000 units leaves x from 700 to 1000 red, which is why 900
  // is red and 600 is black.
  ui_->FillRect({0, 0, 1000, 200}, kRed, 0.0f, Fill{FillMethod::Horizontal, 0.3f, 1, true});  // from the right
  // The rect runs from y = 400 to 1400, so a quarter of it covers 1150 to 1400.
  ui_->FillRect({0, 400, 200, 1000}, kRed, 0.0f, Fill{FillMethod::Vertical, 0.25f, 0, true});  // from the bottom
  const Screenshot shot = EndAndCapture();
  EXPECT_TRUE(IsRed(AtCanvas(shot, 900, 100)));
  EXPECT_TRUE(IsBlack(AtCanvas(shot, 600, 100)));
  EXPECT_TRUE(IsRed(AtCanvas(shot, 100, 1350)));
  EXPECT_TRUE(IsBlack(AtCanvas(shot, 100, 1000)));
}

TEST_F(RendererPixels, ClipRectsNestAndEnd) {
  Begin();
  ui_->PushClip({0, 0, 540, 1920});
  ui_->PushClip({0, 960, 1080, 960});  // intersects to the bottom-left quarter
  ui_->FillRect({0, 0, 1080, 1920}, kRed);
  ui_->PopClip();
  ui_->PopClip();
  ui_->PopClip();  // one too many is ignored
  ui_->FillRect({900, 100, 100, 100}, kRed);  // unclipped again
  const Screenshot shot = EndAndCapture();
  EXPECT_TRUE(IsRed(AtCanvas(shot, 200, 1500)));
  // This point is inside the first clip and outside the second; the next one is the reverse. If
  // nesting replaced the clip instead of intersecting it, one of the two would turn red.
  EXPECT_TRUE(IsBlack(AtCanvas(shot, 200, 500)));
  EXPECT_TRUE(IsBlack(AtCanvas(shot, 800, 1500)));
  EXPECT_TRUE(IsRed(AtCanvas(shot, 950, 150)));
}

TEST_F(RendererPixels, TextLandsInsideItsBoxAndIsCachedWhileDrawn) {
  const RectF box{100, 800, 880, 200};
  TextStyle style;
  style.size = 100.0f;
  style.bold = true;
  // Earlier tests may have left strings in the cache, so the check below looks at growth rather
  // than at a total.
  const std::size_t before = ui_->CachedTextCount();
  Screenshot shot;
  // Three frames draw the same string in the same style. A cache that missed each time would grow
  // by more than one entry.
  for (int frame = 0; frame < 3; ++frame) {
    Begin();
    ui_->DrawText(box, "Vesk Runway", style);
    shot = EndAndCapture();
  }
  EXPECT_EQ(ui_->CachedTextCount(), before + 1) << "the same string must reuse its texture";
  int lightInside = 0, lightOutside = 0;
  for (int y = 0; y < shot.Height(); ++y) {
    for (int x = 0; x < shot.Width(); ++x) {
      // Skips the black background and the dim antialiased edges, leaving the solid parts of the
      // glyphs to count.
      if (shot.At(x, y).Luma() < 200.0f) continue;
      const Vec2f c = ui_->WindowToCanvas({static_cast<float>(x), static_cast<float>(y)});
      (box.Contains(c) ? lightInside : lightOutside)++;
    }
  }
  // The two counts work together: the first proves that text was drawn at all, and the second that
  // none of it spilled out of the box.
  EXPECT_GT(lightInside, 2000);
  EXPECT_EQ(lightOutside, 0);

  // Strings no longer drawn are freed after a while.
  for (int frame = 0; frame < 130; ++frame) {
    Begin();
    EndAndCapture();
  }
  // Zero rather than the earlier count, because strings left by other tests have gone undrawn for
  // these frames too.
  EXPECT_EQ(ui_->CachedTextCount(), 0u);
}

TEST_F(RendererPixels, TextMeasuresWrapsAndShrinks) {
  Begin();
  TextStyle style;
  style.size = 60.0f;
  const Vec2f shortText = ui_->MeasureText({0, 0, 1080, 400}, "Shop", style);
  const Vec2f longText = ui_->MeasureText({0, 0, 1080, 400}, "Shop the look", style);
  EXPECT_GT(longText.x, shortText.x);
  // Both strings fit on one line, so the height should follow the font size and not the letters.
  EXPECT_NEAR(longText.y, shortText.y, 2.0f);

  style.wrap = true;
  const Vec2f wrapped = ui_->MeasureText({0, 0, 300, 400}, "Shop the look today", style);
  // The half unit of slack covers rounding when pixels are converted back to canvas units.
  EXPECT_LE(wrapped.x, 300.5f);
  EXPECT_GT(wrapped.y, 2.0f * shortText.y);

  TextStyle fit;
  fit.size = 120.0f;
  fit.shrinkToFit = true;
  const Vec2f shrunk = ui_->MeasureText({0, 0, 500, 200}, "Stylish Pack", fit);
  EXPECT_LE(shrunk.x, 500.5f);
  // A lower bound as well, so that shrinking far more than the 500-unit box requires also fails.
  EXPECT_GT(shrunk.x, 250.0f);
  EXPECT_TRUE(ui_->MeasureText({0, 0, 100, 100}, "", fit).x == 0.0f);
  EndAndCapture();
}

// A camera 5 m up, looking straight down with north (-Z) at the top of the screen.
Camera3D TopDown() {
  Camera3D c;
  c.position = {0, 5, 0};
  // Forward is parallel to the usual up vector here, so up is given as -Z. Without it the roll of
  // the picture would be undefined and the east and north checks could not rely on it.
  c.rotation = Quatf::LookRotation({0, -1, 0}, {0, 0, -1});
  // From 5 m up, 60 degrees shows about 2.89 m either side of the centre vertically. In a 9:16
  // view that leaves about 1.62 m horizontally, which limits where the tests below can sample.
  c.fovYDegrees = 60.0f;
  return c;
}

// Unlit shading leaves the given colour unchanged by lights, so tests can compare pixels with it
// directly.
MeshDraw Unlit(const MeshDesc& mesh, const Mat4f& model, Rgba colour) {
  MeshDraw d;
  d.mesh = mesh;
  d.model = model;
  d.colour = colour;
  d.shading = Shading::Unlit;
  return d;
}

TEST_F(RendererPixels, NearerMeshHidesFartherOneWhateverTheOrder) {
  DrawList3D list;
  list.camera = TopDown();
  list.clearColour = kBlack;
  // The near box is listed first on purpose: without a depth test the floor, drawn later, would
  // paint over it.
  list.meshes.push_back(Unlit(MeshDesc::Box(1, 1, 1), Mat4f::Compose({0, 2, 0}), Rgba{0, 1, 0, 1}));  // nearer
  list.meshes.push_back(Unlit(MeshDesc::Box(3, 0.2f, 3), Mat4f::Compose({0, 0, 0}), kRed));          // farther
  Begin();
  scene_->Render(list, ui_->CanvasViewport());
  const Screenshot shot = EndAndCapture();
  const Pixel centre = shot.At(W() / 2, H() / 2);
  EXPECT_GT(centre.g, 200);
  EXPECT_LT(centre.r, 50);
  // This sample lies 80% of the way from the centre to the right edge. The box top, 2.5 m below
  // the camera, reaches about 62% and the floor about 94%, so it lands on the floor.
  EXPECT_TRUE(IsRed(shot.At(W() / 2 + W() * 2 / 5, H() / 2))) << "the floor around the box";
  EXPECT_TRUE(IsBlack(shot.At(5, 5))) << "clear colour at the corner";
}

TEST_F(RendererPixels, OverlayCameraClearsDepthButKeepsColour) {
  DrawList3D first;
  first.camera = TopDown();
  first.clearColour = kBlack;
  first.meshes.push_back(Unlit(MeshDesc::Box(6, 0.2f, 6), Mat4f::Compose({0, 1, 0}), kRed));
  DrawList3D overlay;
  overlay.camera = TopDown();
  overlay.clear = ClearMode::DepthOnly;
  // Farther than the red floor, so it shows only because the depth was cleared.
  overlay.meshes.push_back(Unlit(MeshDesc::Box(1, 0.2f, 1), Mat4f::Compose({0, -1, 0}), Rgba{0, 1, 0, 1}));
  Begin();
  scene_->Render(first, ui_->CanvasViewport());
  // Must follow the first render, whose colours and depth it builds on. DepthOnly lets the lower
  // green box through and keeps the red around it.
  scene_->Render(overlay, ui_->CanvasViewport());
  const Screenshot shot = EndAndCapture();
  EXPECT_GT(shot.At(W() / 2, H() / 2).g, 200);
  EXPECT_TRUE(IsRed(shot.At(W() / 2 + W() * 2 / 5, H() / 2)));
}

TEST_F(RendererPixels, TransparentColourBlendsOverWhatIsBehind) {
  DrawList3D list;
  list.camera = TopDown();
  list.clearColour = kBlack;
  // The half-transparent slab is listed before the floor it covers. If it were drawn in that order
  // and wrote depth, the red below would be rejected and the blend would be with black.
  list.meshes.push_back(Unlit(MeshDesc::Box(3, 0.2f, 3), Mat4f::Compose({0, 2, 0}), Rgba{1, 1, 1, 0.5f}));
  list.meshes.push_back(Unlit(MeshDesc::Box(3, 0.2f, 3), Mat4f::Compose({0, 0, 0}), kRed));
  Begin();
  scene_->Render(list, ui_->CanvasViewport());
  const Screenshot shot = EndAndCapture();
  const Pixel p = shot.At(W() / 2, H() / 2);
  EXPECT_NEAR(p.r, 255, 3);
  // Half of white over red gives 0.5 * 255 + 0.5 * 0 = 127.5 in green and blue, while red stays at
  // 255.
  EXPECT_NEAR(p.g, 128, 6);
  EXPECT_NEAR(p.b, 128, 6);
}

TEST_F(RendererPixels, RingFillShowsTheArcClockwiseFromNorth) {
  DrawList3D list;
  list.camera = TopDown();
  list.clearColour = kBlack;
  MeshDraw ring = Unlit(MeshDesc::Ring(2.0f, 1.0f), Mat4f::Compose({0, 0, 0}), kRed);
  // A quarter of the ring's turn, which should leave the arc from north to east.
  ring.fillU = 0.25f;
  list.meshes.push_back(ring);
  Begin();
  scene_->Render(list, ui_->CanvasViewport());
  const Screenshot shot = EndAndCapture();
  // Project points on the ring's middle circle, 45 degrees into each quadrant.
  auto at = [&](float x, float z) {
    Vec2f p;
    EXPECT_TRUE(Renderer3D::WorldToViewport(list.camera, ui_->CanvasViewport(), {x, 0, z}, &p));
    return shot.At(static_cast<int>(p.x), static_cast<int>(p.y));
  };
  // The middle circle has radius 1.5, and 1.5 * 0.7071 is about 1.06 on each axis. The ring's
  // outer edge at 2 m runs off the sides of the view, but these points stay inside it.
  const float d = 1.5f * 0.7071f;
  EXPECT_TRUE(IsRed(at(d, -d))) << "north-east is the first quarter";
  EXPECT_TRUE(IsBlack(at(-d, -d)));
  EXPECT_TRUE(IsBlack(at(d, d)));
  EXPECT_TRUE(IsBlack(at(-d, d)));
  EXPECT_TRUE(IsBlack(at(0, 0))) << "the hole of the ring";
}

TEST_F(RendererPixels, TexturesShowUprightOnAQuadFacingTheCamera) {
  // Top row red, bottom row blue, as an image file would store it.
  const std::uint8_t px[] = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
  // Nearest filtering keeps the two rows as solid halves, so samples near the middle are not a mix
  // of red and blue.
  const GpuTexture tex = GpuTexture::FromRgba(px, 2, 2, TextureFilter::Nearest);
  DrawList3D list;
  list.camera.position = {0, 0, 3};
  list.camera.rotation = {};
  list.clearColour = kBlack;
  MeshDraw quad = Unlit(MeshDesc::Quad(2, 2), Mat4f::Compose({0, 0, 0}), Rgba{1, 1, 1, 1});
  // The draw holds just the texture's id, so tex has to stay alive until Render has used it.
  quad.texture = tex.Id();
  list.meshes.push_back(quad);
  Begin();
  scene_->Render(list, ui_->CanvasViewport());
  const Screenshot shot = EndAndCapture();
  // Image rows run downwards, so a texture loaded without regard to GL's bottom-up v axis would
  // swap these two samples.
  const Pixel top = shot.At(W() / 2, H() / 2 - H() / 20);
  const Pixel bottom = shot.At(W() / 2, H() / 2 + H() / 20);
  EXPECT_TRUE(IsRed(top));
  EXPECT_GT(bottom.b, 200);
  EXPECT_LT(bottom.r, 50);
}

TEST_F(RendererPixels, BlobShadowDarkensTheGroundUnderItsPointOnly) {
  DrawList3D list;
  list.camera = TopDown();
  // The slab is 0.2 thick and centred at y = -0.1, which puts its top at y = 0, level with the
  // shadow's point.
  list.meshes.push_back(Unlit(MeshDesc::Box(6, 0.2f, 6), Mat4f::Compose({0, -0.1f, 0}), Rgba{1, 1, 1, 1}));
  list.shadows.push_back({{0, 0, 0}, 0.6f, 0.6f});
  Begin();
  scene_->Render(list, ui_->CanvasViewport());
  const Screenshot shot = EndAndCapture();
  Vec2f far;
  // At x = 1.5 the point is clear of the shadow yet still inside the visible 1.62 m, so it shows
  // the undarkened white floor.
  ASSERT_TRUE(Renderer3D::WorldToViewport(list.camera, ui_->CanvasViewport(), {1.5f, 0, 0}, &far));
  EXPECT_LT(shot.At(W() / 2, H() / 2).Luma(), 180.0f);
  EXPECT_GT(shot.At(static_cast<int>(far.x), static_cast<int>(far.y)).Luma(), 250.0f);
}

TEST_F(RendererPixels, MeshCacheReusesUploadsAndEvictsUnusedOnes) {
  DrawList3D list;
  list.camera = TopDown();
  for (int i = 0; i < 5; ++i) {
    // Five equal descriptions should share one upload. The spheres at x = -2 and 2 are outside the
    // view, yet the test still expects five draw calls, so culling them would change that count.
    list.meshes.push_back(Unlit(MeshDesc::Sphere(0.3f), Mat4f::Compose({static_cast<float>(i) - 2.0f, 0, 0}), kRed));
  }
  // Clears out meshes left idle by earlier tests before the base count is taken.
  scene_->EvictUnused(1);
  const std::size_t base = scene_->CachedMeshCount();
  Begin();
  scene_->Render(list, ui_->CanvasViewport());
  EndAndCapture();
  EXPECT_EQ(scene_->CachedMeshCount(), base + 1);
  EXPECT_EQ(scene_->LastStats().meshesUploaded, 1);
  EXPECT_EQ(scene_->LastStats().drawCalls, 5);

  Begin();
  scene_->Render(list, ui_->CanvasViewport());
  EndAndCapture();
  EXPECT_EQ(scene_->LastStats().meshesUploaded, 0);

  list.meshes.clear();
  // Renders three frames without the sphere, so that its idle time exceeds the limit of 2 passed
  // to EvictUnused.
  for (int i = 0; i < 3; ++i) {
    Begin();
    scene_->Render(list, ui_->CanvasViewport());
    EndAndCapture();
  }
  scene_->EvictUnused(2);
  EXPECT_EQ(scene_->CachedMeshCount(), 0u);
}

// The batcher keeps an unchanged draw's transformed vertices from the frame before; a draw that moved is
// transformed again, so nothing is left drawn where it was.
TEST_F(RendererPixels, BatcherReusesUnchangedDrawsAndRedrawsMovedOnes) {
  std::string why;
  std::unique_ptr<MeshBatcher> batcher = MeshBatcher::Create(&why);
  ASSERT_NE(batcher, nullptr) << why;
  DrawList3D list;
  list.camera = TopDown();
  list.clearColour = kBlack;
  list.meshes.push_back(Unlit(MeshDesc::Box(0.6f, 0.6f, 0.6f), Mat4f::Compose({0, 0, 0}), kRed));
  list.meshes.push_back(Unlit(MeshDesc::Box(0.6f, 0.6f, 0.6f), Mat4f::Compose({0, 0, 1.5f}), Rgba{0, 1, 0, 1}));
  auto draw = [&] {
    std::vector<MeshDraw> blended;
    Begin();
    batcher->RenderOpaque(list, ui_->CanvasViewport(), &blended);
    return EndAndCapture();
  };
  Begin();  // the canvas viewport is known from the first frame on
  const ViewportPx vp = ui_->CanvasViewport();
  EndAndCapture();
  Vec2f centre, left;
  ASSERT_TRUE(Renderer3D::WorldToViewport(list.camera, vp, {0, 0, 0}, &centre));
  ASSERT_TRUE(Renderer3D::WorldToViewport(list.camera, vp, {-1.5f, 0, 0}, &left));
  auto at = [&](const Screenshot& s, Vec2f p) { return s.At(vp.x + static_cast<int>(p.x), H() - vp.y - vp.height + static_cast<int>(p.y)); };

  const Screenshot first = draw();
  EXPECT_EQ(batcher->LastStats().reused, 0);
  EXPECT_TRUE(IsRed(at(first, centre)));
  const Screenshot second = draw();
  EXPECT_EQ(batcher->LastStats().meshes, 2);
  EXPECT_EQ(batcher->LastStats().reused, 2);
  EXPECT_TRUE(IsRed(at(second, centre)));

  list.meshes[0].model = Mat4f::Compose({-1.5f, 0, 0});
  const Screenshot moved = draw();
  EXPECT_EQ(batcher->LastStats().reused, 1) << "only the box that stood still";
  EXPECT_TRUE(IsBlack(at(moved, centre))) << "the moved box is still drawn where it was";
  EXPECT_TRUE(IsRed(at(moved, left)));

  list.meshes[0].colour = Rgba{0, 0, 1, 1};
  const Screenshot recoloured = draw();
  EXPECT_EQ(batcher->LastStats().reused, 1);
  EXPECT_GT(at(recoloured, left).b, 200) << "a new colour is a new draw";
}

// Large level pieces go last in the opaque pass; standing, small or tilted ones do not.
TEST(MeshBatcherFloors, OnlyLargeLevelFlatPiecesCountAsFloor) {
  const Quatf flat = Quatf::AxisAngle({1, 0, 0}, -90.0f);
  const struct {
    const char* what;
    MeshDesc mesh;
    Mat4f model;
    bool floor;
  } cases[] = {
      {"shop floor", MeshDesc::Box(36, 0.02f, 44), Mat4f::Compose({0, -0.01f, 22}), true},
      {"ground quad laid flat", MeshDesc::Quad(600, 600), Mat4f::Compose({0, -0.06f, 0}, flat), true},
      {"standing quad", MeshDesc::Quad(600, 600), Mat4f::Compose({0, 0, 0}), false},
      {"floor line", MeshDesc::Box(0.05f, 0.01f, 58), Mat4f::Compose({2, 0.003f, 15}), false},
      {"wall", MeshDesc::Box(36, 3, 0.3f), Mat4f::Compose({0, 1.5f, 44}), false},
      {"shelf", MeshDesc::Box(1.2f, 1.6f, 0.6f), Mat4f::Compose({0, 0.8f, 4}), false},
      {"thin box scaled thick", MeshDesc::Box(10, 0.02f, 10), Mat4f::Compose({0, 0, 0}, Quatf{}, {1, 50, 1}), false},
      {"floor on its side", MeshDesc::Box(10, 0.02f, 10), Mat4f::Compose({0, 0, 0}, Quatf::AxisAngle({0, 0, 1}, 90.0f)), false},
      {"sphere", MeshDesc::Sphere(5), Mat4f::Compose({0, 0, 0}), false},
  };
  for (const auto& c : cases) {
    MeshDraw d;
    d.mesh = c.mesh;
    d.model = c.model;
    EXPECT_EQ(MeshBatcher::IsFloor(d), c.floor) << c.what;
  }
}

// The renderers' programs are built from pieces: the version line first in each stage, the variant defines
// before the fragment pieces, and a failure that names its stage.
TEST_F(RendererPixels, ShaderBuildAddsTheDefinesAndNamesTheFailingStage) {
  const char* vertex = "in vec2 a_pos;\nvoid main() { gl_Position = vec4(a_pos, 0.0, 1.0); }\n";
  // Compiles only when WANTED is defined, and only as GLSL 3.30 (`out` colours do not exist before 1.30).
  const char* fragment = "#ifndef WANTED\n#error WANTED is not defined\n#endif\n";
  const char* body = "out vec4 o_colour;\nvoid main() { o_colour = vec4(1.0); }\n";
  std::string error;
  EXPECT_NE(ShaderProgram::Build({vertex}, {"WANTED"}, {fragment, body}, &error), nullptr) << error;

  error.clear();
  EXPECT_EQ(ShaderProgram::Build({vertex}, {}, {fragment, body}, &error), nullptr);
  EXPECT_EQ(error.rfind("fragment shader: ", 0), 0u) << error;

  error.clear();
  EXPECT_EQ(ShaderProgram::Build({"void main() { gl_Position = undefined_thing; }\n"}, {"WANTED"}, {fragment, body},
                                 &error),
            nullptr);
  EXPECT_EQ(error.rfind("vertex shader: ", 0), 0u) << error;
}

}  // namespace
}  // namespace vesk::desktop
