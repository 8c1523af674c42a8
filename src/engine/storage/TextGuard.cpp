#include "engine/storage/TextGuard.h"

#include <cstdio>

namespace vesk {

std::string JsonDepthError(std::string_view text, std::size_t maxDepth) {
  std::size_t depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;  // the escaped byte cannot end the string
      else if (c == '"') inString = false;
      continue;
    }
    switch (c) {
      case '"': inString = true; break;
      case '[':
      case '{':
        if (++depth > maxDepth)
          return "nested deeper than " + std::to_string(maxDepth) + " levels (at byte " + std::to_string(i) +
                 "); refused before parsing";
        break;
      case ']':
      case '}':
        if (depth > 0) --depth;
        break;
      default: break;
    }
  }
  return {};
}

std::string Excerpt(std::string_view text, std::size_t maxChars) {
  std::string out;
  std::size_t shown = 0;
  for (; shown < text.size() && out.size() < maxChars; ++shown) {
    const unsigned char c = static_cast<unsigned char>(text[shown]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c >= 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  if (shown < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
  return out;
}

}  // namespace vesk
