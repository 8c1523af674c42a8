#pragma once
// Framebuffer read-back and PNG files, so scripted runs leave pictures a person can open and
// tests can assert on the pixels that matter.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vesk::desktop {

/// One RGBA8 pixel.
struct Pixel {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;

  /// Perceived brightness 0..255 (Rec. 601 weights).
  float Luma() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
};

/// An RGBA image, top row first.
class Screenshot {
 public:
  /// Reads `width` x `height` pixels of the current read framebuffer from its bottom-left corner
  /// (call before swapping buffers). Alpha is forced to opaque.
  static Screenshot Capture(int width, int height);
  /// Reads a PNG (or other stb-readable) file; nothing and a reason in `error` on failure.
  static std::optional<Screenshot> Load(const std::string& path, std::string* error);

  /// Writes a PNG, creating missing parent folders; false and a reason in `error` on failure.
  bool SavePng(const std::string& path, std::string* error) const;

  /// Size in pixels; 0 when empty.
  int Width() const { return width_; }
  int Height() const { return height_; }
  /// True when nothing was captured.
  bool Empty() const { return pixels_.empty(); }
  /// The pixel at column x, row y from the top; a transparent black one outside the image.
  Pixel At(int x, int y) const;
  /// RGBA bytes, top row first.
  const std::vector<std::uint8_t>& Data() const { return pixels_; }

 private:
  int width_ = 0, height_ = 0;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace vesk::desktop
