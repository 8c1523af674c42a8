#pragma once
// How the simulated ad networks and the consent service behave: read from data/sdk.json, then adjusted by
// command-line flags. Nothing about fill, latency, errors or revenue is decided in code.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

/// One error a network answers a failed load with.
struct SimError {
  int code = 0;
  std::string message;
};

/// Load latency in seconds: uniform in [min, max], or exponential with `mean` clamped to [min, max].
struct LatencyDistribution {
  std::string kind = "uniform";
  double min = 0.2, max = 1.0, mean = 0.5;
};

/// Behaviour of one ad format of one network.
struct FormatBehaviour {
  double fillRate = 1.0;
  LatencyDistribution latency;
  /// Drawn from uniformly when a load does not fill.
  std::vector<SimError> errors{{3, "No fill."}};
  /// Revenue of one impression, in currency units.
  double revenue = 0.001;
  std::string currency = "USD";
  /// Full-screen formats: the order of callbacks of a show; "watch" is where the presenter runs.
  std::vector<std::string> showScript;
  /// The callbacks after the watch each arrive on a thread of their own, at the same moment (tests).
  bool concurrentCallbacks = false;
};

/// Behaviour of one network's SDK.
struct NetworkBehaviour {
  double initSeconds = 0.3;
  bool initSucceeds = true;
  /// "worker": callbacks on the SDK's worker thread (as real SDKs do); "main": on the main thread's dispatcher.
  std::string callbackThread = "worker";
  /// The mediation adapters the SDK reports at initialisation, name -> state.
  std::map<std::string, std::string> adapters;
  std::map<std::string, FormatBehaviour> formats;
  const FormatBehaviour& Format(const std::string& name) const;
};

/// Behaviour of the consent service.
struct ConsentBehaviour {
  double updateSeconds = 0.2;
  /// A consent-information update that fails with this text (empty: succeeds).
  std::string updateError;
  /// Whether the user lives where a consent form is required.
  bool formRequired = true;
  /// What the simulated user answers on the consent form.
  bool userConsents = true;
  /// Seconds the user needs for the form (headless).
  double formSeconds = 1.0;
  /// A form that fails with this text (empty: works).
  std::string formError;
  bool privacyOptionsRequired = true;
};

/// Everything the stand-ins read.
struct SdkConfig {
  /// Callbacks are released on the Application's clock and the main loop waits for them, so a seed
  /// reproduces a run exactly. Off: the worker delivers as soon as an event is due, concurrently.
  bool deterministic = true;
  /// How long a headless viewer watches a full-screen ad.
  double watchSeconds = 5.0;
  std::map<std::string, NetworkBehaviour> networks;
  ConsentBehaviour consent;

  const NetworkBehaviour& Network(const std::string& name) const;

  /// Parses the JSON text; throws std::runtime_error naming the bad key.
  static SdkConfig Parse(const std::string& text);
  /// Reads and parses a file; throws std::runtime_error naming the file and the problem.
  static SdkConfig Load(const std::filesystem::path& file);
};

/// Command-line adjustments applied over the file's values.
struct SdkOverrides {
  std::optional<std::filesystem::path> configFile;
  std::optional<double> watchSeconds;
  /// Every format of every network.
  std::optional<double> fillRate;
  std::optional<bool> consentGiven;
  void ApplyTo(SdkConfig& config) const;
};

}  // namespace sdk
