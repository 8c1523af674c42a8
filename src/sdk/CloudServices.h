#pragma once
// Stand-in of the cloud-services SDK: its dependency check and its remote-configuration service.
//
// The remote-configuration "server" is a JSON object of key -> value, either a file (a relative name is
// looked up in the resources folder) or an http(s) address fetched with the engine's HTTP client. It is
// named by the "remoteConfig" section of data/sdk.json:
//   "remoteConfig": {"server": "remote-config/server.json", "fetchSeconds": 0.3,
//                    "throttleFetches": 5, "throttleWindowSeconds": 3600, "watchSeconds": 1,
//                    "httpTimeoutSeconds": 5}
// and `--remote-config FILE` replaces the server. Every answer is delivered on the main thread from a frame
// hook, timed on the unscaled clock, so a seed reproduces a run. While a real-time listener is registered the
// server is polled every `watchSeconds`; a changed value reaches the listener with the keys that changed.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/net/HttpClient.h"
#include "sdk/DueCalls.h"

namespace vesk {
class Application;
}

namespace sdk::cloud {

/// What the dependency check found.
enum class DependencyStatus {
  Available = 0,
  Disabled,
  Invalid,
  Missing,
  PermissionDenied,
  UpdateRequired,
  Updating,
  Other
};
const char* ToString(DependencyStatus s);

/// Where a value came from: nowhere (Static), the server (Remote) or the defaults set by the game.
enum class ValueSource { Static = 0, Remote = 1, Default = 2 };
const char* ToString(ValueSource s);

/// How the last fetch ended (Pending until one has).
enum class FetchStatus { Success = 0, Failure = 1, Pending = 2 };
/// Why the last fetch failed.
enum class FailureReason { Unknown = 0, Throttled = 1, Error = 2 };

/// The outcome of an asynchronous call.
struct TaskResult {
  bool canceled = false;
  bool faulted = false;
  std::string error;
  bool ok() const { return !canceled && !faulted; }
};

/// One value with its source and typed readers. A reader answers nothing for a value of another shape
/// (a text that is not a number, a number beyond 64 bits) instead of inventing one.
struct ConfigValue {
  ValueSource source = ValueSource::Static;
  nlohmann::json raw;  ///< null for a static value

  std::string AsString() const;
  std::optional<double> AsDouble() const;
  std::optional<std::int64_t> AsLong() const;
  std::optional<bool> AsBool() const;
  std::vector<std::uint8_t> AsBytes() const;
};

/// What the last fetch did; times are device seconds since 1970 (0: never).
struct FetchInfo {
  FetchStatus lastStatus = FetchStatus::Pending;
  FailureReason lastFailureReason = FailureReason::Unknown;
  double throttledUntil = 0;
  double fetchTime = 0;
};

/// A real-time update: the keys whose server value changed (added, changed or removed), or an error.
struct ConfigUpdate {
  std::vector<std::string> keys;
  int errorCode = 0;  ///< 0: none; 1: the server could not be read or parsed
  std::string error;
};

/// How the stand-in behaves (the "remoteConfig" section of data/sdk.json).
struct RemoteConfigBehaviour {
  std::string server;  ///< file path or http(s) address; empty: every fetch fails
  double fetchSeconds = 0.3;
  int throttleFetches = 5;  ///< fetches the server answers per window; more are throttled
  double throttleWindowSeconds = 3600;
  double watchSeconds = 1.0;
  double httpTimeoutSeconds = 5.0;
  /// Reads the section from an SDK configuration text; throws std::runtime_error naming the bad key.
  static RemoteConfigBehaviour Parse(const std::string& sdkJsonText);
};

/// The cloud-services SDK's dependency check.
class CloudServices {
 public:
  explicit CloudServices(vesk::Application& app);
  /// The status the check answers (tests; data/sdk.json "cloudServices": {"dependencyStatus": ...}).
  DependencyStatus status = DependencyStatus::Available;
  double checkSeconds = 0.1;
  /// Answers on the main thread after `checkSeconds`.
  void CheckDependencies(std::function<void(DependencyStatus)> done);
  static CloudServices& Get();

 private:
  struct Check {
    double at;
    DependencyStatus status;
    std::function<void(DependencyStatus)> done;
  };
  void Tick();
  vesk::Application& app_;
  std::vector<Check> pending_;
};

/// The remote-configuration service (one per run).
class RemoteConfigService {
 public:
  explicit RemoteConfigService(vesk::Application& app);
  ~RemoteConfigService();
  RemoteConfigService(const RemoteConfigService&) = delete;
  RemoteConfigService& operator=(const RemoteConfigService&) = delete;
  /// The run's service (main thread).
  static RemoteConfigService& Get();

  void Configure(RemoteConfigBehaviour behaviour);
  /// Reads the "remoteConfig" section of an SDK configuration file; throws naming the file and the problem.
  void ConfigureFromFile(const std::filesystem::path& sdkJson);
  /// Replaces the server (a file or an http(s) address).
  void SetServer(std::string server);
  const RemoteConfigBehaviour& behaviour() const { return behaviour_; }

  /// Whether a server file can serve: readable, a JSON object of keys to plain values. Empty when it can,
  /// else what is wrong (for the command line's --remote-config).
  static std::string CheckServerFile(const std::filesystem::path& file);
  /// Reads a server text into `values`; empty when it serves, else what is wrong (`values` then unusable).
  static std::string ParseServerText(const std::string& text, std::map<std::string, nlohmann::json>& values);

  void SetDefaults(std::map<std::string, nlohmann::json> defaults, std::function<void(TaskResult)> done);
  /// Asks the server; values fetched younger than `cacheExpirationSeconds` are reused (0: always ask).
  void Fetch(double cacheExpirationSeconds, std::function<void(TaskResult)> done);
  FetchInfo Info() const { return info_; }
  /// Makes the fetched values the active ones; `activated` says whether anything new was taken.
  void Activate(std::function<void(TaskResult, bool activated)> done);
  ConfigValue GetValue(const std::string& key) const;
  /// Every key with a remote or default value.
  std::vector<std::string> Keys() const;

  using UpdateListener = std::function<void(const ConfigUpdate&)>;
  /// Registers a real-time listener; returns its id.
  int AddUpdateListener(UpdateListener listener);
  void RemoveUpdateListener(int id);
  int ListenerCount() const { return static_cast<int>(listeners_.size()); }
  /// Server reads so far (fetches and polls), for tests.
  int serverReads = 0;

 private:
  struct Read {
    bool ok = false;
    std::map<std::string, nlohmann::json> values;
    std::string error;
  };
  void Tick();
  void After(double seconds, std::function<void()> fn);
  bool IsHttp() const;
  std::filesystem::path ServerPath() const;
  Read ParseServer(const std::string& text) const;
  Read ReadFile();
  void FinishFetch(const Read& r, std::function<void(TaskResult)> done);
  void Poll();
  void Changed(const Read& r);
  double DeviceNow() const;

  vesk::Application& app_;
  RemoteConfigBehaviour behaviour_;
  std::map<std::string, nlohmann::json> defaults_, fetched_, active_;
  bool hasFetched_ = false, fetchedIsNew_ = false;
  FetchInfo info_;
  std::vector<double> fetchTimes_;  // device times of the answered fetches in the throttle window
  DueCalls pending_;  // due in unscaled time
  std::vector<std::pair<int, UpdateListener>> listeners_;
  int nextListener_ = 1;
  double nextPoll_ = 0;
  // What the last read of the server saw: a file's time and size, to skip reading an unchanged file.
  std::filesystem::file_time_type seenTime_{};
  std::uintmax_t seenSize_ = static_cast<std::uintmax_t>(-1);
  std::optional<std::map<std::string, nlohmann::json>> seen_;
  vesk::HttpPending http_, httpPoll_;
  std::function<void(TaskResult)> httpDone_;
};

}  // namespace sdk::cloud
