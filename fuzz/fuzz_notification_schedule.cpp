// The notification schedule and fired log as found in the data folder: any text is either refused with
// a reason or read into entries, and reading never crashes.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "sdk/LocalNotifications.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("vesk-fuzz-notifications-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string text(reinterpret_cast<const char*>(data), size);
  // The same bytes serve as the schedule and as the log: both readers meet every input.
  std::ofstream(dir / sdk::LocalNotifications::kScheduleFile, std::ios::binary | std::ios::trunc) << text;
  std::ofstream(dir / sdk::LocalNotifications::kFiredLogFile, std::ios::binary | std::ios::trunc) << text;
  sdk::NotificationState state;
  std::string error;
  if (!sdk::LocalNotifications::ReadState(dir, state, error) && error.empty()) std::abort();
  for (const auto& s : state.scheduled)
    if (s.id >= state.nextId) std::abort();  // the next id is always past every stored one
  return 0;
}
