#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "foundation/MainThreadDispatcher.h"
#include "foundation/NotificationCenter.h"
#include "support/TestApp.h"

using namespace vesk;
using namespace Tolvar::Utilities;

namespace {

class DispatcherTest : public test::AppTest {
 protected:
  // Called for its side effect: the dispatcher is created here on the main thread, before a test
  // starts threads that queue to it.
  DispatcherTest() { MainThreadDispatcher::Instance(); }
};

TEST_F(DispatcherTest, ActionsFromABackgroundThreadRunNextFrameInOrderOnTheMainThread) {
  std::vector<int> order;
  std::atomic<bool> offMain{false};
  std::thread worker([&] {
    for (int i = 0; i < 3; ++i)
      MainThreadDispatcher::RunOnMainThread([&, i] {
        if (!Application::IsMainThread()) offMain = true;
        order.push_back(i);
      });
  });
  // Joining first means all three actions are queued before the check, so the empty list shows
  // that queuing alone runs nothing.
  worker.join();
  EXPECT_TRUE(order.empty());
  app->Step(1 / 60.f);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
  EXPECT_FALSE(offMain);
}

TEST_F(DispatcherTest, ManyThreadsQueueSafely) {
  std::atomic<int> queued{0};
  // A plain int is enough because the actions run inside Step on the main thread; the counter
  // raised by the four producers has to be atomic.
  int ran = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 200; ++i) {
        MainThreadDispatcher::RunOnMainThread([&] { ++ran; });
        // Raised after the action is in the queue, so a count of 800 (4 threads x 200) means that
        // all of them have been queued.
        ++queued;
      }
    });
  // Drain while the producers are still going.
  while (queued < 800) app->Step(1 / 60.f);
  for (auto& th : threads) th.join();
  // Actions queued after the last drain in the loop are still waiting when the count reaches 800;
  // this extra frame runs them.
  app->Step(1 / 60.f);
  EXPECT_EQ(ran, 800);
}

TEST_F(DispatcherTest, AnActionQueuedByARunningActionRunsInTheSameFrame) {
  bool inner = false;
  // The inner action joins the queue while it is being drained, and a single Step must still reach
  // it.
  MainThreadDispatcher::RunOnMainThread([&] { MainThreadDispatcher::RunOnMainThread([&] { inner = true; }); });
  app->Step(1 / 60.f);
  EXPECT_TRUE(inner);
}

TEST_F(DispatcherTest, AsyncResultCompletesWithTrueOrWithTheError) {
  auto ok = MainThreadDispatcher::RunOnMainThreadAsync([] {});
  auto bad = MainThreadDispatcher::RunOnMainThreadAsync([] { throw std::runtime_error("nope"); });
  using namespace std::chrono_literals;
  // Polls without waiting. Calling get before the Step would block the very thread that has to run
  // the action.
  EXPECT_EQ(ok.wait_for(0s), std::future_status::timeout);
  app->Step(1 / 60.f);
  EXPECT_TRUE(ok.get());
  // The exception is kept in the future and rethrown here instead of escaping from Step.
  EXPECT_THROW(bad.get(), std::runtime_error);
}

TEST_F(DispatcherTest, AnActionThatThrowsIsLoggedAndLaterActionsStillRun) {
  bool later = false;
  // Each action runs as the first step of its own sequence, so its error ends that sequence only.
  MainThreadDispatcher::RunOnMainThread([] { throw std::runtime_error("bad action"); });
  MainThreadDispatcher::RunOnMainThread([&] { later = true; });
  app->Step(1 / 60.f);
  EXPECT_TRUE(later);
  EXPECT_TRUE(app->log().ContainsFragment("bad action"));
}

TEST_F(DispatcherTest, OnlyOneDispatcherSurvives) {
  auto* first = MainThreadDispatcher::Instance();
  // A second dispatcher on another object must be gone after one frame, while the first remains
  // the instance.
  GameObject::Create("extra")->AddComponent<MainThreadDispatcher>();
  app->Step(1 / 60.f);
  EXPECT_EQ(MainThreadDispatcher::Instance(), first);
  EXPECT_EQ(FindObjectsOfType<MainThreadDispatcher>().size(), 1u);
}

struct Observer : Component {};

class NotificationTest : public DispatcherTest {
 protected:
  // The handler is stored under "OnDressed" and writes the observer's name and the full
  // notification name. It keeps the raw pointer to the list, so the list has to live until
  // delivery is over.
  Observer* MakeObserver(const std::string& name, std::vector<std::string>* got) {
    auto* o = GameObject::Create(name)->AddComponent<Observer>();
    NotificationCenter::SetHandler(o, "OnDressed", [got, name](const Notification& n) { got->push_back(name + ":" + n.name); });
    return o;
  }
};

TEST_F(NotificationTest, PostReachesObserversOnTheNextFrameByHandlerName) {
  std::vector<std::string> got;
  auto* center = NotificationCenter::DefaultCenter();
  EXPECT_EQ(center->gameObject()->name, "Default Notification Center");
  auto* a = MakeObserver("a", &got);
  auto* b = MakeObserver("b", &got);
  // The handler is found by the part after the dot: "game.OnDressed" calls "OnDressed", yet the
  // notification keeps its full name.
  center->AddObserver(a, "game.OnDressed");
  center->AddObserver(b, "game.OnDressed");
  center->AddObserver(a, "game.OnDressed");  // once only
  center->PostNotification(a, "game.OnDressed");
  EXPECT_TRUE(got.empty());
  app->Step(1 / 60.f);
  EXPECT_EQ(got, (std::vector<std::string>{"a:game.OnDressed", "b:game.OnDressed"}));
  EXPECT_TRUE(app->log().Contains("PostNotification: game.OnDressed"));
}

TEST_F(NotificationTest, UnknownAndEmptyNamesAreLoggedAndDeliverNothing) {
  auto* center = NotificationCenter::DefaultCenter();
  center->PostNotification(nullptr, "nobody");
  center->PostNotification(nullptr, "");
  center->AddObserver(center, "");
  EXPECT_TRUE(app->log().Contains("Notify list not found in PostNotification."));
  EXPECT_TRUE(app->log().Contains("Null name sent to PostNotification."));
  EXPECT_TRUE(app->log().Contains("Null name specified for notification in AddObserver."));
  // None of the three calls may leave an action waiting, so the failures are settled at the call
  // and not in the next frame.
  EXPECT_EQ(MainThreadDispatcher::PendingCount(), 0u);
}

TEST_F(NotificationTest, DeliveryUsesTheListCopiedAtPostTime) {
  std::vector<std::string> got;
  auto* center = NotificationCenter::DefaultCenter();
  auto* a = MakeObserver("a", &got);
  auto* late = MakeObserver("late", &got);
  center->AddObserver(a, "OnDressed");
  center->PostNotification(a, "OnDressed");
  // Both changes fall between post and delivery. The removed observer still gets the notification
  // and the late one does not.
  center->RemoveObserver(a, "OnDressed");
  center->AddObserver(late, "OnDressed");
  app->Step(1 / 60.f);
  EXPECT_EQ(got, (std::vector<std::string>{"a:OnDressed"}));
}

TEST_F(NotificationTest, DestroyedObserversAreSkippedAndForgotten) {
  std::vector<std::string> got;
  auto* center = NotificationCenter::DefaultCenter();
  auto* a = MakeObserver("a", &got);
  auto* b = MakeObserver("b", &got);
  center->AddObserver(a, "OnDressed");
  center->AddObserver(b, "OnDressed");
  center->PostNotification(a, "OnDressed");
  // Destroyed after the post, so b is in the copied list but must be skipped at delivery and
  // dropped from the registered observers, which leaves 1.
  Destroy(b->gameObject());
  app->Step(1 / 60.f);
  EXPECT_EQ(got, (std::vector<std::string>{"a:OnDressed"}));
  EXPECT_EQ(center->ObserverCount("OnDressed"), 1u);
}

TEST_F(NotificationTest, PostFromABackgroundThreadIsDeliveredOnTheMainThread) {
  std::vector<std::string> got;
  auto* center = NotificationCenter::DefaultCenter();
  auto* a = MakeObserver("a", &got);
  center->AddObserver(a, "OnDressed");
  std::thread([&] { center->PostNotification(nullptr, "OnDressed"); }).join();
  // Allows 3/60 of a second instead of a single frame, so the check does not depend on delivery in
  // the very next one.
  app->RunFor(3 / 60.f);
  EXPECT_EQ(got, (std::vector<std::string>{"a:OnDressed"}));
}

}  // namespace
