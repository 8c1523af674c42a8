#pragma once
// Sprites: a rectangle of a texture, or a procedural shape with a colour (icons without art files).

#include <string>

#include "engine/assets/Texture.h"

namespace vesk {

/// Axis-aligned rectangle (x, y is the lower-left corner).
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  Vector2 size() const { return {width, height}; }
  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  /// Inclusive of the lower/left edges, exclusive of the upper/right ones.
  bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
  /// Overlap of two rectangles (zero-sized when they do not meet).
  static Rect Intersect(const Rect& a, const Rect& b);
  static Rect MinMax(float xmin, float ymin, float xmax, float ymax) { return {xmin, ymin, xmax - xmin, ymax - ymin}; }
  bool operator==(const Rect&) const = default;
};

/// Procedural sprite shapes the desktop client can draw without a texture.
enum class SpriteShape { None, Rectangle, RoundedRectangle, Circle, Ring, Star, Triangle, Arrow };

/// A drawable 2D picture: part of a texture, or a coloured procedural shape.
class Sprite : public Asset {
 public:
  Sprite() = default;
  Sprite(const Sprite&) = default;
  /// A sprite showing `rect` (pixels) of `texture`; pivot is normalised (0.5, 0.5 = centre).
  static Sprite* Create(Texture2D* texture, Rect rect, Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);
  /// A sprite drawn as a shape in a colour, `width` x `height` pixels.
  static Sprite* Solid(Color color, float width = 100, float height = 100, SpriteShape shape = SpriteShape::Rectangle,
                       std::string name = "Sprite");

  Ref<Texture2D> texture;
  /// Pixel rectangle within the texture (or the nominal size of a procedural sprite).
  Rect rect;
  Vector2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100.0f;
  /// Procedural description: shape and colour, used when there is no texture.
  SpriteShape shape = SpriteShape::None;
  Color color = Color::white();
  /// Free-form label for procedural icons (e.g. the text the client paints on a placeholder).
  std::string label;
  /// Resources-relative model description the client paints onto the sprite (icons drawn from pieces).
  std::string picture;
  /// Size in world units (rect / pixelsPerUnit).
  Vector2 bounds() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
};

}  // namespace vesk
