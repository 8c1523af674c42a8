#pragma once
// `vesk-runway events`: the analytics and attribution events the game recorded in a data folder.

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace vesk::cli {

/// Prints the events of the data folder (`dataDir`, else the player's own) whose name starts with `prefix`,
/// oldest first; 0 when read, 1 when the folder holds no events or a line is not an event.
int RunEvents(const std::optional<std::filesystem::path>& dataDir, const std::string& prefix, std::ostream& out,
              std::ostream& err);

}  // namespace vesk::cli
