#pragma once
// The UI renderer: rectangles, images and text in canvas units (1080 x 1920, origin top-left,
// y down), letterboxed into the window so the phone layout keeps its shape on any window.
// Calls between BeginFrame and EndFrame are batched and drawn in call order at EndFrame.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/CanvasFit.h"
#include "desktop/TextCache.h"

namespace vesk::desktop {

class ShaderProgram;

/// A rectangle in canvas units (x, y of the top-left corner).
struct RectF {
  float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;

  /// True when `p` lies inside (left/top edges included).
  bool Contains(Vec2f p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
};

/// How much of an image shows, as a UI image's fill amount does.
enum class FillMethod : std::uint8_t { None, Horizontal, Vertical, Radial360 };

/// Fill settings. origin: Horizontal 0 = from the left, 1 = from the right; Vertical 0 = from
/// the bottom, 1 = from the top; Radial360 0 = bottom, 1 = right, 2 = top, 3 = left.
struct Fill {
  FillMethod method = FillMethod::None;
  float amount = 1.0f;  ///< 0..1
  int origin = 0;
  bool clockwise = true;  ///< Radial360 only
};

/// Everything about one rectangle or image.
struct ImageStyle {
  unsigned texture = 0;  ///< GpuTexture::Id(), 0 = plain colour
  Rgba tint;             ///< colour, multiplied with the texture
  float cornerRadius = 0.0f;  ///< canvas units; half the shorter side makes a pill or circle
  float outline = 0.0f;       ///< > 0: only a border this wide, inside the rectangle
  Fill fill;
  RectF uv{0.0f, 0.0f, 1.0f, 1.0f};  ///< texture sub-rectangle, top-left origin
};

/// How a string is laid out in its box.
struct TextStyle {
  float size = 48.0f;  ///< em height in canvas units
  Rgba colour;
  bool bold = false;
  TextAlignH alignH = TextAlignH::Center;
  TextAlignV alignV = TextAlignV::Middle;
  bool wrap = false;          ///< break lines at the box width
  bool shrinkToFit = false;   ///< lower the size (down to half) until the text fits the box
  Rgba shadow{0.0f, 0.0f, 0.0f, 0.0f};  ///< drop shadow colour; alpha 0 = none
  Vec2f shadowOffset{0.0f, 4.0f};
};

/// Draws UI in canvas units; see the file comment.
class Renderer2D {
 public:
  static constexpr float kCanvasWidth = CanvasFit::kCanvasWidth;
  static constexpr float kCanvasHeight = CanvasFit::kCanvasHeight;

  /// Compiles the shaders and opens the fonts; null and a reason on failure.
  static std::unique_ptr<Renderer2D> Create(const FontFiles& fonts, std::string* error);
  ~Renderer2D();
  Renderer2D(const Renderer2D&) = delete;
  Renderer2D& operator=(const Renderer2D&) = delete;

  /// Starts a frame for a framebuffer of `drawable` pixels shown in a window of `window`
  /// coordinates (they differ on HiDPI screens) and clears the whole framebuffer to `bars`, the
  /// colour of the letterbox margins.
  void BeginFrame(int drawableWidth, int drawableHeight, int windowWidth, int windowHeight,
                  Rgba bars = Rgba::Hex(0x2a1f2d));
  /// Draws everything queued since BeginFrame and frees text no longer drawn.
  void EndFrame();
  /// Draws what is queued now, so that what is drawn next (3D in part of the canvas) lands on top of it
  /// and what is queued after lands on top of that.
  void Flush();

  /// A plain rectangle.
  void FillRect(const RectF& rect, Rgba colour, float cornerRadius = 0.0f, const Fill& fill = {});
  /// A rectangle with every option.
  void DrawImage(const RectF& rect, const ImageStyle& style);
  /// Text laid out in `box`; returns the canvas size the text block took (0, 0 when empty).
  Vec2f DrawText(const RectF& box, std::string_view utf8, const TextStyle& style);
  /// The size DrawText would take, without drawing.
  Vec2f MeasureText(const RectF& box, std::string_view utf8, const TextStyle& style);

  /// Restricts drawing to `rect` (intersected with the current clip) until the matching PopClip.
  void PushClip(const RectF& rect);
  /// Ends the innermost PushClip; ignored when there is none.
  void PopClip();

  /// Window coordinates (as mouse events report them) to canvas units; points in the margins
  /// map outside 0..1080 x 0..1920.
  Vec2f WindowToCanvas(Vec2f window) const { return fit_.WindowToCanvas(window); }
  /// Canvas units to window coordinates.
  Vec2f CanvasToWindow(Vec2f canvas) const { return fit_.CanvasToWindow(canvas); }
  /// The canvas placement of the current frame.
  const CanvasFit& Fit() const { return fit_; }
  /// The letterboxed canvas area in framebuffer pixels (for Renderer3D and screenshots).
  const ViewportPx& CanvasViewport() const { return fit_.viewport; }
  /// Framebuffer pixels per canvas unit.
  float Scale() const { return fit_.scale; }
  /// Strings currently cached as textures.
  std::size_t CachedTextCount() const { return text_->Size(); }
  /// Draw calls issued by the last EndFrame.
  int LastDrawCalls() const { return lastDrawCalls_; }

 private:
  struct Vertex {
    float x, y, u, v;
    float r, g, b, a;
    float localX, localY;              // canvas units from the rectangle's centre
    float halfW, halfH, radius, outline;
    float fillMode, fillAmount, fillStart, pad;
  };
  struct Scissor {
    bool enabled = false;
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Scissor&) const = default;
  };
  struct Batch {
    unsigned texture;
    Scissor scissor;
    int first, count;
  };
  struct Laid {
    const TextTexture* tex = nullptr;
    RectF rect;  // canvas rectangle of the text texture
  };

  Renderer2D() = default;
  void Quad(const RectF& rect, const ImageStyle& style);
  Laid Layout(const RectF& box, std::string_view utf8, const TextStyle& style);
  Scissor CurrentScissor() const;

  std::unique_ptr<ShaderProgram> program_;
  std::unique_ptr<TextCache> text_;
  unsigned vao_ = 0, vbo_ = 0, white_ = 0;
  int projLoc_ = -1, texLoc_ = -1;
  std::vector<Vertex> vertices_;
  std::vector<Batch> batches_;
  std::vector<RectF> clips_;
  CanvasFit fit_;
  int lastDrawCalls_ = 0;
  int flushedDrawCalls_ = 0;  // draw calls of this frame's earlier flushes
};

}  // namespace vesk::desktop
