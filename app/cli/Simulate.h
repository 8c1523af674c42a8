#pragma once
// `vesk-runway simulate`: the boot and game scenes headless on the simulated clock, played by a bot.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace vesk::cli {

/// What `simulate` was asked to do.
struct SimulateOptions {
  int levels = 3;
  uint64_t seed = 1;
  bool json = false;
  std::filesystem::path dataDir;       ///< empty: a fresh temporary folder, removed afterwards
  std::optional<double> startTime;     ///< device clock start (seconds since 1970 UTC); default: now
  bool offline = false;
  /// Every rewarded ad fills and is watched to the end (no ad network is linked, so by default none does).
  bool adsFill = false;
  bool progress = true;                ///< a progress bar on stderr when it is a terminal
  bool verbose = false;                ///< the game's log lines on stderr
  float frameSeconds = 1.0f / 60.0f;
};

/// Runs the simulation and prints a line per level and a summary; returns the exit code.
int RunSimulate(const SimulateOptions& options, std::ostream& out, std::ostream& err);

}  // namespace vesk::cli
