/*
 * Keeps a static queue that callers fill under a static lock and Update empties. The task overload
 * of RunOnMainThread queues a coroutine start, the action overload wraps its action in a coroutine
 * first, and RunOnMainThreadAsync adds a promise on top. As the queue belongs to no instance, work
 * can be queued before a dispatcher exists and waits until one updates.
 */
#include "foundation/MainThreadDispatcher.h"

#include <memory>

namespace Tolvar::Utilities {

MainThreadDispatcher* MainThreadDispatcher::Instance() {
  if (MainThreadDispatcher* d = _instance.get()) return d;
  vesk::GameObject* go = vesk::GameObject::Create("Main Thread Dispatcher");
  if (!go) return nullptr;
  go->AddComponent<MainThreadDispatcher>();
  // Awake sets _instance, so the result is read back from there.
  return _instance.get();
}

void MainThreadDispatcher::Awake() {
  if (_instance && _instance.get() != this) {
    vesk::Destroy(this);
    return;
  }
  _instance = this;
  vesk::DontDestroyOnLoad(gameObject()->transform()->root()->gameObject());
  // Work queued for a finished run must not leak into the next one.
  if (auto* app = vesk::Application::Current()) app->OnTeardown([] {
    std::lock_guard lock(queueLock_);
    _executionQueue.clear();
  });
}

void MainThreadDispatcher::OnDestroy() {
  // A duplicate has another handle, so its destruction leaves the registered instance in place.
  if (_instance.handle() == handle()) _instance.reset();
}

void MainThreadDispatcher::Update() {
  std::unique_lock lock(queueLock_);
  while (!_executionQueue.empty()) {
    // Taken off the queue before it runs, so a failing action is not retried: with A, B, C queued
    // and B throwing, only C is left.
    auto action = std::move(_executionQueue.front());
    _executionQueue.pop_front();
    try {
      action();
    } catch (const std::exception& e) {
      // Stop this frame's draining; the rest waits for the next frame.
      lock.unlock();
      vesk::Debug::LogError(std::string("MainThreadDispatcher: a queued action failed: ") + e.what());
      return;
    } catch (...) {
      lock.unlock();
      vesk::Debug::LogError("MainThreadDispatcher: a queued action failed");
      return;
    }
  }
}

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
  std::lock_guard lock(queueLock_);
  _executionQueue.push_back(std::move(action));
}

size_t MainThreadDispatcher::PendingCount() {
  std::lock_guard lock(queueLock_);
  return _executionQueue.size();
}

void MainThreadDispatcher::RunOnMainThread(vesk::Task task) {
  // std::function needs a copyable callable; the shared holder provides one without copying the
  // task.
  auto holder = std::make_shared<vesk::Task>(std::move(task));
  Enqueue([holder] {
    if (MainThreadDispatcher* d = _instance.get()) d->StartCoroutine(std::move(*holder));
  });
}

namespace {
vesk::Task RunThenWaitFrame(std::function<void()> action) {
  action();
  co_await vesk::NextFrame{};
}
}  // namespace

void MainThreadDispatcher::RunOnMainThread(std::function<void()> action) {
  RunOnMainThread(RunThenWaitFrame(std::move(action)));
}

std::shared_future<bool> MainThreadDispatcher::RunOnMainThreadAsync(std::function<void()> action) {
  auto promise = std::make_shared<std::promise<bool>>();
  std::shared_future<bool> result = promise->get_future().share();
  RunOnMainThread([promise, action = std::move(action)] {
    try {
      action();
      promise->set_value(true);
    } catch (...) {
      // The error goes to the future, not to Update, so the drain carries on.
      promise->set_exception(std::current_exception());
    }
  });
  return result;
}

}  // namespace Tolvar::Utilities
