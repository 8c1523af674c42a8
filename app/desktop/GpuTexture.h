#pragma once
// An OpenGL texture owned by value: created from RGBA pixels (procedural art, text, files) and
// deleted with its owner. Draw lists refer to textures by Id().

#include <cstdint>
#include <optional>
#include <string>

namespace vesk::desktop {

/// How a texture is sampled when drawn at another size.
enum class TextureFilter : std::uint8_t { Nearest, Linear, Mipmapped };

/// A 2D RGBA8 texture in the current GL context; move-only.
class GpuTexture {
 public:
  /// An empty texture (Id() 0).
  GpuTexture() = default;
  ~GpuTexture();
  GpuTexture(GpuTexture&& other) noexcept;
  GpuTexture& operator=(GpuTexture&& other) noexcept;
  GpuTexture(const GpuTexture&) = delete;
  GpuTexture& operator=(const GpuTexture&) = delete;

  /// Uploads `width * height` RGBA pixels, top row first. `rowPixels` is the source row length
  /// in pixels (0 = width), so padded surfaces upload without a copy.
  static GpuTexture FromRgba(const std::uint8_t* pixels, int width, int height,
                             TextureFilter filter = TextureFilter::Mipmapped, int rowPixels = 0);
  /// Loads a PNG/JPEG/TGA file; nothing and a reason in `error` when it cannot be read.
  static std::optional<GpuTexture> Load(const std::string& path, std::string* error);

  /// GL name, 0 when empty.
  unsigned Id() const { return id_; }
  /// Size in pixels.
  int Width() const { return width_; }
  int Height() const { return height_; }
  /// True when it holds a texture.
  explicit operator bool() const { return id_ != 0; }

 private:
  unsigned id_ = 0;
  int width_ = 0, height_ = 0;
};

/// A 1x1 opaque white texture (what untextured draws sample); the caller deletes the GL name it returns.
unsigned CreateWhitePixelTexture();

}  // namespace vesk::desktop
