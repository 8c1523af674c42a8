#pragma once
// The start-up bookkeeping shared by every service manager kind: status, listeners and log lines.

#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "foundation/ManagerStatus.h"

namespace Tolvar::Utilities {

/// Status, listener lists and the succeed/fail/finish steps, each logged with the owner's object name.
class ServiceStartup {
 public:
  ManagerStatus status = ManagerStatus::Idle;
  bool isInitialized = false;
  vesk::Event<> onInitSucceed;
  vesk::Event<> onInitFailed;
  vesk::Event<> onInitFinished;

  /// Logs "<name> is starting...", refuses a second start of an initialised manager, then marks it Starting.
  /// Logs the refusal as an error and throws vesk::SequenceAbort so the caller's start sequence ends there.
  void BeginStart(const std::string& name, const char* refusal);
  void Succeed(const std::string& name);
  void Fail(const std::string& name);

 private:
  void Finish(const std::string& name);
};

}  // namespace Tolvar::Utilities
