/*
 * Routes log lines to their sinks and keeps a searchable record of them. The Debug calls go
 * through Debug::Write to the current Application's Logger, which feeds the capture, stderr and
 * the extra sink independently of each other. LogCapture takes its mutex in each method, so
 * threads can add and read at the same time.
 */
#include "engine/core/Log.h"

#include <cstdio>

#include "engine/core/Application.h"

namespace vesk {

void LogCapture::Add(LogLevel level, std::string text) {
  std::lock_guard lock(mutex_);
  entries_.push_back({level, std::move(text)});
}

std::vector<LogEntry> LogCapture::Entries() const {
  std::lock_guard lock(mutex_);
  // The copy is made while the lock is still held.
  return entries_;
}

bool LogCapture::Contains(std::string_view text) const {
  std::lock_guard lock(mutex_);
  for (const auto& e : entries_)
    if (e.text == text) return true;
  return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  std::lock_guard lock(mutex_);
  for (const auto& e : entries_)
    if (e.level == level && e.text == text) return true;
  return false;
}

bool LogCapture::ContainsFragment(std::string_view fragment) const {
  std::lock_guard lock(mutex_);
  for (const auto& e : entries_)
    if (e.text.find(fragment) != std::string::npos) return true;
  return false;
}

int LogCapture::Count(std::string_view text) const {
  std::lock_guard lock(mutex_);
  int n = 0;
  // The comparison adds 1 for an exact match and 0 otherwise.
  for (const auto& e : entries_) n += e.text == text;
  return n;
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

void Logger::Write(LogLevel level, std::string_view text) {
  if (captureEnabled) capture.Add(level, std::string(text));
  // The level filters the console alone: at the default Warning, plain Log lines still reach the
  // capture and the extra sink.
  if (consoleEnabled && level >= consoleLevel) {
    static const char* kPrefix[] = {"", "warning: ", "error: "};
    // A string_view need not end in a null character, so its length is passed explicitly.
    std::fprintf(stderr, "%s%.*s\n", kPrefix[int(level)], int(text.size()), text.data());
  }
  if (extraSink) extraSink(level, text);
}

void Debug::Write(LogLevel level, std::string_view text) {
  if (Application* app = Application::Current()) {
    app->logger().Write(level, text);
  } else if (level >= LogLevel::Warning) {
    std::fprintf(stderr, "%.*s\n", int(text.size()), text.data());
  }
}

void Debug::Log(std::string_view text) { Write(LogLevel::Log, text); }
void Debug::LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
void Debug::LogError(std::string_view text) { Write(LogLevel::Error, text); }

}  // namespace vesk
