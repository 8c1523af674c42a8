#pragma once
// Starting outside programs (the browser, the system's network settings) without a shell.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vesk {

/// Launches desktop programs by argument vector (fork/exec, never a shell), detached from the
/// game. A hook replaces the launch so tests can see what would have run.
class Launcher {
 public:
  /// Receives the argument vector; returns false and sets `error` to report a failed launch.
  using Hook = std::function<bool(const std::vector<std::string>& argv, std::string& error)>;

  /// Opens an http, https or mailto address with xdg-open. Other schemes, blanks, control
  /// characters and a leading '-' are refused. False (with `error`) when nothing was started.
  static bool OpenUrl(std::string_view url, std::string* error = nullptr);
  /// Starts argv[0] (searched on PATH) with the given arguments and does not wait for it.
  /// False when the program is missing or could not be executed.
  static bool Spawn(const std::vector<std::string>& argv, std::string* error = nullptr);
  /// Whether OpenUrl would accept `url`; `why` says what is wrong otherwise.
  static bool IsOpenableUrl(std::string_view url, std::string* why = nullptr);
  /// Replaces the launch (empty function restores the real one); returns the previous hook.
  static Hook SetHook(Hook hook);
};

/// Test helper: installs a launch hook for its lifetime.
class ScopedLaunchHook {
 public:
  explicit ScopedLaunchHook(Launcher::Hook hook) : previous_(Launcher::SetHook(std::move(hook))) {}
  ~ScopedLaunchHook() { Launcher::SetHook(std::move(previous_)); }
  ScopedLaunchHook(const ScopedLaunchHook&) = delete;
  ScopedLaunchHook& operator=(const ScopedLaunchHook&) = delete;

 private:
  Launcher::Hook previous_;
};

}  // namespace vesk
