#include "sdk/AnalyticsService.h"

#include "engine/core/Application.h"
#include "sdk/EventFile.h"

namespace sdk {

bool AnalyticsService::LogEvent(const std::string& name, const nlohmann::ordered_json& parameters) {
  auto* app = vesk::Application::Current();
  return app && app->Service<EventFile>().Append(kService, name, parameters);
}

bool AnalyticsService::SetUserProperty(const std::string& name, const std::string& value) {
  auto* app = vesk::Application::Current();
  return app && app->Service<EventFile>().Append(kUserPropertyService, name, {{"value", value}});
}

}  // namespace sdk
