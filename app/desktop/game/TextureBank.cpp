#include "desktop/game/TextureBank.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/core/Application.h"

namespace vesk::desktop {
namespace {

constexpr float kPi = 3.14159265358979f;

using Pixels = std::vector<std::uint8_t>;

// Does no bounds check: x and y must lie in 0..size-1 and the buffer must hold size * size * 4
// bytes. Clamping comes before rounding so that out-of-range colours cannot wrap round in a byte;
// 0.5 becomes 128.
void Put(Pixels& px, int size, int x, int y, Rgba c) {
  std::uint8_t* p = &px[static_cast<std::size_t>((y * size + x) * 4)];
  p[0] = static_cast<std::uint8_t>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255.0f));
  p[1] = static_cast<std::uint8_t>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255.0f));
  p[2] = static_cast<std::uint8_t>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255.0f));
  p[3] = static_cast<std::uint8_t>(std::lround(std::clamp(c.a, 0.0f, 1.0f) * 255.0f));
}

Rgba Mix(Rgba a, Rgba b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Even-odd point-in-polygon test.
bool Inside(const std::vector<Vec2f>& poly, float x, float y) {
  bool in = false;
  // j starts at the last vertex so that the closing edge is tested as well. For an empty polygon
  // the index wraps, but the loop body never runs.
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Vec2f a = poly[i], b = poly[j];
    // The first test lets through only edges that cross the height y, which also protects the
    // division: a horizontal edge, with b.y equal to a.y, never reaches it.
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

// Coverage of a polygon in unit coordinates (0..1, y down), 4x4 supersampled for soft edges.
Pixels Mask(const std::vector<Vec2f>& poly, int size) {
  Pixels px(static_cast<std::size_t>(size * size * 4), 0);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      int hits = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx)
          hits += Inside(poly, (x + (sx + 0.5f) / 4.0f) / size, (y + (sy + 0.5f) / 4.0f) / size) ? 1 : 0;
      // Colour stays white even where nothing is covered and only alpha carries the shape, so
      // filtering does not darken the edges. With 8 of 16 samples inside, alpha is 0.5.
      Put(px, size, x, y, Rgba{1, 1, 1, hits / 16.0f});
    }
  return px;
}

std::vector<Vec2f> StarPolygon() {
  std::vector<Vec2f> p;
  // Outer and inner points alternate every 36 degrees, starting at the top because y runs down.
  // The centre is lowered to 0.53 to balance the shape: the tip is at 0.04 and the lower points
  // reach about 0.93.
  for (int i = 0; i < 10; ++i) {
    const float r = (i % 2 == 0) ? 0.49f : 0.2f;
    const float a = -kPi / 2 + i * kPi / 5;
    p.push_back({0.5f + r * std::cos(a), 0.53f + r * std::sin(a)});
  }
  return p;
}

// Shape value in 0..1 of a pattern cell at (u, v) in 0..1: how much of the figure colour shows.
float PatternValue(ClothPattern pattern, float u, float v) {
  // A ramp 1/24 wide centred on the edge: 0.5 at d = edge, 1 inside it and 0 outside.
  auto smooth = [](float d, float edge) { return std::clamp((edge - d) * 24.0f + 0.5f, 0.0f, 1.0f); };
  switch (pattern) {
    case ClothPattern::Stripes: return std::fmod(u * 4.0f, 1.0f) < 0.5f ? 1.0f : 0.0f;
    case ClothPattern::Dots: {
      const float cu = std::fmod(u * 4.0f, 1.0f) - 0.5f, cv = std::fmod(v * 4.0f, 1.0f) - 0.5f;
      return smooth(std::sqrt(cu * cu + cv * cv), 0.22f);
    }
    case ClothPattern::Check: {
      const bool a = std::fmod(u * 4.0f, 1.0f) < 0.5f, b = std::fmod(v * 4.0f, 1.0f) < 0.5f;
      // Three tones make the check: 0.75 where the halves differ, 0 where both are in the first
      // half, 0.35 where both are in the second.
      return a != b ? 0.75f : (a ? 0.0f : 0.35f);
    }
    case ClothPattern::Stars: {
      static const std::vector<Vec2f> star = StarPolygon();
      const float cu = std::fmod(u * 2.0f, 1.0f), cv = std::fmod(v * 2.0f, 1.0f);
      // Scaling the sample point by 1.6 shrinks the star to 1 / 1.6, about 0.63 of its cell,
      // leaving a margin between neighbours.
      return Inside(star, (cu - 0.5f) * 1.6f + 0.5f, (cv - 0.5f) * 1.6f + 0.5f) ? 1.0f : 0.0f;
    }
    case ClothPattern::Floral: {
      // Five round petals around a centre in every cell.
      const float cu = std::fmod(u * 2.0f, 1.0f) - 0.5f, cv = std::fmod(v * 2.0f, 1.0f) - 0.5f;
      // The centre disc has a middle tone of 0.6; taking the maximum lets the petals cover it
      // where they overlap.
      float best = std::sqrt(cu * cu + cv * cv) < 0.08f ? 0.6f : 0.0f;
      for (int i = 0; i < 5; ++i) {
        const float a = i * 2 * kPi / 5;
        const float du = cu - 0.17f * std::cos(a), dv = cv - 0.17f * std::sin(a);
        best = std::max(best, smooth(std::sqrt(du * du + dv * dv), 0.11f));
      }
      return best;
    }
    case ClothPattern::Gradient: return v;
    case ClothPattern::Zigzag: {
      const float tri = std::abs(std::fmod(u * 4.0f, 1.0f) - 0.5f) * 2.0f;  // 0..1 teeth
      // The offset is the same at both sides of a tooth, so the bands join up from one to the
      // next.
      const float band = std::fmod(v * 4.0f + tri * 0.5f, 1.0f);
      return band < 0.4f ? 1.0f : 0.0f;
    }
    default: return 0.0f;
  }
}

// Three decimals are finer than one step of an 8-bit channel (about 0.004), so colours that share
// a key look the same.
std::string ColourKey(Rgba c) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.3f,%.3f,%.3f,%.3f", c.r, c.g, c.b, c.a);
  return buf;
}

}  // namespace

// Finding an entry also stamps it as used in this frame, which is what saves it from EndFrame.
// Returns null on a miss.
TextureBank::Entry* TextureBank::Touch(const std::string& key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return nullptr;
  it->second.lastUsed = frame_;
  return &it->second;
}

unsigned TextureBank::Of(const vesk::Texture* texture) {
  const auto* tex = dynamic_cast<const vesk::Texture2D*>(texture);
  if (!tex || !tex->IsAlive()) return 0;
  const std::string key = "tex:" + std::to_string(tex->GetInstanceID());
  // A version mismatch falls through to a rebuild that overwrites the entry under the same key, so
  // edited pixels are uploaded again.
  if (Entry* e = Touch(key); e && e->version == tex->version()) return e->texture.Id();

  Entry entry;
  entry.version = tex->version();
  entry.lastUsed = frame_;
  if (!tex->pixels.empty() && tex->width > 0 && tex->height > 0 &&
      tex->pixels.size() >= static_cast<std::size_t>(tex->width * tex->height * 4)) {
    // Engine rows run bottom-up; GPU uploads here are top row first.
    const std::size_t row = static_cast<std::size_t>(tex->width) * 4;
    Pixels flipped(tex->pixels.size());
    // Copies whole rows in reverse order: with a height of 4, output row 0 comes from source row
    // 3.
    for (int y = 0; y < tex->height; ++y)
      std::copy_n(&tex->pixels[static_cast<std::size_t>(tex->height - 1 - y) * row], row, &flipped[y * row]);
    entry.texture = GpuTexture::FromRgba(flipped.data(), tex->width, tex->height, TextureFilter::Mipmapped);
  } else if (!tex->filePath.empty()) {
    // Failures are remembered by path, so a bad file is tried and logged once rather than every
    // frame, even when several textures name it.
    if (failed_.count(tex->filePath)) return 0;
    Application* app = Application::Current();
    const std::string path = app ? app->ResourcePath(tex->filePath).string() : tex->filePath;
    std::string why;
    auto loaded = GpuTexture::Load(path, &why);
    if (!loaded) {
      failed_[tex->filePath] = true;
      Debug::LogWarning("TextureBank: " + why + "; the picture is drawn in its fill colour instead.");
      return 0;
    }
    entry.texture = std::move(*loaded);
  } else {
    // Only a fill colour: a tiny texture of it keeps tinting consistent.
    Pixels px(16);
    for (int i = 0; i < 4; ++i) Put(px, 2, i % 2, i / 2, Rgba{tex->fillColor.r, tex->fillColor.g, tex->fillColor.b, tex->fillColor.a});
    entry.texture = GpuTexture::FromRgba(px.data(), 2, 2, TextureFilter::Linear);
  }
  // Read before the entry is moved into the map, since the local one no longer holds the texture
  // afterwards.
  const unsigned id = entry.texture.Id();
  entries_[key] = std::move(entry);
  return id;
}

unsigned TextureBank::ShapeMask(vesk::SpriteShape shape, float degrees) {
  std::vector<Vec2f> poly;
  switch (shape) {
    case vesk::SpriteShape::Star: poly = StarPolygon(); break;
    case vesk::SpriteShape::Triangle: poly = {{0.5f, 0.06f}, {0.96f, 0.92f}, {0.04f, 0.92f}}; break;
    case vesk::SpriteShape::Arrow:
      poly = {{0.04f, 0.36f}, {0.55f, 0.36f}, {0.55f, 0.12f}, {0.96f, 0.5f}, {0.55f, 0.88f}, {0.55f, 0.64f}, {0.04f, 0.64f}};
      break;
    default: return 0;
  }
  // Angles snap to steps of 5 degrees, which limits a shape to 72 cached masks: 92 degrees becomes
  // step 18, or 90 degrees. The remainder keeps its sign in C++, so -10 gives -2 and is lifted to
  // 70, or 350 degrees.
  int steps = static_cast<int>(std::lround(degrees / 5.0f)) % 72;
  if (steps < 0) steps += 72;
  const std::string key = "shape:" + std::to_string(static_cast<int>(shape)) + ":" + std::to_string(steps);
  if (Entry* e = Touch(key)) return e->texture.Id();
  // Counter-clockwise on screen, where y runs down.
  const float a = static_cast<float>(steps) * 5.0f * kPi / 180.0f, ca = std::cos(a), sa = std::sin(a);
  for (Vec2f& p : poly) {
    // Turns about the centre of the tile. At 90 degrees a point at the top, (0.5, 0), lands at the
    // left, (0, 0.5).
    const float x = p.x - 0.5f, y = p.y - 0.5f;
    p = {0.5f + x * ca + y * sa, 0.5f - x * sa + y * ca};
  }
  const int size = 128;
  const Pixels px = Mask(poly, size);
  Entry entry;
  entry.texture = GpuTexture::FromRgba(px.data(), size, size, TextureFilter::Mipmapped);
  entry.lastUsed = frame_;
  const unsigned id = entry.texture.Id();
  entries_[key] = std::move(entry);
  return id;
}

// Colour a is the ground and b the figure, so swapping them makes a different entry. Numbers
// outside the known patterns, and 0, give no texture.
unsigned TextureBank::Pattern(int pattern, Rgba a, Rgba b) {
  if (pattern <= 0 || pattern >= static_cast<int>(ClothPattern::Count)) return 0;
  const std::string key = "pat:" + std::to_string(pattern) + ":" + ColourKey(a) + ":" + ColourKey(b);
  if (Entry* e = Touch(key)) return e->texture.Id();
  const int size = 64;
  Pixels px(static_cast<std::size_t>(size * size * 4));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float v = PatternValue(static_cast<ClothPattern>(pattern), (x + 0.5f) / size, (y + 0.5f) / size);
      Put(px, size, x, y, Mix(a, b, v));
    }
  Entry entry;
  entry.texture = GpuTexture::FromRgba(px.data(), size, size, TextureFilter::Mipmapped);
  entry.lastUsed = frame_;
  const unsigned id = entry.texture.Id();
  entries_[key] = std::move(entry);
  return id;
}

void TextureBank::EndFrame(int frames) {
  ++frame_;
  // Sweeps only on every 60th call, so entries can outlast the limit for a while. With frames =
  // 100, one last used in frame 10 survives the sweep at 60 and goes at 120.
  if (frame_ % 60 != 0) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.lastUsed > static_cast<std::uint64_t>(frames))
      it = entries_.erase(it);
    else
      ++it;
  }
}

}  // namespace vesk::desktop
