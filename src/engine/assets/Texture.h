#pragma once
// Textures as the headless game sees them: a size and either pixels, a file, or a solid colour.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Math.h"

namespace vesk {

/// Base of every texture: a size in pixels.
class Texture : public Asset {
 public:
  Texture() = default;
  Texture(const Texture&) = default;
  int width = 0;
  int height = 0;
};

/// A 2D image: pixels in memory (RGBA8, row 0 at the bottom), a file under the resources, or a fill colour.
class Texture2D : public Texture {
 public:
  Texture2D() = default;
  Texture2D(const Texture2D&) = default;
  /// Makes a texture of the given size filled with `fill`, owned by the current run.
  static Texture2D* Create(int width, int height, Color fill = Color::white(), std::string name = "Texture2D");
  /// A texture whose pixels the desktop client reads from `path` (relative to the resources) when it draws.
  static Texture2D* FromFile(std::string path, int width, int height, std::string name = "");

  /// Resources-relative image file, empty for in-memory textures.
  std::string filePath;
  /// Colour of every pixel until SetPixel/SetPixels writes some.
  Color fillColor = Color::white();
  /// RGBA8 pixels (width*height*4), empty until written.
  std::vector<uint8_t> pixels;

  /// Colour at a pixel (clamped to the edges).
  Color GetPixel(int x, int y) const;
  /// Writes one pixel (ignored outside the texture).
  void SetPixel(int x, int y, Color c);
  /// Bumped by every write so renderers know to re-upload.
  uint32_t version() const { return version_; }

 private:
  uint32_t version_ = 0;
};

}  // namespace vesk
