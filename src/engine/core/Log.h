#pragma once
// Logging: three levels, routed to the sinks of the current Application (stderr and a capture sink tests read).

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

enum class LogLevel { Log = 0, Warning = 1, Error = 2 };

/// One logged line.
struct LogEntry {
  LogLevel level;
  std::string text;
};

/// Collects log lines; thread-safe so background threads may log.
class LogCapture {
 public:
  void Add(LogLevel level, std::string text);
  /// Every entry so far (a copy, safe to iterate while others log).
  std::vector<LogEntry> Entries() const;
  /// Whether some line at `level` (or any level when absent) equals `text` exactly.
  bool Contains(std::string_view text) const;
  bool Contains(LogLevel level, std::string_view text) const;
  /// Whether some line contains `fragment`.
  bool ContainsFragment(std::string_view fragment) const;
  /// How many lines equal `text`.
  int Count(std::string_view text) const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<LogEntry> entries_;
};

/// Where log lines go: console output filtered by level, capture, and an optional extra sink.
class Logger {
 public:
  /// Console output below this level is suppressed (headless runs keep stderr quiet).
  LogLevel consoleLevel = LogLevel::Warning;
  bool consoleEnabled = true;
  bool captureEnabled = true;
  LogCapture capture;
  std::function<void(LogLevel, std::string_view)> extraSink;

  void Write(LogLevel level, std::string_view text);
};

/// The game's logging entry points.
struct Debug {
  static void Log(std::string_view text);
  static void LogWarning(std::string_view text);
  static void LogError(std::string_view text);
  static void Write(LogLevel level, std::string_view text);
};

}  // namespace vesk
