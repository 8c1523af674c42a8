#pragma once
// Multicast listener lists: listeners are called in the order they were added.

#include <functional>
#include <vector>

namespace vesk {

/// A list of callbacks invoked together (button clicks, service start-up events).
template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;
  void AddListener(Listener fn) {
    if (fn) listeners_.push_back(std::move(fn));
  }
  void RemoveAllListeners() { listeners_.clear(); }
  /// Calls every listener; listeners added during the call run from the next Invoke on.
  void Invoke(Args... args) const {
    auto snapshot = listeners_;
    for (auto& fn : snapshot) fn(args...);
  }
  size_t GetListenerCount() const { return listeners_.size(); }
  Event& operator+=(Listener fn) {
    AddListener(std::move(fn));
    return *this;
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace vesk
