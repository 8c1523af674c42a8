/*
 * Converts between Ease values and their text names through one table indexed by the numeric enum
 * value.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cctype>

namespace vesk {

namespace {
// The order must match the Ease enumerators, since both directions cast between index and value; a
// swapped pair would silently select the wrong curve.
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "Linear",    "InSine",     "OutSine",      "InOutSine",  "InQuad",    "OutQuad",      "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",   "InQuart",    "OutQuart",  "InOutQuart",   "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",       "OutExpo",    "InOutExpo", "InCirc",       "OutCirc",
    "InOutCirc", "InBack",     "OutBack",      "InOutBack",  "InElastic", "OutElastic",   "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce",
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The casts matter because std::tolower is undefined for negative char values.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}
}  // namespace

std::string_view EaseName(Ease ease) {
  auto i = static_cast<size_t>(ease);
  // An out-of-range value falls back to "Linear" instead of reading past the table.
  return i < kNames.size() ? kNames[i] : std::string_view("Linear");
}

// Surrounding whitespace and case are ignored, so " inoutsine " matches index 3, InOutSine.
// Unknown or blank text gives nullopt, leaving the default to the caller.
std::optional<Ease> ParseEase(std::string_view name) {
  while (!name.empty() && std::isspace(static_cast<unsigned char>(name.front()))) name.remove_prefix(1);
  while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.remove_suffix(1);
  for (size_t i = 0; i < kNames.size(); ++i)
    if (SameIgnoringCase(name, kNames[i])) return static_cast<Ease>(i);
  return std::nullopt;
}

}  // namespace vesk
