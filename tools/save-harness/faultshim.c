// LD_PRELOAD shim for the save harness: makes one kind of file call fail with a chosen errno, on
// files under one folder only, at the Nth such call (or from the Nth on: a disk that stays full).
//
//   VESK_FAULT_DIR=/abs/data/dir   only paths under it (and fds opened there) count
//   VESK_FAULT_CALL=write          open read write fsync close rename unlink ftruncate
//   VESK_FAULT_NTH=3               the 3rd such call fails (1-based; 0 or unset: count only)
//   VESK_FAULT_ERRNO=ENOSPC        EIO or ENOSPC (default EIO)
//   VESK_FAULT_FROM=1              fail the Nth and every later call of that kind
//   VESK_FAULT_REPORT=/path.json   at exit: the calls counted per kind and how many failed
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

enum { K_OPEN, K_READ, K_WRITE, K_SYNC, K_CLOSE, K_RENAME, K_UNLINK, K_TRUNC, K_COUNT };
static const char* const kNames[K_COUNT] = {"open", "read", "write", "fsync", "close", "rename", "unlink", "ftruncate"};

static char gDir[4096];
static size_t gDirLen;
static int gTarget = -1;
static long gNth;
static int gErr = EIO;
static int gFrom;
static long gCounts[K_COUNT];
static long gInjected;
static unsigned char gTracked[65536];

__attribute__((constructor)) static void Init(void) {
  const char* d = getenv("VESK_FAULT_DIR");
  if (d && *d && strlen(d) < sizeof gDir) {
    strcpy(gDir, d);
    gDirLen = strlen(gDir);
    while (gDirLen > 1 && gDir[gDirLen - 1] == '/') gDir[--gDirLen] = 0;
  }
  const char* c = getenv("VESK_FAULT_CALL");
  for (int k = 0; c && k < K_COUNT; ++k)
    if (strcmp(c, kNames[k]) == 0) gTarget = k;
  const char* n = getenv("VESK_FAULT_NTH");
  gNth = n ? atol(n) : 0;
  const char* e = getenv("VESK_FAULT_ERRNO");
  if (e && strcmp(e, "ENOSPC") == 0) gErr = ENOSPC;
  const char* f = getenv("VESK_FAULT_FROM");
  gFrom = f && *f == '1';
}

__attribute__((destructor)) static void Report(void) {
  const char* path = getenv("VESK_FAULT_REPORT");
  if (!path || !*path) return;
  FILE* out = fopen(path, "w");
  if (!out) return;
  fprintf(out, "{\"injected\": %ld", gInjected);
  for (int k = 0; k < K_COUNT; ++k) fprintf(out, ", \"%s\": %ld", kNames[k], gCounts[k]);
  fprintf(out, "}\n");
  fclose(out);
}

static int Under(const char* p) {
  return gDirLen && p && strncmp(p, gDir, gDirLen) == 0 && (p[gDirLen] == '/' || p[gDirLen] == 0);
}
static int TrackedFd(int fd) { return fd >= 0 && fd < (int)sizeof gTracked && gTracked[fd]; }

// Counts one call of kind `k`; true when it must fail.
static int Hit(int k) {
  const long c = ++gCounts[k];
  if (k != gTarget || gNth <= 0) return 0;
  if (c == gNth || (gFrom && c > gNth)) {
    ++gInjected;
    return 1;
  }
  return 0;
}

#define REAL(ret, name, ...)                                \
  static ret (*real_##name)(__VA_ARGS__);                   \
  if (!real_##name) real_##name = (ret(*)(__VA_ARGS__))dlsym(RTLD_NEXT, #name)

static int OpenCommon(int (*realOpen)(), int dirfd, int at, const char* path, int flags, mode_t mode) {
  const int ours = Under(path);
  if (ours && Hit(K_OPEN)) {
    errno = gErr;
    return -1;
  }
  int fd = at ? ((int (*)(int, const char*, int, mode_t))realOpen)(dirfd, path, flags, mode)
              : ((int (*)(const char*, int, mode_t))realOpen)(path, flags, mode);
  if (fd >= 0 && fd < (int)sizeof gTracked) gTracked[fd] = (unsigned char)ours;
  return fd;
}

#define OPEN_WRAPPER(name)                                         \
  int name(const char* path, int flags, ...) {                     \
    mode_t mode = 0;                                               \
    if (flags & (O_CREAT | O_TMPFILE)) {                           \
      va_list ap;                                                  \
      va_start(ap, flags);                                         \
      mode = va_arg(ap, mode_t);                                   \
      va_end(ap);                                                  \
    }                                                              \
    REAL(int, name, const char*, int, ...);                        \
    return OpenCommon((int (*)())real_##name, 0, 0, path, flags, mode); \
  }
#define OPENAT_WRAPPER(name)                                       \
  int name(int dirfd, const char* path, int flags, ...) {          \
    mode_t mode = 0;                                               \
    if (flags & (O_CREAT | O_TMPFILE)) {                           \
      va_list ap;                                                  \
      va_start(ap, flags);                                         \
      mode = va_arg(ap, mode_t);                                   \
      va_end(ap);                                                  \
    }                                                              \
    REAL(int, name, int, const char*, int, ...);                   \
    return OpenCommon((int (*)())real_##name, dirfd, 1, path, flags, mode); \
  }
OPEN_WRAPPER(open)
OPEN_WRAPPER(open64)
OPENAT_WRAPPER(openat)
OPENAT_WRAPPER(openat64)

ssize_t read(int fd, void* buf, size_t n) {
  REAL(ssize_t, read, int, void*, size_t);
  if (TrackedFd(fd) && Hit(K_READ)) return errno = gErr, -1;
  return real_read(fd, buf, n);
}
ssize_t pread(int fd, void* buf, size_t n, off_t off) {
  REAL(ssize_t, pread, int, void*, size_t, off_t);
  if (TrackedFd(fd) && Hit(K_READ)) return errno = gErr, -1;
  return real_pread(fd, buf, n, off);
}
ssize_t pread64(int fd, void* buf, size_t n, off64_t off) {
  REAL(ssize_t, pread64, int, void*, size_t, off64_t);
  if (TrackedFd(fd) && Hit(K_READ)) return errno = gErr, -1;
  return real_pread64(fd, buf, n, off);
}
ssize_t write(int fd, const void* buf, size_t n) {
  REAL(ssize_t, write, int, const void*, size_t);
  if (TrackedFd(fd) && Hit(K_WRITE)) return errno = gErr, -1;
  return real_write(fd, buf, n);
}
ssize_t pwrite(int fd, const void* buf, size_t n, off_t off) {
  REAL(ssize_t, pwrite, int, const void*, size_t, off_t);
  if (TrackedFd(fd) && Hit(K_WRITE)) return errno = gErr, -1;
  return real_pwrite(fd, buf, n, off);
}
ssize_t pwrite64(int fd, const void* buf, size_t n, off64_t off) {
  REAL(ssize_t, pwrite64, int, const void*, size_t, off64_t);
  if (TrackedFd(fd) && Hit(K_WRITE)) return errno = gErr, -1;
  return real_pwrite64(fd, buf, n, off);
}
int fsync(int fd) {
  REAL(int, fsync, int);
  if (TrackedFd(fd) && Hit(K_SYNC)) return errno = gErr, -1;
  return real_fsync(fd);
}
int fdatasync(int fd) {
  REAL(int, fdatasync, int);
  if (TrackedFd(fd) && Hit(K_SYNC)) return errno = gErr, -1;
  return real_fdatasync(fd);
}
int close(int fd) {
  REAL(int, close, int);
  const int ours = TrackedFd(fd);
  if (fd >= 0 && fd < (int)sizeof gTracked) gTracked[fd] = 0;
  // A failing close still releases the descriptor, as the kernel's does.
  const int r = real_close(fd);
  if (ours && Hit(K_CLOSE)) return errno = gErr, -1;
  return r;
}
int rename(const char* from, const char* to) {
  REAL(int, rename, const char*, const char*);
  if ((Under(from) || Under(to)) && Hit(K_RENAME)) return errno = gErr, -1;
  return real_rename(from, to);
}
int unlink(const char* path) {
  REAL(int, unlink, const char*);
  if (Under(path) && Hit(K_UNLINK)) return errno = gErr, -1;
  return real_unlink(path);
}
int ftruncate(int fd, off_t len) {
  REAL(int, ftruncate, int, off_t);
  if (TrackedFd(fd) && Hit(K_TRUNC)) return errno = gErr, -1;
  return real_ftruncate(fd, len);
}
int ftruncate64(int fd, off64_t len) {
  REAL(int, ftruncate64, int, off64_t);
  if (TrackedFd(fd) && Hit(K_TRUNC)) return errno = gErr, -1;
  return real_ftruncate64(fd, len);
}
