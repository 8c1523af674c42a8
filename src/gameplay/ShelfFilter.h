#pragma once
// The rule shared by the fourteen shelf filters: which catalogue records a shelf kind may offer
// for a theme, the free record placed first, and the random trim down to the kind's count.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

#include "catalogue/ItemData.h"

/// How one shelf kind differs from the others.
struct ShelfFilterRule {
  /// 0: every record of the category; otherwise only records of this `typeGroup` (hats, necks).
  std::int32_t typeGroup = 0;
  /// The first free record found goes to position 0 and survives every trim.
  bool freeFirst = true;
  /// The hair kind never offers `Hair2` (its model always comes from a fixed sample).
  bool skipHair2 = false;
};

/// A record's score for `theme`; a theme missing from the map counts as "does not suit" (0).
template <class Record>
std::int32_t ThemeScoreOf(const Record& record, ThemePool theme) {
  auto it = record.mappingDict.find(theme);
  return it == record.mappingDict.end() ? 0 : it->second;
}

/// Draws a uniform integer in [low, high) (the game's RNG in play, a seeded one in tests).
using ShelfDraw = std::function<int(int low, int high)>;

/// The records of `list` a shelf kind offers, in placement order, trimmed to at most `count`.
/// Index 0 (the category's None record) is never offered. `onFreeFirst` (may be empty) is told
/// the catalogue index of the record placed first.
template <class Record>
std::vector<Record> FilterShelfRecords(const std::vector<Record>& list, ThemePool theme,
                                       const std::vector<std::int32_t>& owned, const ShelfFilterRule& rule,
                                       int count, const ShelfDraw& draw,
                                       const std::function<void(std::size_t, const std::type_identity_t<Record>&)>& onFreeFirst = {}) {
  std::vector<Record> result;
  bool freePlaced = false;
  for (std::size_t i = 1; i < list.size(); ++i) {
    const Record& record = list[i];
    const bool isOwned = std::find(owned.begin(), owned.end(), record.itemId) != owned.end();
    if (record.currency == Currency::Event && !isOwned) continue;
    if (ThemeScoreOf(record, theme) == 0) continue;
    if constexpr (requires { record.typeGroup; }) {
      if (rule.typeGroup != 0 && record.typeGroup != rule.typeGroup) continue;
    }
    if constexpr (std::is_same_v<Record, HairData>) {
      if (rule.skipHair2 && record.type == HairType::Hair2) continue;
    }
    if (rule.freeFirst && !freePlaced && record.currency == Currency::FREE) {
      result.insert(result.begin(), record);
      freePlaced = true;
      if (onFreeFirst) onFreeFirst(i, record);
    } else {
      result.push_back(record);
    }
  }
  // Kinds with a free record first keep position 0 whether or not a free record was found.
  const int lowest = rule.freeFirst ? 1 : 0;
  while (static_cast<int>(result.size()) > std::max(count, 0)) {
    // A count of 0 would leave only the protected record; it goes too rather than index past the end.
    const int low = std::min(lowest, static_cast<int>(result.size()) - 1);
    const int at = std::clamp(draw(low, static_cast<int>(result.size())), 0, static_cast<int>(result.size()) - 1);
    result.erase(result.begin() + at);
  }
  return result;
}
