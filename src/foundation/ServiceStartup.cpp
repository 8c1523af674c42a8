/*
 * Moves a manager from its start through success or failure to Finished, logging each step. Both
 * outcomes end in Finish, so finish listeners are called last either way.
 */
#include "foundation/ServiceStartup.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/tasks/Task.h"

namespace Tolvar::Utilities {

void ServiceStartup::BeginStart(const std::string& name, const char* refusal) {
  vesk::Debug::Log(name + " is starting...");
  if (isInitialized) {
    vesk::Debug::LogError(refusal);
    throw vesk::SequenceAbort(refusal);
  }
  status = ManagerStatus::Starting;
  isInitialized = false;
}

void ServiceStartup::Succeed(const std::string& name) {
  vesk::Debug::Log(name + " init succeed");
  // Set before the listeners run, so they already see an initialised manager.
  isInitialized = true;
  onInitSucceed.Invoke();
  Finish(name);
}

void ServiceStartup::Fail(const std::string& name) {
  vesk::Debug::Log(name + " init failed");
  onInitFailed.Invoke();
  Finish(name);
}

void ServiceStartup::Finish(const std::string& name) {
  vesk::Debug::Log(name + " was finished");
  status = ManagerStatus::Finished;
  onInitFinished.Invoke();
}

}  // namespace Tolvar::Utilities
