/*
 * Checks that navigation agents walk a floor with a box at its centre: finding a path round it,
 * stopping, pausing, being moved by game code, and avoiding each other. A typical test makes an
 * agent, gives it a destination, steps the app and then reads the transform and velocity back.
 * Movement happens only during steps, while state such as hasPath, isOnNavMesh and a refused
 * destination can be read right after the call. The tests take their box size, step length and
 * build settings from the shared navigation fixture, and some replace or clear its mesh first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "NavTestScene.h"

using namespace vesk;

namespace {

class NavMeshAgentTest : public test::NavTest {};

TEST_F(NavMeshAgentTest, WalksAroundTheBoxToItsGoalAndStopsThere) {
  // Starts on the far side of the box from the goal, so the straight line is blocked and a real
  // detour is needed.
  NavMeshAgent* agent = MakeAgent("Rival", {-5, 0, 0.2f});
  ASSERT_TRUE(agent->isOnNavMesh());
  const Vector3 goal{5, 0, 0};
  ASSERT_TRUE(agent->SetDestination(goal));
  float maxSpeed = 0, closestToBox = 1e9f;
  // Must be read before the first step, since the path is still waiting to be computed only until
  // then.
  bool sawPending = agent->pathPending();
  int frames = 0;
  // The frame limit turns an agent that never arrives into a failed check below instead of an
  // endless loop.
  while (!agent->arrived() && frames < 600) {
    app->Step(kStep);
    ++frames;
    Vector3 p = agent->transform()->position();
    EXPECT_FALSE(InsideBox(p)) << "entered the box at frame " << frames << ": " << p.x << "," << p.z;
    // The larger of |x| and |z| tells how far out a square around the origin must reach to touch
    // the point. At (1.5, -2) it is 2, which can be compared directly with the box's half width.
    closestToBox = std::min(closestToBox, std::max(std::fabs(p.x), std::fabs(p.z)));
    maxSpeed = std::max(maxSpeed, agent->velocity().magnitude());
  }
  ASSERT_TRUE(agent->arrived()) << "still " << agent->remainingDistance() << " m to go";
  EXPECT_TRUE(sawPending) << "the path is computed on the next crowd step";
  EXPECT_NEAR(maxSpeed, agent->speed, 0.2f);
  // The agent radius of the build keeps the body off the box.
  EXPECT_GE(closestToBox, kBoxHalf + settings.agentRadius - 0.15f);
  Vector3 end = agent->transform()->position();
  // Measured on the ground plane only, so a height difference between mesh and goal does not
  // count.
  EXPECT_LT(Vector2(end.x - goal.x, end.z - goal.z).magnitude(), NavSystem::kArrivalEpsilon + 1e-3f);
  EXPECT_EQ(agent->velocity(), Vector3::zero());
  EXPECT_TRUE(agent->hasPath());
  EXPECT_LT(agent->remainingDistance(), 0.1f);
  // Standing still afterwards, and re-sending the same destination does not restart the walk.
  EXPECT_TRUE(agent->SetDestination(goal));
  // Gives a walk that was wrongly restarted time to show itself as movement away from end.
  app->RunFor(0.5f, kStep);
  EXPECT_EQ(agent->velocity(), Vector3::zero());
  EXPECT_LT(Vector3::Distance(agent->transform()->position(), end), 1e-3f);
  // Around 10.6 m of path at 3.5 m/s plus the slow final approach.
  EXPECT_LT(frames * kStep, 5.0f);
}

TEST_F(NavMeshAgentTest, VelocityIsNonZeroWhileWalkingAndTheTransformFacesIt) {
  NavMeshAgent* agent = MakeAgent("Rival", {-8, 0, 3});
  ASSERT_TRUE(agent->SetDestination({8, 0, 3}));  // a straight line along +X, clear of the box
  app->RunFor(1.0f, kStep);
  Vector3 v = agent->velocity();
  EXPECT_GT(v.magnitude(), 1.0f);
  // At least nine tenths of the speed must point along +X, so the agent cannot be drifting
  // sideways.
  EXPECT_GT(v.x, 0.9f * v.magnitude());
  EXPECT_GT(Vector3::Dot(agent->transform()->forward(), Vector3::right()), 0.95f);
  EXPECT_GT(agent->transform()->position().x, -7.0f);
}

TEST_F(NavMeshAgentTest, AWalkingTransformMovesOnEveryStepThoughTheCrowdUpdatesLessOften) {
  NavMeshAgent* agent = MakeAgent("Rival", {-8, 0, 3});
  ASSERT_TRUE(agent->SetDestination({8, 0, 3}));
  app->RunFor(1.0f, kStep);  // up to speed
  Vector3 prev = agent->transform()->position();
  // This many steps contain at least two crowd updates whatever point of the cycle the loop starts
  // at, so steps with and without an update are both covered.
  for (int i = 0; i < 2 * NavSystem::kStepsPerCrowdUpdate + 1; ++i) {
    app->Step(kStep);
    Vector3 p = agent->transform()->position();
    // Allows 10% of one step's travel. A step with no movement, or one that makes up for several
    // at once, falls well outside.
    EXPECT_NEAR(p.x - prev.x, agent->speed * kStep, 0.1f * agent->speed * kStep) << "step " << i;
    prev = p;
  }
}

TEST_F(NavMeshAgentTest, StopHoldsStillAndKeepsTheDestinationResumeWalksOn) {
  NavMeshAgent* agent = MakeAgent("Rival", {-8, 0, 3});
  const Vector3 goal{8, 0, 3};
  ASSERT_TRUE(agent->SetDestination(goal));
  app->RunFor(1.0f, kStep);
  agent->isStopped = true;
  // Read without a step in between: setting isStopped has to show in the velocity at once.
  EXPECT_EQ(agent->velocity(), Vector3::zero());
  // The resting position is taken one step after the stop, and everything later is compared with
  // it.
  app->Step(kStep);
  Vector3 held = agent->transform()->position();
  app->RunFor(1.0f, kStep);
  EXPECT_LT(Vector3::Distance(agent->transform()->position(), held), 1e-3f);
  EXPECT_EQ(agent->velocity(), Vector3::zero());
  EXPECT_TRUE(agent->hasPath());
  EXPECT_NEAR(agent->destination().x, goal.x, 0.05f);
  // A new destination while stopped is remembered but not walked to.
  ASSERT_TRUE(agent->SetDestination({8, 0, -3}));
  app->RunFor(0.5f, kStep);
  EXPECT_LT(Vector3::Distance(agent->transform()->position(), held), 1e-3f);
  agent->isStopped = false;
  ASSERT_TRUE(app->RunUntil([&] { return agent->arrived(); }, 10.0f, kStep));
  // The first goal was at z = 3, so ending at z = -3 proves that the destination given while
  // stopped replaced it.
  EXPECT_NEAR(agent->transform()->position().z, -3.0f, 0.1f);
}

TEST_F(NavMeshAgentTest, ReEnablingAfterMovingTheObjectPutsItWhereTheObjectIs) {
  NavMeshAgent* agent = MakeAgent("Rival", {-8, 0, 3});
  ASSERT_TRUE(agent->SetDestination({8, 0, 3}));
  app->RunFor(0.5f, kStep);
  agent->SetEnabled(false);
  // Moved while the agent is out of the crowd. Enabling must read this position and not bring back
  // the one it had when it was disabled.
  agent->transform()->SetPosition({4, 0, -3});
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_FALSE(agent->SetDestination({0, 0, 4}));
  agent->SetEnabled(true);
  ASSERT_TRUE(agent->isOnNavMesh());
  EXPECT_FALSE(agent->hasPath()) << "disabling forgets the destination";
  // Waits a second so that an agent still heading for its old goal, or pulled back to its old
  // place, would be seen.
  app->RunFor(1.0f, kStep);
  Vector3 p = agent->transform()->position();
  EXPECT_NEAR(p.x, 4.0f, 0.01f);
  EXPECT_NEAR(p.z, -3.0f, 0.01f);
  EXPECT_EQ(agent->velocity(), Vector3::zero());
  // The same through deactivating the object.
  agent->gameObject()->SetActive(false);
  agent->transform()->SetPosition({-6, 0, -2});
  agent->gameObject()->SetActive(true);
  app->Step(kStep);
  EXPECT_NEAR(agent->transform()->position().x, -6.0f, 0.01f);
}

TEST_F(NavMeshAgentTest, UnreachableOrOffMeshDestinationsAreRefused) {
  // A second floor 10 m away, not connected to the first.
  NavMeshBuilder b;
  b.AddFloorRect({0, 0, 0}, {20, 10});
  b.AddFloorRect({25, 0, 0}, {6, 6});
  b.AddObstacleBox({0, 1, 0}, {2, 2, 2});
  // Replaces the fixture's mesh. The same box is put in again, so InsideBox still describes this
  // scene.
  ASSERT_TRUE(NavSystem::Get().Build(b, settings));
  NavMeshAgent* agent = MakeAgent("Rival", {-5, 0, 0});
  struct Case {
    const char* name;
    Vector3 target;
  } cases[] = {
      {"other island", {25, 0, 0}},
      {"far off the mesh", {0, 0, 40}},
      {"inside the box", {0, 0, 0}},  // 1.3 m from walkable ground: snaps to its edge, so it is reachable
  };
  // The cases are called by index and not in a loop, because the two refusals share a check that
  // the agent has not moved before the third sends it off.
  EXPECT_FALSE(agent->SetDestination(cases[0].target)) << cases[0].name;
  EXPECT_FALSE(agent->SetDestination(cases[1].target)) << cases[1].name;
  EXPECT_FALSE(agent->hasPath());
  app->RunFor(0.5f, kStep);
  EXPECT_NEAR(agent->transform()->position().x, -5.0f, 0.01f) << "a refused destination does not move the agent";
  EXPECT_TRUE(agent->SetDestination(cases[2].target)) << cases[2].name;
  ASSERT_TRUE(app->RunUntil([&] { return agent->arrived(); }, 10.0f, kStep));
  EXPECT_FALSE(InsideBox(agent->transform()->position()));
}

TEST_F(NavMeshAgentTest, ShortMovesByGameCodeSlideAlongTheMeshLongOnesTeleport) {
  NavMeshAgent* agent = MakeAgent("Player", {-4, 0, 0});
  // A joystick pushing straight into the box at 5 m/s.
  for (int i = 0; i < 120; ++i) {
    // Writes to the transform directly, as player control would. The following step takes the
    // difference as a wish to move and limits it to the mesh.
    agent->transform()->Translate(Vector3{5 * kStep, 0, 0}, Space::World);
    app->Step(kStep);
    EXPECT_FALSE(InsideBox(agent->transform()->position())) << "frame " << i;
  }
  EXPECT_LT(agent->transform()->position().x, -kBoxHalf);
  // Velocity describes the agent's own walk towards a destination, so being pushed by game code
  // leaves it at zero.
  EXPECT_EQ(agent->velocity(), Vector3::zero());
  // Walking along the wall works.
  for (int i = 0; i < 50; ++i) {
    agent->transform()->Translate(Vector3{0, 0, 5 * kStep}, Space::World);
    app->Step(kStep);
  }
  EXPECT_GT(agent->transform()->position().z, 4.0f);
  // A jump across the box is a placement, not a walk.
  agent->transform()->SetPosition({6, 0, 0});
  // The long jump must be accepted as it is. Sliding along the mesh from the old place would leave
  // the agent on the wrong side of the box.
  app->Step(kStep);
  EXPECT_NEAR(agent->transform()->position().x, 6.0f, 0.01f);
  // Off the floor edge: the mesh holds the player in.
  for (int i = 0; i < 200; ++i) {
    agent->transform()->Translate(Vector3{5 * kStep, 0, 0}, Space::World);
    app->Step(kStep);
  }
  // The mesh ends one agent radius inside the floor edge at x = 10; the extra 0.11 m is tolerance.
  EXPECT_LT(agent->transform()->position().x, 10.0f - settings.agentRadius + 0.11f);
}

TEST_F(NavMeshAgentTest, NothingMovesWhileTimeScaleIsZero) {
  NavMeshAgent* agent = MakeAgent("Rival", {-8, 0, 3});
  ASSERT_TRUE(agent->SetDestination({8, 0, 3}));
  app->RunFor(0.5f, kStep);
  Vector3 p = agent->transform()->position();
  Time::timeScale = 0;
  app->RunFor(1.0f, kStep);
  // Compared exactly, since with time standing still even a tiny drift would be wrong.
  EXPECT_EQ(agent->transform()->position(), p);
  Time::timeScale = 1;
  app->RunFor(0.2f, kStep);
  // The destination is not sent again, so the walk has to survive the pause.
  EXPECT_GT(agent->transform()->position().x, p.x);
}

TEST_F(NavMeshAgentTest, WarpPutsTheAgentDownAndForgetsTheWalk) {
  NavMeshAgent* agent = MakeAgent("Rival", {-8, 0, 3});
  ASSERT_TRUE(agent->SetDestination({8, 0, 3}));
  app->RunFor(0.3f, kStep);
  ASSERT_TRUE(agent->Warp({7, 0, -4}));
  EXPECT_FALSE(agent->hasPath());
  app->RunFor(0.5f, kStep);
  EXPECT_NEAR(agent->transform()->position().x, 7.0f, 0.01f);
  // A failed warp does not leave the agent where it was: it is taken off the mesh, and stays off
  // until a later warp succeeds.
  EXPECT_FALSE(agent->Warp({50, 0, 50}));
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_TRUE(app->log().ContainsFragment("no navigation mesh near"));
  EXPECT_TRUE(agent->Warp({0, 0, 4}));
  EXPECT_TRUE(agent->isOnNavMesh());
}

TEST_F(NavMeshAgentTest, StoppingDistanceEndsTheWalkEarly) {
  NavMeshAgent* agent = MakeAgent("Rival", {-8, 0, 3});
  agent->stoppingDistance = 1.5f;
  ASSERT_TRUE(agent->SetDestination({8, 0, 3}));
  ASSERT_TRUE(app->RunUntil([&] { return agent->arrived(); }, 10.0f, kStep));
  float x = agent->transform()->position().x;
  EXPECT_GT(x, 8.0f - 1.5f - 0.2f);
  // The walk should end at 8 - 1.5 = 6.5. The window from 6.3 to 6.51 lets the agent stop slightly
  // closer to the start, but hardly past the mark.
  EXPECT_LT(x, 8.0f - 1.5f + 0.01f);
}

TEST_F(NavMeshAgentTest, AgentsEnabledBeforeTheMeshArePutDownWhenItArrives) {
  // Has to come before MakeAgent, so that the agent is enabled with no mesh to stand on.
  NavSystem::Get().ClearNavMesh();
  NavMeshAgent* agent = MakeAgent("Early", {3, 0, 3});
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_FALSE(agent->SetDestination({-3, 0, -3}));
  NavMeshBuilder b;
  b.AddFloorRect({0, 0, 0}, {20, 10});
  ASSERT_TRUE(NavSystem::Get().Build(b, settings));
  // No step runs after Build, so the build itself must put the waiting agents down.
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_TRUE(agent->SetDestination({-3, 0, -3}));
}

TEST_F(NavMeshAgentTest, SixAgentsCrossingEachOtherAllArrive) {
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 6; ++i) {
    // Gives rows from -3.75 to 3.75, 1.5 m apart. Sides alternate and the goal mirrors both x and
    // z: agent 0 goes from (-8, -3.75) to (8, 3.75), so the routes cross near the box.
    float z = -3.75f + 1.5f * i;
    agents.push_back(MakeAgent("Rival", {i % 2 ? 8.0f : -8.0f, 0, z}));
    agents.back()->radius = 0.35f;
    ASSERT_TRUE(agents.back()->SetDestination({i % 2 ? -8.0f : 8.0f, 0, -z}));
  }
  bool all = app->RunUntil(
      [&] {
        for (auto* a : agents)
          if (!a->arrived()) return false;
        return true;
      },
      20.0f, kStep);
  EXPECT_TRUE(all);
  for (auto* a : agents) EXPECT_FALSE(InsideBox(a->transform()->position()));
}

TEST_F(NavMeshAgentTest, AnAgentStandingAloneIsStillWalkedRoundWhenAnotherComes) {
  // The crowd leaves an agent out of its update while it stands with nobody near; it must come back in time.
  struct Case {
    const char* name;
    // The radii differ in one case, because whether another agent counts as near must depend on
    // both sizes and not only on the one standing still.
    float radius, walkerRadius;
    std::function<void(NavMeshAgent*)> rest;
  } cases[] = {
      {"arrived", 0.5f, 0.5f,
       [&](NavMeshAgent* a) {
         // Placed 1 m short of its usual spot and walked back, so that it comes to rest by
         // arriving there.
         a->Warp({2, 0, 2});
         // An ASSERT in this lambda leaves only the lambda; the test itself carries on with the
         // failure recorded.
         ASSERT_TRUE(a->SetDestination({2, 0, 3}));
         ASSERT_TRUE(app->RunUntil([&] { return a->arrived(); }, 5.0f, kStep));
       }},
      {"never sent anywhere, smaller than the walker", 0.2f, 0.6f, [](NavMeshAgent*) {}},
      {"stopped", 0.5f, 0.5f,
       [](NavMeshAgent* a) {
         ASSERT_TRUE(a->SetDestination({2, 0, -4}));
         // Stopped before any step, so it never leaves (2, 0, 3), yet it still has a destination.
         a->isStopped = true;
       }},
  };
  for (const Case& c : cases) {
    // Stands exactly on the walker's straight line from (-8, 0, 3) to (8, 0, 3), so the walker
    // must go round it or run into it.
    NavMeshAgent* still = MakeAgent("Still", {2, 0, 3});
    still->radius = c.radius;
    c.rest(still);
    // Time for the agent to settle with nobody near before the walker is created.
    app->RunFor(0.5f, kStep);
    NavMeshAgent* walker = MakeAgent("Walker", {-8, 0, 3});
    walker->radius = c.walkerRadius;
    ASSERT_TRUE(walker->SetDestination({8, 0, 3})) << c.name;
    float closest = 1e9f;
    ASSERT_TRUE(app->RunUntil(
        [&] {
          // Updated inside the condition so that the distance is sampled throughout the walk and
          // not just at its end.
          closest =
              std::min(closest, Vector3::Distance(walker->transform()->position(), still->transform()->position()));
          return walker->arrived();
        },
        15.0f, kStep))
        << c.name;
    // Allows some overlap: radii of 0.5 and 0.5 need more than 0.75 m, and 0.2 with 0.6 need more
    // than 0.6 m.
    EXPECT_GT(closest, 0.75f * (c.radius + c.walkerRadius)) << c.name;
    Destroy(still->gameObject());
    Destroy(walker->gameObject());
    // Destroy is deferred, so this step clears both agents away. Without it they would still be
    // standing there when the next case starts.
    app->Step(kStep);
  }
}

TEST_F(NavMeshAgentTest, CopiesJoinTheCrowdOnTheirOwn) {
  auto tmpl = GameObject::CreateTemplate("RivalTemplate");
  auto* ta = tmpl->AddComponent<NavMeshAgent>();
  // Set on the template only, so the copies' speed of 2 must have come across with the copying.
  ta->speed = 2.0f;
  GameObject* a = Instantiate(tmpl.get(), Vector3{-6, 0, -3}, Quaternion::identity());
  GameObject* b = Instantiate(tmpl.get(), Vector3{-6, 0, 3}, Quaternion::identity());
  auto* aa = a->GetComponent<NavMeshAgent>();
  auto* ba = b->GetComponent<NavMeshAgent>();
  EXPECT_FALSE(ta->isOnNavMesh());
  ASSERT_TRUE(aa->isOnNavMesh());
  ASSERT_TRUE(ba->isOnNavMesh());
  EXPECT_EQ(aa->speed, 2.0f);
  ASSERT_TRUE(aa->SetDestination({6, 0, -3}));
  app->RunFor(1.0f, kStep);
  EXPECT_NEAR(aa->velocity().magnitude(), 2.0f, 0.1f);
  // Only a was given a destination, so b must stay put although both came from one template.
  EXPECT_NEAR(b->transform()->position().x, -6.0f, 0.01f);
  Destroy(a);
  app->Step(kStep);
  // One copy is left. The destroyed one must have been removed, and the dormant template must
  // never have been counted.
  EXPECT_EQ(NavSystem::Get().agents().size(), 1u);
}

}  // namespace
