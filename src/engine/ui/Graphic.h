#pragma once
// Graphic: a visible widget with a colour; raycast targets receive (and block) pointer presses.

#include "engine/ui/RectTransform.h"

namespace vesk {

class Canvas;

/// Base of Image and Text.
class Graphic : public Component {
 public:
  Graphic() = default;
  Graphic(const Graphic&) = default;
  Color color = Color::white();
  /// Whether presses hit this graphic (and stop there).
  bool raycastTarget = true;

  /// The element's rect transform (null if the object has a plain Transform).
  RectTransform* rectTransform() const;
  /// The nearest canvas above.
  Canvas* canvas() const;
  /// Colour alpha times the canvas-group opacity.
  float EffectiveAlpha() const;
  /// Drawn at all: active, enabled, with opacity above zero from its canvas groups.
  bool IsVisible() const;
  /// Whether a press at `canvasPoint` lands on this graphic (visible, raycast target, not excluded by a
  /// group, inside its rect and inside every Mask above it).
  bool Raycast(Vector2 canvasPoint) const;
  /// Sets colour.a.
  void SetAlpha(float a) { color.a = a; }
  float alpha() const { return color.a; }
};

}  // namespace vesk
