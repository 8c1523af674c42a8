#pragma once
// Image: a sprite (or plain colour) in a rect, optionally filled partway (progress bars, rings).

#include "engine/ui/Graphic.h"

namespace vesk {

/// Draws a sprite tinted by colour; Filled images show fillAmount of it.
class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
  /// Horizontal: Left/Right; Vertical: Bottom/Top; Radial360: Bottom, Right, Top, Left (where the fill starts).
  enum class OriginHorizontal { Left = 0, Right = 1 };
  enum class OriginVertical { Bottom = 0, Top = 1 };
  enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

  Image() = default;
  Image(const Image&) = default;

  Ref<Sprite> sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  /// One of the Origin enums above, as an int.
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  /// 0..1 share shown by a Filled image.
  float fillAmount() const { return fillAmount_; }
  /// Clamped to 0..1.
  void SetFillAmount(float v);
  /// Sizes the rect to the sprite's pixel size.
  void SetNativeSize();
  /// The rect actually covered by the sprite (smaller than the element with preserveAspect).
  Rect DrawRect() const;

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace vesk
