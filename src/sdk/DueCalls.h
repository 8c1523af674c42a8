#pragma once
// Answers a stand-in gives after a delay: each queued with the time it is due and run from the stand-in's
// frame hook, so a simulated clock replays them the same way every time.

#include <functional>
#include <utility>
#include <vector>

namespace sdk {

class DueCalls {
 public:
  void At(double time, std::function<void()> fn) { calls_.push_back({time, std::move(fn)}); }
  bool empty() const { return calls_.empty(); }

  /// Runs, in the order queued, every call due by `now`; a call queued by one of them waits for the next run.
  void RunDue(double now) {
    if (calls_.empty()) return;
    std::vector<Call> due;
    for (auto it = calls_.begin(); it != calls_.end();) {
      if (it->at <= now) {
        due.push_back(std::move(*it));
        it = calls_.erase(it);
      } else {
        ++it;
      }
    }
    for (Call& c : due) c.fn();
  }

 private:
  struct Call {
    double at;
    std::function<void()> fn;
  };
  std::vector<Call> calls_;
};

}  // namespace sdk
