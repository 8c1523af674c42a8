#pragma once
// `vesk-runway save export|import|check`: the player's save carried to and from a file.

#include <filesystem>
#include <ostream>
#include <string>

namespace CLI {
class App;
}

namespace vesk::cli {

/// What `save` was asked to do; `command` stays empty when `save` was not given.
struct SaveCommandOptions {
  std::string command;  ///< "export", "import" or "check"
  std::filesystem::path file;
  std::filesystem::path dataDir;  ///< empty: the player's own data folder
  bool json = false;              ///< check: one JSON object instead of sentences
};

/// Adds the `save` sub-command and its three actions to `app`.
void AddSaveCommand(CLI::App& app, SaveCommandOptions& options);

/// Runs the chosen action; the exit code (0 done, 1 refused or failed, 2 bad use).
int RunSaveCommand(const SaveCommandOptions& options, std::ostream& out, std::ostream& err);

}  // namespace vesk::cli
