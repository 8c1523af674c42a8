#include "services/GAManager.h"

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "sdk/AnalyticsService.h"

namespace Tolvar::Analytics {
namespace {

using sdk::AnalyticsService;

struct GAState {
  bool cloudServicesReady = false;
  std::vector<GAEvent> events;
};

GAState* State() {
  auto* app = vesk::Application::Current();
  return app ? &app->Service<GAState>() : nullptr;
}

nlohmann::ordered_json ParametersOf(const GAEvent& e) {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  for (const auto& p : e.parameters) std::visit([&](const auto& v) { j[p.name] = v; }, p.value);
  return j;
}

// Before the cloud services are ready the analytics service cannot take events: they are dropped unlogged.
void Send(GAEvent e) {
  GAState* s = State();
  if (!s || !s->cloudServicesReady) return;
  AnalyticsService::LogEvent(e.name, ParametersOf(e));
  s->events.push_back(std::move(e));
}

void SendUserProperty(const std::string& name, const std::string& value) {
  GAState* s = State();
  if (!s || !s->cloudServicesReady) return;
  AnalyticsService::SetUserProperty(name, value);
}

}  // namespace

// The first parameter with a matching name wins if there are duplicates. An absent key and an
// empty string value both give an empty result.
std::string GAEvent::Param(const std::string& key) const {
  for (const auto& p : parameters) {
    if (p.name != key) continue;
    return std::visit(
        [](const auto& v) -> std::string {
          using V = std::decay_t<decltype(v)>;
          // The branch must be decided at compile time because each alternative of the variant
          // instantiates this lambda; strings pass through unchanged and an integer 25 becomes
          // "25".
          if constexpr (std::is_same_v<V, std::string>)
            return v;
          else
            return fmt::format("{}", v);
        },
        p.value);
  }
  return {};
}

void GAManager::LogEvent(const std::string& eventName) { Send({eventName, {}}); }
void GAManager::LogEvent(const std::string& eventName, const std::string& parameter, const std::string& value) {
  Send({eventName, {{parameter, value}}});
}
void GAManager::LogEvent(const std::string& eventName, const std::string& parameter, std::int32_t value) {
  Send({eventName, {{parameter, value}}});
}
void GAManager::LogEvent(const std::string& eventName, const std::string& parameter, std::int64_t value) {
  Send({eventName, {{parameter, value}}});
}
void GAManager::LogEvent(const std::string& eventName, const std::string& parameter, double value) {
  Send({eventName, {{parameter, value}}});
}
void GAManager::LogEvent(const std::string& eventName, std::vector<GAParameter> parameters) {
  Send({eventName, std::move(parameters)});
}

void GAManager::Checkpoint(int path, int checkpoint) {
  Send({fmt::format("checkpoint_{:02d}_{:02d}", path, checkpoint), {}});
}

void GAManager::SetUserProperty(const std::string& name, const std::string& value) { SendUserProperty(name, value); }
void GAManager::SetUserProperty(const std::string& name, std::int32_t value) {
  SendUserProperty(name, std::to_string(value));
}
void GAManager::SetUserProperty(const std::string& name, std::int64_t value) {
  SendUserProperty(name, std::to_string(value));
}
void GAManager::SetUserProperty(const std::string& name, bool value) { SendUserProperty(name, value ? "True" : "False"); }

void GAManager::VirtualCurrencyEarn(const std::string& currency, double value, const std::string& source) {
  Send({AnalyticsService::EventEarnVirtualCurrency,
        {{AnalyticsService::ParameterVirtualCurrencyName, currency},
         {AnalyticsService::ParameterValue, value},
         {"source", source}}});
}

void GAManager::VirtualCurrencySpent(const std::string& currency, double value, const std::string& itemName) {
  Send({AnalyticsService::EventSpendVirtualCurrency,
        {{AnalyticsService::ParameterVirtualCurrencyName, currency},
         {AnalyticsService::ParameterValue, value},
         {AnalyticsService::ParameterItemName, itemName}}});
}

void GAManager::LogAdImpression(const AdReport& report) {
  if (report.revenue && report.revenue->platform == "admob") return;
  LogCustomAdImpression(AnalyticsService::EventAdImpression, report);
}

void GAManager::LogCustomAdImpression(const std::string& eventName, const AdReport& report) {
  const AdReport::Revenue r = report.revenue.value_or(AdReport::Revenue{});
  Send({eventName,
        {{AnalyticsService::ParameterAdPlatform, r.platform},
         {AnalyticsService::ParameterAdSource, r.source},
         {AnalyticsService::ParameterAdUnitName, r.unitName},
         {AnalyticsService::ParameterAdFormat, r.format},
         {AnalyticsService::ParameterValue, r.value},
         {AnalyticsService::ParameterCurrency, r.currency}}});
}

void GAManager::LogAdEvent(const std::string& eventName, const AdReport& report) {
  Send({eventName, {{AnalyticsService::ParameterAdUnitName, report.adUnitId}}});
}

void GAManager::LogAdCallEvent(const std::string& eventName, const std::string& placement) {
  Send({eventName, {{"placement", placement}}});
}

void GAManager::LogAdError(const std::string& eventName, const AdReport& report) {
  const AdReport::Error e = report.error.value_or(AdReport::Error{});
  Send({eventName,
        {{AnalyticsService::ParameterAdUnitName, report.adUnitId},
         {"error_code", e.code},
         {"error_msg", e.message}}});
}

void GAManager::OnCloudServicesAvailable() {
  if (GAState* s = State()) s->cloudServicesReady = true;
}

void GAManager::OnCloudServicesUnavailable() {
  vesk::Debug::LogWarning("GAManager: cloud services unavailable; analytics events are not sent in this run");
}

bool GAManager::IsCloudServicesReady() {
  GAState* s = State();
  return s && s->cloudServicesReady;
}

const std::vector<GAEvent>& GAManager::Events() {
  static const std::vector<GAEvent> none;
  GAState* s = State();
  return s ? s->events : none;
}

int GAManager::Count(const std::string& eventName) {
  int n = 0;
  for (const auto& e : Events())
    if (e.name == eventName) ++n;
  return n;
}

}  // namespace Tolvar::Analytics
