#include "engine/assets/AsyncOperationHandle.h"

#include <exception>

#include "engine/core/Log.h"

namespace vesk {

void AsyncOperation::AddCompleted(std::function<void(AsyncOperation&)> fn) {
  if (!fn) return;
  if (IsDone()) {
    fn(*this);
    return;
  }
  completed_.push_back(std::move(fn));
}

void AsyncOperation::Complete(Object* result, AsyncOperationStatus status, std::string error) {
  if (IsDone()) return;
  status_ = status;
  resultPtr_ = result;
  result_ = result ? result->handle() : Handle{};
  error_ = std::move(error);
  // Callbacks may add more callbacks (they run at once now that the operation is done).
  auto callbacks = std::move(completed_);
  completed_.clear();
  for (auto& fn : callbacks) {
    // One failing listener must not keep the others from hearing about the load.
    try {
      fn(*this);
    } catch (const std::exception& e) {
      Debug::LogError("A completion callback of asset \"" + key_ + "\" threw: " + e.what());
    }
  }
}

}  // namespace vesk
