#pragma once
// One game per data folder: two running on one save would overwrite each other's progress.

#include <filesystem>
#include <memory>
#include <string>

namespace vesk {

/// An exclusive lock on a data folder (the file ".lock" in it, holding the owner's process id),
/// released when the object goes away or the process ends, however it ends.
class DataFolderLock {
 public:
  /// The lock of `dir` (created when missing), or nullptr with `error` naming the process that
  /// holds it (or why the lock file could not be made).
  static std::unique_ptr<DataFolderLock> Acquire(const std::filesystem::path& dir, std::string& error);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  /// Name of the lock file inside the data folder.
  static constexpr const char* kFileName = ".lock";

 private:
  explicit DataFolderLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace vesk
