/*
 * Connects suspended coroutines to the TaskRoot they run under. Each awaitable builds a TaskWait
 * and stores it on the root, where the scheduler polls it, while nested tasks move the root's leaf
 * inward when awaited and outward when they finish.
 */
#include "engine/tasks/Task.h"

#include "engine/core/Time.h"

namespace vesk {

// Returning the continuation resumes the awaiting coroutine directly. The outermost task has none,
// so the no-op handle returns control to whoever called resume.
std::coroutine_handle<> Task::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
  auto& p = h.promise();
  if (p.continuation) {
    // Hand control back to the awaiting sequence, which becomes the innermost again.
    if (p.root) p.root->leaf = Task::Handle::from_address(p.continuation.address());
    return p.continuation;
  }
  return std::noop_coroutine();
}

void Task::SetLeaf(TaskRoot* root, Handle leaf) {
  if (root) root->leaf = leaf;
}

void SetWaitOnRoot(TaskRoot* root, TaskWait wait) {
  if (!root) return;
  // Stamped here for every kind of wait, so callers leave `frame` unset.
  wait.frame = Time::frameCount;
  root->wait = std::move(wait);
  root->waiting = true;
}

void WaitForSeconds::await_suspend(Task::Handle h) const {
  TaskWait w;
  w.kind = TaskWait::Kind::ScaledTime;
  // An absolute deadline: 0.5 seconds requested at time 10 gives 10.5.
  w.until = Time::time + seconds;
  SetWaitOnRoot(h.promise().root, std::move(w));
}

void WaitForSecondsRealtime::await_suspend(Task::Handle h) const {
  TaskWait w;
  w.kind = TaskWait::Kind::RealTime;
  w.until = Time::realtimeSinceStartup + seconds;
  SetWaitOnRoot(h.promise().root, std::move(w));
}

void WaitUntil::await_suspend(Task::Handle h) const {
  TaskWait w;
  w.kind = TaskWait::Kind::Condition;
  w.condition = condition;
  SetWaitOnRoot(h.promise().root, std::move(w));
}

void WaitWhile::await_suspend(Task::Handle h) const {
  TaskWait w;
  w.kind = TaskWait::Kind::Condition;
  w.condition = condition;
  w.invert = true;
  SetWaitOnRoot(h.promise().root, std::move(w));
}

void NextFrame::await_suspend(Task::Handle h) const {
  // A default TaskWait already has the NextFrame kind.
  SetWaitOnRoot(h.promise().root, TaskWait{});
}

}  // namespace vesk
