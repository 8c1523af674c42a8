#pragma once
// The one hand-over point from other threads to the main thread.

#include <deque>
#include <functional>
#include <future>
#include <mutex>

#include "engine/core/Core.h"

namespace Tolvar::Utilities {

/// Any thread queues work; the dispatcher runs it on the main thread once per frame, in queue order.
class MainThreadDispatcher : public vesk::Component {
 public:
  /// The dispatcher, created on first use as "Main Thread Dispatcher" (main thread only).
  static MainThreadDispatcher* Instance();
  static bool Exists() { return bool(_instance); }

  /// Queues the start of a timed sequence on the dispatcher (any thread).
  static void RunOnMainThread(vesk::Task task);
  /// Queues an action; it runs on the frame that drains it (any thread).
  static void RunOnMainThread(std::function<void()> action);
  /// Queues an action; the result completes with true once it ran, or with the error it raised.
  static std::shared_future<bool> RunOnMainThreadAsync(std::function<void()> action);
  /// Actions waiting (for tests and diagnostics).
  static size_t PendingCount();

  void Awake() override;
  void OnDestroy() override;
  /// Drains the queue under its lock; actions queued meanwhile by main-thread actions run in the same pass.
  void Update() override;

 private:
  static void Enqueue(std::function<void()> action);
  static inline vesk::Ref<MainThreadDispatcher> _instance;
  // A recursive lock: the whole drain holds it, and a running action may queue more on the same thread.
  static inline std::recursive_mutex queueLock_;
  static inline std::deque<std::function<void()>> _executionQueue;
};

}  // namespace Tolvar::Utilities
