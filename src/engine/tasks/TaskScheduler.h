#pragma once
// Runs the started timed sequences once per frame, in start order.

#include <memory>
#include <vector>

#include "engine/tasks/Task.h"

namespace vesk {

/// Owns every running sequence of the Application.
class TaskScheduler {
 public:
  TaskScheduler() = default;
  ~TaskScheduler();
  /// Starts `task` for `owner` (may be null for engine-owned sequences) and runs it to its first wait.
  uint64_t Start(Component* owner, Task task);
  void Stop(uint64_t id);
  void StopAllOf(const Component* owner);
  /// Resumes every sequence whose wait is over (step 3 of the frame).
  void ResumeAll();
  size_t RunningCount() const;
  bool IsRunning(uint64_t id) const;
  /// Kills everything (teardown).
  void Clear();

 private:
  void Resume(TaskRoot& root);
  bool Ready(const TaskRoot& root) const;
  void Kill(TaskRoot& root);
  void Finish(TaskRoot& root);
  void Compact();
  std::vector<std::unique_ptr<TaskRoot>> roots_;
  uint64_t nextId_ = 1;
  bool dirty_ = false;
  int resumeDepth_ = 0;
};

}  // namespace vesk
