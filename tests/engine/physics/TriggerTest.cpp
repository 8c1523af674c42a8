#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "support/TestApp.h"

using namespace vesk;

namespace {

/// Counts trigger callbacks and remembers whom they came from.
struct TriggerLog : Component {
  int enters = 0, stays = 0, exits = 0;
  float stayTime = 0;
  std::vector<std::string> order;
  std::string lastOther;
  // Runs last in OnTriggerStay, so a handler finds the current step already counted in stays and
  // stayTime. It may stay empty.
  std::function<void(TriggerLog&, Collider*)> onStay;
  void OnTriggerEnter(Collider* other) override {
    ++enters;
    lastOther = other->gameObject()->name;
    order.push_back("enter:" + lastOther);
  }
  void OnTriggerStay(Collider* other) override {
    ++stays;
    stayTime += Time::fixedDeltaTime;
    lastOther = other->gameObject()->name;
    if (onStay) onStay(*this, other);
  }
  void OnTriggerExit(Collider* other) override {
    ++exits;
    lastOther = other->gameObject()->name;
    order.push_back("exit:" + lastOther);
  }
};

class TriggerTest : public test::AppTest {
 protected:
  static constexpr float kStep = 0.02f;  // one fixed step per frame

  // The shelf's trigger spans x from -1 to 1 and the player's capsule at x = 5 reaches down to
  // 4.7, so a test starts with no overlap.
  TriggerTest() {
    shelf = GameObject::Create("Shelf");
    shelf->tag = "Shelf";
    shelf->transform()->SetLocalPosition({0, 0, 0});
    shelfBox = shelf->AddComponent<BoxCollider>(Vector3{0, 0.5f, 0}, Vector3{2, 1, 2});
    shelfBox->isTrigger = true;
    shelfLog = shelf->AddComponent<TriggerLog>();

    player = GameObject::Create("Player");
    player->tag = "Player";
    player->transform()->SetLocalPosition({5, 0, 0});
    playerBody = player->AddComponent<CapsuleCollider>(Vector3{0, 0.9f, 0}, 0.3f, 1.8f);
    playerLog = player->AddComponent<TriggerLog>();
  }
  // Only the transform changes here; the pair begins in the next fixed step, so run Frames before
  // checking the logs.
  void MoveInside() { player->transform()->SetLocalPosition({0.5f, 0, 0}); }
  void MoveOutside() { player->transform()->SetLocalPosition({5, 0, 0}); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app->Step(kStep);
  }

  GameObject* shelf;
  GameObject* player;
  BoxCollider* shelfBox;
  CapsuleCollider* playerBody;
  TriggerLog* shelfLog;
  TriggerLog* playerLog;
};

TEST_F(TriggerTest, EnterThenStayEveryFixedStepThenExit) {
  Frames(3);
  EXPECT_EQ(playerLog->enters, 0);
  MoveInside();
  Frames(1);
  EXPECT_EQ(playerLog->enters, 1);
  EXPECT_EQ(playerLog->stays, 0) << "the step a pair begins reports Enter only";
  Frames(10);
  EXPECT_EQ(playerLog->stays, 10);
  EXPECT_EQ(playerLog->lastOther, "Shelf");
  // Both sides hear about it, each given the other's collider.
  EXPECT_EQ(shelfLog->enters, 1);
  EXPECT_EQ(shelfLog->stays, 10);
  EXPECT_EQ(shelfLog->lastOther, "Player");
  MoveOutside();
  Frames(2);
  EXPECT_EQ(playerLog->exits, 1);
  EXPECT_EQ(shelfLog->exits, 1);
  // The step that ends the pair reports no stay, so the count is still 10 after two more frames.
  EXPECT_EQ(playerLog->stays, 10);
}

TEST_F(TriggerTest, StayCountFollowsFixedStepsNotFrames) {
  MoveInside();
  app->Step(kStep);  // enter
  // 1.0 s of 1/60 frames: 50 fixed steps, whatever the frame rate.
  app->RunFor(1.0f, 1.0f / 60.0f);
  // 1.0 / 0.02 = 50 steps; one more or less is accepted because the last step may fall on either
  // side of the end. The 0.021 below is the same allowance in seconds.
  EXPECT_NEAR(playerLog->stays, 50, 1);
  EXPECT_NEAR(playerLog->stayTime, 1.0f, 0.021f);
}

TEST_F(TriggerTest, PurchaseTimerInStayFiresOnceAfterItsDuration) {
  // The shelf purchase pattern: accumulate the fixed step in stay, act once past 1.4 s.
  int purchases = 0;
  double firedAt = -1;
  playerLog->onStay = [&](TriggerLog& log, Collider* other) {
    if (!other->CompareTag("Shelf")) return;
    if (log.stayTime > 1.4f) {
      // The large negative value keeps the sum under the limit for the rest of the run. A reset to
      // 0 would let a second purchase fire after about 2.8 of the 3 seconds.
      log.stayTime = -99999;
      ++purchases;
      firedAt = Time::fixedTime;
    }
  };
  MoveInside();
  // Enter arrives in the next fixed step, one kStep from now, and the first stay one step after
  // that.
  double entered = Time::fixedTime + kStep;
  app->RunFor(3.0f, kStep);
  EXPECT_EQ(purchases, 1);
  // Seventy stays add up to about 1.40, which is not yet past the limit, so the 71st fires: 71 *
  // 0.02 = 1.42. Float rounding of the sum can shift this by one step, which the tolerance covers.
  EXPECT_NEAR(firedAt - entered, 1.42, 0.021);
}

TEST_F(TriggerTest, NoEventsWhileTimeScaleIsZero) {
  MoveInside();
  Frames(2);
  ASSERT_EQ(playerLog->enters, 1);
  int stays = playerLog->stays;
  Time::timeScale = 0;
  Frames(20);
  // The player leaves while time stands still; the exit has to wait for the first step after time
  // runs again.
  MoveOutside();
  Frames(20);
  EXPECT_EQ(playerLog->stays, stays);
  EXPECT_EQ(playerLog->exits, 0);
  Time::timeScale = 1;
  Frames(1);
  EXPECT_EQ(playerLog->exits, 1);
}

TEST_F(TriggerTest, PausedOverlapResumesWithStayNotASecondEnter) {
  MoveInside();
  Frames(2);
  Time::timeScale = 0;
  Frames(30);
  Time::timeScale = 1;
  Frames(3);
  EXPECT_EQ(playerLog->enters, 1);
  // One stay before the pause plus three after it; the 30 paused frames add none.
  EXPECT_EQ(playerLog->stays, 4);
}

// One way for a side of a settled pair to vanish. The name is more than a label: the test searches
// it for "collider" to learn whether the object outlives the action, so a new row must follow that
// wording.
struct Departure {
  const char* name;
  bool playerLeaves;  // else the shelf leaves
  std::function<void(GameObject*, Collider*)> act;
};

class TriggerDepartureTest : public TriggerTest, public ::testing::WithParamInterface<int> {};

const Departure kDepartures[] = {
    {"player destroyed", true, [](GameObject* g, Collider*) { Destroy(g); }},
    {"player deactivated", true, [](GameObject* g, Collider*) { g->SetActive(false); }},
    {"player collider disabled", true, [](GameObject*, Collider* c) { c->SetEnabled(false); }},
    {"player collider destroyed", true, [](GameObject*, Collider* c) { Destroy(c); }},
    {"shelf destroyed", false, [](GameObject* g, Collider*) { Destroy(g); }},
    {"shelf deactivated", false, [](GameObject* g, Collider*) { g->SetActive(false); }},
    {"shelf collider disabled", false, [](GameObject*, Collider* c) { c->SetEnabled(false); }},
};

TEST_P(TriggerDepartureTest, SurvivorGetsExitExactlyOnce) {
  const Departure& d = kDepartures[GetParam()];
  SCOPED_TRACE(d.name);
  MoveInside();
  Frames(3);
  ASSERT_EQ(playerLog->enters, 1);
  // The survivor is the side that did not act; it must hear the exit whichever of the two objects
  // goes.
  TriggerLog* survivor = d.playerLeaves ? shelfLog : playerLog;
  TriggerLog* leaver = d.playerLeaves ? playerLog : shelfLog;
  Ref<TriggerLog> leaverRef(leaver);  // the raw pointer dangles once its object is freed
  int leaverStays = leaver->stays;
  // "player collider disabled" gives true, "player deactivated" gives false: in the second case
  // the whole object is out and hears no exit.
  bool leaverObjectStays = std::string(d.name).find("collider") != std::string::npos;
  if (d.playerLeaves)
    d.act(player, playerBody);
  else
    d.act(shelf, shelfBox);
  Frames(5);
  EXPECT_EQ(survivor->exits, 1);
  EXPECT_EQ(survivor->enters, 1);
  // Three frames gave one enter and two stays, and the departure must add no further stay.
  EXPECT_EQ(survivor->stays, 2);
  EXPECT_EQ(app->Service<PhysicsWorld>().activePairCount(), 0u);
  // The reference tests false once the leaver has been freed, so its counters are read only while
  // it exists.
  if (leaverRef) {
    EXPECT_EQ(leaver->stays, leaverStays);
    // With only its collider gone the object is still live: it hears the exit too.
    EXPECT_EQ(leaver->exits, leaverObjectStays ? 1 : 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Departures, TriggerDepartureTest, ::testing::Range(0, int(std::size(kDepartures))));

TEST_F(TriggerTest, DestroyOutsideTheStepDeliversExitAtTheFlush) {
  MoveInside();
  Frames(2);
  Destroy(shelf);
  EXPECT_EQ(playerLog->exits, 0) << "the object lingers until the end of the phase";
  Frames(1);
  EXPECT_EQ(playerLog->exits, 1);
  // The exit handler can still read the name of the object being destroyed.
  EXPECT_EQ(playerLog->lastOther, "Shelf");
}

TEST_F(TriggerTest, InactiveObjectsAndDisabledCollidersTakePartInNothing) {
  shelf->SetActive(false);
  MoveInside();
  Frames(5);
  EXPECT_EQ(playerLog->enters, 0);
  shelf->SetActive(true);
  // No frame runs between the activation and this line, so the pair gets no step in which to
  // begin.
  shelfBox->SetEnabled(false);
  Frames(5);
  EXPECT_EQ(playerLog->enters, 0);
  shelfBox->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(playerLog->enters, 1);
}

TEST_F(TriggerTest, DisabledReceiverComponentHearsNothingButItsNeighboursDo) {
  auto* second = player->AddComponent<TriggerLog>();
  // Disabling the log leaves the player's collider in play, so the pair still forms and the first
  // log hears it.
  second->SetEnabled(false);
  MoveInside();
  Frames(3);
  EXPECT_EQ(second->enters + second->stays, 0);
  EXPECT_EQ(playerLog->enters, 1);
}

TEST_F(TriggerTest, TwoSolidCollidersProduceNoEventsButTwoTriggersDo) {
  shelfBox->isTrigger = false;
  MoveInside();
  Frames(3);
  EXPECT_EQ(playerLog->enters, 0);
  shelfBox->isTrigger = true;
  // Two triggers still make a single pair, so either side gets one enter, not one per flag.
  playerBody->isTrigger = true;
  Frames(1);
  EXPECT_EQ(playerLog->enters, 1);
  EXPECT_EQ(shelfLog->enters, 1);
}

TEST_F(TriggerTest, HandlerDeactivatingTheOtherObjectEndsThePairCleanly) {
  // A handler that switches the shelf off mid-step: the exit comes once, after the step's deliveries.
  playerLog->onStay = [&](TriggerLog&, Collider* other) { other->gameObject()->SetActive(false); };
  MoveInside();
  // The first step gives Enter; the second gives the stay that switches the shelf off, and the
  // exit follows within that same frame.
  Frames(2);
  EXPECT_EQ(playerLog->stays, 1);
  EXPECT_EQ(playerLog->exits, 1);
  EXPECT_EQ(shelfLog->exits, 0) << "the deactivated side gets nothing";
  Frames(3);
  EXPECT_EQ(playerLog->stays, 1);
  EXPECT_EQ(playerLog->exits, 1);
}

TEST_F(TriggerTest, HandlerDestroyingItselfGetsNoMoreCalls) {
  playerLog->onStay = [&](TriggerLog&, Collider*) { Destroy(player); };
  MoveInside();
  Frames(2);
  // From here on the checks read only shelfLog, because playerLog goes away with the player.
  EXPECT_EQ(shelfLog->exits, 1);
  Frames(3);
  EXPECT_EQ(shelfLog->stays, 1);
  EXPECT_EQ(shelfLog->exits, 1);
}

TEST_F(TriggerTest, InstantiatedCopiesRegisterOnTheirOwn) {
  auto tmpl = GameObject::CreateTemplate("ShelfCopy");
  auto* box = tmpl->AddComponent<BoxCollider>(Vector3{0, 0.5f, 0}, Vector3{1, 1, 1});
  box->isTrigger = true;
  tmpl->AddComponent<TriggerLog>();
  Frames(2);  // a dormant template takes part in nothing
  // The copy stands ten units from the fixture's shelf, so its enter can come only from the player
  // placed at the same spot.
  GameObject* copy = Instantiate(tmpl.get(), Vector3{10, 0, 0}, Quaternion::identity());
  player->transform()->SetLocalPosition({10, 0, 0});
  Frames(2);
  EXPECT_EQ(copy->GetComponent<TriggerLog>()->enters, 1);
  EXPECT_EQ(tmpl->GetComponent<TriggerLog>()->enters, 0);
}

TEST_F(TriggerTest, BoundsFollowRotationAndScaleOfTheHierarchy) {
  // A 2x1x2 box turned 45 degrees: its corner region along X is empty, its diagonal reach is sqrt(2).
  shelf->transform()->SetLocalRotation(Quaternion::Euler(0, 45, 0));
  auto* probe = GameObject::Create("Probe");
  auto* sphere = probe->AddComponent<SphereCollider>(Vector3{}, 0.05f);
  (void)sphere;
  auto* log = probe->AddComponent<TriggerLog>();
  // Along the turned box's own axes, {0.95, 0.95} lies 0.95 * sqrt(2) = 1.34 out, past the half
  // size 1 plus radius 0.05. {1.35, 0} lies 1.35 / sqrt(2) = 0.95 out on both axes, which is
  // inside. {1.50, 0} is 0.086 beyond the corner at 1.414, more than the radius.
  struct Case {
    Vector3 pos;
    bool inside;
  } cases[] = {
      {{0.95f, 0.5f, 0.95f}, false},  // inside the unrotated box, outside the turned one
      {{1.35f, 0.5f, 0.0f}, true},    // beyond 1.0 along X, inside thanks to the turn
      {{1.50f, 0.5f, 0.0f}, false},
  };
  for (const Case& c : cases) {
    probe->transform()->SetLocalPosition(c.pos);
    int before = log->enters;
    Frames(1);
    EXPECT_EQ(log->enters - before, c.inside ? 1 : 0) << c.pos.x << "," << c.pos.z;
    // Parking the probe far away ends any pair, so the next case starts with a fresh enter.
    probe->transform()->SetLocalPosition({50, 50, 50});
    Frames(1);
  }
  // A parent scaled by 3 scales the child's box with it.
  auto* parent = GameObject::Create("Parent");
  parent->transform()->SetLocalScale({3, 3, 3});
  shelf->transform()->SetParent(parent->transform(), false);
  shelf->transform()->SetLocalRotation(Quaternion::identity());
  // Scaled by 3, the box reaches 3 units along X and Z and from 0 to 3 in height, so this point is
  // inside; unscaled it would end at 1.
  probe->transform()->SetLocalPosition({2.5f, 1.0f, 2.5f});
  int before = log->enters;
  Frames(1);
  EXPECT_EQ(log->enters - before, 1);
}

}  // namespace

namespace {

TEST_F(TriggerTest, AHookAddedDuringAFixedStepDoesNotRunThePhysicsStepTwice) {
  // A system made on first use inside a trigger handler registers its hook ahead of physics, shifting the list
  // under the running step.
  bool added = false;
  playerLog->onStay = [&](TriggerLog&, Collider*) {
    // The flag limits the test to one added hook, so the list grows during a single step.
    if (!added) {
      added = true;
      app->AddHook(Phase::FixedStep, -10, [](float) {});
    }
  };
  MoveInside();
  Frames(1);  // enter
  Frames(1);  // first stay grows the list
  Frames(3);
  EXPECT_EQ(playerLog->enters, 1);
  // One frame plus three give four stays; a physics step run twice would show up as a fifth.
  EXPECT_EQ(playerLog->stays, 4);
}

}  // namespace
