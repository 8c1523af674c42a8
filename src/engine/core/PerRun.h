#pragma once
// Per-run state: what a run changes (the clock, the window size, layer names, the camera list, the engine's
// services) lives in objects the Application owns, one of each type, made on first use and destroyed with the
// run, so the next Application starts from defaults. Static accessors (Time::deltaTime, Screen::width,
// LayerMask::SetLayerName, TweenManager::Instance) reach the live run's object through PerRun<T>() or
// Application::Service<T>(), which are the same thing: the Application owns the object and publishes it for
// the inline lookup while it lives.
//
// With no Application, PerRun<T>() gives a process-wide stand-in holding defaults (for code run outside a run,
// such as template building); it is never the state of a run.

#include <memory>
#include <type_traits>

namespace vesk {

class Application;

namespace detail {

/// Per-run state read many times a frame (the clock) may live at a fixed address, so that a read is one load:
/// the live Application makes it there afresh when it starts and puts the defaults back when it ends; outside
/// a run the same storage holds the defaults. Specialise to true next to the type (default constructible and
/// copy assignable).
template <class T>
struct FixedAddress : std::false_type {};
template <class T>
inline T g_fixedRunState{};
template <class T>
inline bool g_fixedMade = false;  // whether the live run has made it

/// The live run's T once made (null otherwise): one load on the hot path of Screen::width and the like.
template <class T>
inline T* g_runState = nullptr;
template <class T>
void SetRunState(void* state) {
  if constexpr (FixedAddress<T>::value) {
    g_fixedMade<T> = state != nullptr;
    if (!state) g_fixedRunState<T> = T{};
  } else {
    g_runState<T> = static_cast<T*>(state);
  }
}
/// The run's T as published, null when the run has not made one.
template <class T>
T* PublishedRunState() {
  if constexpr (FixedAddress<T>::value)
    return g_fixedMade<T> ? &g_fixedRunState<T> : nullptr;
  else
    return g_runState<T>;
}
using RunStateSetter = void (*)(void*);

using RunMaker = std::shared_ptr<void> (*)(Application&);
template <class T>
std::shared_ptr<void> MakeRunState(Application& app) {
  if constexpr (FixedAddress<T>::value) {
    g_fixedRunState<T> = T{};
    return std::shared_ptr<void>(&g_fixedRunState<T>, [](void*) {});  // the storage outlives the run
  } else if constexpr (std::is_constructible_v<T, Application&>) {
    return std::make_shared<T>(app);
  } else {
    return std::make_shared<T>();
  }
}

/// The slow path of PerRun: made in the live run, or the process-wide stand-in (`fallback`) without one.
void* RunStateSlow(RunMaker make, RunStateSetter set, void* fallback);

template <class T>
T& RunStateOf() {
  if constexpr (FixedAddress<T>::value) return g_fixedRunState<T>;
  if (T* state = g_runState<T>) return *state;
  void* fallback = nullptr;
  if constexpr (std::is_default_constructible_v<T>) {
    static T standIn;
    fallback = &standIn;
  }
  return *static_cast<T*>(RunStateSlow(&MakeRunState<T>, &SetRunState<T>, fallback));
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
