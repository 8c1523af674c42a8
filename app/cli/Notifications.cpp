#include "cli/Notifications.h"

#include <ctime>
#include <string>

#include "engine/storage/DataFolder.h"
#include "sdk/LocalNotifications.h"

namespace vesk::cli {

namespace {

// The stored times are already on the device's local clock: print them as they stand.
std::string When(std::int64_t localSeconds) {
  std::time_t t = static_cast<std::time_t>(localSeconds);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
  return buf;
}

}  // namespace

int RunNotifications(const std::optional<std::filesystem::path>& dataDir, std::ostream& out, std::ostream& err) {
  const std::filesystem::path dir = ResolveDataDir(dataDir);
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) {
    err << "notifications: no data folder at " << dir << " (has the game been run with it?)\n";
    return 1;
  }
  sdk::NotificationState state;
  std::string error;
  if (!sdk::LocalNotifications::ReadState(dir, state, error)) {
    err << "notifications: " << error << "\n";
    return 1;
  }
  out << "data folder " << dir.string() << "\n";
  out << "scheduled: " << state.scheduled.size() << "\n";
  for (const auto& s : state.scheduled)
    out << "  #" << s.id << "  " << When(s.notification.fireTime) << "  [" << s.channel << "]  "
        << s.notification.title << " - " << s.notification.text << "\n";
  out << "fired: " << state.fired.size() << "\n";
  for (const auto& f : state.fired) {
    out << "  #" << f.id << "  " << When(f.fireTime) << "  [" << f.channel << "]  " << f.title << " - " << f.text;
    out << "  (" << (f.shown ? "shown on the desktop" : f.note) << ")\n";
  }
  return 0;
}

}  // namespace vesk::cli
