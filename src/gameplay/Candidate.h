#pragma once
// One contestant of the ranking handed to the leaderboard.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

/// A ranked contestant: a rival's display name, or "You" for the player, and the judged score.
struct Candidate {
  std::string name;
  std::int32_t score = 0;

  Candidate() = default;
  /// A contestant named `name` with `score`.
  Candidate(std::string name, std::int32_t score) : name(std::move(name)), score(score) {}
  friend bool operator==(const Candidate&, const Candidate&) = default;
};

/// Highest score first; equal scores keep their build order (rivals in list order, then the player).
void RankCandidates(std::vector<Candidate>& list);
