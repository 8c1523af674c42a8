#pragma once
// Handles of asynchronous asset loads. One operation per key is shared by every handle that asked for it;
// completion callbacks run on the main thread, between frames, in the order they were added.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace vesk {

/// Where a load stands.
enum class AsyncOperationStatus { None, Succeeded, Failed };

/// The shared state of one load (untyped; AsyncOperationHandle<T> gives the typed view).
class AsyncOperation {
 public:
  explicit AsyncOperation(std::string key) : key_(std::move(key)) {}
  const std::string& key() const { return key_; }
  bool IsDone() const { return status_ != AsyncOperationStatus::None; }
  AsyncOperationStatus Status() const { return status_; }
  /// The loaded object (null before completion, after a failure, or once the run freed it).
  Object* Result() const { return ObjectTable::Resolve(result_) ? resultPtr_ : nullptr; }
  /// Error text of a failed load.
  const std::string& error() const { return error_; }
  /// Adds a callback; on a finished operation it runs at once, before returning.
  void AddCompleted(std::function<void(AsyncOperation&)> fn);
  /// Frame index at which the load may complete.
  long long dueFrame = 0;

  /// Finishes the operation and runs the callbacks in order (engine only).
  void Complete(Object* result, AsyncOperationStatus status, std::string error = {});

 private:
  std::string key_;
  AsyncOperationStatus status_ = AsyncOperationStatus::None;
  Handle result_;
  Object* resultPtr_ = nullptr;
  std::string error_;
  std::vector<std::function<void(AsyncOperation&)>> completed_;
};

/// Typed view of a load: IsDone, Status, Result (null if the asset is not a T), Completed += callback.
template <class T>
class AsyncOperationHandle {
 public:
  AsyncOperationHandle() : Completed{this} {}
  explicit AsyncOperationHandle(std::shared_ptr<AsyncOperation> op) : Completed{this}, op_(std::move(op)) {}
  AsyncOperationHandle(const AsyncOperationHandle& o) : Completed{this}, op_(o.op_) {}
  AsyncOperationHandle& operator=(const AsyncOperationHandle& o) {
    op_ = o.op_;
    return *this;
  }

  /// Whether the handle refers to a load at all.
  bool IsValid() const { return op_ != nullptr; }
  bool IsDone() const { return op_ && op_->IsDone(); }
  AsyncOperationStatus Status() const { return op_ ? op_->Status() : AsyncOperationStatus::None; }
  /// The asset viewed as T; null until it succeeded or when it is not a T.
  T* Result() const { return op_ ? dynamic_cast<T*>(op_->Result()) : nullptr; }
  const std::string& key() const { static const std::string empty; return op_ ? op_->key() : empty; }
  std::shared_ptr<AsyncOperation> operation() const { return op_; }

  /// `handle.Completed += [](AsyncOperationHandle<T>& h){...}`; runs at once when already done.
  struct CompletedEvent {
    AsyncOperationHandle* owner = nullptr;
    CompletedEvent& operator+=(std::function<void(AsyncOperationHandle<T>&)> fn) {
      if (!owner || !owner->op_ || !fn) return *this;
      // Weak: the operation owns its callbacks, so a strong capture would keep a never-finishing load alive.
      std::weak_ptr<AsyncOperation> weak = owner->op_;
      owner->op_->AddCompleted([weak, fn = std::move(fn)](AsyncOperation&) {
        if (auto op = weak.lock()) {
          AsyncOperationHandle<T> view(op);
          fn(view);
        }
      });
      return *this;
    }
  } Completed;

 private:
  std::shared_ptr<AsyncOperation> op_;
};

}  // namespace vesk
