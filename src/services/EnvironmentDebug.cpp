#include "services/EnvironmentDebug.h"

#include <fmt/format.h>

#include "services/BuildSettings.h"

namespace Tolvar {

namespace {
const char* PlatformName() {
#if defined(__linux__)
  return "Linux";
#elif defined(_WIN32)
  return "Windows";
#else
  return "macOS";
#endif
}
}  // namespace

void EnvironmentDebug::Start() {
  const RuntimeEnvironment env = BuildSettings::Instance()->runtimeEnvironment;
  if (env == RuntimeEnvironment::Production) {
    gameObject()->SetActive(false);
    return;
  }
  if (text) text->text = fmt::format("{0}_{1}_{2}", PlatformName(), VESK_VERSION, RuntimeEnvironmentName(env));
}

}  // namespace Tolvar
