/*
 * Converts the build kind to text and to and from JSON, writing the number but reading either the
 * number or the exact name.
 */
#include "services/BuildSettings.h"

#include <stdexcept>

namespace Tolvar {

std::string_view RuntimeEnvironmentName(RuntimeEnvironment environment) {
  switch (environment) {
    case RuntimeEnvironment::Development: return "Development";
    case RuntimeEnvironment::Production: return "Production";
  }
  // Reached only by a value outside the enum, such as one made by a cast.
  return {};
}

void to_json(nlohmann::ordered_json& j, RuntimeEnvironment environment) {
  j = static_cast<std::int32_t>(environment);
}

void from_json(const nlohmann::ordered_json& j, RuntimeEnvironment& environment) {
  if (j.is_number_integer()) {
    // Checked at 64 bits before the cast, so 4294967297 is rejected rather than narrowed to 1.
    const auto v = j.get<std::int64_t>();
    if (v == 0 || v == 1) {
      environment = static_cast<RuntimeEnvironment>(v);
      return;
    }
  } else if (j.is_string()) {
    const auto& s = j.get_ref<const std::string&>();
    if (s == "Development") return void(environment = RuntimeEnvironment::Development);
    if (s == "Production") return void(environment = RuntimeEnvironment::Production);
  }
  throw std::runtime_error("runtimeEnvironment must be 0 (Development) or 1 (Production), found " + j.dump());
}

}  // namespace Tolvar
