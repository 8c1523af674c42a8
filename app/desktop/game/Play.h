#pragma once
// `vesk-runway play`: the desktop game from the command line.
//
//   vesk-runway play [--data-dir DIR] [--seed S] [--window WxH] [--script FILE]
//                    [--screenshot-dir DIR] [--frames N] [--speed K] [--stats]
//                    [--reachability-probe HOST:PORT] [--remote-config FILE]
//
// Without a script it is the game a person plays: the window opens on the boot scene and runs until
// it is closed. With --script the commands of FILE (see PlayScript.h) play through the same input
// path and the run ends with the script; --frames N stops after N drawn frames; --speed K runs K
// simulation steps per drawn frame; --stats prints frame-time median / p95 / worst (simulation and
// rendering apart) and the peak memory at the end.

#include <cstdint>
#include <optional>
#include <string>

namespace vesk::desktop {

/// Options of `vesk-runway play`.
struct PlayOptions {
  std::string dataDir;             ///< save folder; empty: the default persistent-data folder
  std::optional<std::uint64_t> seed;  ///< absent: a seed from the clock
  int width = 540, height = 960;
  std::string scriptFile;
  std::string screenshotDir;
  int frames = 0;
  int speed = 1;
  bool stats = false;
  bool audio = true;
  /// The renderer's own test scene instead of the game (checks a machine's setup).
  bool testScene = false;
  /// No visible window (tests); SDL's offscreen driver is tried when no display opens.
  bool hidden = false;
  /// "host:port" the reachability probe connects to; empty: the network interfaces alone decide.
  std::string reachabilityProbe;
  /// A remote-configuration server file instead of the one data/sdk.json names; edits reach the running game.
  std::string remoteConfig;
};

/// Parses "WxH" (e.g. "540x960"); false for anything else or sizes outside 64..8192.
bool ParseWindowSize(const std::string& text, int* width, int* height);

/// Runs the game; the process exit code: 0 done, 1 could not start or failed, 2 the script failed.
int RunPlay(const PlayOptions& options);

}  // namespace vesk::desktop
