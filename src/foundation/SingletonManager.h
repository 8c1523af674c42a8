/*
 * Adds the shared start-up steps to a lazily created singleton component. Start runs StartTask as
 * a coroutine, which marks the manager Starting but reports no outcome. That is left to
 * OnInitSucceedHandler or OnInitFailedHandler, which call the listeners and set the status to
 * Finished.
 */
#pragma once
// Singleton managers with the service start-up steps but no start event.

#include <functional>

#include "foundation/ServiceStartup.h"
#include "foundation/SingletonComponent.h"

namespace Tolvar::Utilities {

/// Like SingletonServiceManager without onInitStart; its refusal text ends with a full stop.
template <class T>
class SingletonManager : public SingletonComponent<T> {
 public:
  void AddOnInitSucceedListener(std::function<void()> fn) { startup_.onInitSucceed.AddListener(std::move(fn)); }
  void AddOnInitFailedListener(std::function<void()> fn) { startup_.onInitFailed.AddListener(std::move(fn)); }
  void AddOnInitFinishedListener(std::function<void()> fn) { startup_.onInitFinished.AddListener(std::move(fn)); }
  bool isInitialized() const { return startup_.isInitialized; }
  bool IsInitialized() const { return startup_.isInitialized; }
  ManagerStatus GetManagerStatus() const { return startup_.status; }

  void Start() override { this->StartCoroutine(StartTask()); }
  virtual vesk::Task StartTask() {
    startup_.BeginStart(this->gameObject()->name, "Cant start manager multiple times.");
    co_return;
  }
  virtual void OnInitFailedHandler() { startup_.Fail(this->gameObject()->name); }
  virtual void OnInitSucceedHandler() { startup_.Succeed(this->gameObject()->name); }

 protected:
  // Changes the flag alone: the status stays and no listener is called. BeginStart tests this
  // flag, so true blocks a further start and false allows one.
  void setInitialized(bool v) { startup_.isInitialized = v; }
  ServiceStartup startup_;
};

}  // namespace Tolvar::Utilities
