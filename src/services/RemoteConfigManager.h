#pragma once
// Overlays GameSettings with the remote configuration: registers the record's values as defaults, fetches and
// activates, copies every remote value into the field of the same name (keys prefixed "dev_" in development
// builds), saves the record and announces the update. Real-time updates are applied as they arrive.
//
// Remote values are checked before anything is written: a batch with a value that does not fit its field
// (not a number, beyond 32 bits, a negative reward or countdown, a shopping phase under a second) is refused
// whole and the record keeps its values. A field that stops being remote goes back to its shipped value.

#include <functional>
#include <string>
#include <vector>

#include "foundation/SingletonServiceManager.h"
#include "services/GameSettings.h"
#include "services/RemoteConfigObservers.h"

namespace sdk::cloud {
struct ConfigUpdate;
struct TaskResult;
}  // namespace sdk::cloud

namespace Tolvar {

/// The remote-configuration service manager (its scene object is activated once the cloud services run).
class RemoteConfigManager : public Utilities::SingletonServiceManager<RemoteConfigManager>,
                            public ICloudServicesObserver {
 public:
  /// Preference key of the fields that hold a remote value now (so they can go back when it goes).
  static constexpr const char* kRemoteFieldsKey = "REMOTE_CONFIG_FIELDS";

  GameSettings* _gameSettings = nullptr;
  std::string devPrefixKey = "dev_";

  /// Adds a listener raised after each successful fetch and apply.
  static void OnRemoteConfigUpdated(std::function<void()> callback);
  /// Adds a listener raised when the remote configuration could not be had.
  static void OnRemoteConfigUnavailable(std::function<void()> callback);

  /// The cloud services run: activating the scene object starts the manager.
  void OnCloudServicesAvailable() override;
  void OnCloudServicesUnavailable() override;

  void OnEnable() override;
  void OnDestroy() override;
  vesk::Task StartTask() override;

  /// "dev_" in a development build, nothing in a production build.
  std::string KeyPrefix() const;

  // ---- what happened in this run (tests, the desktop overlay) ----
  int fetchApplies = 0, realtimeApplies = 0, refusedBatches = 0;
  /// Why the last refused batch was refused, one line per value.
  std::vector<std::string> lastRefusal;

 private:
  void Fetch();
  void FetchComplete(const sdk::cloud::TaskResult& task);
  bool ParseData();
  void ConfigUpdateListenerEventHandler(const sdk::cloud::ConfigUpdate& update);
  /// Reads `key` into `next`'s field `field`; false (reason in `refused`) when the value cannot go there.
  bool UpdateFieldValue(GameSettings& next, const std::string& field, const std::string& key,
                        std::vector<std::string>& remoteFields, std::vector<std::string>& refused);
  /// Applies `next` when nothing was refused, saves it and the list of remote fields; false otherwise.
  bool Commit(const GameSettings& next, const std::vector<std::string>& remoteFields,
              const std::vector<std::string>& refused, const char* where);
  std::vector<std::string> LoadRemoteFields() const;
  int listenerId_ = 0;
};

}  // namespace Tolvar
