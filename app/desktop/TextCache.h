#pragma once
// Rendered text as textures: SDL2_ttf draws a whole string (wrapped and aligned) once, the
// texture is reused while the same string keeps being drawn and dropped when it is not.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "desktop/GpuTexture.h"

typedef struct _TTF_Font TTF_Font;

namespace vesk::desktop {

/// Horizontal placement of text lines inside their box.
enum class TextAlignH : std::uint8_t { Left, Center, Right };
/// Vertical placement of the text block inside its box.
enum class TextAlignV : std::uint8_t { Top, Middle, Bottom };

/// The font files of the regular and bold faces.
struct FontFiles {
  std::string regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
};

/// One rendered string: white glyphs with alpha (tinted when drawn), size in pixels.
struct TextTexture {
  GpuTexture texture;
  int width = 0, height = 0;
  std::uint64_t lastUsed = 0;
};

/// Cache of rendered strings keyed by text, face, pixel size, wrap width and alignment.
class TextCache {
 public:
  /// Initialises SDL2_ttf and opens both faces once to check they exist; null and a reason when
  /// a font is missing (install fonts-dejavu-core).
  static std::unique_ptr<TextCache> Create(const FontFiles& fonts, std::string* error);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  /// The texture of `text`, rendered on first use. `wrapPixels` 0 breaks lines only at '\n'.
  /// Null for empty text or when rendering failed (the reason goes to LastError()).
  const TextTexture* Get(std::string_view text, bool bold, int pixelSize, int wrapPixels, TextAlignH align);
  /// Advances the frame counter and frees strings unused for `frames` frames.
  void EndFrame(int frames = 120);
  /// Strings currently held as textures.
  std::size_t Size() const { return entries_.size(); }
  /// Why the last failed Get failed.
  const std::string& LastError() const { return lastError_; }

 private:
  TextCache() = default;
  TTF_Font* Font(bool bold, int pixelSize);

  FontFiles files_;
  std::unordered_map<std::uint64_t, TTF_Font*> fonts_;
  std::unordered_map<std::string, TextTexture> entries_;
  std::uint64_t frame_ = 1;
  std::string lastError_;
};

}  // namespace vesk::desktop
