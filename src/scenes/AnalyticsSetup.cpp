#include "scenes/AnalyticsSetup.h"

#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "ads/AnalyticsListeners.h"
#include "scenes/CloudSetup.h"
#include "services/CloudServicesManager.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "services/AttributionManager.h"
#include "services/GAManager.h"

namespace scenes {
namespace {

using namespace Tolvar::Analytics;

// The start-up component's settings; a missing or unreadable section leaves the key empty, so the
// attribution start fails with its own error instead of running unconfigured. A key in the environment
// (VESK_ATTRIBUTION_DEV_KEY) wins over the file's, so an account's key need not be committed.
void ConfigureFromFile(sdk::AttributionStartup& startup);

void Configure(sdk::AttributionStartup& startup) {
  ConfigureFromFile(startup);
  if (const char* key = std::getenv("VESK_ATTRIBUTION_DEV_KEY"); key && *key) startup.devKey = key;
}

void ConfigureFromFile(sdk::AttributionStartup& startup) {
  auto* app = vesk::Application::Current();
  if (!app) return;
  const std::filesystem::path file = app->ResourcePath("sdk.json");
  std::ifstream in(file);
  if (!in) return;
  nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    vesk::Debug::LogError("AnalyticsSetup: " + file.string() + " is not a JSON object; attribution is not configured");
    return;
  }
  if (!root.contains("attribution")) return;
  const nlohmann::json& a = root["attribution"];
  if (!a.is_object() || (a.contains("devKey") && !a["devKey"].is_string()) ||
      (a.contains("isDebug") && !a["isDebug"].is_boolean())) {
    vesk::Debug::LogError("AnalyticsSetup: " + file.string() +
                          ": \"attribution\" takes {\"devKey\": text, \"isDebug\": true or false}");
    return;
  }
  startup.devKey = a.value("devKey", std::string());
  startup.isDebug = a.value("isDebug", false);
}

}  // namespace

void BuildAnalyticsServices() {
  if (GAManager::HasInstance()) return;
  vesk::GameObject* gaGo = vesk::GameObject::Create("GAManager");
  vesk::DontDestroyOnLoad(gaGo);
  gaGo->AddComponent<GAManager>();
  GAManagerAdListener::Subscribe();
  // Analytics sends nothing until the cloud services' dependency check has passed.
  BuildCloudServices();
  auto* cloud = Tolvar::CloudServicesManager::Instance();
  if (cloud->IsInitialized()) {
    GAManager::OnCloudServicesAvailable();
  } else {
    cloud->AddOnInitSucceedListener(&GAManager::OnCloudServicesAvailable);
    cloud->AddOnInitFailedListener(&GAManager::OnCloudServicesUnavailable);
  }

  vesk::GameObject* afGo = vesk::GameObject::Create("AttributionManager");
  vesk::DontDestroyOnLoad(afGo);
  vesk::GameObject* startupGo = vesk::GameObject::Create("AttributionStartup", afGo->transform());
  startupGo->SetActive(false);  // activated by the manager's start
  auto* startup = startupGo->AddComponent<sdk::AttributionStartup>();
  Configure(*startup);
  auto* manager = afGo->AddComponent<AttributionManager>();
  manager->attributionStartup = startup;
  AttributionAdListener::SubscribeOnStart();
}

}  // namespace scenes
