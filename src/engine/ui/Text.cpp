/*
 * Estimates label width from a character count and searches downwards for the largest font size
 * that fits.
 */
#include "engine/ui/Text.h"

#include <cmath>

namespace vesk {
namespace {

size_t CodePoints(const std::string& s) {
  size_t n = 0;
  // UTF-8 continuation bytes (10xxxxxx) are not counted.
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

}  // namespace

float Text::EstimateWidth(int size) const { return float(CodePoints(text)) * 0.55f * float(size); }

int Text::ResolvedFontSize() const {
  if (!bestFit) return fontSize;
  RectTransform* rt = rectTransform();
  if (!rt) return fontSize;
  Rect r = rt->rect();
  int lo = std::min(minSize, maxSize), hi = std::max(minSize, maxSize);
  for (int size = hi; size > lo; --size) {
    float width = EstimateWidth(size);
    float lines = 1;
    // Ten characters at size 60 estimate to 330 units, so a 200-wide rect needs two lines.
    if (wrap && r.width > 0) lines = std::max(1.0f, std::ceil(width / r.width));
    else if (width > r.width) continue;
    if (lines * size * lineSpacing * 1.15f <= r.height) return size;
  }
  return lo;
}

}  // namespace vesk
