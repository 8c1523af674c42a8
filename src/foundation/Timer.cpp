#include "foundation/Timer.h"

namespace {

// The parameters live in the coroutine frame, so the callback outlives the Schedule call.
vesk::Task RunLater(float delay, Timer::Task task) {
  co_await vesk::WaitForSeconds{delay};
  if (task) task();
}

}  // namespace

void Timer::Schedule(vesk::Component* target, float delay, Task task) {
  Timer::behaviour = target;
  if (!target || !target->IsAlive() || !target->gameObject()->activeInHierarchy()) return;
  target->StartCoroutine(RunLater(delay, std::move(task)));
}
