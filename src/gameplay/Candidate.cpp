#include "gameplay/Candidate.h"

#include <algorithm>

void RankCandidates(std::vector<Candidate>& list) {
  // Stable: a player tied with rivals ranks below all of them.
  std::stable_sort(list.begin(), list.end(), [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
}
