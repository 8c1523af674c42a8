#include "foundation/Timer.h"

#include <gtest/gtest.h>

using vesk::Application;
using vesk::GameObject;

namespace {

struct Holder : vesk::Component {};

class TimerTest : public ::testing::Test {
 protected:
  static vesk::ApplicationOptions Options() {
    vesk::ApplicationOptions o;
    o.dataDir = "/nonexistent-unused";
    o.consoleLog = false;
    return o;
  }
  // Must precede go and holder, whose initialisers create objects in the running application.
  Application app{Options()};
  GameObject* go = GameObject::Create("timer host");
  Holder* holder = go->AddComponent<Holder>();
  int calls = 0;
  Timer::Task count = [this] { ++calls; };
  void Run(float seconds) { app.RunFor(seconds, 0.01f); }
};

TEST_F(TimerTest, CallsOnceAfterTheDelay) {
  Timer::Schedule(holder, 1.0f, count);
  EXPECT_EQ(Timer::behaviour.get(), holder);
  Run(0.9f);
  EXPECT_EQ(calls, 0);
  Run(0.2f);
  EXPECT_EQ(calls, 1);
  Run(3.0f);
  EXPECT_EQ(calls, 1) << "a one-shot call";
}

TEST_F(TimerTest, InactiveObjectNeverCalls) {
  go->SetActive(false);
  Timer::Schedule(holder, 0.1f, count);
  EXPECT_EQ(Timer::behaviour.get(), holder);
  // Activating the object later does not revive a call that was scheduled while it was inactive.
  go->SetActive(true);
  Run(1.0f);
  EXPECT_EQ(calls, 0);
}

TEST_F(TimerTest, DeactivatingOrDestroyingCancels) {
  Timer::Schedule(holder, 0.5f, count);
  Run(0.2f);
  // Stops the call 0.2 s into its 0.5 s delay. Reactivating neither resumes nor restarts it, even
  // after another full second.
  go->SetActive(false);
  Run(0.1f);
  go->SetActive(true);
  Run(1.0f);
  EXPECT_EQ(calls, 0);

  Timer::Schedule(holder, 0.5f, count);
  vesk::Destroy(go);
  Run(1.0f);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(Timer::behaviour) << "the recorded component reads as null once destroyed";
}

TEST_F(TimerTest, PausedTimeScaleHoldsTheCall) {
  Timer::Schedule(holder, 0.5f, count);
  vesk::Time::timeScale = 0;
  // Four times the delay passes in unscaled time, so the wait must count scaled time.
  Run(2.0f);
  EXPECT_EQ(calls, 0);
  vesk::Time::timeScale = 1;
  Run(0.6f);
  EXPECT_EQ(calls, 1);
}

TEST_F(TimerTest, NullComponentIsIgnored) {
  Timer::Schedule(nullptr, 0.1f, count);
  EXPECT_FALSE(Timer::behaviour);
  Run(0.5f);
  EXPECT_EQ(calls, 0);
}

}  // namespace
