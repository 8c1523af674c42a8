#pragma once
// The numbers one judging gave a contestant, kept so the leaderboard can explain the ranking with
// exactly what was counted.

#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/EnumDefine.h"

/// One contestant's judged score, part by part: total = outfit + rating + random.
struct Verdict {
  /// One scored outfit slot.
  struct Part {
    ItemType category = ItemType::Hat;
    std::int32_t itemId = 0;  ///< the catalogue record's id
    std::string type;         ///< the record's type name ("Bow5")
    std::int32_t score = 0;   ///< its score for the level's theme
  };
  std::string name;         ///< "You" or the rival's display name
  std::vector<Part> items;  ///< worn items in category order (a bare slot only when its record scores)
  std::int32_t points = 0;  ///< the outfit points: the sum of the items' scores
  std::int32_t outfit = 0;  ///< the points turned into score (ceil(points / 5 * 2))
  std::int32_t rating = 0;  ///< the player's stars for a rival; 0 for the player
  std::int32_t random = 0;  ///< the player's random part; 0 for a rival
  std::int32_t total = 0;

  /// A verdict from scored parts: points, outfit and total follow the judging rules.
  static Verdict Of(std::string name, std::vector<Part> items, std::int32_t rating, std::int32_t random);

  /// The highest score a slot can get (10 for a full dress, 5 for anything else).
  static std::int32_t MaxScore(ItemType category) { return category == ItemType::FullDress ? 10 : 5; }
  /// What a player calls a slot ("shoes", "hat").
  static const char* SlotWord(ItemType category);

  /// One short line on what counted most against this outfit, from its numbers
  /// ("your shoes scored 1 of 5 on School").
  std::string Hint(ThemePool theme) const;
};

/// `verdicts` ordered like the ranking: highest total first, ties in build order.
void RankVerdicts(std::vector<Verdict>& verdicts);
