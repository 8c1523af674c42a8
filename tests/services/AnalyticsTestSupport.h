#pragma once
// Reading the run's event file back in analytics tests.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "sdk/EventFile.h"

namespace analytics_test {

/// Every line of the event file of `app`, oldest first.
inline std::vector<nlohmann::json> ReadEvents(vesk::Application& app) {
  std::vector<nlohmann::json> all;
  std::string error;
  EXPECT_TRUE(sdk::EventFile::Read(app.DataDir(), [&](const nlohmann::json& j) { all.push_back(j); }, error)) << error;
  return all;
}

/// The lines of one service.
inline std::vector<nlohmann::json> ReadEvents(vesk::Application& app, const std::string& service) {
  std::vector<nlohmann::json> out;
  for (auto& j : ReadEvents(app))
    if (j["service"] == service) out.push_back(j);
  return out;
}

}  // namespace analytics_test
