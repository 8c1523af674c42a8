#pragma once
// Checks on outside text before it is parsed or quoted back to a person.

#include <cstddef>
#include <string>
#include <string_view>

namespace vesk {

/// Deepest nesting of arrays and objects any reader of outside JSON accepts. Far beyond what the
/// game writes, far below what would exhaust the stack of a recursive reader.
constexpr std::size_t kMaxJsonDepth = 512;

/// Scans `text` (without parsing it) for arrays and objects nested deeper than `maxDepth`.
/// Returns an empty string when the text is within the limit, else the reason, naming the byte
/// offset where the limit was crossed. Strings and their escapes are skipped.
std::string JsonDepthError(std::string_view text, std::size_t maxDepth = kMaxJsonDepth);

/// A short, printable excerpt of outside text for messages: control and non-ASCII bytes escaped
/// as \xNN, quotes and backslashes escaped, cut to `maxChars` with "..." and the full length.
std::string Excerpt(std::string_view text, std::size_t maxChars = 40);

}  // namespace vesk
