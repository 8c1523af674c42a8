/*
 * Works out where persistent data goes and creates folders on request. The path is resolved from
 * the override or the environment and stored on the Application; making the folder is a separate
 * call that reports problems as text.
 */
#include "engine/storage/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "engine/core/Application.h"

namespace vesk {

namespace {

constexpr const char* kAppFolder = "vesk-runway";

// An empty HOME counts as unset; the working directory is the last resort.
std::filesystem::path HomeDir() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  // A service account started without HOME still has a passwd entry.
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
  return std::filesystem::current_path();
}

}  // namespace

std::filesystem::path ResolveDataDir(std::optional<std::filesystem::path> override) {
  // An override is used as it stands, while XDG_DATA_HOME=/data gives /data/vesk-runway.
  if (override && !override->empty()) return *override;
  // The base-directory rules say a relative XDG_DATA_HOME is invalid and must be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    std::filesystem::path base(xdg);
    if (base.is_absolute()) return base / kAppFolder;
  }
  return HomeDir() / ".local" / "share" / kAppFolder;
}

const std::filesystem::path& DataDirOf(Application& app) {
  // An empty path means not resolved yet, so a folder set earlier is kept.
  if (app.DataDir().empty()) app.SetDataDir(ResolveDataDir(std::nullopt));
  return app.DataDir();
}

std::string EnsureDirectory(const std::filesystem::path& dir) {
  std::error_code ec;
  if (std::filesystem::is_directory(dir, ec)) return {};
  if (std::filesystem::exists(dir, ec))
    return "\"" + dir.string() + "\" exists but is not a folder; move it away or pass --data-dir";
  // Errors from the two checks above are not reported there; this call sets ec afresh, and its
  // result decides.
  std::filesystem::create_directories(dir, ec);
  if (ec) return "cannot create folder \"" + dir.string() + "\": " + ec.message() + "; pass --data-dir to use another";
  return {};
}

}  // namespace vesk
