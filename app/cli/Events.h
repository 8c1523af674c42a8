#pragma once
// `vesk-runway events`: the analytics and attribution events the game recorded in a data folder, and with
// --follow the ones it records from then on.

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace vesk::cli {

struct EventsOptions {
  /// The data folder; absent: the player's own.
  std::optional<std::filesystem::path> dataDir;
  /// Only events whose name starts with this.
  std::string prefix;
  /// Keep printing new events (through rotations) until `stop` answers true.
  bool follow = false;
  /// Asked between reads while following; absent: never (the command line stops on SIGINT or SIGTERM).
  std::function<bool()> stop;
  std::chrono::milliseconds pollInterval{100};
};

/// Prints the events oldest first. 0 when read (or followed until stopped); 1 when the folder holds no
/// events (without --follow), the folder is missing, or a line is not an event.
int RunEvents(const EventsOptions& options, std::ostream& out, std::ostream& err);

/// The same without --follow.
int RunEvents(const std::optional<std::filesystem::path>& dataDir, const std::string& prefix, std::ostream& out,
              std::ostream& err);

/// Stops a following `events` command on SIGINT or SIGTERM (installs the handlers; answers whether one came).
std::function<bool()> StopOnTerminationSignal();

}  // namespace vesk::cli
