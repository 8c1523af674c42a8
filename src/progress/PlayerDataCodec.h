#pragma once
// The saved text of the player record: one JSON object, keys in field order.

#include <string>
#include <string_view>
#include <vector>

#include "progress/PlayerData.h"

/// Writes the player record as JSON and reads it back strictly, so a damaged text is noticed
/// instead of half-loaded.
class PlayerDataCodec {
 public:
  /// The record as one line of JSON; styles are written whole, unset ones as zeros and empty texts.
  static std::string ToJson(const PlayerData& data);

  /// Reads `text` into `out`, all or nothing. A present key must hold the writer's type (integers
  /// in 32-bit range, enumerations within their values), else the text counts as damaged; a
  /// missing key takes its default and is listed in `missingKeys` (a text with none of the keys
  /// is damaged). Top-level keys this build does not know land in `out.unknownKeys` and are
  /// written back by ToJson. Nesting beyond kMaxJsonDepth is refused before parsing. On failure
  /// `out` is unchanged and `error` names the offending key.
  static bool Parse(std::string_view text, PlayerData& out, std::string& error,
                    std::vector<std::string>* missingKeys = nullptr);

  /// One stored style as JSON (the shape used inside the record).
  static vesk::Json StyleToJson(const StyleData& style);
};
