#pragma once
// Draws the engine's widget trees with Renderer2D: world-space canvases first (projected through
// the main camera, facing it, far ones first), then screen-space canvases by sorting order, each
// tree in sibling order.
//
// - Image: colour, sprite (texture, or its procedural shape and label), Filled images (horizontal,
//   vertical, radial), times the alpha of its canvas groups. Plain panels get soft corners.
// - Text: size, colour, alignment, bold, wrap inside its rect; too-long text shrinks to fit
//   (down to half its size) rather than overflow its panel.
// - Buttons: the selectable's tint (pressed darker), greyed when not interactable, a soft shadow.
// - Mask and ScrollRect viewports clip their children.
// - A SkeletonAnimation (the stage curtain) is drawn as two drapes that close while "animation2"
//   plays and open while "animation3" plays, by the entry's progress.
// What was drawn (texts, buttons, their rectangles) is recorded for scripts and tests.

#include <functional>
#include <string>
#include <vector>

#include "desktop/Renderer2D.h"
#include "desktop/game/TextureBank.h"

namespace vesk {
class Canvas;
class GameObject;
class Image;
class Text;
}  // namespace vesk

namespace vesk::desktop {

/// One text or button as drawn, in canvas units (origin top-left, y down, as in screenshots).
struct UiDrawnItem {
  std::string path;     ///< object names from the canvas root, '/'-separated
  std::string text;     ///< the string (texts only)
  RectF rect;           ///< the element's rectangle
  RectF inked;          ///< where the text itself landed (texts only)
  bool interactable = true;  ///< buttons only
  bool worldSpace = false;
};

/// What the last frame drew.
struct UiDrawLog {
  std::vector<UiDrawnItem> texts;
  std::vector<UiDrawnItem> buttons;
  void Clear() {
    texts.clear();
    buttons.clear();
  }
  /// The first drawn text containing `fragment` (case-sensitive), or null.
  const UiDrawnItem* FindText(const std::string& fragment) const;
};

/// Counters of the last Draw.
struct UIRenderStats {
  int canvases = 0;
  int elements = 0;
};

/// Draws every active canvas; see the file comment.
class IconAtlas;

class UIRenderer {
 public:
  explicit UIRenderer(TextureBank& textures) : textures_(textures) {}
  /// Sprites that name a picture are drawn from `atlas` once it is ready (and ask for it until then).
  void SetIconAtlas(IconAtlas* atlas) { icons_ = atlas; }

  /// Queues the widgets of every active canvas into `r2d` (between its BeginFrame and EndFrame);
  /// fills `log` when given. With `between`, it is called once the screen-space canvases sorted at or
  /// below `splitOrder` are queued, before the ones above (3D drawn over some screens but under others).
  void Draw(Renderer2D& r2d, UiDrawLog* log, float splitOrder = 0, const std::function<void()>& between = {});
  const UIRenderStats& LastStats() const { return stats_; }

  /// World-space canvases reaching above canvas row `y` (the bottom of the screen's top HUD) are not
  /// drawn, so price tags and name plates never cover the HUD; 0 lets them anywhere.
  void SetWorldLabelTop(float y) { worldLabelTop_ = y; }
  float WorldLabelTop() const { return worldLabelTop_; }

  /// The canvas rectangle (top-left origin) of a screen-space element, as Draw places it.
  static RectF ScreenRectOf(const vesk::GameObject* element);

 private:
  struct Context {
    bool worldSpace = false;
    bool disabled = false;  // under a non-interactable selectable
    bool curtain = false;   // under a skeleton: images are the drapes
    const vesk::GameObject* root = nullptr;
    // World-space canvases close to the camera are shrunk about their centre so labels stay
    // label-sized: screen point = centre + (projected - centre) * shrink.
    Vec2f worldCentre;
    float shrink = 1.0f;
    // Procedural motion of animated widgets (tutorial hands, pulses): canvas point p is drawn at
    // p * moveScale + moveOffset.
    float moveScale = 1.0f;
    Vec2f moveOffset;
  };
  /// Adds the motion of a widget's animator state (a hand taps towards where it points, a ring
  /// pulses, a count-down number pops) to `ctx`; `rect` is the widget before it.
  static void AnimateWidget(const vesk::GameObject* go, const RectF& rect, Context& ctx);
  /// Largest canvas units per canvas-unit of a world-space label on screen (a 40-unit font then
  /// reads at most about 44 units tall).
  static constexpr float kMaxWorldScale = 1.1f;
  float worldLabelTop_ = 0.0f;
  void DrawCanvas(const vesk::Canvas* canvas, Renderer2D& r2d);
  void DrawNode(const vesk::GameObject* go, Context ctx, Renderer2D& r2d);
  bool Place(const vesk::GameObject* go, const Context& ctx, RectF* rect, float* unitScale) const;
  /// The sprite's part of an image's look: texture or tint, aspect, corner shape; a label drawn over it.
  void ApplySprite(const vesk::Image& img, Rgba colour, RectF& rect, ImageStyle& style, std::string& label);
  void DrawImage(const vesk::Image& img, const RectF& rect, float unitScale, const Context& ctx, Renderer2D& r2d,
                 bool round);
  void DrawText(const vesk::Text& text, const RectF& rect, float unitScale, const Context& ctx, Renderer2D& r2d);

  TextureBank& textures_;
  IconAtlas* icons_ = nullptr;
  UiDrawLog* log_ = nullptr;
  UIRenderStats stats_;
  std::string path_;
  // Camera projection of the frame for world-space canvases.
  bool haveCamera_ = false;
};

}  // namespace vesk::desktop
