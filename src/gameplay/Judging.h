#pragma once
// The pure rules of judging: outfit points to a score, the instant verdict and the player's title.

#include <cstdint>
#include <optional>
#include <string_view>

#include "catalogue/EnumDefine.h"

/// Judging rules shared by the player, the rivals, the shelves and the cabin.
struct Judging {
  /// ceil((points / 5) * 2) in single precision, the base every contestant's score starts from.
  static std::int32_t BaseScore(std::int32_t outfitPoints);
  /// Score needed for "PERFECT" (and the pink shelf ring): 8 for a full dress, 3 otherwise.
  static std::int32_t PerfectThreshold(ItemType type) { return type == ItemType::FullDress ? 8 : 3; }
  static bool IsPerfect(ItemType type, std::int32_t score) { return score >= PerfectThreshold(type); }

  /// A title over the player's head and its text colour.
  struct Title {
    std::string_view text;
    std::string_view colour;
  };
  /// The title earned by a star total; nothing below 5 stars.
  static std::optional<Title> TitleForStars(std::int32_t starEarn);
  /// The six titles in rank order, shared with the rivals' random titles.
  static const Title kTitles[6];
};
