#pragma once
// Timed sequences: lazy, move-only C++20 coroutines resumed by the frame loop.
//
//   Task Blink() { for (;;) { co_await WaitForSeconds{0.5f}; Toggle(); } }
//   StartCoroutine(Blink());
//
// A sequence waits on one thing at a time: scaled seconds, real seconds, a condition checked once per
// frame, the next frame, or a nested sequence run to its end. An exception ends the whole chain and is
// logged as an error.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <stdexcept>
#include <utility>

namespace vesk {

class Component;
struct TaskRoot;

/// Thrown to end a sequence whose failure has already been logged: the scheduler stops it without another log line.
struct SequenceAbort : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// What a suspended sequence waits for.
struct TaskWait {
  enum class Kind { NextFrame, ScaledTime, RealTime, Condition };
  Kind kind = Kind::NextFrame;
  double until = 0;                     // for the time waits
  std::function<bool()> condition;      // resume when true
  bool invert = false;                  // WaitWhile
  long long frame = 0;                  // frame the wait was set in; never resumes in that same frame
};

/// A timed sequence. Nothing runs until it is started or awaited.
class [[nodiscard]] Task {
 public:
  struct promise_type {
    TaskRoot* root = nullptr;
    std::coroutine_handle<> continuation;
    std::exception_ptr error;

    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : h_(h) {}
  Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      Destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Destroy(); }

  bool valid() const { return bool(h_); }
  bool done() const { return !h_ || h_.done(); }
  Handle handle() const { return h_; }
  Handle release() { return std::exchange(h_, {}); }

  // Awaiting a Task runs it to its end inside the awaiting sequence.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  template <class P>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<P> awaiting) noexcept {
    h_.promise().root = awaiting.promise().root;
    h_.promise().continuation = awaiting;
    SetLeaf(awaiting.promise().root, h_);
    return h_;
  }
  void await_resume() {
    if (h_ && h_.promise().error) std::rethrow_exception(h_.promise().error);
  }

 private:
  static void SetLeaf(TaskRoot* root, Handle leaf);
  void Destroy() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

/// The running state of one started sequence (owned by the task scheduler).
struct TaskRoot {
  Task::Handle top;            // the outermost coroutine (owned)
  Task::Handle leaf;           // the innermost running coroutine
  TaskWait wait;
  bool waiting = false;        // a wait is pending
  bool finished = false;
  bool running = false;        // inside resume (destruction must be deferred)
  bool killed = false;
  uint64_t id = 0;
  Component* owner = nullptr;  // borrowed; the scheduler drops roots whose owner goes away
  uint64_t ownerInstance = 0;  // identity check against a recycled pointer
};

void SetWaitOnRoot(TaskRoot* root, TaskWait wait);

/// Suspends until `seconds` of scaled game time have passed.
struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const;
  void await_resume() const noexcept {}
};

/// Suspends until `seconds` of real (unscaled) time have passed; runs on while time is paused.
struct WaitForSecondsRealtime {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const;
  void await_resume() const noexcept {}
};

/// Suspends until the condition holds; checked once per frame (and once right away).
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Task::Handle h) const;
  void await_resume() const noexcept {}
};

/// Suspends while the condition holds.
struct WaitWhile {
  std::function<bool()> condition;
  bool await_ready() const { return !condition(); }
  void await_suspend(Task::Handle h) const;
  void await_resume() const noexcept {}
};

/// Suspends until the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const;
  void await_resume() const noexcept {}
};

}  // namespace vesk
