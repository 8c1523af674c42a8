#include "services/GAManager.h"

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "sdk/EventFile.h"

namespace Tolvar::Analytics {
namespace {

struct GAEventLog {
  std::vector<GAEvent> events;
};

nlohmann::ordered_json ParametersOf(const GAEvent& e) {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  for (const auto& p : e.parameters) std::visit([&](const auto& v) { j[p.name] = v; }, p.value);
  return j;
}

void Record(GAEvent e) {
  auto* app = vesk::Application::Current();
  if (!app) return;
  app->Service<sdk::EventFile>().Append("analytics", e.name, ParametersOf(e));
  app->Service<GAEventLog>().events.push_back(std::move(e));
}

}  // namespace

std::string GAEvent::Param(const std::string& key) const {
  for (const auto& p : parameters) {
    if (p.name != key) continue;
    return std::visit(
        [](const auto& v) -> std::string {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, std::string>)
            return v;
          else
            return fmt::format("{}", v);
        },
        p.value);
  }
  return {};
}

void GAManager::LogEvent(const std::string& eventName) { Record({eventName, {}}); }
void GAManager::LogEvent(const std::string& eventName, const std::string& parameter, const std::string& value) {
  Record({eventName, {{parameter, value}}});
}
void GAManager::LogEvent(const std::string& eventName, const std::string& parameter, std::int32_t value) {
  Record({eventName, {{parameter, value}}});
}
void GAManager::LogEvent(const std::string& eventName, const std::string& parameter, std::int64_t value) {
  Record({eventName, {{parameter, value}}});
}
void GAManager::LogEvent(const std::string& eventName, const std::string& parameter, double value) {
  Record({eventName, {{parameter, value}}});
}
void GAManager::LogEvent(const std::string& eventName, std::vector<GAParameter> parameters) {
  Record({eventName, std::move(parameters)});
}

void GAManager::Checkpoint(int path, int checkpoint) {
  Record({fmt::format("checkpoint_{:02d}_{:02d}", path, checkpoint), {}});
}

void GAManager::VirtualCurrencyEarn(const std::string& currency, double value, const std::string& source) {
  Record({"earn_virtual_currency", {{"virtual_currency_name", currency}, {"value", value}, {"source", source}}});
}

void GAManager::VirtualCurrencySpent(const std::string& currency, double value, const std::string& itemName) {
  Record({"spend_virtual_currency", {{"virtual_currency_name", currency}, {"value", value}, {"item_name", itemName}}});
}

const std::vector<GAEvent>& GAManager::Events() {
  static const std::vector<GAEvent> none;
  auto* app = vesk::Application::Current();
  return app ? app->Service<GAEventLog>().events : none;
}

int GAManager::Count(const std::string& eventName) {
  int n = 0;
  for (const auto& e : Events())
    if (e.name == eventName) ++n;
  return n;
}

}  // namespace Tolvar::Analytics
