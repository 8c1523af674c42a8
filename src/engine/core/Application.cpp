#include "engine/core/Application.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "engine/core/Lifecycle.h"
#include "engine/core/Time.h"
#include "engine/tasks/TaskScheduler.h"

namespace vesk {

namespace {
std::thread::id g_mainThread;
// Stand-ins published while no run exists (so that code outside a run reads them at the cost of one load);
// a new Application takes them down before anything reads its own state.
std::mutex g_standInsMutex;
std::vector<detail::RunStateSetter> g_standIns;
}  // namespace

void* detail::RunStateSlow(RunMaker make, RunStateSetter set, void* fallback) {
  if (Application* app = Application::Current()) return app->AddService(make(*app), set);
  if (!fallback) throw std::logic_error("this engine state belongs to a run; create an Application first");
  std::lock_guard<std::mutex> lock(g_standInsMutex);
  set(fallback);
  g_standIns.push_back(set);
  return fallback;
}

void* Application::AddService(std::shared_ptr<void> object, detail::RunStateSetter set) {
  void* raw = object.get();
  services_.push_back({std::move(object), set});
  set(raw);
  return raw;
}

bool Application::IsMainThread() { return std::this_thread::get_id() == g_mainThread; }

Application::Application(ApplicationOptions options) : options_(std::move(options)), rng_(options_.seed) {
  if (current_) throw std::logic_error("Only one Application may exist at a time; destroy the previous one first");
  current_ = this;
  g_mainThread = std::this_thread::get_id();
  {
    std::lock_guard<std::mutex> lock(g_standInsMutex);
    for (detail::RunStateSetter set : g_standIns) set(nullptr);
    g_standIns.clear();
  }
  // The clock first, so that it outlives every service made later (their teardown may still read it).
  (void)Service<TimeState>();
  if (options_.resourceDir.empty()) {
    const char* env = std::getenv("VESK_DATA_ROOT");
    options_.resourceDir = (env && *env) ? std::filesystem::path(env) : std::filesystem::path(VESK_SOURCE_DIR) / "data";
  }
  logger_.consoleLevel = options_.consoleLevel;
  logger_.consoleEnabled = options_.consoleLog;
  if (options_.simulatedClockStart)
    clock_ = std::make_unique<SimulatedDeviceClock>(*options_.simulatedClockStart);
  else
    clock_ = std::make_unique<WallDeviceClock>();
  tasks_ = std::make_unique<TaskScheduler>();
  persistentScene_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
  activeScene_ = std::make_unique<Scene>("Untitled", -1);
}

Application::~Application() { TearDown(); }

void Application::TearDown() {
  if (tornDown_) return;
  tornDown_ = true;
  // Scenes first (their OnDestroy may still use services), then services newest first, then static hooks.
  for (Scene* s : {activeScene_.get(), persistentScene_.get()}) {
    for (GameObject* root : s->GetRootGameObjects()) Lifecycle::MarkDestroyed(root);
    Lifecycle::Flush();
  }
  tasks_->Clear();
  activeScene_.reset();
  persistentScene_.reset();
  hooks_.clear();
  while (!services_.empty()) {
    ServiceEntry last = std::move(services_.back());
    services_.pop_back();
    // Unpublished before it goes: its destructor finds no half-destroyed self.
    last.set(nullptr);
    last.object.reset();
  }
  for (auto it = teardown_.rbegin(); it != teardown_.rend(); ++it) (*it)();
  teardown_.clear();
  tasks_.reset();
  current_ = nullptr;
  // Made after the services went (by a teardown hook): unpublished with the run, freed with the Application.
  for (ServiceEntry& e : services_) e.set(nullptr);
}

void Application::AddHook(Phase phase, int order, std::function<void(float)> fn) {
  Hook h{phase, order, std::move(fn)};
  // Inserting into the list being walked would shift it under the running pass.
  if (hookDepth_ > 0)
    pendingHooks_.push_back(std::move(h));
  else
    InsertHook(std::move(h));
}

void Application::InsertHook(Hook h) {
  // upper_bound places a new hook after those with equal phase and order, so ties run in the order
  // they were added.
  auto pos = std::upper_bound(hooks_.begin(), hooks_.end(), h, [](const Hook& a, const Hook& b) {
    return a.phase != b.phase ? a.phase < b.phase : a.order < b.order;
  });
  hooks_.insert(pos, std::move(h));
}

void Application::RunHooks(Phase phase, float arg) {
  ++hookDepth_;
  for (size_t i = 0; i < hooks_.size(); ++i)
    if (hooks_[i].phase == phase) hooks_[i].fn(arg);
  // Only the outermost pass merges, since a hook may itself cause another RunHooks while the outer
  // loop still holds its index.
  if (--hookDepth_ == 0 && !pendingHooks_.empty()) {
    auto pending = std::move(pendingHooks_);
    pendingHooks_.clear();
    for (auto& h : pending) InsertHook(std::move(h));
  }
}

void Application::DrainStarts() {
  // Repeats until nothing is queued, so a component enabled by another's Start gets its own Start
  // before this frame's Update.
  while (!pendingStarts_.empty()) {
    auto batch = std::move(pendingStarts_);
    pendingStarts_.clear();
    for (auto& ref : batch) {
      Component* c = ref.get();
      if (!c) continue;
      c->startQueued_ = false;
      if (c->started_ || !c->enableCalled_) continue;
      // Set before the call, so a Start that throws is logged but not retried, and the component
      // goes on to receive updates.
      c->started_ = true;
      try {
        c->Start();
      } catch (const std::exception& e) {
        Debug::LogError(std::string(c->typeName()) + ".Start on '" + c->gameObject()->name + "' failed: " + e.what());
      }
    }
  }
}

void Application::AddToList(ListId id, Component* c) {
  CallList& l = lists_[id];
  c->listIndex_[id] = static_cast<int32_t>(l.items.size());
  l.items.push_back(c);
}

void Application::RemoveFromList(ListId id, Component* c) {
  CallList& l = lists_[id];
  int32_t idx = c->listIndex_[id];
  if (idx >= 0 && idx < static_cast<int32_t>(l.items.size()) && l.items[idx] == c) {
    // Nulling instead of erasing keeps the other components' stored indices valid and a running
    // pass in step.
    l.items[idx] = nullptr;
    ++l.dead;
  }
  c->listIndex_[id] = -1;
}

void Application::CompactLists() {
  for (int id = 0; id < 3; ++id) {
    CallList& l = lists_[id];
    // Compacts once at least 32 slots are dead and they make up a quarter of the list: 32 dead of
    // 128 qualifies, 32 of 129 does not.
    if (l.dead < 32 || l.dead * 4 < l.items.size()) continue;
    size_t w = 0;
    for (Component* c : l.items) {
      if (!c) continue;
      c->listIndex_[id] = static_cast<int32_t>(w);
      l.items[w++] = c;
    }
    l.items.resize(w);
    l.dead = 0;
  }
}

void Application::RunBehaviours(bool late) {
  // Entries leave the list as soon as their component is disabled or destroyed, so no liveness lookup here.
  CallList& l = lists_[late ? kLateUpdate : kUpdate];
  // Components added during the pass land beyond n and wait for the next one. Items are read by
  // index because such an append may reallocate the vector.
  const size_t n = l.items.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = l.items[i];
    if (!c || !c->started_) continue;
    try {
      if (late)
        c->LateUpdate();
      else
        c->Update();
    } catch (const std::exception& ex) {
      Debug::LogError(std::string(c->typeName()) + (late ? ".LateUpdate" : ".Update") + " on '" +
                      c->gameObject()->name + "' failed: " + ex.what());
    }
  }
}

void Application::Step(float dt) {
  VESK_ASSERT(IsMainThread(), "Application::Step called off the main thread; step the run on the thread that made it");
  if (tornDown_) return;
  if (!(dt >= 0)) dt = 0;
  TimeState& time = Service<TimeState>();
  time.unscaledDeltaTime = dt;
  time.deltaTime = gameTimeHolds_ > 0 ? 0.0f : dt * time.timeScale;
  time.time += time.deltaTime;
  time.unscaledTime += dt;
  time.realtimeSinceStartup += dt;
  ++time.frameCount;

  // 1. Fixed steps on scaled time.
  fixedAccumulator_ += time.deltaTime;
  int steps = 0;
  while (time.fixedDeltaTime > 0 && fixedAccumulator_ + 1e-7 >= time.fixedDeltaTime && steps < 8) {
    fixedAccumulator_ -= time.fixedDeltaTime;
    time.fixedTime += time.fixedDeltaTime;
    time.inFixedTimeStep = true;
    RunHooks(Phase::FixedStep, time.fixedDeltaTime);
    time.inFixedTimeStep = false;
    Lifecycle::Flush();
    ++steps;
  }
  // A long hitch must not turn into a spiral of catch-up steps.
  if (steps == 8) fixedAccumulator_ = std::min(fixedAccumulator_, double(time.fixedDeltaTime));

  RunHooks(Phase::PreUpdate, dt);
  // 2. Start, then Update.
  DrainStarts();
  RunBehaviours(false);
  Lifecycle::Flush();
  // 3. Timed sequences.
  tasks_->ResumeAll();
  Lifecycle::Flush();
  // 4. Tweens and delayed calls.
  RunHooks(Phase::Tween, dt);
  Lifecycle::Flush();
  // 5. LateUpdate.
  RunBehaviours(true);
  Lifecycle::Flush();
  RunHooks(Phase::PostLateUpdate, dt);
  // 6. Dispatcher queue and the rest of the frame's bookkeeping.
  RunHooks(Phase::EndOfFrame, dt);
  Lifecycle::Flush();

  if (!delayedDestroys_.empty()) {
    auto due = std::stable_partition(delayedDestroys_.begin(), delayedDestroys_.end(),
                                     [&](const DelayedDestroy& d) { return d.at > time.time; });
    std::vector<DelayedDestroy> now(due, delayedDestroys_.end());
    delayedDestroys_.erase(due, delayedDestroys_.end());
    for (auto& d : now)
      if (Object* o = d.target.get()) Lifecycle::MarkDestroyed(o);
    Lifecycle::Flush();
  }
  CompactLists();
  if (pendingScene_) {
    int idx = *pendingScene_;
    pendingScene_.reset();
    LoadSceneNow(idx);
  }
}

void Application::RunFor(float seconds, float dt) {
  double t = 0;
  // Runs whole frames, so 0.1 seconds at a dt of 0.04 takes three. dt must be positive, because t
  // advances by nothing else.
  while (t + 1e-9 < seconds) {
    Step(dt);
    t += dt;
  }
}

bool Application::RunUntil(const std::function<bool()>& predicate, float timeout, float dt) {
  // Tested before stepping, so a condition that already holds costs no frame.
  if (predicate()) return true;
  double t = 0;
  while (t + 1e-9 < timeout) {
    Step(dt);
    t += dt;
    if (predicate()) return true;
  }
  return false;
}

void Application::SetPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  const size_t n = lists_[kEnabled].items.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = lists_[kEnabled].items[i];
    if (c && c->IsAlive() && c->enableCalled_) c->OnApplicationPause(paused);
  }
  Lifecycle::Flush();
}

void Application::ReleaseGameTime() {
  if (gameTimeHolds_ == 0) {
    Debug::LogError("Application::ReleaseGameTime: no hold is up; the game's time is not held");
    return;
  }
  --gameTimeHolds_;
}

void Application::Quit() {
  if (quitRequested_) return;
  // Set before the callbacks, so a Quit called from OnApplicationQuit returns at once.
  quitRequested_ = true;
  const size_t n = lists_[kEnabled].items.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = lists_[kEnabled].items[i];
    if (c && c->IsAlive() && c->enableCalled_) c->OnApplicationQuit();
  }
  Lifecycle::Flush();
}

void Application::RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
  sceneDefs_[buildIndex] = {std::move(name), std::move(builder)};
}

// An unknown index leaves the current scene running. Otherwise the old roots are destroyed and
// flushed before their Scene is replaced; the persistent scene is not touched.
void Application::LoadSceneNow(int buildIndex) {
  auto it = sceneDefs_.find(buildIndex);
  if (it == sceneDefs_.end()) {
    Debug::LogError("LoadScene: no scene has build index " + std::to_string(buildIndex) +
                    "; register it with SceneManager::RegisterScene first");
    return;
  }
  for (GameObject* root : activeScene_->GetRootGameObjects()) Lifecycle::MarkDestroyed(root);
  Lifecycle::Flush();
  activeScene_ = std::make_unique<Scene>(it->second.name, buildIndex);
  // A copy, so the running builder stays intact if it registers this build index again. The new
  // scene is already active when it is called.
  auto builder = it->second.builder;
  builder(*activeScene_);
}

}  // namespace vesk
