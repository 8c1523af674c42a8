#pragma once
// Text: a label in a rect. Layout is the desktop client's job; the logic keeps what to show and how.

#include <string>

#include "engine/ui/Graphic.h"

namespace vesk {

/// Where text sits inside its rect.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

/// A text label.
class Text : public Graphic {
 public:
  Text() = default;
  explicit Text(std::string t) : text(std::move(t)) {}
  Text(const Text&) = default;

  std::string text;
  int fontSize = 40;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  /// Wrap at the rect's width (false: one line that may overflow).
  bool wrap = true;
  /// Shrink the font (down to minSize) until the text fits the rect.
  bool bestFit = false;
  int minSize = 10;
  int maxSize = 60;
  float lineSpacing = 1.0f;
  /// Font resource name; empty = the client's default font.
  std::string font;

  bool bold() const { return fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic; }
  void SetBold(bool b) { fontStyle = b ? FontStyle::Bold : FontStyle::Normal; }
  /// Rough width of the text on one line at `size` (average glyph 0.55 em), for best fit and layout.
  float EstimateWidth(int size) const;
  /// Font size that best fit would use for the current rect (fontSize when bestFit is off).
  int ResolvedFontSize() const;
};

}  // namespace vesk
