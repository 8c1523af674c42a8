#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <csignal>
#include <cstdlib>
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
    case AtomicFile::Step::ReadData: return "read the data";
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
  r.code = err;
  r.error = "cannot write \"" + path.string() + "\": failed to " + StepName(step) + ": " + std::strerror(err);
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

FileResult AtomicFile::Read(const std::filesystem::path& path, std::string& out) {
  FileResult r;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    int e = errno;
    r.notFound = (e == ENOENT);
    r.code = e;
    r.error = "cannot read \"" + path.string() + "\": " + std::strerror(e);
    return r;
  }
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    r.code = EISDIR;
    r.error = "cannot read \"" + path.string() + "\": it is a folder, not a file";
    return r;
  }
  std::string text;
  char buf[65536];
  for (;;) {
    if (int e = Injected(Step::ReadData); e != 0) {
      ::close(fd);
      r.code = e;
      r.error = "cannot read \"" + path.string() + "\": " + std::strerror(e);
      return r;
    }
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      int e = errno;
      ::close(fd);
      r.code = e;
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

int AtomicFile::RemoveStaleTemps(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec), end;
  int removed = 0;
  for (; !ec && it != end; it.increment(ec)) {
    // Our temp names: ".<target>.tmp-<pid>-<counter>".
    const std::string name = it->path().filename().string();
    const size_t mark = name.rfind(".tmp-");
    if (name.empty() || name[0] != '.' || mark == std::string::npos || mark == 0) continue;
    const std::string rest = name.substr(mark + 5);
    const size_t dash = rest.find('-');
    if (dash == std::string::npos || dash == 0 || dash + 1 >= rest.size()) continue;
    if (rest.find_first_not_of("0123456789-") != std::string::npos) continue;
    const long pid = std::strtol(rest.substr(0, dash).c_str(), nullptr, 10);
    if (pid <= 0) continue;
    // A live writer (another process, or this one) may still rename its temp file into place.
    if (pid == ::getpid() || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM) continue;
    std::error_code rm;
    if (std::filesystem::remove(it->path(), rm)) ++removed;
  }
  return removed;
}

std::string AtomicFile::ShortReason(int code) {
  switch (code) {
    case 0: return "unknown error";
    case ENOSPC:
    case EDQUOT: return "the disk is full";
    case EACCES:
    case EPERM: return "permission denied";
    case EROFS: return "the disk is read-only";
    case EIO: return "a disk input/output error";
    default: return std::strerror(code);
  }
}

}  // namespace vesk
