#include "cli/Cli.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <iostream>

#include "catalogue/ItemTableImport.h"
#include "cli/Balance.h"
#include "cli/EngineSmoke.h"
#include "cli/Events.h"
#include "cli/Notifications.h"
#include "cli/SaveCommand.h"
#include "engine/storage/TextGuard.h"
#include "cli/Simulate.h"
#ifdef VESK_HAVE_DESKTOP
#include "desktop/Demo.h"
#include "desktop/game/Play.h"
#endif

namespace vesk::cli {

namespace {

// A seed is any whole number a 64-bit generator takes; anything else is refused, never clamped.
std::string CheckSeed(const std::string& text, std::uint64_t& seed) {
  const char* first = text.data();
  const char* last = first + text.size();
  auto [ptr, ec] = std::from_chars(first, last, seed);
  if (text.empty() || ec != std::errc() || ptr != last)
    return "--seed takes a whole number from 0 to 18446744073709551615, not \"" + vesk::Excerpt(text) + "\"";
  return {};
}

bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}
// `simulate --seeds`: checks the range and the slice, then plays the games.
int RunBalanceCommand(const SimulateOptions& sim, BalanceOptions balance, const std::string& seeds,
                      const std::string& shard) {
  auto range = ParseSeedRange(seeds);
  if (!range) {
    std::cerr << "simulate: --seeds takes A..B with A <= B (or one seed), not \"" << seeds << "\"\n";
    return 2;
  }
  if (!shard.empty()) {
    auto k = ParseShard(shard);
    if (!k) {
      std::cerr << "simulate: --shard takes K/N with 1 <= K <= N, not \"" << shard << "\"\n";
      return 2;
    }
    std::tie(balance.shard, balance.shards) = *k;
  }
  if (!sim.dataDir.empty()) {
    std::cerr << "simulate: --data-dir cannot be used with --seeds (every game has its own fresh folder)\n";
    return 2;
  }
  balance.game = sim;
  std::tie(balance.firstSeed, balance.lastSeed) = *range;
  return RunBalance(balance, std::cout, std::cerr);
}

}  // namespace

int Main(int argc, char** argv) {
  CLI::App app{"Vesk Runway: a 3D fashion-show game"};
  app.set_version_flag("--version", std::string("vesk-runway ") + VESK_VERSION);
  app.require_subcommand(0, 1);

  auto* import = app.add_subcommand("import", "Turn exported item tables into the catalogue assets");
  std::string tablesDir, catalogueDir;
  bool checkOnly = false;
  import->add_option("TABLES_DIR", tablesDir, "Folder of the item tables (Hat.json ...)")->required();
  import->add_option("CATALOGUE_DIR", catalogueDir, "Folder of the catalogue assets (HatData.json ...)")->required();
  import->add_flag("--check", checkOnly, "Report differences and write nothing");

  auto* simulate = app.add_subcommand("simulate", "Play levels headless on the simulated clock with a bot");
  SimulateOptions sim;
  double startTime = 0;
  simulate->add_option("--levels", sim.levels, "Levels to play in a row on the same save")->check(CLI::PositiveNumber);
  std::string simSeed;
  auto* simSeedOpt = simulate->add_option("--seed", simSeed, "Seed of every random draw (0 to 2^64-1)");
  auto* jsonOpt = simulate->add_flag("--json", sim.json, "One JSON object per level and a summary line");
  simulate->add_option("--data-dir", sim.dataDir, "Persistent-data folder (default: a fresh temporary one)");
  auto* startOpt = simulate->add_option("--start-time", startTime, "Device clock start, seconds since 1970 (default: now)");
  simulate->add_option("--bot", sim.bot, "Who plays: default, or novice (a first-time player)")
      ->check(CLI::IsMember({"default", "novice"}));
  std::string seedRange, shardText;
  BalanceOptions balance;
  simulate->add_option("--seeds", seedRange, "Play one game per seed of A..B (each in its own process) for --report");
  simulate->add_option("--jobs", balance.jobs, "Games played at the same time with --seeds")
      ->check(CLI::PositiveNumber);
  simulate->add_option("--shard", shardText, "Play only slice K of N of the --seeds range (K/N)");
  simulate->add_option("--report", balance.reportPath, "Write the balancing report of the --seeds games to FILE.json");
  auto* offlineOpt = simulate->add_flag("--offline", sim.offline, "The simulated device has no internet");
  double offlineFor = 0;
  auto* offlineForOpt =
      simulate->add_option("--offline-for", offlineFor,
                           "The simulated device has no internet for the first SECONDS of simulated time, then has it")
          ->check(CLI::PositiveNumber)
          ->excludes(offlineOpt);
  simulate->add_option("--hours-between-levels", sim.hoursBetweenLevels,
                       "Move the device clock this many hours on after each level")
      ->check(CLI::NonNegativeNumber);
  simulate->add_flag("--watch-ads", sim.watchAds, "The simulated viewer watches every rewarded ad to its end");
  simulate->add_flag("--verbose", sim.verbose, "Print the game's log lines on standard error");
  std::string sdkConfig;
  double adWatch = 0, adFill = 0;
  auto* sdkConfigOpt = simulate->add_option("--sdk-config", sdkConfig, "Behaviour of the simulated ad networks (default: data/sdk.json)");
  auto* adWatchOpt = simulate->add_option("--ad-watch-seconds", adWatch, "Seconds a viewer watches a full-screen ad")
                         ->check(CLI::Range(0.0, 600.0));
  auto* adFillOpt = simulate->add_option("--ad-fill-rate", adFill, "Fill rate of every ad format of every network")
                        ->check(CLI::Range(0.0, 1.0));
  std::string simRemote;
  auto* simRemoteOpt = simulate->add_option(
      "--remote-config", simRemote, "Serve the remote settings of FILE (a JSON object of key -> value) instead of data/sdk.json's server");

  auto* events = app.add_subcommand("events", "Print the analytics and attribution events the game recorded");
  std::string eventsDir, eventsPrefix;
  auto* eventsDirOpt = events->add_option("--data-dir", eventsDir, "Persistent-data folder (default: the player's own)");
  events->add_option("--name", eventsPrefix, "Only events whose name starts with this");
  bool eventsFollow = false;
  events->add_flag("--follow", eventsFollow, "Keep printing new events until interrupted (SIGINT or SIGTERM)");

  auto* notifications = app.add_subcommand("notifications", "List the local notifications scheduled and fired");
  std::string notificationsDir;
  auto* notificationsDirOpt =
      notifications->add_option("--data-dir", notificationsDir, "Persistent-data folder (default: the player's own)");
  auto* report = app.add_subcommand("report", "Work with balancing reports");
  report->require_subcommand(1, 1);
  auto* merge = report->add_subcommand("merge", "Merge the reports of slices of a seed range into one");
  std::vector<std::filesystem::path> mergeInputs;
  std::filesystem::path mergeOutput;
  merge->add_option("REPORTS", mergeInputs, "Reports to merge")->required();
  merge->add_option("-o,--output", mergeOutput, "The merged report")->required();

  auto* smoke = app.add_subcommand("smoke", "Run the engine headless for a few simulated seconds and report");
  float smokeSeconds = 5;
  smoke->add_option("--seconds", smokeSeconds, "Simulated seconds to run");

#ifdef VESK_HAVE_DESKTOP
  auto* demo = app.add_subcommand("demo", "Open a window with the renderer showcase");
  desktop::DemoOptions demoOptions;
  demo->add_option("--frames", demoOptions.frames, "Stop after N frames (0: until closed)");
  demo->add_option("--screenshot", demoOptions.screenshotPath, "Write a PNG of the last frame");

  auto* play = app.add_subcommand("play", "Open the game window and play (or play a script)");
  desktop::PlayOptions playOptions;
  std::string playSeed;
  std::string playWindow;
  play->add_option("--data-dir", playOptions.dataDir, "Persistent-data folder (default: the player's own)");
  auto* playSeedOpt = play->add_option("--seed", playSeed, "Seed of every random draw (default: from the clock)");
  play->add_option("--window", playWindow, "Window size WxH (default 540x960)");
  play->add_option("--script", playOptions.scriptFile, "Play the commands of FILE through the normal input");
  play->add_option("--screenshot-dir", playOptions.screenshotDir, "Folder of the script's screenshots");
  play->add_option("--frames", playOptions.frames, "Stop after N drawn frames")->check(CLI::NonNegativeNumber);
  play->add_option("--speed", playOptions.speed, "Simulation steps per drawn frame")->check(CLI::PositiveNumber);
  play->add_flag("--stats", playOptions.stats, "Print frame-time and peak-memory figures at the end");
  play->add_flag("!--no-sound", playOptions.audio, "Run without sound");
  play->add_flag("--test-scene", playOptions.testScene, "The renderer's test scene instead of the game");
  play->add_option("--reachability-probe", playOptions.reachabilityProbe,
                   "Also count the device online only while HOST:PORT accepts a connection (checked every 5 s "
                   "on a worker; nothing else is contacted)");
  play->add_option("--remote-config", playOptions.remoteConfig,
                   "Serve the remote settings of FILE (edits reach the running game) instead of data/sdk.json's server");
#endif

  SaveCommandOptions saveOpt;
  AddSaveCommand(app, saveOpt);

  CLI11_PARSE(app, argc, argv);

  if (*import) return ::RunItemImport(tablesDir, catalogueDir, checkOnly, std::cout, std::cerr);
  if (*events) {
    EventsOptions o;
    if (*eventsDirOpt) o.dataDir = eventsDir;
    o.prefix = eventsPrefix;
    o.follow = eventsFollow;
    if (o.follow) o.stop = StopOnTerminationSignal();
    return RunEvents(o, std::cout, std::cerr);
  }
  if (*notifications) {
    std::optional<std::filesystem::path> dir;
    if (*notificationsDirOpt) dir = notificationsDir;
    return RunNotifications(dir, std::cout, std::cerr);
  }
  if (*smoke) return RunEngineSmoke(smokeSeconds, std::cout);
  if (*report) return RunReportMerge(mergeInputs, mergeOutput, std::cout, std::cerr);
  if (!saveOpt.command.empty()) return RunSaveCommand(saveOpt, std::cout, std::cerr);
  if (*simulate) {
    if (*startOpt) sim.startTime = startTime;
    if (*simSeedOpt) {
      if (std::string e = CheckSeed(simSeed, sim.seed); !e.empty()) {
        std::cerr << "simulate: " << e << "\n";
        return 2;
      }
    }
    if (*sdkConfigOpt) sim.sdkConfig = sdkConfig;
    if (*adWatchOpt) sim.adWatchSeconds = adWatch;
    if (*adFillOpt) sim.adFillRate = adFill;
    if (*offlineForOpt) sim.offlineFor = offlineFor;
    if (*simRemoteOpt) sim.remoteConfig = simRemote;
    if (seedRange.empty() && (!balance.reportPath.empty() || !shardText.empty())) {
      std::cerr << "simulate: --report and --shard need --seeds A..B\n";
      return 2;
    }
    if (!seedRange.empty() && (*simSeedOpt || *jsonOpt)) {
      std::cerr << "simulate: --seeds plays one game per seed and writes --report; it takes no --seed or --json\n";
      return 2;
    }
    if (!seedRange.empty()) return RunBalanceCommand(sim, balance, seedRange, shardText);
    return RunSimulate(sim, std::cout, std::cerr);
  }
#ifdef VESK_HAVE_DESKTOP
  if (*demo) {
    demoOptions.allowOffscreen = true;
    return desktop::RunDemo(demoOptions).exitCode;
  }
  if (*play) {
    if (*playSeedOpt) {
      std::uint64_t seed = 0;
      if (std::string e = CheckSeed(playSeed, seed); !e.empty()) {
        std::cerr << "play: " << e << "\n";
        return 2;
      }
      playOptions.seed = seed;
    }
    if (!playWindow.empty() && !desktop::ParseWindowSize(playWindow, &playOptions.width, &playOptions.height)) {
      std::cerr << "play: --window takes WIDTHxHEIGHT, e.g. 540x960 (64 to 8192 each)\n";
      return 1;
    }
    return desktop::RunPlay(playOptions);
  }
  // No sub-command with a display: the game in its window.
  if (HasDisplay()) return desktop::RunPlay(desktop::PlayOptions{});
#endif
  // No display (or no desktop client built): a headless run of three levels shows the game.
  std::puts("No display found: playing three levels headless (see `vesk-runway simulate --help`).");
  SimulateOptions defaults;
  defaults.levels = 3;
  return RunSimulate(defaults, std::cout, std::cerr);
}

}  // namespace vesk::cli
