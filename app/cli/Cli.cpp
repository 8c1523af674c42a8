#include "cli/Cli.h"

#include <CLI/CLI.hpp>
#include <cstdio>

namespace vesk::cli {

int Main(int argc, char** argv) {
  CLI::App app{"Vesk Runway: a 3D fashion-show game"};
  app.set_version_flag("--version", std::string("vesk-runway ") + VESK_VERSION);
  app.require_subcommand(0, 1);
  CLI11_PARSE(app, argc, argv);
  std::puts("vesk-runway: the game scene is not built yet.");
  return 0;
}

}  // namespace vesk::cli
