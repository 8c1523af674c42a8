#pragma once
// Balancing runs: many independent games over a seed range (in parallel processes), one report of how
// the economy and the judging play out, and the exact merge of reports from slices of a range.

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/Simulate.h"

namespace vesk::cli {

/// What a balancing run was asked to do.
struct BalanceOptions {
  SimulateOptions game;  ///< levels, bot, start time ... of every game (seed and data folder are set per game)
  uint64_t firstSeed = 1, lastSeed = 1;  ///< the seed range, both ends included
  int jobs = 1;                          ///< games played at the same time (one process each)
  int shard = 1, shards = 1;             ///< play only the shard-th of `shards` slices of the range
  std::filesystem::path reportPath;
};

/// "A..B" (or a single seed "A") into a range; nothing for bad text or A > B.
std::optional<std::pair<uint64_t, uint64_t>> ParseSeedRange(const std::string& text);
/// "K/N" with 1 <= K <= N into (K, N); nothing otherwise.
std::optional<std::pair<int, int>> ParseShard(const std::string& text);
/// The seeds of `first..last` that slice `shard` of `shards` plays: every shards-th seed from the shard-th.
std::vector<uint64_t> ShardSeeds(uint64_t first, uint64_t last, int shard, int shards);

/// The p-th percentile (0 to 100) of `values`, interpolated linearly between the closest ranks.
double Percentile(std::vector<double> values, double p);

/// A report from the games' per-level JSON lines (`games[i]` played `seeds[i]`); the summary is
/// derived from the games alone, so merging games and summarising again gives the same report.
nlohmann::ordered_json BuildReport(const std::string& bot, int levels,
                                   const std::vector<std::pair<uint64_t, std::vector<nlohmann::json>>>& games);
/// One report holding every game of `reports`; false with `error` set when they do not fit together
/// (a different number of levels, or a seed played twice by the same bot).
bool MergeReports(const std::vector<nlohmann::json>& reports, nlohmann::ordered_json& merged, std::string& error);

/// Plays the games and writes the report; returns the exit code.
int RunBalance(const BalanceOptions& options, std::ostream& out, std::ostream& err);
/// `vesk-runway report merge A.json B.json ... -o ALL.json`; returns the exit code.
int RunReportMerge(const std::vector<std::filesystem::path>& inputs, const std::filesystem::path& output,
                   std::ostream& out, std::ostream& err);

}  // namespace vesk::cli
