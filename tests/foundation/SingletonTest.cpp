/*
 * Exercises the singleton and manager base classes, along with DontDestroy and
 * SerializedDictionary, inside a test application. Small derived types supply the template
 * arguments, and most tests create components, step a frame and look at the surviving objects, the
 * status or the log. Manager tests call the init handlers by hand in place of a real service, so
 * they control when startup succeeds or fails. Static instances are shared state, which is why
 * restarting the run has its own test.
 */
#include <gtest/gtest.h>

#include "foundation/DontDestroy.h"
#include "foundation/SceneSingleton.h"
#include "foundation/SerializedDictionary.h"
#include "foundation/ServiceManager.h"
#include "foundation/Singleton.h"
#include "foundation/SingletonManager.h"
#include "foundation/SingletonServiceManager.h"
#include "support/TestApp.h"

using namespace vesk;
using namespace Tolvar::Utilities;

namespace {

struct AudioHub : SingletonComponent<AudioHub> {};
struct MapBoss : SceneSingleton<MapBoss> {};

class SingletonTest : public test::AppTest {};

TEST_F(SingletonTest, InstanceCreatesAnObjectNamedAfterTheTypeOnce) {
  AudioHub* a = AudioHub::Instance();
  // Instance() has no object to find here, so it creates one; the second call must return the same
  // pointer and leave a single root in the scene.
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->gameObject()->name, "AudioHub");
  EXPECT_EQ(AudioHub::Instance(), a);
  EXPECT_EQ(app->activeScene().rootCount(), 1);
}

TEST_F(SingletonTest, InstanceFindsAnInactiveExistingComponent) {
  auto* go = GameObject::Create("authored");
  // Deactivated before the component is added, so the lookup has to include inactive objects.
  // Otherwise Instance() would create a second hub.
  go->SetActive(false);
  auto* hub = go->AddComponent<AudioHub>();
  EXPECT_EQ(AudioHub::Instance(), hub);
}

TEST_F(SingletonTest, SecondComponentDestroysItsOwnObject) {
  auto* first = GameObject::Create("first")->AddComponent<AudioHub>();
  auto* second = GameObject::Create("second");
  second->AddComponent<AudioHub>();
  // The duplicate's removal is checked after a frame. The whole object "second" goes, not just its
  // component, so a singleton should not share an object with unrelated parts.
  app->Step(1 / 60.f);
  EXPECT_EQ(AudioHub::Instance(), first);
  EXPECT_EQ(GameObject::Find("second"), nullptr);

  auto* m1 = GameObject::Create("m1")->AddComponent<MapBoss>();
  GameObject::Create("m2")->AddComponent<MapBoss>();
  app->Step(1 / 60.f);
  EXPECT_EQ(MapBoss::ins.get(), m1);
  EXPECT_EQ(GameObject::Find("m2"), nullptr);
}

TEST_F(SingletonTest, SceneSingletonIsAbsentBeforeCreationAndAfterDestruction) {
  EXPECT_FALSE(MapBoss::Exists());
  auto* go = GameObject::Create("map");
  go->AddComponent<MapBoss>();
  EXPECT_TRUE(MapBoss::Exists());
  // Exists() must turn false before the next Step, so code running later in the same frame does
  // not pick up a destroyed object.
  Destroy(go);
  EXPECT_FALSE(MapBoss::Exists()) << "reads absent as soon as it is destroyed";
  app->Step(1 / 60.f);
  EXPECT_FALSE(MapBoss::Exists());
}

TEST_F(SingletonTest, RestartingTheRunClearsStaticInstances) {
  AudioHub* a = AudioHub::Instance();
  GameObject::Create("map")->AddComponent<MapBoss>();
  (void)a;
  Restart();
  EXPECT_FALSE(MapBoss::Exists());
  // No roots remain after the restart, so the hub returned next must come from a newly created
  // object rather than a stale static pointer.
  EXPECT_EQ(app->activeScene().rootCount(), 0);
  AudioHub* b = AudioHub::Instance();
  EXPECT_EQ(b->gameObject()->name, "AudioHub");
}

TEST_F(SingletonTest, DontDestroyOnLoadSurvivesSceneLoads) {
  SceneManager::RegisterScene(1, "game", [](Scene&) {});
  auto* go = GameObject::Create("keeper");
  go->AddComponent<DontDestroy>();
  auto* persistentHub = GameObject::Create("hub");
  persistentHub->AddComponent<AudioHub>()->dontDestroyOnLoad = true;  // set after Awake: no effect
  // Both objects were created outside scene 1, whose builder is empty. Whatever is found
  // afterwards was therefore carried over by the load.
  SceneManager::LoadSceneImmediate(1);
  EXPECT_NE(GameObject::Find("keeper"), nullptr);
  EXPECT_EQ(GameObject::Find("hub"), nullptr);
}

// Records the order of init callbacks. Wire is a template so that it accepts managers with
// unrelated base classes. The lambdas capture this, so a Listeners object must not move or go away
// while its manager can still report.
struct Listeners {
  std::vector<std::string> calls;
  template <class M>
  void Wire(M* m) {
    m->AddOnInitSucceedListener([this] { calls.push_back("succeed"); });
    m->AddOnInitFailedListener([this] { calls.push_back("failed"); });
    m->AddOnInitFinishedListener([this] { calls.push_back("finished"); });
  }
};

struct Adapter : ServiceManager {};
struct Ads : SingletonServiceManager<Ads> {};
struct Boot : SingletonManager<Boot> {};

TEST_F(SingletonTest, ServiceStartupSucceedsOnceAndRefusesASecondStart) {
  auto* adapter = GameObject::Create("Adapter One")->AddComponent<Adapter>();
  Listeners l;
  l.Wire(adapter);
  // Startup begins by itself within the first frame. It then stays at Starting until one of the
  // handlers reports a result.
  app->Step(1 / 60.f);
  EXPECT_EQ(adapter->GetManagerStatus(), ManagerStatus::Starting);
  EXPECT_TRUE(app->log().Contains("Adapter One is starting..."));
  adapter->OnInitSucceedHandler();
  EXPECT_EQ(l.calls, (std::vector<std::string>{"succeed", "finished"}));
  EXPECT_TRUE(adapter->IsInitialized());
  EXPECT_EQ(adapter->GetManagerStatus(), ManagerStatus::Finished);
  EXPECT_TRUE(app->log().Contains("Adapter One init succeed"));
  EXPECT_TRUE(app->log().Contains("Adapter One was finished"));

  // The error is expected without another Step, so the coroutine must run as far as its refusal
  // inside StartCoroutine.
  adapter->StartCoroutine(adapter->StartTask());
  EXPECT_TRUE(app->log().Contains(LogLevel::Error, "Cant start manager multiple times"));
  EXPECT_EQ(adapter->GetManagerStatus(), ManagerStatus::Finished) << "a refused start changes nothing";
  EXPECT_TRUE(adapter->IsInitialized());
}

TEST_F(SingletonTest, FailedStartupCallsFailedThenFinishedAndMayStartAgain) {
  Ads* ads = Ads::Instance();
  Listeners l;
  l.Wire(ads);
  int starts = 0;
  // Added before the first frame, so the automatic start is counted too: 1 after the step and 2
  // after the manual restart.
  ads->AddOnInitStartListener([&] { ++starts; });
  app->Step(1 / 60.f);
  EXPECT_EQ(starts, 1);
  ads->OnInitFailedHandler();
  EXPECT_EQ(l.calls, (std::vector<std::string>{"failed", "finished"}));
  EXPECT_FALSE(ads->IsInitialized());
  // A failed start leaves the manager uninitialised and able to return to Starting, whereas a
  // successful one refuses a second start.
  ads->OnInitStartHandler();
  EXPECT_EQ(ads->GetManagerStatus(), ManagerStatus::Starting);
  EXPECT_EQ(starts, 2);
}

// The expected text differs from the one for ServiceManager just by its closing full stop, so the
// two messages must not be merged.
TEST_F(SingletonTest, SingletonManagerRefusalEndsWithAFullStop) {
  Boot* boot = Boot::Instance();
  app->Step(1 / 60.f);
  boot->OnInitSucceedHandler();
  boot->StartCoroutine(boot->StartTask());
  EXPECT_TRUE(app->log().Contains(LogLevel::Error, "Cant start manager multiple times."));
}

struct Counter : Singleton<Counter> {
  int value = 0;
};

TEST_F(SingletonTest, PlainSingletonIsLazyAndResettable) {
  Counter::Instance().value = 5;
  EXPECT_EQ(Counter::Instance().value, 5);
  // Drops the current instance; the next Instance() call builds another with value back at 0.
  Counter::ResetKey();
  EXPECT_EQ(Counter::Instance().value, 0);
}

TEST_F(SingletonTest, SerializedDictionaryRestoresOnlyMatchingPairs) {
  SerializedDictionary<std::string, int> d;
  // Three keys against two values: pairs are restored up to the shorter list, giving a=1 and b=2,
  // and c is dropped with a logged message.
  d.keys = {"a", "b", "c"};
  d.values = {1, 2};
  d.OnAfterDeserialize();
  EXPECT_EQ(d.Count(), 2u);
  EXPECT_TRUE(d.ContainsKey("b"));
  EXPECT_FALSE(d.ContainsKey("c"));
  EXPECT_TRUE(app->log().Contains(
      "Tried to deserialize a SerializableDictionary, but the amount of keys (3) does not match the number of values (2) "
      "which indicates that something went wrong"));
  d.Set("z", 9);
  // Both lists are rebuilt from the dictionary, so the unmatched c disappears from keys and the
  // lists have equal length again.
  d.OnBeforeSerialize();
  EXPECT_EQ(d.keys, (std::vector<std::string>{"a", "b", "z"}));
  EXPECT_EQ(d.values, (std::vector<int>{1, 2, 9}));
}

}  // namespace
