#include "desktop/Demo.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "desktop/AudioOut.h"
#include "desktop/Screenshot.h"
#include "desktop/Window.h"

namespace vesk::desktop {
namespace {

// Sections: palette, scene pieces (figures, stage, props), UI overlay, frame loop.

namespace palette {
constexpr Rgba kFloor = Rgba::Hex(0xe9c3d3);
constexpr Rgba kRunway = Rgba::Hex(0xf3e3ee);
constexpr Rgba kRunwayEdge = Rgba::Hex(0xffb3d1);
constexpr Rgba kLilac = Rgba::Hex(0xc9b6ec);
constexpr Rgba kMint = Rgba::Hex(0xb5e6d6);
constexpr Rgba kPeach = Rgba::Hex(0xffd3b8);
constexpr Rgba kButter = Rgba::Hex(0xfff0a8);
constexpr Rgba kRoseGold = Rgba::Hex(0xeeb2bf);
constexpr Rgba kHotPink = Rgba::Hex(0xff5c9d);
constexpr Rgba kSkinLight = Rgba::Hex(0xf6d2bd);
constexpr Rgba kSkinDeep = Rgba::Hex(0xb9805e);
constexpr Rgba kPlum = Rgba::Hex(0x5b3a63);
constexpr Rgba kInk = Rgba::Hex(0x3d2940);
}  // namespace palette

// One fill takes about 2.86 s. AddStage draws the ring and RunDemo times the chime from this same
// constant, which keeps sound and picture together.
constexpr float kRingSpeed = 0.35f;  // fills per second

Mat4f At(Vec3f p, Quatf r = {}, Vec3f s = {1, 1, 1}) { return Mat4f::Compose(p, r, s); }

// Leaves the other MeshDraw fields at their defaults; pieces that need a texture, a partial fill
// or one-sided drawing build their MeshDraw by hand.
void Add(DrawList3D& list, const MeshDesc& mesh, const Mat4f& model, Rgba colour, Shading shading = Shading::Lit) {
  MeshDraw d;
  d.mesh = mesh;
  d.model = model;
  d.colour = colour;
  d.shading = shading;
  list.meshes.push_back(d);
}

// Colours and outfit switches for AddFigure. `bottom` colours the skirt or the trousers, and `top`
// also covers the sleeves and the hat.
struct FigureLook {
  Rgba skin, top, bottom, hair, shoes;
  bool dress;  // a flared skirt instead of trousers
  bool hat;
};

// A stylised figure from primitives; `walk` is the gait phase in radians.
void AddFigure(DrawList3D& list, Vec3f feet, float yawDegrees, const FigureLook& look, float walk) {
  // The absolute value lifts the body twice per gait cycle, once for each step. With walk = 0 both
  // bob and swing are zero, which is how RunDemo gets a standing figure.
  const float bob = 0.03f * std::abs(std::sin(walk));
  const Mat4f root = At({feet.x, feet.y + bob, feet.z}, Quatf::Euler(0, yawDegrees, 0));
  const float swing = 24.0f * std::sin(walk);
  // Parts are given relative to the feet; root adds position, bob and yaw to each of them.
  auto part = [&](const MeshDesc& mesh, const Mat4f& local, Rgba colour) { Add(list, mesh, root * local, colour); };

  // Legs swing from the hip.
  for (int side = -1; side <= 1; side += 2) {
    const float s = static_cast<float>(side);
    // The hip is a pivot: leg and shoe are offset below it, so the rotation swings them from their
    // upper end rather than about their own middle. The side's sign makes the two legs swing in
    // opposite directions.
    const Mat4f hip = At({0.1f * s, 0.82f, 0.0f}, Quatf::Euler(swing * s, 0, 0));
    part(MeshDesc::Cylinder(0.065f, 0.78f, 16), hip * At({0, -0.39f, 0}), look.dress ? look.skin : look.bottom);
    part(MeshDesc::Capsule(0.07f, 0.22f, 16, 4), hip * At({0, -0.8f, 0.05f}, Quatf::Euler(90, 0, 0)), look.shoes);
  }
  if (look.dress) {
    part(MeshDesc::Cone(0.36f, 0.58f, 0.15f, 28), At({0, 0.98f, 0}), look.bottom);
  } else {
    part(MeshDesc::Cylinder(0.19f, 0.2f, 24), At({0, 0.9f, 0}), look.bottom);
  }
  part(MeshDesc::Capsule(0.17f, 0.6f, 24, 6), At({0, 1.26f, 0}), look.top);
  // Arms swing against the legs.
  for (int side = -1; side <= 1; side += 2) {
    const float s = static_cast<float>(side);
    const Mat4f shoulder = At({0.235f * s, 1.46f, 0.0f}, Quatf::Euler(-swing * s, 0, 6.0f * s));
    part(MeshDesc::Cylinder(0.048f, 0.56f, 12), shoulder * At({0, -0.28f, 0}), look.top);
    part(MeshDesc::Sphere(0.055f, 12, 8), shoulder * At({0, -0.6f, 0}), look.skin);
  }
  part(MeshDesc::Cylinder(0.05f, 0.14f, 12), At({0, 1.6f, 0}), look.skin);
  part(MeshDesc::Sphere(0.15f, 24, 16), At({0, 1.76f, 0}), look.skin);
  // The hair is larger than the head but sits 0.035 further back, so its front reaches z = 0.125
  // against the head's 0.15 and the face stays uncovered.
  part(MeshDesc::Sphere(0.16f, 24, 16), At({0, 1.8f, -0.035f}, {}, {1.0f, 0.92f, 1.0f}), look.hair);
  if (look.hat) {
    part(MeshDesc::Cylinder(0.27f, 0.02f, 32), At({0, 1.89f, 0}), look.top);
    part(MeshDesc::Cone(0.14f, 0.16f, 0.12f, 24), At({0, 1.97f, 0}), look.top);
    part(MeshDesc::Torus(0.135f, 0.018f, 24, 8), At({0, 1.92f, 0}), palette::kHotPink);
  }
  // The eyes are on the +z side, so a figure with yaw 0 faces +z, the direction in which RunDemo
  // moves the walkers.
  for (int side = -1; side <= 1; side += 2) {
    part(MeshDesc::Sphere(0.022f, 10, 6), At({0.055f * static_cast<float>(side), 1.78f, 0.138f}), palette::kInk);
  }
  // Uses the feet position without the bob, so the shadow stays on the ground while the body
  // rises.
  list.shadows.push_back({{feet.x, feet.y, feet.z}, 0.5f, 0.45f});
}

void AddStage(DrawList3D& list, float time, unsigned backdrop) {
  // Heights build on one another: the floor's top is at 0 and the runway's at 0.16, which is also
  // the feet height RunDemo passes for the walkers. Changing the runway's thickness means changing
  // that too.
  Add(list, MeshDesc::Box(24.0f, 0.2f, 30.0f), At({0, -0.1f, -4.0f}), palette::kFloor);
  // Runway with glowing edge strips.
  Add(list, MeshDesc::Box(2.4f, 0.16f, 14.0f), At({0, 0.08f, -2.0f}), palette::kRunway);
  for (int side = -1; side <= 1; side += 2) {
    Add(list, MeshDesc::Box(0.08f, 0.04f, 14.0f), At({1.22f * static_cast<float>(side), 0.15f, -2.0f}),
        palette::kRunwayEdge, Shading::Unlit);
  }
  // Pools of light along the runway, pulsing gently.
  for (int i = 0; i < 4; ++i) {
    MeshDraw pool;
    pool.mesh = MeshDesc::Ring(0.9f, 0.0f, 360.0f, 0.0f, 48);
    // Lies 0.005 above the runway's top, because coplanar surfaces would flicker against each
    // other in the depth test.
    pool.model = At({0, 0.165f, 2.6f - 2.3f * static_cast<float>(i)});
    // Alpha swings between 0.2 and 0.4; adding i shifts the phase, so the pools do not pulse in
    // unison.
    pool.colour = Rgba::Hex(0xffc2dc, 0.3f + 0.1f * std::sin(time * 2.0f + static_cast<float>(i)));
    pool.shading = Shading::Unlit;
    list.meshes.push_back(pool);
  }
  // Backdrop and an arch over the runway's far end.
  MeshDraw back;
  back.mesh = MeshDesc::Quad(22.0f, 11.0f);
  back.model = At({0, 5.0f, -10.0f});
  back.colour = Rgba{1, 1, 1, 1};
  back.texture = backdrop;
  back.shading = Shading::Unlit;
  list.meshes.push_back(back);
  Add(list, MeshDesc::Torus(2.1f, 0.16f, 64, 16), At({0, 0.4f, -7.5f}, Quatf::Euler(90, 0, 0)), palette::kRoseGold);
  for (int i = 0; i < 9; ++i) {
    // Spreads nine lamps from -1.3 to 1.3 radians around the arch; i = 4 gives angle 0, the top of
    // the arch at y = 2.5.
    const float a = (static_cast<float>(i) / 8.0f - 0.5f) * 2.6f;
    Add(list, MeshDesc::Sphere(0.11f, 16, 10), At({2.1f * std::sin(a), 0.4f + 2.1f * std::cos(a), -7.3f}),
        palette::kButter, Shading::Unlit);
  }
  // Podium: three stacked tiers.
  const Rgba tiers[] = {palette::kLilac, palette::kMint, palette::kPeach};
  for (int i = 0; i < 3; ++i) {
    // Radii are 1.3, 1.0 and 0.7. The centres are 0.22 apart, the height of a tier, so each tier
    // rests on the one below.
    const float r = 1.3f - 0.3f * static_cast<float>(i);
    Add(list, MeshDesc::Cylinder(r, 0.22f, 48), At({0, 0.27f + 0.22f * static_cast<float>(i), -6.2f}), tiers[i]);
  }
  // Shelves with items, and a progress ring on the floor in front of one.
  for (int side = -1; side <= 1; side += 2) {
    const float x = 2.35f * static_cast<float>(side);
    Add(list, MeshDesc::Box(1.3f, 1.1f, 0.7f), At({x, 0.55f, -1.5f}), side < 0 ? palette::kMint : palette::kLilac);
    Add(list, MeshDesc::Box(1.4f, 0.06f, 0.8f), At({x, 1.13f, -1.5f}), palette::kRunway);
    Add(list, MeshDesc::Sphere(0.16f, 20, 12), At({x - 0.42f, 1.32f, -1.5f}), palette::kHotPink);
    Add(list, MeshDesc::Cone(0.18f, 0.36f, 0.0f, 24), At({x, 1.34f, -1.5f}), palette::kButter);
    Add(list, MeshDesc::Box(0.26f, 0.26f, 0.26f), At({x + 0.42f, 1.29f, -1.5f}, Quatf::Euler(0, 35.0f * time, 0)),
        palette::kPeach);
  }
  // The fraction of the current fill: time 4 gives 1.4 fills, so the ring shows 0.4.
  const float fill = std::fmod(time * kRingSpeed, 1.0f);
  MeshDraw ringBack;
  ringBack.mesh = MeshDesc::Ring(0.72f, 0.56f, 360.0f, 0.0f, 64);
  ringBack.model = At({-2.1f, 0.02f, 0.1f});
  ringBack.colour = Rgba{1, 1, 1, 0.55f};
  ringBack.shading = Shading::Unlit;
  list.meshes.push_back(ringBack);
  // Copies mesh and shading from the pale full ring; only height, colour and fill differ. The
  // extra 0.005 of height keeps the two from overlapping in depth.
  MeshDraw ring = ringBack;
  ring.model = At({-2.1f, 0.025f, 0.1f});
  ring.colour = palette::kHotPink;
  ring.fillU = fill;
  list.meshes.push_back(ring);
  // Soft light beams onto the runway.
  for (int i = -1; i <= 1; i += 2) {
    MeshDraw beam;
    beam.mesh = MeshDesc::Cone(1.1f, 6.0f, 0.12f, 32);
    beam.model = At({1.6f * static_cast<float>(i), 3.0f, -3.0f}, Quatf::Euler(0, 0, 14.0f * static_cast<float>(i)));
    beam.colour = Rgba{1.0f, 0.95f, 0.85f, 0.10f};
    beam.shading = Shading::Unlit;
    // Blending both the near and the far wall of a translucent cone would make the beam stronger
    // than its alpha of 0.10.
    beam.doubleSided = false;
    list.meshes.push_back(beam);
  }
}

// A vertical lilac-to-peach gradient with faint sparkles, the backdrop of the stage.
GpuTexture MakeBackdrop() {
  const int w = 128, h = 256;
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w * h * 4));
  const Rgba top = Rgba::Hex(0xb9a6e8), bottom = Rgba::Hex(0xffd6c8);
  // A fixed seed puts the sparkles in the same places on every run, which reproducible screenshots
  // need.
  std::uint32_t seed = 12345u;
  for (int y = 0; y < h; ++y) {
    const float t = static_cast<float>(y) / static_cast<float>(h - 1);
    for (int x = 0; x < w; ++x) {
      // The generator relies on unsigned overflow, which wraps modulo 2^32 and is well defined; a
      // signed seed would not be.
      seed = seed * 1664525u + 1013904223u;
      // Only the top byte values 254 and 255 pass, about one pixel in 128. The high bits are used
      // because the low bits of such a generator repeat after short periods.
      const float sparkle = (seed >> 24) > 253 ? 0.12f : 0.0f;
      std::uint8_t* p = &px[static_cast<std::size_t>((y * w + x) * 4)];
      const float c[3] = {top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                          top.b + (bottom.b - top.b) * t};
      // The cap keeps the byte from wrapping: the bottom row's red of 1.0 plus 0.12 would round to
      // 286 and be stored as 30, a dark speck.
      for (int k = 0; k < 3; ++k) p[k] = static_cast<std::uint8_t>(std::lround(std::min(1.0f, c[k] + sparkle) * 255.0f));
      p[3] = 255;
    }
  }
  return GpuTexture::FromRgba(px.data(), w, h, TextureFilter::Mipmapped);
}

// Carries the button's state from RunDemo's input handling to DrawUi. The two flags are recomputed
// for each drawn frame, while presses accumulates over the run.
struct UiState {
  bool buttonHover = false;
  bool buttonDown = false;
  int presses = 0;
};

// In canvas units, and used for both drawing and hit testing, so the clickable area follows the
// visible one.
constexpr RectF kButton{290.0f, 1630.0f, 500.0f, 150.0f};

// Paints back to front in canvas units, so moving a call can hide what was on top of it. An fps of
// 0 leaves the counter out.
void DrawUi(Renderer2D& ui, float time, const UiState& state, double fps) {
  // Title panel.
  ui.FillRect({60.0f, 80.0f, 960.0f, 210.0f}, palette::kPlum.WithAlpha(0.88f), 48.0f);
  ImageStyle rim;
  rim.tint = Rgba{1, 1, 1, 0.35f};
  rim.cornerRadius = 48.0f;
  rim.outline = 4.0f;
  ui.DrawImage({60.0f, 80.0f, 960.0f, 210.0f}, rim);
  TextStyle title;
  title.size = 92.0f;
  title.bold = true;
  title.alignH = TextAlignH::Left;
  title.shadow = Rgba{0.1f, 0.0f, 0.1f, 0.45f};
  title.shadowOffset = {0.0f, 5.0f};
  title.shrinkToFit = true;
  ui.DrawText(kDemoTitleBox, "Vesk Runway", title);
  TextStyle sub;
  sub.size = 40.0f;
  sub.colour = Rgba::Hex(0xffc4dc);
  sub.alignH = TextAlignH::Left;
  ui.DrawText({104.0f, 222.0f, 600.0f, 50.0f}, "Theme: Summer", sub);

  // Count-down: a radial fill around the remaining seconds.
  const float remaining = 1.0f - std::fmod(time / 20.0f, 1.0f);
  const RectF timer{830.0f, 105.0f, 160.0f, 160.0f};
  ui.FillRect(timer, Rgba{1, 1, 1, 0.18f}, 80.0f);
  ui.FillRect(timer, palette::kHotPink, 80.0f, Fill{FillMethod::Radial360, remaining, 2, true});
  // Inset by 18 on each side, the square is 124 wide, so a radius of 62 makes it a disc and leaves
  // an 18-unit band of the timer visible.
  ui.FillRect({timer.x + 18.0f, timer.y + 18.0f, timer.w - 36.0f, timer.h - 36.0f}, palette::kPlum, 62.0f);
  char seconds[16];
  std::snprintf(seconds, sizeof seconds, "%d", static_cast<int>(std::ceil(remaining * 20.0f)));
  TextStyle big;
  big.size = 56.0f;
  big.bold = true;
  ui.DrawText(timer, seconds, big);

  // Coins and a style meter.
  ui.FillRect({60.0f, 320.0f, 300.0f, 84.0f}, Rgba{1, 1, 1, 0.85f}, 42.0f);
  ui.FillRect({72.0f, 332.0f, 60.0f, 60.0f}, Rgba::Hex(0xffc94d), 30.0f);
  ui.FillRect({84.0f, 344.0f, 36.0f, 36.0f}, Rgba::Hex(0xffe08a), 18.0f);
  TextStyle coins;
  coins.size = 46.0f;
  coins.bold = true;
  coins.colour = palette::kInk;
  coins.alignH = TextAlignH::Left;
  ui.DrawText({150.0f, 320.0f, 200.0f, 84.0f}, "1,250", coins);

  const RectF meter{400.0f, 338.0f, 620.0f, 48.0f};
  ui.FillRect(meter, Rgba{1, 1, 1, 0.7f}, 24.0f);
  // Moves between 0.35 and 0.65 of the meter's width.
  const float style = 0.35f + 0.3f * (0.5f + 0.5f * std::sin(time * 0.8f));
  ui.FillRect(meter, Rgba::Hex(0x9b7be0), 24.0f, Fill{FillMethod::Horizontal, style, 0, true});
  TextStyle small;
  small.size = 30.0f;
  small.bold = true;
  small.colour = palette::kInk;
  ui.DrawText(meter, "STYLE", small);

  // A scroll-view-like strip: item cards clipped to their panel.
  const RectF strip{60.0f, 1380.0f, 960.0f, 200.0f};
  ui.FillRect(strip, Rgba{1, 1, 1, 0.55f}, 36.0f);
  ui.PushClip({strip.x + 16.0f, strip.y, strip.w - 32.0f, strip.h});
  // Stays below 200, the distance from one card to the next, so seven cards suffice: at nearly 200
  // the sixth still starts near x = 890, inside the clip that ends at 1004.
  const float scroll = std::fmod(time * 60.0f, 200.0f);
  const Rgba cards[] = {palette::kMint, palette::kPeach, palette::kLilac, palette::kButter, palette::kRoseGold,
                        palette::kMint, palette::kPeach};
  for (int i = 0; i < 7; ++i) {
    const RectF card{strip.x + 30.0f + 200.0f * static_cast<float>(i) - scroll, strip.y + 20.0f, 170.0f, 160.0f};
    ui.FillRect(card, cards[i], 28.0f);
    ui.FillRect({card.x + 45.0f, card.y + 30.0f, 80.0f, 80.0f}, Rgba{1, 1, 1, 0.7f}, 40.0f);
  }
  // Without this the button and the fps text below would still be clipped to the strip.
  ui.PopClip();

  // The button reacts to the pointer through the canvas mapping.
  const Rgba face = state.buttonDown ? Rgba::Hex(0xe0407f) : state.buttonHover ? Rgba::Hex(0xff77ae) : palette::kHotPink;
  ui.FillRect({kButton.x, kButton.y + 10.0f, kButton.w, kButton.h}, Rgba{0.35f, 0.1f, 0.25f, 0.35f}, 75.0f);
  ui.FillRect(kButton, face, 75.0f);
  TextStyle label;
  label.size = 64.0f;
  label.bold = true;
  label.shadow = Rgba{0.5f, 0.05f, 0.25f, 0.5f};
  ui.DrawText(kButton, state.presses > 0 ? "WALK!" : "START", label);

  if (fps > 0.0) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f fps", fps);
    TextStyle f;
    f.size = 28.0f;
    f.colour = Rgba{0.2f, 0.1f, 0.2f, 0.6f};
    f.alignH = TextAlignH::Right;
    ui.DrawText({700.0f, 1860.0f, 360.0f, 40.0f}, text, f);
  }
}

// The window the demo draws in; null with the reason in `result` when there is none.
std::unique_ptr<Window> OpenDemoWindow(const DemoOptions& options, DemoResult& result) {
  WindowOptions wo;
  wo.title = "Vesk Runway";
  wo.width = options.width;
  wo.height = options.height;
  wo.vsync = options.vsync;
  wo.hidden = options.hidden;
  wo.msaaSamples = options.msaaSamples;
  wo.allowOffscreenFallback = options.allowOffscreen;
  std::string error;
  std::unique_ptr<Window> window = Window::Open(wo, &error);
  if (!window) {
    result.exitCode = 1;
    result.noDisplay = true;
    result.error = "cannot open the window: " + error;
    return nullptr;
  }
  result.videoDriver = window->VideoDriver();
  result.glRenderer = window->GlDescription();
  return window;
}

// Sound when asked for: the synthesised clips and the music loop (silent when no device opens).
std::unique_ptr<AudioOut> OpenDemoAudio(const DemoOptions& options, DemoResult& result) {
  if (!options.audio) return nullptr;
  std::string note;
  std::unique_ptr<AudioOut> audio = AudioOut::Open(AudioOptions{}, &note);
  result.audioDriver = audio->Silent() ? "" : audio->Driver();
  if (!audio->Silent()) {
    audio->LoadSynthSounds(Synth{});
    audio->PlayMusic(std::string(Synth::Name(SynthSound::MusicLoop)), 0.5f);
  }
  return audio;
}

// The button follows the pointer; a press plays the click and the applause.
void HandlePointer(const InputFrame& in, const Renderer2D& ui, UiState& state, AudioOut* audio) {
  const Vec2f pointer = ui.WindowToCanvas(in.mouse);
  state.buttonHover = in.mouseInside && kButton.Contains(pointer);
  state.buttonDown = state.buttonHover && in.Held(MouseButton::Left);
  if (state.buttonHover && in.Released(MouseButton::Left)) {
    ++state.presses;
    if (audio) {
      audio->PlayOneShot(std::string(Synth::Name(SynthSound::Click)));
      audio->PlayOneShot(std::string(Synth::Name(SynthSound::Applause)), 0.7f);
    }
  }
}

// The stage at `time`: two walkers on the catwalk and one watching from the side.
void AddDemoScene(DrawList3D& list, float time, unsigned backdrop) {
  static const FigureLook ava{palette::kSkinLight, Rgba::Hex(0xff8fbf), Rgba::Hex(0xffd1e3), Rgba::Hex(0x6b3f2a),
                              palette::kInk,       true,                false};
  static const FigureLook noor{palette::kSkinDeep, Rgba::Hex(0x8fd3c1), Rgba::Hex(0x4f6fa8), Rgba::Hex(0x2a1f2d),
                               Rgba::Hex(0xfff7fa), false,              true};
  list.ClearDraws();
  AddStage(list, time, backdrop);
  const float walkA = time * 5.0f;
  const float zA = -2.6f + std::fmod(time * 0.6f, 6.0f);
  AddFigure(list, {-0.45f, 0.16f, zA}, 0.0f, ava, walkA);
  AddFigure(list, {0.45f, 0.16f, zA - 2.4f}, 0.0f, noor, walkA + 1.6f);
  AddFigure(list, {-2.1f, 0.0f, 0.0f}, 25.0f, noor, 0.0f);
}

// Frames per second over half-second windows.
struct FpsMeter {
  double shown = 0.0;
  int frames = 0;
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();

  void Count() {
    ++frames;
    const double window_s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (window_s >= 0.5) {
      shown = frames / window_s;
      frames = 0;
      start = std::chrono::steady_clock::now();
    }
  }
};

}  // namespace

DemoResult RunDemo(const DemoOptions& options) {
  DemoResult result;
  std::unique_ptr<Window> window = OpenDemoWindow(options, result);
  if (!window) return result;
  std::string error;
  std::unique_ptr<Renderer3D> scene = Renderer3D::Create(&error);
  std::unique_ptr<Renderer2D> ui = scene ? Renderer2D::Create(FontFiles{}, &error) : nullptr;
  if (!scene || !ui) {
    result.exitCode = 1;
    result.error = "cannot set up the renderer: " + error;
    return result;
  }
  std::unique_ptr<AudioOut> audio = OpenDemoAudio(options, result);
  const GpuTexture backdrop = MakeBackdrop();

  DrawList3D list;
  list.camera.position = {0.0f, 5.2f, 8.4f};
  list.camera.rotation = Quatf::LookRotation({0.0f, -0.52f, -1.0f});
  list.camera.fovYDegrees = 50.0f;
  list.lighting.fogStart = 14.0f;
  list.lighting.fogEnd = 40.0f;

  UiState uiState;
  float time = 2.0f;  // start mid-animation: the ring is filling, the walkers are out
  FpsMeter fps;
  auto last = std::chrono::steady_clock::now();
  const auto start = last;

  for (int frame = 0; options.frames <= 0 || frame < options.frames; ++frame) {
    const InputFrame& in = window->PollEvents();
    if (in.quitRequested || in.Pressed(Key::Escape)) break;
    const auto now = std::chrono::steady_clock::now();
    const float dt = options.fixedStep > 0.0f ? options.fixedStep
                                              : std::min(0.1f, std::chrono::duration<float>(now - last).count());
    last = now;
    if (in.minimised) {
      SDL_Delay(50);
      continue;
    }
    ui->BeginFrame(in.drawableWidth, in.drawableHeight, in.windowWidth, in.windowHeight);
    HandlePointer(in, *ui, uiState, audio.get());
    // The floor ring completes every few seconds; it chimes like a shelf does.
    if (audio && std::floor((time + dt) * kRingSpeed) > std::floor(time * kRingSpeed)) {
      audio->PlayOneShot(std::string(Synth::Name(SynthSound::RingComplete)), 0.6f);
    }

    time += dt;
    AddDemoScene(list, time, backdrop.Id());
    scene->Render(list, ui->CanvasViewport());

    DrawUi(*ui, time, uiState, options.fixedStep > 0.0f ? 0.0 : fps.shown);
    ui->EndFrame();
    if (frame % 240 == 239) scene->EvictUnused(240);

    const bool last_frame = options.frames > 0 && frame == options.frames - 1;
    if (last_frame && !options.screenshotPath.empty()) {
      const Screenshot shot = Screenshot::Capture(in.drawableWidth, in.drawableHeight);
      std::string why;
      if (!shot.SavePng(options.screenshotPath, &why)) {
        result.exitCode = 1;
        result.error = why;
      }
    }
    window->SwapBuffers();
    ++result.framesDrawn;
    fps.Count();
  }
  // Offscreen swaps do not wait for the GPU; finish so the timing covers the real work.
  glFinish();
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  result.framesPerSecond = result.seconds > 0.0 ? result.framesDrawn / result.seconds : 0.0;
  if (options.printSummary) {
    std::printf("demo: %d frames in %.2f s = %.1f fps (%s, %s, audio %s)\n", result.framesDrawn, result.seconds,
                result.framesPerSecond, result.videoDriver.c_str(), result.glRenderer.c_str(),
                result.audioDriver.empty() ? "off" : result.audioDriver.c_str());
  }
  return result;
}

}  // namespace vesk::desktop
