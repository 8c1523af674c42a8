#pragma once
// The machinery under the simulated ad networks and the consent service: their worker thread, their clock,
// their random draws and the presenters. One per Application (a service).
//
// Every callback of a simulated SDK is an item on a timeline keyed by the Application's real-time clock.
// Once a frame the main loop hands the due items to the worker thread, which calls them, as real SDKs call
// back on threads of their own. In deterministic mode the main loop waits until the worker is done, so the
// same seed gives the same run; otherwise the worker runs alongside the frame.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Random.h"
#include "sdk/AdPresenter.h"
#include "sdk/AdsSdkConfig.h"

namespace vesk {
class Application;
}

namespace sdk {

/// Timeline, worker thread, RNG and presenters of the SDK stand-ins.
class AdsRuntime {
 public:
  /// Where a timeline item runs.
  enum class Where { Worker, Main };

  explicit AdsRuntime(vesk::Application& app);
  ~AdsRuntime();
  AdsRuntime(const AdsRuntime&) = delete;
  AdsRuntime& operator=(const AdsRuntime&) = delete;

  /// The current Application's runtime, made on first use (main thread).
  static AdsRuntime& Get();

  /// The behaviour in force; set before the networks start.
  const SdkConfig& config() const { return config_; }
  /// Whether Configure ran in this run (the game's set-up leaves a configuration made earlier alone).
  bool configured() const { return configured_; }
  void Configure(SdkConfig config);
  /// Reads data/sdk.json from the resources (when present) and applies `overrides`; throws on a bad file.
  void ConfigureFromResources(const SdkOverrides& overrides);

  /// Runs `fn` `delay` seconds from now on the worker thread (or on the main thread). Any thread.
  void Post(double delay, std::function<void()> fn, Where where = Where::Worker);
  /// Test scripting: each function runs on its own thread, all released together after `delay`.
  void PostConcurrent(double delay, std::vector<std::function<void()>> fns);

  /// Uniform in [0, 1); thread-safe, seeded from the Application's seed.
  double Uniform();
  int Index(int count);
  double DrawLatency(const LatencyDistribution& d);

  FullScreenPresenter& fullScreen() { return *fullScreen_; }
  ConsentFormPresenter& consentForms() { return *consentForms_; }
  void SetConsentPresenter(ConsentFormPresenter* p) { consentForms_ = p ? p : &headless_; }
  PlacementPresenter& placements() { return *placements_; }
  /// The desktop client installs its overlay here (main thread, before ads show). Null restores the headless one.
  void SetPresenters(FullScreenPresenter* fullScreen, PlacementPresenter* placements);
  HeadlessPresenter& headless() { return headless_; }

  /// Releases the due items (the frame hook calls it; tests may too). Main thread.
  void Pump();
  /// Blocks until the worker has delivered everything released so far (tests).
  void WaitIdle();
  /// Items waiting on the timeline or running.
  size_t Pending();
  /// Stops the worker for good: nothing more is delivered (the ad objects are going away). Main thread.
  void Shutdown();
  /// State of one stand-in, made on first use (main thread). Owned here so that nothing the worker may still
  /// reach is freed before the worker has stopped.
  template <class T>
  T& Local() {
    auto it = locals_.find(std::type_index(typeid(T)));
    if (it == locals_.end()) it = locals_.emplace(std::type_index(typeid(T)), std::make_shared<T>()).first;
    return *static_cast<T*>(it->second.get());
  }
  /// Seconds on the runtime's clock (the Application's real-time clock as of the last pump).
  double Now();

 private:
  struct Item {
    double due;
    uint64_t seq;
    Where where;
    std::vector<std::function<void()>> fns;  // more than one: concurrent threads
  };
  void WorkerLoop();
  void RunConcurrent(std::vector<std::function<void()>> fns);

  SdkConfig config_;
  bool configured_ = false;
  std::unordered_map<std::type_index, std::shared_ptr<void>> locals_;
  HeadlessPresenter headless_;
  FullScreenPresenter* fullScreen_ = &headless_;
  PlacementPresenter* placements_ = &headless_;
  ConsentFormPresenter* consentForms_ = &headless_;

  std::mutex mutex_;
  std::condition_variable workCv_;
  std::condition_variable idleCv_;
  std::vector<Item> timeline_;  // unsorted; pumps pick in (due, seq) order
  std::deque<std::vector<std::function<void()>>> ready_;
  uint64_t seq_ = 0;
  double now_ = 0;
  bool busy_ = false;
  bool stop_ = false;
  vesk::Rng rng_;
  std::vector<std::thread> spread_;  // concurrent-callback threads of non-deterministic runs
  std::thread worker_;
};

}  // namespace sdk
