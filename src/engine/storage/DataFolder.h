#pragma once
// Where the game keeps what it must remember between runs.

#include <filesystem>
#include <optional>
#include <string>

namespace vesk {

class Application;

/// The persistent-data folder: the override (from --data-dir) when given, else
/// $XDG_DATA_HOME/vesk-runway (only an absolute $XDG_DATA_HOME counts), else
/// ~/.local/share/vesk-runway. Only resolves the path; nothing is created.
std::filesystem::path ResolveDataDir(std::optional<std::filesystem::path> override);

/// The data folder of `app`; when the Application was given none, resolves it from the
/// environment (as if no --data-dir was passed) and records it on the Application.
const std::filesystem::path& DataDirOf(Application& app);

/// Creates `dir` and its parents when missing. Returns an empty string on success,
/// otherwise the reason it could not be made.
std::string EnsureDirectory(const std::filesystem::path& dir);

}  // namespace vesk
