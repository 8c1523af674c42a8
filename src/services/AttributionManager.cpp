#include "services/AttributionManager.h"

#include "engine/core/Log.h"
#include "engine/tasks/Task.h"

namespace Tolvar::Analytics {

using sdk::AttributionSdk;

void AttributionManager::LogEvent(const std::string& eventName,
                                  const std::optional<std::map<std::string, std::string>>& values) {
  vesk::Debug::Log("check af 1: " + eventName);
  vesk::Debug::Log("check af 2: " + eventName);
  if (!HasInstance() || !Instance()->IsInitialized()) return;
  vesk::Debug::Log("check af 3: " + eventName);
  AttributionSdk::Log(eventName, "");
  AttributionSdk::SendEvent(eventName, values.value_or(std::map<std::string, std::string>{}));
}

void AttributionManager::HandleRevenueEvent(const AdReport& report, const std::string& adType) {
  const AdReport::Revenue r = report.revenue.value_or(AdReport::Revenue{});
  sdk::AdRevenueRecord record;
  record.monetizationNetwork = r.platform;
  record.mediationNetwork = r.platform == "admob" ? 1 : 3;
  record.revenue = r.value;
  record.currency = r.currency;
  record.additionalParameters = {{"country", ""},
                                 {"ad_unit", report.adUnitId},
                                 {"ad_type", adType},
                                 {"placement", r.placement.value_or("")},
                                 {"ecpm_payload", ""}};
  AttributionSdk::LogAdRevenue(record);
}

vesk::Task AttributionManager::StartTask() {
  OnInitStartHandler();
  const std::string name = gameObject()->name;
  vesk::Debug::Log(name + ": startSDK");
  sdk::AttributionStartup* startup = attributionStartup.get();
  if (!startup) {
    vesk::Debug::LogError(name + ": the attribution start-up component is missing; attribution is off in this run");
    OnInitFailedHandler();
    co_return;
  }
  if (startup->devKey.empty()) {
    vesk::Debug::LogError(name + ": the attribution developer key is missing; attribution is off in this run");
    OnInitFailedHandler();
    co_return;
  }
  startup->gameObject()->SetActive(true);
  co_await vesk::WaitForSeconds{0.5f};
  if (!AttributionSdk::Started()) {
    vesk::Debug::LogError(name + ": the attribution SDK did not start; attribution is off in this run");
    OnInitFailedHandler();
    co_return;
  }
  AttributionSdk::StartAdRevenue();
  AttributionSdk::SetAdRevenueDebug(startup->isDebug);
  // The ads layer subscribes the revenue and event handlers from the success listeners.
  OnInitSucceedHandler();
}

}  // namespace Tolvar::Analytics
