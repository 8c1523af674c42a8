#include "gameplay/Verdict.h"

#include <algorithm>

#include "gameplay/Judging.h"

Verdict Verdict::Of(std::string name, std::vector<Part> items, std::int32_t rating, std::int32_t random) {
  Verdict v;
  v.name = std::move(name);
  v.items = std::move(items);
  for (const Part& p : v.items) v.points += p.score;
  v.outfit = Judging::BaseScore(v.points);
  v.rating = rating;
  v.random = random;
  v.total = v.outfit + v.rating + v.random;
  return v;
}

const char* Verdict::SlotWord(ItemType category) {
  switch (category) {
    case ItemType::Hat:
      return "hat";
    case ItemType::Skirt:
      return "skirt";
    case ItemType::Shirt:
      return "top";
    case ItemType::Shoe:
      return "shoes";
    case ItemType::Emotion:
      return "face";
    case ItemType::Hair:
      return "hair";
    case ItemType::FullDress:
      return "dress";
    case ItemType::Glass:
      return "glasses";
    case ItemType::Bag:
      return "bag";
    case ItemType::Wing:
      return "wings";
    case ItemType::Neck:
      return "neckwear";
  }
  return "item";
}

std::string Verdict::Hint(ThemePool theme) const {
  const std::string themeName = ToString(theme);
  if (items.empty()) return "you wore nothing that scores on " + themeName;
  // The weakest piece relative to what its slot could have scored; the first one on a tie.
  const Part* weakest = nullptr;
  float weakestShare = 2;
  for (const Part& p : items) {
    const float share = static_cast<float>(p.score) / static_cast<float>(MaxScore(p.category));
    if (share < weakestShare) {
      weakestShare = share;
      weakest = &p;
    }
  }
  if (!Judging::IsPerfect(weakest->category, weakest->score))
    return std::string("your ") + SlotWord(weakest->category) + " scored " + std::to_string(weakest->score) + " of " +
           std::to_string(MaxScore(weakest->category)) + " on " + themeName;
  if (items.size() < 5)
    return "only " + std::to_string(items.size()) + (items.size() == 1 ? " item" : " items") +
           " worn: an empty slot scores 0 on " + themeName;
  return "every item suited " + themeName + "; luck added " + std::to_string(random) + " of 5";
}

void RankVerdicts(std::vector<Verdict>& verdicts) {
  // The same stable order as the ranking of candidates.
  std::stable_sort(verdicts.begin(), verdicts.end(),
                   [](const Verdict& a, const Verdict& b) { return a.total > b.total; });
}
