#include <memory>

#include <gtest/gtest.h>

#include "engine/tasks/TaskScheduler.h"
#include "support/TestApp.h"

using namespace vesk;

namespace {

// Lives as a local inside a coroutine, so the counter falls back to 0 only when the coroutine's
// frame is really destroyed, not merely left suspended.
struct Sentinel {
  int* alive;
  explicit Sentinel(int* a) : alive(a) { ++*alive; }
  ~Sentinel() { --*alive; }
};

struct Host : Component {};

class TaskTest : public test::AppTest {
 protected:
  // Initialised after the base class is constructed, so the host is made once the base part of the
  // fixture exists.
  Host* host = GameObject::Create("host")->AddComponent<Host>();
  static constexpr float kDt = 0.1f;
};

Task WaitThenMark(float seconds, double* markedAt) {
  co_await WaitForSeconds{seconds};
  *markedAt = Time::time;
}

TEST_F(TaskTest, WaitForSecondsResumesOnTheFirstFrameAtOrPastTheTime) {
  double at = -1;
  host->StartCoroutine(WaitThenMark(1.4f, &at));
  app->RunFor(1.3f, kDt);
  EXPECT_LT(at, 0);
  app->RunFor(0.2f, kDt);
  // The tolerance is far below one frame of 0.1 s, so waking at 1.5 instead of 1.4 would fail.
  EXPECT_NEAR(at, 1.4, 1e-4);
}

Task Forever(int* alive, int* ticks) {
  Sentinel s(alive);
  for (;;) {
    ++*ticks;
    co_await NextFrame{};
  }
}

TEST_F(TaskTest, SequencesDieWithTheirOwner) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*end)(Host*);
  };
  const Case cases[] = {
      {"deactivate", [](Host* h) { h->gameObject()->SetActive(false); }},
      {"destroy", [](Host* h) { Destroy(h->gameObject()); }},
      {"stop all", [](Host* h) { h->StopAllCoroutines(); }},
  };
  for (const auto& c : cases) {
    Host* h = GameObject::Create(c.name)->AddComponent<Host>();
    int alive = 0, ticks = 0;
    h->StartCoroutine(Forever(&alive, &ticks));
    app->RunFor(0.3f, kDt);
    EXPECT_EQ(alive, 1) << c.name;
    c.end(h);
    app->Step(kDt);
    // Sampled after one step, so that a destroy, which is deferred, has taken effect before the
    // count has to stand still.
    int after = ticks;
    app->RunFor(0.3f, kDt);
    EXPECT_EQ(alive, 0) << c.name << ": the sequence's locals are destroyed";
    EXPECT_EQ(ticks, after) << c.name;
  }
}

TEST_F(TaskTest, StopCoroutineEndsOnlyThatSequence) {
  int aliveA = 0, ticksA = 0, aliveB = 0, ticksB = 0;
  Coroutine a = host->StartCoroutine(Forever(&aliveA, &ticksA));
  host->StartCoroutine(Forever(&aliveB, &ticksB));
  // Sequence a has already run to its first wait, so it holds a live Sentinel that stopping must
  // destroy.
  host->StopCoroutine(a);
  app->RunFor(0.3f, kDt);
  EXPECT_EQ(aliveA, 0);
  EXPECT_EQ(aliveB, 1);
  EXPECT_GT(ticksB, 1);
  host->StopAllCoroutines();  // the sequence points at this test's locals
}

Task Inner(int* step) {
  *step = 1;
  co_await WaitForSeconds{0.5f};
  *step = 2;
}
Task Outer(int* step, bool* done) {
  co_await Inner(step);
  *done = true;
}

TEST_F(TaskTest, NestedSequenceRunsToItsEndBeforeTheOuterGoesOn) {
  int step = 0;
  bool done = false;
  host->StartCoroutine(Outer(&step, &done));
  EXPECT_EQ(step, 1) << "runs to its first wait at once";
  app->RunFor(0.4f, kDt);
  // 0.4 s is short of the inner 0.5 s wait; the 0.2 s that follow carry it past.
  EXPECT_FALSE(done);
  app->RunFor(0.2f, kDt);
  EXPECT_EQ(step, 2);
  EXPECT_TRUE(done);
}

Task Throws(bool* after) {
  co_await NextFrame{};
  throw std::runtime_error("boom");
  *after = true;
}
Task Wraps(bool* after, bool* outerAfter) {
  co_await Throws(after);
  *outerAfter = true;
}

TEST_F(TaskTest, AnErrorEndsTheChainAndIsLoggedWithoutCrashing) {
  bool after = false, outerAfter = false;
  host->StartCoroutine(Wraps(&after, &outerAfter));
  app->RunFor(0.3f, kDt);
  EXPECT_FALSE(after);
  EXPECT_FALSE(outerAfter);
  EXPECT_TRUE(app->log().ContainsFragment("ended by an error: boom"));
  // Both levels must be gone: the error leaves Throws, passes through the co_await in Wraps and
  // ends that too.
  EXPECT_EQ(app->tasks().RunningCount(), 0u);
}

Task Waits(bool realtime, bool* done) {
  if (realtime)
    co_await WaitForSecondsRealtime{0.5f};
  else
    co_await WaitForSeconds{0.5f};
  *done = true;
}

TEST_F(TaskTest, TimeScaleZeroHoldsScaledWaitsOnly) {
  bool scaled = false, real = false;
  host->StartCoroutine(Waits(false, &scaled));
  host->StartCoroutine(Waits(true, &real));
  // Set after both waits have begun, so waits already under way must follow the change as well.
  Time::timeScale = 0;
  app->RunFor(1.0f, kDt);
  EXPECT_FALSE(scaled);
  EXPECT_TRUE(real);
  Time::timeScale = 1;
  // The scaled wait has made no progress yet, so it needs its full 0.5 s now; 0.6 s covers that.
  app->RunFor(0.6f, kDt);
  EXPECT_TRUE(scaled);
}

TEST_F(TaskTest, WaitUntilChecksOncePerFrame) {
  int checks = 0;
  bool flag = false, done = false;
  // The pointers are parameters, not captures, because parameters are copied into the coroutine's
  // frame while captures stay in the lambda object.
  auto seq = [](int* checks, bool* flag, bool* done) -> Task {
    co_await WaitUntil{[=] {
      ++*checks;
      return *flag;
    }};
    *done = true;
  };
  host->StartCoroutine(seq(&checks, &flag, &done));
  int base = checks;  // the immediate check
  app->RunFor(0.5f, kDt);
  // 0.5 s in frames of 0.1 s is five frames, hence five checks.
  EXPECT_EQ(checks - base, 5);
  flag = true;
  app->Step(kDt);
  EXPECT_TRUE(done);
}

TEST_F(TaskTest, StartingOnAnInactiveObjectIsRefused) {
  host->gameObject()->SetActive(false);
  int alive = 0, ticks = 0;
  EXPECT_FALSE(host->StartCoroutine(Forever(&alive, &ticks)));
  // Checks the Sentinel too: a refused start must leave no suspended frame holding locals.
  EXPECT_EQ(alive, 0);
}

}  // namespace
