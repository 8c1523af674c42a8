#pragma once
// Singleton service managers (ads, remote config, analytics, attribution) with a start event.

#include <functional>

#include "foundation/ServiceStartup.h"
#include "foundation/SingletonComponent.h"

namespace Tolvar::Utilities {

/// A lazily created singleton that goes through the service start-up steps, announcing the start too.
template <class T>
class SingletonServiceManager : public SingletonComponent<T> {
 public:
  vesk::Event<> onInitStart;

  void AddOnInitStartListener(std::function<void()> fn) { onInitStart.AddListener(std::move(fn)); }
  void AddOnInitSucceedListener(std::function<void()> fn) { startup_.onInitSucceed.AddListener(std::move(fn)); }
  void AddOnInitFailedListener(std::function<void()> fn) { startup_.onInitFailed.AddListener(std::move(fn)); }
  void AddOnInitFinishedListener(std::function<void()> fn) { startup_.onInitFinished.AddListener(std::move(fn)); }
  bool IsInitialized() const { return startup_.isInitialized; }
  ManagerStatus GetManagerStatus() const { return startup_.status; }

  void Start() override { this->StartCoroutine(StartTask()); }
  /// The start task only hands over to OnInitStartHandler.
  virtual vesk::Task StartTask() {
    OnInitStartHandler();
    co_return;
  }
  /// Logs, refuses a second start of an initialised manager, marks it Starting and calls the start listeners.
  /// Subclasses call the base first, then start their service.
  virtual void OnInitStartHandler() {
    startup_.BeginStart(this->gameObject()->name, "Cant start manager multiple times");
    onInitStart.Invoke();
  }
  virtual void OnInitFailedHandler() { startup_.Fail(this->gameObject()->name); }
  virtual void OnInitSucceedHandler() { startup_.Succeed(this->gameObject()->name); }

 protected:
  ServiceStartup startup_;
};

}  // namespace Tolvar::Utilities
