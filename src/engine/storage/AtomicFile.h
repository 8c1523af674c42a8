#pragma once
// Whole-file text I/O where a crash or a full disk never leaves a half-written file.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace vesk {

/// Outcome of a file operation: `ok`, or the reason it failed in `error`.
struct FileResult {
  bool ok = false;
  bool notFound = false;  ///< set by Read when the file does not exist
  std::string error;
  int code = 0;  ///< the errno behind `error`, 0 when none
  explicit operator bool() const { return ok; }
};

/// Reads and atomically replaces whole text files.
class AtomicFile {
 public:
  /// The steps of Write (and the one of Read), named so tests can make one of them fail.
  enum class Step { CreateTemp, WriteData, SyncFile, CloseFile, Rename, SyncFolder, ReadData };
  /// Called before each step; returning a non-zero errno makes that step fail with it.
  using FaultHook = std::function<int(Step)>;

  /// Replaces `path` with `text`: temp file in the same folder, fsync, rename over the old one,
  /// fsync of the folder. On failure before the rename the old file is untouched and the temp
  /// file removed; a failed folder sync after the rename is reported too (the new text is in
  /// place but may not survive a power cut).
  static FileResult Write(const std::filesystem::path& path, std::string_view text);

  /// Reads the whole file into `out`. A missing file sets `notFound` as well as the error.
  static FileResult Read(const std::filesystem::path& path, std::string& out);

  /// Removes the temporary files that writes of a process no longer running left in `folder`
  /// (a kill between creating and renaming them). Returns how many were removed.
  static int RemoveStaleTemps(const std::filesystem::path& folder);

  /// A few words for `code` (an errno) a player can act on: "the disk is full", "permission denied".
  static std::string ShortReason(int code);

  /// Installs a fault hook for tests (empty function to remove); returns the previous one.
  static FaultHook SetFaultHook(FaultHook hook);
};

/// Test helper: installs a fault hook for its lifetime and restores the previous one.
class ScopedFileFault {
 public:
  explicit ScopedFileFault(AtomicFile::FaultHook hook) : previous_(AtomicFile::SetFaultHook(std::move(hook))) {}
  ~ScopedFileFault() { AtomicFile::SetFaultHook(std::move(previous_)); }
  ScopedFileFault(const ScopedFileFault&) = delete;
  ScopedFileFault& operator=(const ScopedFileFault&) = delete;

 private:
  AtomicFile::FaultHook previous_;
};

}  // namespace vesk
