/*
 * Replaces or reads whole files through POSIX calls. Write fills a temporary file beside the
 * target, syncs and closes it, renames it over the target and then syncs the folder; that order is
 * what keeps the old content until the new is complete. Before each step it asks the shared fault
 * hook, whose non-zero errno stands in for a real failure. Errors come back as text in FileResult.
 */
#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <utility>

namespace vesk {

namespace {

AtomicFile::FaultHook& Hook() {
  static AtomicFile::FaultHook hook;
  return hook;
}

const char* StepName(AtomicFile::Step step) {
  switch (step) {
    case AtomicFile::Step::CreateTemp: return "create the temporary file";
    case AtomicFile::Step::WriteData: return "write the data";
    case AtomicFile::Step::SyncFile: return "flush the file to disk";
    case AtomicFile::Step::CloseFile: return "close the file";
    case AtomicFile::Step::Rename: return "replace the old file";
    case AtomicFile::Step::SyncFolder: return "flush the folder to disk";
  }
  return "?";
}

// Returns the injected errno for `step`, 0 when the step should really run.
int Injected(AtomicFile::Step step) {
  const auto& hook = Hook();
  return hook ? hook(step) : 0;
}

FileResult Fail(const std::filesystem::path& path, AtomicFile::Step step, int err) {
  FileResult r;
  r.error = "cannot write \"" + path.string() + "\": failed to " + StepName(step) + ": " + std::strerror(err);
  // Only the folder sync runs after the rename, when the old file has already been replaced.
  if (step != AtomicFile::Step::SyncFolder) r.error += "; the previous file was kept";
  if (err == ENOSPC || err == EDQUOT) r.error += " (disk full: free some space)";
  if (err == EACCES || err == EPERM || err == EROFS) r.error += " (check the folder's permissions)";
  return r;
}

// A single write may accept only part of the data, so it loops on the remainder and retries when a
// signal interrupts. Returns 0 or the errno; empty text writes nothing and succeeds.
int WriteAll(int fd, std::string_view text) {
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return 0;
}

}  // namespace

AtomicFile::FaultHook AtomicFile::SetFaultHook(FaultHook hook) { return std::exchange(Hook(), std::move(hook)); }

FileResult AtomicFile::Write(const std::filesystem::path& path, std::string_view text) {
  // Together with the process id, the counter gives concurrent writers different temporary names,
  // even for the same target.
  static std::atomic<unsigned> counter{0};
  std::filesystem::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  // Same folder as the target so the rename never crosses file systems.
  std::filesystem::path temp =
      folder / ("." + path.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                std::to_string(counter.fetch_add(1)));

  int err = Injected(Step::CreateTemp);
  int fd = -1;
  if (err == 0) {
    // O_EXCL makes an existing file of that name an error instead of writing into it.
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) err = errno;
  }
  if (err != 0) return Fail(path, Step::CreateTemp, err);
  // Keep the permissions of the file being replaced (a private file stays private).
  if (struct stat old {}; ::stat(path.c_str(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);

  // Cleans up after any failure between creating the temporary file and renaming it. The errno
  // comes in by value, so close and unlink can't change what is reported.
  auto abandon = [&](Step step, int e) {
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    return Fail(path, step, e);
  };

  if ((err = Injected(Step::WriteData)) != 0 || (err = WriteAll(fd, text)) != 0) return abandon(Step::WriteData, err);
  // The data must be on disk before the rename; otherwise a crash could leave the new name
  // pointing at missing content.
  if ((err = Injected(Step::SyncFile)) != 0 || (::fsync(fd) != 0 && (err = errno) != 0))
    return abandon(Step::SyncFile, err);
  // close can report a deferred write error (NFS); the data is not known to be safe then.
  err = Injected(Step::CloseFile);
  // Runs even when a fault is injected, so the descriptor isn't leaked.
  int closed = ::close(fd);
  // Stops abandon from closing the number again, as another thread may have been given it by then.
  fd = -1;
  if (err == 0 && closed != 0) err = errno;
  if (err != 0) return abandon(Step::CloseFile, err);

  if ((err = Injected(Step::Rename)) != 0 || (::rename(temp.c_str(), path.c_str()) != 0 && (err = errno) != 0))
    return abandon(Step::Rename, err);

  // Without this the rename itself may be lost on a power cut, bringing back the old file.
  err = Injected(Step::SyncFolder);
  if (err == 0) {
    int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) {
      err = errno;
    } else {
      if (::fsync(dfd) != 0 && errno != EINVAL) err = errno;  // EINVAL: the file system cannot sync folders
      ::close(dfd);
    }
  }
  // Calls Fail directly, as the rename has left no temporary file to remove.
  if (err != 0) return Fail(path, Step::SyncFolder, err);
  return FileResult{true, false, {}};
}

// Collects the content in a local string, so `out` changes only on success.
FileResult AtomicFile::Read(const std::filesystem::path& path, std::string& out) {
  FileResult r;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // Saved at once, because building the message may change errno.
    int e = errno;
    r.notFound = (e == ENOENT);
    r.error = "cannot read \"" + path.string() + "\": " + std::strerror(e);
    return r;
  }
  struct stat st {};
  // Opening a folder read-only succeeds, so it is caught here to give a clearer message than the
  // failed read would.
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    r.error = "cannot read \"" + path.string() + "\": it is a folder, not a file";
    return r;
  }
  std::string text;
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      int e = errno;
      ::close(fd);
      r.error = "cannot read \"" + path.string() + "\": " + std::strerror(e);
      return r;
    }
    if (n == 0) break;
    text.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  out = std::move(text);
  r.ok = true;
  return r;
}

}  // namespace vesk
