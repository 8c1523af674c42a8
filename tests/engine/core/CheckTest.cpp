// The invariant checks: each broken rule reaches the handler with a message that says what to do, and the
// default handler stops the program with that message. Release builds (NDEBUG) compile the checks out.

#include <stdexcept>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/Check.h"
#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/TestApp.h"

namespace vesk {
namespace {

#ifdef NDEBUG
#define SKIP_WITHOUT_CHECKS() GTEST_SKIP() << "invariant checks are compiled out (NDEBUG)"
#else
#define SKIP_WITHOUT_CHECKS() (void)0
#endif

// A handler that turns a broken invariant into an exception the test can catch.
struct Broken : std::runtime_error {
  using std::runtime_error::runtime_error;
};
void Throw(const InvariantFailure& f) { throw Broken(f.message); }

// The message of the invariant `fn` breaks ("" when none).
template <class F>
std::string BrokenBy(F&& fn) {
  InvariantHandler before = SetInvariantHandler(&Throw);
  std::string message;
  try {
    fn();
  } catch (const Broken& b) {
    message = b.what();
  }
  SetInvariantHandler(before);
  return message;
}

struct Checks : test::AppTest {};

TEST_F(Checks, ADeadRefDereferencedSaysToTestItFirst) {
  SKIP_WITHOUT_CHECKS();
  Ref<GameObject> ref(GameObject::Create("Gone"));
  EXPECT_EQ(BrokenBy([&] { (void)ref->name; }), "") << "alive: no complaint";
  Destroy(ref.get());
  const std::string dead = BrokenBy([&] { (void)ref->name; });
  EXPECT_NE(dead.find("a Ref to a destroyed object was dereferenced"), std::string::npos) << dead;
  EXPECT_NE(dead.find("test it first"), std::string::npos) << dead;
  Ref<GameObject> unset;
  EXPECT_NE(BrokenBy([&] { (void)(*unset).name; }).find("a Ref that was never set"), std::string::npos);
  EXPECT_FALSE(ref) << "testing the Ref is the way, and never complains";
}

TEST_F(Checks, WorkOffTheMainThreadSaysToPostIt) {
  SKIP_WITHOUT_CHECKS();
  GameObject* go = GameObject::Create("Target");
  std::string made, destroyed, stepped;
  InvariantHandler before = SetInvariantHandler(&Throw);
  std::thread worker([&] {
    try {
      GameObject::CreateTemplate("Off");
    } catch (const Broken& b) {
      made = b.what();
    }
    try {
      Destroy(go);
    } catch (const Broken& b) {
      destroyed = b.what();
    }
    try {
      app->Step(0.016f);
    } catch (const Broken& b) {
      stepped = b.what();
    }
  });
  worker.join();
  SetInvariantHandler(before);
  EXPECT_NE(made.find("made off the main thread"), std::string::npos) << made;
  EXPECT_NE(destroyed.find("Destroy called off the main thread; post it"), std::string::npos) << destroyed;
  EXPECT_NE(stepped.find("Step called off the main thread"), std::string::npos) << stepped;
  EXPECT_TRUE(go->IsAlive()) << "the check stopped the destruction";
}

TEST_F(Checks, ChangingCollidersWhileTheyAreWalkedSaysToCollectFirst) {
  SKIP_WITHOUT_CHECKS();
  auto* a = GameObject::Create("A")->AddComponent<BoxCollider>();
  auto* b = GameObject::Create("B")->AddComponent<BoxCollider>();
  PhysicsWorld& world = PhysicsWorld::Get();
  const std::string off = BrokenBy([&] {
    world.ForEachCollider([&](Collider* c) {
      if (c == a) b->SetEnabled(false);
    });
  });
  EXPECT_NE(off.find("disabled or destroyed inside PhysicsWorld::ForEachCollider; collect"), std::string::npos) << off;
  // The way the message names: collect during the walk, change after it.
  std::vector<Collider*> toSwitch;
  EXPECT_EQ(BrokenBy([&] { world.ForEachCollider([&](Collider* c) { toSwitch.push_back(c); }); }), "");
  for (Collider* c : toSwitch) c->SetEnabled(false);
  EXPECT_TRUE(world.colliders().empty());
}

TEST(ChecksDeathTest, TheDefaultHandlerStopsWithTheMessage) {
  SKIP_WITHOUT_CHECKS();
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        test::TempDir dir;
        Application app(test::TestOptions(dir.path()));
        Ref<GameObject> ref(GameObject::Create("Gone"));
        Destroy(ref.get());
        (void)ref->name;
      },
      "invariant broken: a Ref to a destroyed object was dereferenced; test it first");
}

}  // namespace
}  // namespace vesk
