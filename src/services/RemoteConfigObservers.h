#pragma once
// Observer interfaces of the cloud services and the remote configuration. The managers announce through their
// start-up events (RemoteConfigManager::OnRemoteConfigUpdated and its siblings); these interfaces are for
// components that prefer to implement one.

namespace Tolvar {

/// Something that follows the remote configuration.
class IRemoteConfigEventObserver {
 public:
  virtual ~IRemoteConfigEventObserver() = default;
  virtual void OnRemoteConfigUnavailable() = 0;
  virtual void OnRemoteConfigStartToFetching() = 0;
  virtual void OnRemoteConfigUpdated() = 0;
};

/// Something that starts once the cloud services are known to run (or not).
class ICloudServicesObserver {
 public:
  virtual ~ICloudServicesObserver() = default;
  virtual void OnCloudServicesAvailable() = 0;
  virtual void OnCloudServicesUnavailable() = 0;
};

}  // namespace Tolvar
