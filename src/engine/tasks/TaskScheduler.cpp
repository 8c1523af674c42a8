#include "engine/tasks/TaskScheduler.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace vesk {

TaskScheduler::~TaskScheduler() { Clear(); }

uint64_t TaskScheduler::Start(Component* owner, Task task) {
  if (!task.valid()) return 0;
  // Coroutines keep a raw pointer to their root, so it needs an address that stays put when
  // `roots_` grows.
  auto root = std::make_unique<TaskRoot>();
  root->id = nextId_++;
  root->owner = owner;
  root->ownerInstance = owner ? owner->GetInstanceID() : 0;
  root->top = task.release();
  root->top.promise().root = root.get();
  root->leaf = root->top;
  TaskRoot* raw = root.get();
  roots_.push_back(std::move(root));
  uint64_t id = raw->id;
  // The sequence may end inside this call, so the returned id can already be finished. An invalid
  // task yields 0, which no sequence uses, as ids begin at 1.
  Resume(*raw);
  return id;
}

void TaskScheduler::Resume(TaskRoot& root) {
  root.waiting = false;
  root.running = true;
  ++resumeDepth_;
  // Resumes the innermost coroutine; when nested tasks finish, control can pass outward within
  // this one call.
  root.leaf.resume();
  --resumeDepth_;
  root.running = false;
  // A Stop issued from inside the sequence was deferred by Kill and is carried out now.
  if (root.killed) {
    Kill(root);
    return;
  }
  if (root.top.done()) Finish(root);
}

void TaskScheduler::Finish(TaskRoot& root) {
  if (root.top.promise().error) {
    std::string what = "unknown error";
    bool silent = false;
    // Rethrowing is how the stored exception's type is found.
    try {
      std::rethrow_exception(root.top.promise().error);
    } catch (const SequenceAbort&) {
      silent = true;
    } catch (const std::exception& e) {
      what = e.what();
    } catch (...) {
    }
    std::string owner = root.owner && ObjectTable::Exists(root.owner->handle()) ? root.owner->gameObject()->name : "(engine)";
    if (!silent) Debug::LogError("Timed sequence on '" + owner + "' ended by an error: " + what);
  }
  root.finished = true;
  root.top.destroy();
  root.top = {};
  dirty_ = true;
}

void TaskScheduler::Kill(TaskRoot& root) {
  if (root.finished) return;
  if (root.running) {
    // Destroying a coroutine frame from inside itself is undefined: finish the kill when it suspends.
    root.killed = true;
    return;
  }
  root.finished = true;
  if (root.top) root.top.destroy();
  root.top = {};
  dirty_ = true;
}

bool TaskScheduler::Ready(const TaskRoot& root) const {
  if (!root.waiting) return true;
  const TaskWait& w = root.wait;
  if (Time::frameCount <= w.frame) return false;
  switch (w.kind) {
    case TaskWait::Kind::NextFrame:
      return true;
    case TaskWait::Kind::ScaledTime:
      // The small tolerance keeps rounding from delaying a due wait by another frame.
      return Time::time + 1e-9 >= w.until;
    case TaskWait::Kind::RealTime:
      return Time::realtimeSinceStartup + 1e-9 >= w.until;
    case TaskWait::Kind::Condition:
      // For WaitWhile `invert` is true, so a condition that is still true gives true != true and
      // the wait goes on.
      return w.condition() != w.invert;
  }
  return true;
}

void TaskScheduler::ResumeAll() {
  // Sequences started during the walk lie beyond `n`; they have already run to their first wait.
  size_t n = roots_.size();
  ++resumeDepth_;  // no compaction while we walk the list
  for (size_t i = 0; i < n; ++i) {
    TaskRoot& r = *roots_[i];
    if (r.finished || r.killed) continue;
    if (r.owner) {
      Object* alive = ObjectTable::Resolve(r.owner->handle());
      // An inactive owner ends its sequences for good, rather than pausing them.
      if (!alive || r.owner->GetInstanceID() != r.ownerInstance || !r.owner->gameObject()->activeInHierarchy()) {
        Kill(r);
        continue;
      }
    }
    bool ready = false;
    try {
      ready = Ready(r);
    } catch (const std::exception& e) {
      Debug::LogError(std::string("Timed sequence condition failed: ") + e.what());
      Kill(r);
      continue;
    }
    if (ready) Resume(r);
  }
  --resumeDepth_;
  Compact();
}

void TaskScheduler::Compact() {
  if (!dirty_ || resumeDepth_ > 0) return;
  roots_.erase(std::remove_if(roots_.begin(), roots_.end(), [](const auto& r) { return r->finished; }), roots_.end());
  dirty_ = false;
}

void TaskScheduler::Stop(uint64_t id) {
  for (auto& r : roots_)
    if (r->id == id) Kill(*r);
  Compact();
}

void TaskScheduler::StopAllOf(const Component* owner) {
  for (auto& r : roots_)
    if (r->owner == owner && !r->finished) Kill(*r);
  Compact();
}

size_t TaskScheduler::RunningCount() const {
  return static_cast<size_t>(std::count_if(roots_.begin(), roots_.end(), [](const auto& r) { return !r->finished && !r->killed; }));
}

bool TaskScheduler::IsRunning(uint64_t id) const {
  for (const auto& r : roots_)
    if (r->id == id) return !r->finished && !r->killed;
  return false;
}

void TaskScheduler::Clear() {
  for (auto& r : roots_) {
    if (r->top && !r->running) r->top.destroy();
    r->top = {};
    r->finished = true;
  }
  roots_.clear();
}

}  // namespace vesk
