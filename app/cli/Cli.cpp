#include "cli/Cli.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "catalogue/ItemTableImport.h"
#include "cli/EngineSmoke.h"
#include "cli/Simulate.h"
#ifdef VESK_HAVE_DESKTOP
#include "desktop/Demo.h"
#include "desktop/game/Play.h"
#endif

namespace vesk::cli {

namespace {
bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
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
  simulate->add_option("--seed", sim.seed, "Seed of every random draw");
  simulate->add_flag("--json", sim.json, "One JSON object per level and a summary line");
  simulate->add_option("--data-dir", sim.dataDir, "Persistent-data folder (default: a fresh temporary one)");
  auto* startOpt = simulate->add_option("--start-time", startTime, "Device clock start, seconds since 1970 (default: now)");
  simulate->add_flag("--offline", sim.offline, "The simulated device has no internet");
  simulate->add_flag("--ads-fill", sim.adsFill, "Every rewarded ad is watched to the end (the bot then takes offers)");
  simulate->add_flag("--verbose", sim.verbose, "Print the game's log lines on standard error");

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
  std::uint64_t playSeed = 0;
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
#endif

  CLI11_PARSE(app, argc, argv);

  if (*import) return ::RunItemImport(tablesDir, catalogueDir, checkOnly, std::cout, std::cerr);
  if (*smoke) return RunEngineSmoke(smokeSeconds, std::cout);
  if (*simulate) {
    if (*startOpt) sim.startTime = startTime;
    return RunSimulate(sim, std::cout, std::cerr);
  }
#ifdef VESK_HAVE_DESKTOP
  if (*demo) {
    demoOptions.allowOffscreen = true;
    return desktop::RunDemo(demoOptions).exitCode;
  }
  if (*play) {
    if (*playSeedOpt) playOptions.seed = playSeed;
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
