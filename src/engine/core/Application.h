#pragma once
// Application: owns one run of the game (scenes, clock, RNG, logging, services) and its frame loop.
//
// Frame loop of Step(dt):
// Scaled time advances by dt * Time::timeScale, or not at all while a game-time hold is up (HoldGameTime).
//   1. fixed steps of Time::fixedDeltaTime from an accumulator (at most 8 a frame): physics, navigation
//   2. Start of newly enabled components, then Update
//   3. timed sequences resume
//   4. tweens and delayed calls (hooks at Phase::Tween)
//   5. LateUpdate
//   6. end-of-frame hooks (dispatcher queue), destruction flush, pending scene load
// Every phase iterates a snapshot: what is created during a phase first runs in the next one.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/DeviceClock.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/PerRun.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"

namespace vesk {

class TaskScheduler;

/// Points of the frame where engine systems plug in.
enum class Phase { FixedStep, PreUpdate, Tween, PostLateUpdate, EndOfFrame };

/// How an Application is set up.
struct ApplicationOptions {
  uint64_t seed = 1;
  /// Persistent-data folder; empty: resolved by the storage layer from the environment.
  std::filesystem::path dataDir;
  /// Headless runs use a simulated device clock starting here (seconds since 1970 UTC); absent: the wall clock.
  std::optional<double> simulatedClockStart;
  /// Built-in resources (catalogues, settings, scenes); empty: $VESK_DATA_ROOT, else the source tree's data/.
  std::filesystem::path resourceDir;
  LogLevel consoleLevel = LogLevel::Warning;
  bool consoleLog = true;
};

/// One run of the game. Exactly one exists at a time; tests make one per test.
class Application {
 public:
  explicit Application(ApplicationOptions options = {});
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  /// The live run, or nullptr.
  static Application* Current() { return current_; }
  /// Whether the caller runs on the thread that created the Application (the main thread).
  static bool IsMainThread();
  /// Whether the caller may touch engine objects: on the main thread, or while no run exists (templates).
  static bool OnMainThreadOrNoRun() { return !current_ || IsMainThread(); }

  /// Advances one frame of `dt` real seconds.
  void Step(float dt);
  /// Steps frames of `dt` until `seconds` of real time have passed.
  void RunFor(float seconds, float dt = 1.0f / 60.0f);
  /// Steps until the predicate holds; false if `timeout` real seconds pass first.
  bool RunUntil(const std::function<bool()>& predicate, float timeout, float dt = 1.0f / 60.0f);

  /// Pause/resume calls to every active component (window minimised, app backgrounded).
  void SetPaused(bool paused);
  bool paused() const { return paused_; }
  /// Something covers the game (a full-screen advertisement): while any hold is up, scaled time stands still
  /// (deltaTime 0, no fixed steps, scaled waits, tweens and delayed destructions wait) whatever timeScale says,
  /// and timeScale itself is left alone for its owners. Unscaled and real time go on. Not an app pause:
  /// components get no OnApplicationPause. Each HoldGameTime is matched by one ReleaseGameTime.
  void HoldGameTime() { ++gameTimeHolds_; }
  /// Lowers one hold; a release without a hold is a caller's fault, logged and ignored.
  void ReleaseGameTime();
  bool gameTimeHeld() const { return gameTimeHolds_ > 0; }
  /// Quit calls to every active component, then scenes are torn down.
  void Quit();
  bool quitRequested() const { return quitRequested_; }

  Logger& logger() { return logger_; }
  LogCapture& log() { return logger_.capture; }
  Rng& rng() { return rng_; }
  DeviceClock& deviceClock() { return *clock_; }
  void SetDeviceClock(std::unique_ptr<DeviceClock> clock) { clock_ = std::move(clock); }
  const ApplicationOptions& options() const { return options_; }
  const std::filesystem::path& DataDir() const { return options_.dataDir; }
  void SetDataDir(std::filesystem::path dir) { options_.dataDir = std::move(dir); }
  /// Folder of the built-in resources (read-only data shipped with the game).
  const std::filesystem::path& ResourceDir() const { return options_.resourceDir; }
  /// Resolves a path inside the built-in resources.
  std::filesystem::path ResourcePath(const std::filesystem::path& relative) const { return options_.resourceDir / relative; }
  TaskScheduler& tasks() { return *tasks_; }

  /// The run's T, the one home of per-run state (engine services such as the physics world, and the state behind
  /// static accessors such as Time and Screen; see PerRun.h): made on first use as T(Application&) or T(),
  /// destroyed at teardown in reverse order of creation.
  template <class T>
  T& Service();
  /// The run's T if it was made, else nullptr.
  template <class T>
  T* FindService() const;
  /// Runs at teardown, after the scenes and services are gone. For the game's own static singletons; engine
  /// state is per-run state (Service / PerRun) instead.
  void OnTeardown(std::function<void()> hook) { teardown_.push_back(std::move(hook)); }
  /// Registers a per-frame hook; lower order runs first within a phase. FixedStep hooks get the step length.
  void AddHook(Phase phase, int order, std::function<void(float)> fn);

  // Scenes.
  Scene& activeScene() { return *activeScene_; }
  Scene& persistentScene() { return *persistentScene_; }
  void RegisterScene(int buildIndex, std::string name, SceneBuilder builder);
  void RequestSceneLoad(int buildIndex) { pendingScene_ = buildIndex; }
  void LoadSceneNow(int buildIndex);
  /// Queues a destruction for when scaled time reaches `atTime`.
  void DestroyLater(Object* obj, double atTime) { delayedDestroys_.push_back({Ref<Object>(obj), atTime}); }

  /// Engine-wide settings the desktop client honours.
  static inline int targetFrameRate = 60;
  static inline bool runInBackground = false;

 private:
  friend class Lifecycle;
  friend void* detail::RunStateSlow(detail::RunMaker, detail::RunStateSetter, void*);
  struct ServiceEntry {
    std::shared_ptr<void> object;
    detail::RunStateSetter set;  // points detail::g_runState<T> at it, or (nullptr) away
  };
  /// Keeps a new service and returns it.
  void* AddService(std::shared_ptr<void> object, detail::RunStateSetter set);
  struct Hook {
    Phase phase;
    int order;
    std::function<void(float)> fn;
  };
  void RunHooks(Phase phase, float arg);
  void RunBehaviours(bool late);
  void DrainStarts();
  void TearDown();

  static inline Application* current_ = nullptr;
  ApplicationOptions options_;
  Logger logger_;
  Rng rng_;
  std::unique_ptr<DeviceClock> clock_;
  std::unique_ptr<TaskScheduler> tasks_;
  std::unique_ptr<Scene> persistentScene_;
  std::unique_ptr<Scene> activeScene_;
  struct SceneDef {
    std::string name;
    SceneBuilder builder;
  };
  std::unordered_map<int, SceneDef> sceneDefs_;
  std::optional<int> pendingScene_;
  std::vector<ServiceEntry> services_;  // in creation order
  std::vector<Hook> hooks_;
  std::vector<Hook> pendingHooks_;  // added while hooks run; merged once the running pass is over
  int hookDepth_ = 0;
  void InsertHook(Hook h);
  std::vector<std::function<void()>> teardown_;
  struct DelayedDestroy {
    Ref<Object> target;
    double at;
  };
  /// Components on one per-frame call list; removed entries are nulled and compacted at the end of a frame.
  struct CallList {
    std::vector<Component*> items;
    size_t dead = 0;
  };
  enum ListId { kEnabled = 0, kUpdate = 1, kLateUpdate = 2 };
  CallList lists_[3];
  void AddToList(ListId id, Component* c);
  void RemoveFromList(ListId id, Component* c);
  void CompactLists();
  std::vector<Ref<Component>> pendingStarts_;
  struct Queued {
    Object* object;
    Handle handle;
  };
  std::vector<Queued> destroyQueue_;  // marked dead, memory still valid until the flush
  std::vector<DelayedDestroy> delayedDestroys_;
  double fixedAccumulator_ = 0;
  bool paused_ = false;
  int gameTimeHolds_ = 0;
  bool quitRequested_ = false;
  bool tornDown_ = false;
};

template <class T>
T& Application::Service() {
  if (T* t = FindService<T>()) return *t;
  return *static_cast<T*>(AddService(detail::MakeRunState<T>(*this), &detail::SetRunState<T>));
}

template <class T>
T* Application::FindService() const {
  // One Application at a time: the live run's services are the ones published.
  return current_ == this ? detail::PublishedRunState<T>() : nullptr;
}

}  // namespace vesk
