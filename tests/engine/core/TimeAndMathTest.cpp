#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "support/TestApp.h"

using namespace vesk;

namespace {

class TimeTest : public test::AppTest {};

TEST_F(TimeTest, FixedStepsFollowScaledTimeAndStopAtZero) {
  int steps = 0;
  app->AddHook(Phase::FixedStep, 0, [&](float dt) {
    EXPECT_FLOAT_EQ(dt, 0.02f);
    ++steps;
  });
  app->RunFor(1.0f, 0.01f);
  // 1.0 s at 0.02 s per step is 50 steps; the slack of one allows for rounding as 0.01 s frames
  // add up.
  EXPECT_NEAR(steps, 50, 1);
  Time::timeScale = 0;
  int before = steps;
  app->RunFor(1.0f, 0.01f);
  EXPECT_EQ(steps, before);
  // Two runs of 1 s have passed, and unscaled time must count the one spent at scale zero too.
  EXPECT_GT(Time::unscaledTime, 1.99);
  Time::timeScale = 2;
  before = steps;
  app->RunFor(0.5f, 0.01f);
  // 0.5 s at double speed is 1 s of scaled time, so again about 50 steps.
  EXPECT_NEAR(steps - before, 50, 1);
}

TEST_F(TimeTest, AHitchIsCappedAtEightFixedSteps) {
  int steps = 0;
  app->AddHook(Phase::FixedStep, 0, [&](float) { ++steps; });
  app->Step(1.0f);
  // Without the cap, one frame of 1.0 s would call for 50 fixed steps.
  EXPECT_EQ(steps, 8);
}

struct PauseCounter : Component {
  int pauses = 0;
  void OnApplicationPause(bool) override { ++pauses; }
};

TEST_F(TimeTest, AGameTimeHoldStopsScaledTimeAndLeavesTheTimeScaleAndTheAppAlone) {
  auto* counter = GameObject::Create("c")->AddComponent<PauseCounter>();
  int steps = 0;
  app->AddHook(Phase::FixedStep, 0, [&](float) { ++steps; });
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) app->Step(0.01f);
  };
  Time::timeScale = 0.5f;  // an owner's scale, which a hold must neither change nor rely on
  frames(50);
  const double scaled = Time::time, unscaled = Time::unscaledTime;
  const int stepsBefore = steps;
  app->HoldGameTime();
  app->HoldGameTime();  // holds nest: one release leaves the other up
  frames(100);
  app->ReleaseGameTime();
  frames(100);
  EXPECT_TRUE(app->gameTimeHeld());
  EXPECT_EQ(Time::time, scaled);
  EXPECT_EQ(Time::deltaTime, 0.0f);
  EXPECT_EQ(steps, stepsBefore);
  EXPECT_NEAR(Time::unscaledTime - unscaled, 2.0, 1e-4) << "real time goes on under the hold";
  EXPECT_EQ(Time::timeScale, 0.5f);
  app->ReleaseGameTime();
  EXPECT_FALSE(app->gameTimeHeld());
  frames(100);
  EXPECT_NEAR(Time::time - scaled, 0.5, 1e-4) << "scaled time resumes at the owner's scale";
  EXPECT_NEAR(steps - stepsBefore, 25, 1);
  EXPECT_EQ(counter->pauses, 0) << "a hold is not an app pause";
  // A release without a hold is the caller's fault: logged, and the clock keeps running.
  app->ReleaseGameTime();
  EXPECT_TRUE(app->log().Contains(LogLevel::Error, "Application::ReleaseGameTime: no hold is up; the game's time is not held"));
  EXPECT_FALSE(app->gameTimeHeld());
  Time::timeScale = 1;
}

TEST(MathTest, EulerRoundTrips) {
  const Vector3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 90, 0}, {0, 0, 45}, {10, 200, 30}, {80, 45, 10}, {350, 10, 0}};
  for (Vector3 e : cases) {
    Quaternion q = Quaternion::Euler(e);
    Quaternion back = Quaternion::Euler(q.eulerAngles());
    // Compares the rotations and not the angles, since different Euler triples can describe the
    // same rotation.
    EXPECT_LT(Quaternion::Angle(q, back), 0.05f) << e.x << "," << e.y << "," << e.z;
  }
  // Yaw turns forward towards +X.
  Vector3 f = Quaternion::Euler(0, 90, 0) * Vector3::forward();
  EXPECT_NEAR(f.x, 1, 1e-5);
  EXPECT_NEAR(f.z, 0, 1e-5);
  // Positive pitch looks down.
  EXPECT_LT((Quaternion::Euler(30, 0, 0) * Vector3::forward()).y, 0);
}

TEST(MathTest, LookRotationAndRotateTowards) {
  Vector3 dir = Vector3{1, 0, 1}.normalized();
  Quaternion q = Quaternion::LookRotation(dir);
  EXPECT_LT(Vector3::Distance(q * Vector3::forward(), dir), 1e-5f);
  Quaternion step = Quaternion::RotateTowards(Quaternion::identity(), Quaternion::Euler(0, 90, 0), 30);
  // The target is 90 degrees away and the limit is 30, so the result must stop a third of the way.
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), step), 30, 0.05);
  // The shortest way: from 350 to 10 degrees of yaw is 20 degrees.
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 350, 0), Quaternion::Euler(0, 10, 0)), 20, 0.05);
}

TEST(MathTest, ColorParsingReportsFailure) {
  struct Case {
    const char* text;
    bool ok;
    Color expect;
  };
  const Case cases[] = {
      {"#A59897", true, {0xA5 / 255.f, 0x98 / 255.f, 0x97 / 255.f, 1}},
      {"ff000080", true, {1, 0, 0, 128 / 255.f}},
      {"#12345", false, {}},
      {"#GG0000", false, {}},
      {"", false, {}},
  };
  for (const auto& c : cases) {
    auto got = Color::ParseHtmlString(c.text);
    // Has to be an ASSERT: got is dereferenced below, which is not allowed when parsing gave
    // nothing.
    ASSERT_EQ(got.has_value(), c.ok) << c.text;
    if (c.ok) {
      EXPECT_NEAR(got->r, c.expect.r, 1e-6) << c.text;
      EXPECT_NEAR(got->a, c.expect.a, 1e-6) << c.text;
    }
  }
  EXPECT_EQ(Color::ParseHtmlString("#A59897")->ToHtmlString(), "#A59897");
}

TEST(RandomTest, RangesAndSeeds) {
  // a and b share a seed and must agree on every draw; c has another seed and must differ at least
  // once.
  Rng a(42), b(42), c(43);
  std::set<int> seen;
  bool differs = false;
  for (int i = 0; i < 2000; ++i) {
    int x = a.Range(3, 7);
    EXPECT_EQ(x, b.Range(3, 7));
    differs |= x != c.Range(3, 7);
    EXPECT_GE(x, 3);
    EXPECT_LT(x, 7);
    seen.insert(x);
    float f = a.Range(-1.0f, 1.0f);
    // The results are thrown away, but the draws are needed: they keep b and c at the same point
    // in their sequences as a for the next pass.
    b.Range(-1.0f, 1.0f);
    c.Range(-1.0f, 1.0f);
    EXPECT_GE(f, -1.0f);
    EXPECT_LE(f, 1.0f);
  }
  // The integer range leaves out its upper end, so 3, 4, 5 and 6 are the values that can appear,
  // and 2000 draws should hit them all.
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_TRUE(differs);
  EXPECT_EQ(a.Range(5, 5), 5) << "an empty range answers its low end";
}

class TransformTest : public test::AppTest {};

TEST_F(TransformTest, SetParentKeepsOrResetsTheWorldPose) {
  auto* parent = GameObject::Create("p");
  parent->transform()->SetPosition({10, 0, 0});
  parent->transform()->SetEulerAngles({0, 90, 0});
  parent->transform()->SetLocalScale({2, 2, 2});
  auto* a = GameObject::Create("a");
  a->transform()->SetPosition({1, 2, 3});
  // With true the world position stays, so the local one has to absorb the parent's offset, turn
  // and scale.
  a->transform()->SetParent(parent->transform(), true);
  Vector3 p = a->transform()->position();
  EXPECT_NEAR(p.x, 1, 1e-4);
  EXPECT_NEAR(p.y, 2, 1e-4);
  EXPECT_NEAR(p.z, 3, 1e-4);
  auto* b = GameObject::Create("b");
  b->transform()->SetLocalPosition({1, 0, 0});
  // With false the local position stays, so the object jumps: (1,0,0) is doubled, turned to
  // (0,0,-2) and moved by the parent's (10,0,0).
  b->transform()->SetParent(parent->transform(), false);
  Vector3 q = b->transform()->position();
  EXPECT_NEAR(q.x, 10, 1e-4);  // local +X of a parent turned 90 degrees points along -Z, scaled by 2
  EXPECT_NEAR(q.z, -2, 1e-4);
  EXPECT_EQ(parent->transform()->childCount(), 2);
  EXPECT_EQ(parent->transform()->GetChild(0), a->transform());
  b->transform()->SetAsFirstSibling();
  EXPECT_EQ(parent->transform()->GetChild(0), b->transform());
  // Moving b to the front pushes a from index 0 to 1.
  EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);
  EXPECT_EQ(parent->transform()->Find("a"), a->transform());
}

TEST_F(TransformTest, DeactivatingByReparentingUnderAnInactiveParent) {
  auto* off = GameObject::Create("off");
  off->SetActive(false);
  auto* go = GameObject::Create("go");
  go->transform()->SetParent(off->transform());
  EXPECT_FALSE(go->activeInHierarchy());
  EXPECT_TRUE(go->activeSelf());
  // The search includes the object itself, yet its own Transform is passed over because the object
  // is inactive.
  EXPECT_EQ(off->GetComponentInChildren<Transform>(), nullptr);
  EXPECT_NE(off->GetComponentInChildren<Transform>(true), nullptr);
}

}  // namespace

namespace {
class HookTest : public vesk::test::AppTest {};

TEST_F(HookTest, AHookAddedWhileHooksRunStartsNextPassWithoutRepeatingTheCurrentOne) {
  int outer = 0, inner = 0;
  bool added = false;
  app->AddHook(vesk::Phase::FixedStep, 100, [&](float) {
    ++outer;
    if (!added) {
      added = true;
      // Registering in the middle of a pass is the hard case. If the new entry went into the
      // running list ahead of the current hook, that hook would shift by one place and run twice.
      app->AddHook(vesk::Phase::FixedStep, 0, [&](float) { ++inner; });  // sorts before the running hook
    }
  });
  // 0.02 s is one fixed step, so each call to Step here is one pass over the hooks.
  app->Step(0.02f);
  EXPECT_EQ(outer, 1);
  EXPECT_EQ(inner, 0);
  app->Step(0.02f);
  EXPECT_EQ(outer, 2);
  EXPECT_EQ(inner, 1);
}
}  // namespace
