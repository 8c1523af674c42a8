#pragma once
// Whether this is a development or a production build; decides the remote-configuration key prefix.

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include <nlohmann/json.hpp>

#include "foundation/SingletonDataAsset.h"

namespace Tolvar {

/// The kind of build.
enum class RuntimeEnvironment : std::int32_t { Development = 0, Production = 1 };

/// The name of a value ("Development"), empty for an undefined one.
std::string_view RuntimeEnvironmentName(RuntimeEnvironment environment);

/// Stored as its number; the name is accepted too. Anything else is an error naming the values.
void to_json(nlohmann::ordered_json& j, RuntimeEnvironment environment);
void from_json(const nlohmann::ordered_json& j, RuntimeEnvironment& environment);

/// Build facts shipped with the game (settings/BuildSettings.json in the resources).
class BuildSettings : public Utilities::SingletonDataAsset<BuildSettings> {
 public:
  RuntimeEnvironment runtimeEnvironment = RuntimeEnvironment::Development;

  BuildSettings() = default;
  BuildSettings(const BuildSettings&) = default;
  /// Copies the values only; the asset keeps its own identity.
  BuildSettings& operator=(const BuildSettings& other) {
    runtimeEnvironment = other.runtimeEnvironment;
    return *this;
  }

  /// JSON keys in declaration order.
  static constexpr auto Fields() {
    return std::tuple{vesk::Field("runtimeEnvironment", &BuildSettings::runtimeEnvironment)};
  }
};

}  // namespace Tolvar
