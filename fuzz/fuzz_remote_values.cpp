// A remote-config server's text as the game reads it: any text is refused with a reason, or every value it
// serves reads through the typed readers without a crash, and a whole number only ever lands in a 32-bit
// setting when it fits.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "sdk/CloudServices.h"
#include "services/GameSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::map<std::string, nlohmann::json> values;
  const std::string error = sdk::cloud::RemoteConfigService::ParseServerText(text, values);
  if (!error.empty()) return 0;
  for (const auto& [key, raw] : values) {
    const sdk::cloud::ConfigValue v{sdk::cloud::ValueSource::Remote, raw};
    (void)v.AsString();
    (void)v.AsDouble();
    (void)v.AsBool();
    (void)v.AsBytes();
    if (auto l = v.AsLong()) {
      const bool accepted = Tolvar::GameSettings::RefuseReason(key, *l).empty();
      if (accepted && (*l < INT32_MIN || *l > INT32_MAX)) std::abort();
    }
  }
  return 0;
}
