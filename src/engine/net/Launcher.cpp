/*
 * Starts programs detached from this process, and opens web and mail addresses by handing them to
 * xdg-open. OpenUrl passes an address on only if IsOpenableUrl accepts it, and then relies on
 * Spawn. Spawn gives the command to the process-wide hook when one is set; otherwise it resolves
 * the program, forks twice and execs in the grandchild. A pipe brings a failed exec back, so Spawn
 * returns once the program has started or failed to, without waiting for it to end.
 */
#include "engine/net/Launcher.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace vesk {

namespace {

Launcher::Hook& CurrentHook() {
  static Launcher::Hook hook;
  return hook;
}

std::string FindOnPath(const std::string& program) {
  auto executable = [](const std::string& p) {
    // Directories can carry execute bits too, so the regular-file test keeps one named like the
    // program from matching.
    struct stat st {};
    return stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0111) && access(p.c_str(), X_OK) == 0;
  };
  if (program.find('/') != std::string::npos) return executable(program) ? program : "";
  const char* path = std::getenv("PATH");
  std::string_view dirs = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
  while (true) {
    auto colon = dirs.find(':');
    std::string dir(dirs.substr(0, colon));
    // An empty entry means the current directory: "/a::/b" tries /a, then ".", then /b.
    if (dir.empty()) dir = ".";
    std::string candidate = dir + "/" + program;
    if (executable(candidate)) return candidate;
    if (colon == std::string_view::npos) return "";
    dirs.remove_prefix(colon + 1);
  }
}

void SetError(std::string* out, std::string text) {
  if (out) *out = std::move(text);
}

}  // namespace

Launcher::Hook Launcher::SetHook(Hook hook) { return std::exchange(CurrentHook(), std::move(hook)); }

bool Launcher::IsOpenableUrl(std::string_view url, std::string* why) {
  if (url.empty()) return SetError(why, "the address is empty"), false;
  // A leading dash would make the address look like an option to the program that receives it.
  if (url.front() == '-') return SetError(why, "the address starts with '-'"), false;
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return SetError(why, "the address contains blanks or control characters"), false;
  auto colon = url.find(':');
  if (colon == std::string_view::npos) return SetError(why, "the address has no scheme (http:, https:, mailto:)"), false;
  std::string scheme(url.substr(0, colon));
  for (auto& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Addresses may come from remote values; file: or custom handlers could run local things.
  if (scheme != "http" && scheme != "https" && scheme != "mailto")
    return SetError(why, "the scheme \"" + scheme + "\" is not allowed (only http, https, mailto)"), false;
  return true;
}

bool Launcher::OpenUrl(std::string_view url, std::string* error) {
  std::string why;
  if (!IsOpenableUrl(url, &why)) {
    SetError(error, "cannot open \"" + std::string(url) + "\": " + why);
    return false;
  }
  // The address travels as one argument with no shell in between, so characters such as & or ; are
  // not interpreted on the way.
  return Spawn({"xdg-open", std::string(url)}, error);
}

bool Launcher::Spawn(const std::vector<std::string>& argv, std::string* error) {
  if (argv.empty() || argv[0].empty()) {
    SetError(error, "Launcher::Spawn: no program given");
    return false;
  }
  // A hook replaces the real start entirely: no PATH search, no fork, and its result is returned
  // as is.
  if (const Hook& hook = CurrentHook()) {
    std::string e;
    bool ok = hook(argv, e);
    if (!ok) SetError(error, e);
    return ok;
  }
  std::string path = FindOnPath(argv[0]);
  if (path.empty()) {
    if (argv[0].find('/') != std::string::npos)
      SetError(error, "\"" + argv[0] + "\" is not an executable file");
    else
      SetError(error, "\"" + argv[0] + "\" was not found on PATH; install it (xdg-open comes with xdg-utils)");
    return false;
  }
  // Everything the children need is prepared here: between fork and exec only
  // async-signal-safe calls are allowed.
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  // The pointers borrow argv's strings, which must stay unchanged until the fork; execve needs the
  // null added after them.
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  int report[2];  // the grandchild writes errno here when exec fails; a successful exec closes it
  if (pipe2(report, O_CLOEXEC) != 0) {
    SetError(error, std::string("cannot start \"") + argv[0] + "\": " + std::strerror(errno));
    return false;
  }
  pid_t child = fork();
  if (child < 0) {
    int e = errno;
    close(report[0]);
    close(report[1]);
    SetError(error, std::string("cannot start \"") + argv[0] + "\": " + std::strerror(e));
    return false;
  }
  if (child == 0) {
    // Double fork: the program is adopted by init, so no zombie waits for us to reap it.
    close(report[0]);
    pid_t grandchild = fork();
    if (grandchild < 0) {
      int e = errno;
      (void)!write(report[1], &e, sizeof e);
      _exit(1);
    }
    if (grandchild > 0) _exit(0);
    setsid();
    int devnull = open("/dev/null", O_RDWR);
    if (devnull >= 0) {
      dup2(devnull, STDIN_FILENO);
      // If standard descriptors were closed, open may return 0 to 2; such a descriptor has to stay
      // open for the program.
      if (devnull > STDERR_FILENO) close(devnull);
    }
    execve(path.c_str(), args.data(), environ);
    int e = errno;
    (void)!write(report[1], &e, sizeof e);
    _exit(127);
  }
  // The parent's copy of the write end has to go, or the read below would never see end of file.
  close(report[1]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int execErrno = 0;
  ssize_t n;
  while ((n = read(report[0], &execErrno, sizeof execErrno)) < 0 && errno == EINTR) {
  }
  close(report[0]);
  // A successful exec closes the pipe and the read gives 0 bytes; a full int means the second fork
  // or the exec failed with that errno.
  if (n == static_cast<ssize_t>(sizeof execErrno)) {
    SetError(error, "cannot run \"" + path + "\": " + std::strerror(execErrno));
    return false;
  }
  return true;
}

}  // namespace vesk
