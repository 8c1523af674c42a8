#pragma once
// GPU copies of what the engine describes as pictures: its Texture2D objects (pixels or a file under
// the resources), the procedural sprite shapes the 2D renderer cannot draw from a rectangle (star,
// triangle, arrow), and the two-colour cloth patterns of garment materials. Everything is made on
// first use and dropped when no frame has asked for it for a while.

#include <cstdint>
#include <string>
#include <unordered_map>

#include "desktop/GpuTexture.h"
#include "desktop/RenderMath.h"
#include "engine/assets/Sprite.h"

namespace vesk::desktop {

/// Cloth patterns in the order of the materials' "_Pattern" property.
enum class ClothPattern : int { Plain, Stripes, Dots, Check, Stars, Floral, Gradient, Zigzag, Count };

/// Cache of GPU textures made from engine descriptions; needs a current GL context.
class TextureBank {
 public:
  TextureBank() = default;
  TextureBank(const TextureBank&) = delete;
  TextureBank& operator=(const TextureBank&) = delete;

  /// The texture of an engine texture, uploaded on first use and again when its pixels change; 0 when
  /// it has no pixels or its file cannot be read (the reason is logged once).
  unsigned Of(const vesk::Texture* texture);
  /// A white-on-transparent mask of a sprite shape the 2D renderer cannot draw itself (Star,
  /// Triangle, Arrow), turned `degrees` counter-clockwise (rounded to 5 degrees; an arrow at 0
  /// points right); 0 for every other shape.
  unsigned ShapeMask(vesk::SpriteShape shape, float degrees = 0.0f);
  /// A tileable texture of `pattern` in colours `a` (ground) and `b` (figure); 0 for Plain or an
  /// unknown index.
  unsigned Pattern(int pattern, Rgba a, Rgba b);

  /// Advances the frame counter and frees textures unused for `frames` frames.
  void EndFrame(int frames = 600);
  /// Textures held now.
  std::size_t Size() const { return entries_.size(); }

 private:
  struct Entry {
    GpuTexture texture;
    std::uint32_t version = 0;
    std::uint64_t lastUsed = 0;
  };
  Entry* Touch(const std::string& key);
  std::unordered_map<std::string, Entry> entries_;
  std::unordered_map<std::string, bool> failed_;  // file textures that did not load (logged once)
  std::uint64_t frame_ = 1;
};

}  // namespace vesk::desktop
