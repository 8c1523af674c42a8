#pragma once
// Pictures of the items and styles for the screens: every picture description under the resources'
// icons/ folder (the item's own procedural model, with the angle to see it from) is rendered lit on a
// transparent background, framed to fit, into one cell of a texture atlas. The atlas is kept in a cache
// folder with the content hash of each description, so a later launch loads it instead of rendering,
// and a changed description is rendered anew (only that one).

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "desktop/GpuTexture.h"
#include "desktop/Renderer2D.h"

namespace vesk::desktop {

class Renderer3D;
class SceneRenderer;

/// What one Prepare did.
struct IconAtlasReport {
  int icons = 0;     ///< pictures in the atlas
  int rendered = 0;  ///< drawn now (new or changed descriptions)
  int cached = 0;    ///< taken from the cache
  int failed = 0;    ///< descriptions that did not build (logged); their cells stay empty
  double milliseconds = 0;
  bool cacheWritten = false;
  std::string cacheError;  ///< why the cache could not be written (the atlas still works)
};

/// The atlas of item and style pictures; needs a current GL context.
class IconAtlas {
 public:
  /// Cell side in pixels: a tile shows its picture about 90 pixels wide in the default window.
  static constexpr int kCell = 96;
  /// Raised when the way pictures are drawn changes, so old caches are drawn again.
  static constexpr int kRenderVersion = 1;

  /// Where the cache lives (created on first write).
  void SetCacheDir(std::filesystem::path dir) { cacheDir_ = std::move(dir); }
  /// A screen asked for a picture: the atlas is prepared at the start of the next frame.
  void Request() { wanted_ = true; }
  bool Wanted() const { return wanted_ && !ready_; }
  bool Ready() const { return ready_; }

  /// Builds the atlas from every picture under `iconsDir`: cached cells whose description is unchanged
  /// are loaded, the others rendered with `scene` and `renderer`; the cache is rewritten when anything
  /// was rendered. Leaves the default framebuffer bound.
  IconAtlasReport Prepare(const std::filesystem::path& resources, SceneRenderer& scene, Renderer3D& renderer);

  /// The atlas texture and the cell of `picture` (its resources-relative path, as a sprite names it);
  /// false when the atlas has no such picture.
  bool Find(const std::string& picture, unsigned* texture, RectF* uv) const;
  /// The last Prepare's report.
  const IconAtlasReport& LastReport() const { return report_; }
  /// Content hash of a description as the cache keys it.
  static std::string HashOf(const std::string& text);

 private:
  const IconAtlasReport& Finish(std::chrono::steady_clock::time_point t0);
  std::filesystem::path cacheDir_;
  bool wanted_ = false, ready_ = false;
  GpuTexture texture_;
  int width_ = 0, height_ = 0, columns_ = 0;
  std::unordered_map<std::string, int> cellOf_;  // picture path -> cell
  IconAtlasReport report_;
};

}  // namespace vesk::desktop
