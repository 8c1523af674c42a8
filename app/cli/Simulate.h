#pragma once
// `vesk-runway simulate`: the boot and game scenes headless on the simulated clock, played by a bot.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gameplay/Verdict.h"

namespace vesk::cli {

/// What `simulate` was asked to do.
struct SimulateOptions {
  int levels = 3;
  uint64_t seed = 1;
  bool json = false;
  std::filesystem::path dataDir;       ///< empty: a fresh temporary folder, removed afterwards
  std::optional<double> startTime;     ///< device clock start (seconds since 1970 UTC); default: now
  bool offline = false;
  /// The device is offline for this many simulated seconds from the start, then online again.
  std::optional<double> offlineFor;
  /// Hours the device clock moves on between two levels (0: it only runs with the game).
  double hoursBetweenLevels = 0;
  /// The simulated viewer watches every rewarded ad to its end (its reward is granted).
  bool watchAds = false;
  bool progress = true;                ///< a progress bar on stderr when it is a terminal
  bool verbose = false;                ///< the game's log lines on stderr
  float frameSeconds = 1.0f / 60.0f;
  std::string bot = "default";         ///< "default" or "novice"
  /// How the simulated ad networks behave: data/sdk.json unless another file is given, then these flags.
  std::optional<std::filesystem::path> sdkConfig;
  std::optional<double> adWatchSeconds;
  std::optional<double> adFillRate;
  /// A remote-configuration server file that replaces the one data/sdk.json names (a tuning to try).
  std::optional<std::filesystem::path> remoteConfig;
};

/// Judging breakdowns as `simulate --json` prints them under "verdict".
nlohmann::ordered_json VerdictJson(const std::vector<Verdict>& verdicts);

/// Runs the simulation and prints a line per level and a summary; returns the exit code.
int RunSimulate(const SimulateOptions& options, std::ostream& out, std::ostream& err);

}  // namespace vesk::cli
