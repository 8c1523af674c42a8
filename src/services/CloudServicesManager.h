#pragma once
// Checks that the cloud-services SDK (remote configuration and analytics) can run before either starts.

#include "foundation/SingletonServiceManager.h"

namespace Tolvar {

/// Service manager of the cloud services: its start checks the SDK's dependencies and ends in success or
/// failure, which the remote-config manager and the analytics follow.
class CloudServicesManager : public Utilities::SingletonServiceManager<CloudServicesManager> {
 public:
  vesk::Task StartTask() override;
};

}  // namespace Tolvar
