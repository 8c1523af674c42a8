#pragma once
// `vesk-runway notifications`: what the local-notification service has scheduled and what it fired.

#include <filesystem>
#include <optional>
#include <ostream>

namespace vesk::cli {

/// Lists the schedule and the fired log of the data folder (`dataDir`, else the player's own); 0 when
/// read, 1 when the folder or a file could not be read.
int RunNotifications(const std::optional<std::filesystem::path>& dataDir, std::ostream& out, std::ostream& err);

}  // namespace vesk::cli
