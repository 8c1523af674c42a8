/*
 * Creates textures and reads or writes single pixels. A new texture has only a fill colour; the
 * first SetPixel inside its bounds allocates the buffer, and from then on GetPixel reads that
 * instead.
 */
#include "engine/assets/Texture.h"

#include <algorithm>
#include <cmath>

namespace vesk {

Texture2D* Texture2D::Create(int width, int height, Color fill, std::string name) {
  auto* t = MakeAsset<Texture2D>();
  t->name = std::move(name);
  t->width = std::max(0, width);
  t->height = std::max(0, height);
  t->fillColor = fill;
  return t;
}

Texture2D* Texture2D::FromFile(std::string path, int width, int height, std::string name) {
  // path may serve as the name here, so it is moved into filePath only afterwards.
  auto* t = Create(width, height, Color::white(), name.empty() ? path : name);
  t->filePath = std::move(path);
  return t;
}

// Rounds to the nearest step: 0.5 gives 127.5, stored as 128.
static uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

Color Texture2D::GetPixel(int x, int y) const {
  if (width <= 0 || height <= 0 || pixels.empty()) return fillColor;
  x = std::clamp(x, 0, width - 1);
  y = std::clamp(y, 0, height - 1);
  // Rows are contiguous, four bytes per pixel: with width 4, pixel (1, 2) starts at (2 * 4 + 1) *
  // 4 = 36.
  const uint8_t* p = &pixels[(size_t(y) * width + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture2D::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  // The whole buffer takes the fill colour first, so pixels not yet written keep their look.
  if (pixels.empty()) {
    pixels.resize(size_t(width) * height * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
      pixels[i] = ToByte(fillColor.r);
      pixels[i + 1] = ToByte(fillColor.g);
      pixels[i + 2] = ToByte(fillColor.b);
      pixels[i + 3] = ToByte(fillColor.a);
    }
  }
  uint8_t* p = &pixels[(size_t(y) * width + x) * 4];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
  ++version_;
}

}  // namespace vesk
