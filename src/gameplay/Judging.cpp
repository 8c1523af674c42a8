/*
 * Converts outfit points into a base score and a star total into a title, holding no changing
 * state.
 */
#include "gameplay/Judging.h"

#include <cmath>

const Judging::Title Judging::kTitles[6] = {
    {"AMATEUR", "#FFFFFF"}, {"STYLISH", "#9BFD38"}, {"ICON", "#EDFF2D"},
    {"IDOL", "#ED88FD"},    {"STAR", "#F57358"},    {"QUEEN", "#F8D04F"},
};

std::int32_t Judging::BaseScore(std::int32_t outfitPoints) {
  // 7 points give 1.4, doubled to 2.8, so 3 is returned.
  const float fifth = static_cast<float>(outfitPoints) / 5.0f;
  return static_cast<std::int32_t>(std::ceil(fifth * 2.0f));
}

std::optional<Judging::Title> Judging::TitleForStars(std::int32_t starEarn) {
  // Limits are exclusive: 49 stars give AMATEUR, 50 give STYLISH.
  if (starEarn < 5) return std::nullopt;
  if (starEarn < 50) return kTitles[0];
  if (starEarn < 100) return kTitles[1];
  if (starEarn < 175) return kTitles[2];
  if (starEarn < 275) return kTitles[3];
  if (starEarn < 500) return kTitles[4];
  return kTitles[5];
}
