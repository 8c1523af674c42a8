#include "scenes/CloudSetup.h"

#include "ads/AdsManager.h"
#include "ads/VeskAdController.h"
#include "services/CloudServicesManager.h"
#include "services/RemoteConfigManager.h"

namespace scenes {

void BuildCloudServices() {
  using Tolvar::CloudServicesManager;
  using Tolvar::RemoteConfigManager;
  if (CloudServicesManager::HasInstance()) return;

  // Inactive until the cloud services are known to run: activating it starts it.
  vesk::GameObject* rcGo = vesk::GameObject::Create("RemoteConfigManager");
  vesk::DontDestroyOnLoad(rcGo);
  rcGo->SetActive(false);
  vesk::Ref<RemoteConfigManager> rc(rcGo->AddComponent<RemoteConfigManager>());

  vesk::GameObject* csGo = vesk::GameObject::Create("CloudServicesManager");
  vesk::DontDestroyOnLoad(csGo);
  auto* cs = csGo->AddComponent<CloudServicesManager>();
  cs->AddOnInitSucceedListener([rc] {
    if (rc) rc->OnCloudServicesAvailable();
  });
  cs->AddOnInitFailedListener([rc] {
    if (rc) rc->OnCloudServicesUnavailable();
  });

  // A fetched update can switch formats off and carry new unit ids: the manager hides what is removed and
  // the policy registers the units again.
  RemoteConfigManager::OnRemoteConfigUpdated([] {
    if (Tolvar::AdsManager::AdsManager::HasInstance()) Tolvar::AdsManager::AdsManager::OnRemoteConfigUpdated();
    if (VeskAdController::HasInstance()) VeskAdController::Instance()->OnRemoteConfigUpdated();
  });
}

}  // namespace scenes
