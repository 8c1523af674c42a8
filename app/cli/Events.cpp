#include "cli/Events.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iomanip>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/storage/DataFolder.h"
#include "sdk/EventFile.h"

namespace vesk::cli {
namespace {

void Print(const nlohmann::json& e, const std::string& prefix, std::ostream& out) {
  const std::string name = e["name"].get<std::string>();
  if (name.rfind(prefix, 0) != 0) return;
  // Lines of other writers may lack a field or carry another type: printed as far as they go.
  const double time = e.contains("time") && e["time"].is_number() ? e["time"].get<double>() : 0.0;
  const std::string service =
      e.contains("service") && e["service"].is_string() ? e["service"].get<std::string>() : std::string("?");
  out << std::fixed << std::setprecision(3) << time << "  " << service << "  " << name;
  if (e.contains("parameters") && !e["parameters"].empty()) out << "  " << e["parameters"].dump();
  out << "\n";
}

// One line of an event file; false when it is not an event.
bool ParseLine(const std::string& text, nlohmann::json& e) {
  e = nlohmann::json::parse(text, nullptr, false);
  return !e.is_discarded() && e.is_object() && e.contains("name") && e["name"].is_string();
}

// The current event file read as it grows. The descriptor stays on the file it opened, so after a rotation
// (a rename) the rest of the old file is still read before the new one is opened.
class Tail {
 public:
  Tail(std::filesystem::path path, std::filesystem::path rotated) : path_(std::move(path)), rotated_(std::move(rotated)) {}
  ~Tail() { Close(); }
  Tail(const Tail&) = delete;
  Tail& operator=(const Tail&) = delete;

  /// Reads every complete new line. False (with `error`) on a line that is not an event.
  bool Poll(const std::function<void(const nlohmann::json&)>& each, std::string& error) {
    if (fd_ < 0 && !Open()) return true;
    if (!Drain(each, error)) return false;
    struct stat now {};
    const bool present = ::stat(path_.c_str(), &now) == 0;
    if (present && now.st_ino == inode_ && now.st_dev == device_) {
      // Truncated in place: start again from its beginning.
      if (static_cast<std::uintmax_t>(now.st_size) < offset_) Reopen();
      return true;
    }
    // Rotated away (or removed): whatever reached the old file has been read above. When the file rotated
    // twice since the last poll, the older file is one this reader never saw: read it whole first.
    const ino_t oldInode = inode_;
    const dev_t oldDevice = device_;
    Close();
    struct stat older {};
    if (::stat(rotated_.c_str(), &older) == 0 && !(older.st_ino == oldInode && older.st_dev == oldDevice) &&
        !(present && older.st_ino == now.st_ino && older.st_dev == now.st_dev)) {
      Tail once(rotated_, rotated_);
      if (once.Open() && !once.Drain(each, error)) return false;
    }
    if (present && Open()) return Drain(each, error);
    return true;
  }

 private:
  bool Open() {
    fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) return false;
    struct stat st {};
    ::fstat(fd_, &st);
    inode_ = st.st_ino;
    device_ = st.st_dev;
    offset_ = 0;
    lineNo_ = 0;
    partial_.clear();
    return true;
  }
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  void Reopen() {
    Close();
    Open();
  }
  bool Drain(const std::function<void(const nlohmann::json&)>& each, std::string& error) {
    char buffer[8192];
    for (;;) {
      const ssize_t n = ::read(fd_, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return true;
      offset_ += static_cast<std::uintmax_t>(n);
      partial_.append(buffer, static_cast<size_t>(n));
      size_t start = 0;
      for (size_t nl; (nl = partial_.find('\n', start)) != std::string::npos; start = nl + 1) {
        ++lineNo_;
        const std::string text = partial_.substr(start, nl - start);
        if (text.empty()) continue;
        nlohmann::json e;
        if (!ParseLine(text, e)) {
          error = path_.string() + ":" + std::to_string(lineNo_) + ": not an event";
          return false;
        }
        each(e);
      }
      // A line still being written waits for its end.
      partial_.erase(0, start);
    }
  }

  std::filesystem::path path_, rotated_;
  int fd_ = -1;
  ino_t inode_ = 0;
  dev_t device_ = 0;
  std::uintmax_t offset_ = 0;
  int lineNo_ = 0;
  std::string partial_;
};

int Follow(const std::filesystem::path& dir, const EventsOptions& o, std::ostream& out, std::ostream& err) {
  auto print = [&](const nlohmann::json& e) {
    Print(e, o.prefix, out);
    out.flush();
  };
  std::string error;
  // The older file does not grow; the current one is followed from its first line.
  {
    std::ifstream in(dir / sdk::EventFile::kRotatedName, std::ios::binary);
    int n = 0;
    for (std::string text; in && std::getline(in, text);) {
      ++n;
      if (text.empty()) continue;
      nlohmann::json e;
      if (!ParseLine(text, e)) {
        err << "events: " << (dir / sdk::EventFile::kRotatedName).string() << ":" << n << ": not an event\n";
        return 1;
      }
      print(e);
    }
  }
  Tail tail(dir / sdk::EventFile::kFileName, dir / sdk::EventFile::kRotatedName);
  for (;;) {
    if (!tail.Poll(print, error)) {
      err << "events: " << error << "\n";
      return 1;
    }
    if (o.stop && o.stop()) return 0;
    std::this_thread::sleep_for(o.pollInterval);
  }
}

volatile sig_atomic_t terminationSignal = 0;
extern "C" void OnTerminationSignal(int) { terminationSignal = 1; }

}  // namespace

int RunEvents(const EventsOptions& o, std::ostream& out, std::ostream& err) {
  const std::filesystem::path dir = ResolveDataDir(o.dataDir);
  std::error_code ec;
  if ((o.follow || o.dataDir) && !std::filesystem::is_directory(dir, ec)) {
    err << "events: no events recorded in " << dir << ": no such folder (--data-dir names the game's data folder)\n";
    return 1;
  }
  if (o.follow) return Follow(dir, o, out, err);
  if (!std::filesystem::exists(dir / sdk::EventFile::kFileName, ec) &&
      !std::filesystem::exists(dir / sdk::EventFile::kRotatedName, ec)) {
    err << "events: no events recorded in " << dir << "\n";
    return 1;
  }
  std::string error;
  const bool ok = sdk::EventFile::Read(dir, [&](const nlohmann::json& e) { Print(e, o.prefix, out); }, error);
  if (!ok) {
    err << "events: " << error << "\n";
    return 1;
  }
  return 0;
}

int RunEvents(const std::optional<std::filesystem::path>& dataDir, const std::string& prefix, std::ostream& out,
              std::ostream& err) {
  EventsOptions o;
  o.dataDir = dataDir;
  o.prefix = prefix;
  return RunEvents(o, out, err);
}

std::function<bool()> StopOnTerminationSignal() {
  struct sigaction sa {};
  sa.sa_handler = OnTerminationSignal;
  sigemptyset(&sa.sa_mask);
  ::sigaction(SIGINT, &sa, nullptr);
  ::sigaction(SIGTERM, &sa, nullptr);
  return [] { return terminationSignal != 0; };
}

}  // namespace vesk::cli
