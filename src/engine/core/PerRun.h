#pragma once
// Per-run state: what a run changes (the clock, the window size, layer names, the camera list, the engine's
// services) lives in objects the Application owns, one of each type, made on first use and destroyed with the
// run, so the next Application starts from defaults. Static accessors (Time::deltaTime, Screen::width,
// LayerMask::SetLayerName, TweenManager::Instance) reach the live run's object through PerRun<T>() or
// Application::Service<T>(), which are the same table.
//
// With no Application, PerRun<T>() gives a process-wide stand-in holding defaults (for code run outside a run,
// such as template building); it is never the state of a run.

#include <cstddef>
#include <memory>
#include <type_traits>

namespace vesk {

class Application;

namespace detail {

/// The live Application's per-type table (its Service slots), for the inline lookup below.
struct RunTable {
  void* const* slots = nullptr;
  size_t size = 0;
};
inline RunTable g_runTable;

/// A fresh slot number for a type of per-run state.
size_t NewRunSlot();
/// The slot number of T, the same for every run.
template <class T>
size_t RunSlotOf() {
  static const size_t slot = NewRunSlot();
  return slot;
}

using RunMaker = std::shared_ptr<void> (*)(Application&);
template <class T>
std::shared_ptr<void> MakeRunState(Application& app) {
  if constexpr (std::is_constructible_v<T, Application&>)
    return std::make_shared<T>(app);
  else
    return std::make_shared<T>();
}

/// The slow path of PerRun: made in the live run, or the process-wide stand-in (`fallback`) without one.
void* RunStateSlow(size_t slot, RunMaker make, void* fallback);

template <class T>
T& RunStateOf() {
  const size_t slot = RunSlotOf<T>();
  const RunTable& t = g_runTable;
  if (slot < t.size && t.slots[slot]) return *static_cast<T*>(t.slots[slot]);
  void* fallback = nullptr;
  if constexpr (std::is_default_constructible_v<T>) {
    static T standIn;
    fallback = &standIn;
  }
  return *static_cast<T*>(RunStateSlow(slot, &MakeRunState<T>, fallback));
}

/// A field of a per-run state object read and written like the plain static it stands for
/// (`Time::timeScale = 0`, `float w = Screen::width`).
template <auto Field>
struct RunField;
template <class State, class T, T State::*Field>
struct RunField<Field> {
  operator T() const { return RunStateOf<State>().*Field; }  // NOLINT: reads as the value
  RunField& operator=(T v) {
    RunStateOf<State>().*Field = v;
    return *this;
  }
  RunField& operator+=(T v) {
    RunStateOf<State>().*Field += v;
    return *this;
  }
  RunField& operator-=(T v) {
    RunStateOf<State>().*Field -= v;
    return *this;
  }
  T get() const { return RunStateOf<State>().*Field; }
};

}  // namespace detail

/// The live run's T (made on first use, destroyed with the run); a defaults-only stand-in without a run.
template <class T>
T& PerRun() {
  return detail::RunStateOf<T>();
}

}  // namespace vesk
