#include "sdk/AttributionSdk.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "sdk/EventFile.h"

namespace sdk {
namespace {

struct AttributionState {
  bool started = false;
  bool debug = false;
  bool adRevenueStarted = false;
  bool adRevenueDebug = false;
};

AttributionState* State() {
  auto* app = vesk::Application::Current();
  return app ? &app->Service<AttributionState>() : nullptr;
}

bool Append(const std::string& name, const nlohmann::ordered_json& parameters) {
  auto* app = vesk::Application::Current();
  return app && app->Service<EventFile>().Append(AttributionSdk::kService, name, parameters);
}

}  // namespace

bool AttributionSdk::Start(const std::string& devKey, bool debug) {
  AttributionState* s = State();
  if (!s) return false;
  if (devKey.empty()) {
    vesk::Debug::LogWarning("AttributionSdk: no developer key; the service does not start");
    return false;
  }
  s->started = true;
  s->debug = debug;
  return true;
}

bool AttributionSdk::Started() {
  AttributionState* s = State();
  return s && s->started;
}

void AttributionSdk::Log(const std::string& name, const std::string& text) {
  AttributionState* s = State();
  if (s && s->debug) vesk::Debug::Log("AttributionSdk: " + name + (text.empty() ? "" : " " + text));
}

bool AttributionSdk::SendEvent(const std::string& name, const std::map<std::string, std::string>& values) {
  if (!Started()) {
    vesk::Debug::LogWarning("AttributionSdk: \"" + name + "\" sent before the start; dropped");
    return false;
  }
  nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
  for (const auto& [k, v] : values) parameters[k] = v;
  return Append(name, parameters);
}

void AttributionSdk::StartAdRevenue() {
  if (AttributionState* s = State()) s->adRevenueStarted = true;
}

void AttributionSdk::SetAdRevenueDebug(bool debug) {
  if (AttributionState* s = State()) s->adRevenueDebug = debug;
}

bool AttributionSdk::LogAdRevenue(const AdRevenueRecord& r) {
  AttributionState* s = State();
  if (!s || !s->adRevenueStarted) {
    vesk::Debug::LogWarning("AttributionSdk: ad revenue logged before the ad-revenue module started; dropped");
    return false;
  }
  nlohmann::ordered_json parameters;
  parameters["monetization_network"] = r.monetizationNetwork;
  parameters["mediation_network"] = r.mediationNetwork;
  parameters["revenue"] = r.revenue;
  parameters["currency"] = r.currency;
  nlohmann::ordered_json extra = nlohmann::ordered_json::object();
  for (const auto& [k, v] : r.additionalParameters) extra[k] = v;
  parameters["additional_parameters"] = extra;
  if (s->adRevenueDebug)
    vesk::Debug::Log("AttributionSdk: ad revenue " + std::to_string(r.revenue) + " " + r.currency + " from " +
                     r.monetizationNetwork);
  return Append(kAdRevenueEvent, parameters);
}

void AttributionStartup::OnEnable() { AttributionSdk::Start(devKey, isDebug); }

}  // namespace sdk
