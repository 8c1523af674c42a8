#pragma once
// A start-up-tracking component that is not a singleton (the mediation adapters derive from it).

#include <functional>

#include "engine/core/Core.h"
#include "foundation/ServiceStartup.h"

namespace Tolvar::Utilities {

/// Goes through starting → succeeded or failed → finished, logging each step and calling its listeners.
class ServiceManager : public vesk::Component {
 public:
  void AddOnInitSucceedListener(std::function<void()> fn) { startup_.onInitSucceed.AddListener(std::move(fn)); }
  void AddOnInitFailedListener(std::function<void()> fn) { startup_.onInitFailed.AddListener(std::move(fn)); }
  void AddOnInitFinishedListener(std::function<void()> fn) { startup_.onInitFinished.AddListener(std::move(fn)); }
  bool IsInitialized() const { return startup_.isInitialized; }
  ManagerStatus GetManagerStatus() const { return startup_.status; }

  /// Runs the start task on the first frame.
  void Start() override { StartCoroutine(StartTask()); }
  /// Logs, refuses a second start of an initialised manager, marks it Starting. Subclasses await this first.
  virtual vesk::Task StartTask();
  /// Called once by a subclass when its service failed to start.
  virtual void OnInitFailedHandler() { startup_.Fail(gameObject()->name); }
  /// Called once by a subclass when its service started.
  virtual void OnInitSucceedHandler() { startup_.Succeed(gameObject()->name); }

  ServiceStartup& startup() { return startup_; }

 protected:
  ServiceStartup startup_;
};

}  // namespace Tolvar::Utilities
