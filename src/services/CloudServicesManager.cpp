#include "services/CloudServicesManager.h"

#include "sdk/CloudServices.h"

namespace Tolvar {

vesk::Task CloudServicesManager::StartTask() {
  OnInitStartHandler();
  vesk::Debug::Log("CloudServicesManager: CloudServices dependencies checking starting...");
  vesk::Ref<CloudServicesManager> self(this);
  sdk::cloud::CloudServices::Get().CheckDependencies([self](sdk::cloud::DependencyStatus status) {
    if (!self) return;
    if (status == sdk::cloud::DependencyStatus::Available) {
      vesk::Debug::Log("CloudServicesManager: CloudServices dependencies checking done");
      self->OnInitSucceedHandler();
    } else {
      vesk::Debug::LogError(std::string("CloudServicesManager: Could not resolve all CloudServices dependencies: ") +
                            sdk::cloud::ToString(status));
      self->OnInitFailedHandler();
    }
  });
  co_return;
}

}  // namespace Tolvar
