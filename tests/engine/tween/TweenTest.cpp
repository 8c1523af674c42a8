// Tweens in the frame loop: timing, easing, delays, completion and kills, time scale, targets, loops, handles.

#include <gtest/gtest.h>

#include <vector>

#include "engine/tween/Tweens.h"
#include "support/TestApp.h"

using namespace vesk;

namespace {

// Tests count time in frames of this length: 30 frames make half a second and 60 make one. Summing
// 1/60 in floats is not exact, so some tests run one extra frame before they expect a tween to be
// done.
constexpr float kDt = 1.0f / 60.0f;

// Gives each test a fresh object named Box with its transform, and a way to run whole app frames.
// Tweens advance only when a test calls Frames(), so values can be checked between two steps.
class TweenTest : public test::AppTest {
 protected:
  TweenTest() {
    go = GameObject::Create("Box");
    t = go->transform();
  }
  // Time::timeScale is static and outlives the fixture. A test that leaves it at 0 would otherwise
  // freeze the scaled tweens of the tests after it.
  ~TweenTest() override { Time::timeScale = 1; }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app->Step(kDt);
  }
  GameObject* go;
  Transform* t;
};

// At 30 of 60 frames a linear move from 0 to 10 stands at 5. The end position is compared with
// EXPECT_EQ, so the last step has to land on the target itself and not on a rounded sum.
TEST_F(TweenTest, MoveReachesTheEndExactlyAtItsDurationAndCompletesOnce) {
  int completed = 0;
  Tween tw = DOMove(t, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
  Frames(30);
  EXPECT_NEAR(t->position().x, 5.0f, 1e-3f);
  EXPECT_TRUE(tw.IsActive());
  EXPECT_EQ(completed, 0);
  Frames(30);
  EXPECT_EQ(t->position(), Vector3(10, 0, 0));
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(tw.IsActive());
  Frames(30);
  // The tween has already ended, so both calls on its old handle must leave the callback count at
  // 1.
  tw.Complete();
  tw.Kill(true);
  EXPECT_EQ(completed, 1);
}

// Joins the Box fixture with an Ease parameter, so the one test body below runs once for each
// listed curve.
class TweenEaseTest : public TweenTest, public ::testing::WithParamInterface<Ease> {};

TEST_P(TweenEaseTest, HalfwayFollowsTheCurveAndTheEndIsExact) {
  Ease ease = GetParam();
  t->SetLocalPosition({2, 0, 0});
  DOLocalMoveX(t, 12, 1.0f).SetEase(ease);
  Frames(30);
  // The tween starts from the 2 set above and covers 10 units, so InQuad, which gives 0.25 at half
  // time, expects 2 + 10 * 0.25 = 4.5. The tolerance is wider than in the linear tests because a
  // steep curve enlarges a small error in the elapsed time.
  EXPECT_NEAR(t->localPosition().x, 2 + 10 * Evaluate(ease, 0.5f), 2e-2f) << EaseName(ease);
  Frames(30);
  EXPECT_FLOAT_EQ(t->localPosition().x, 12.0f) << EaseName(ease);
}

// The last argument names each case after its curve. GoogleTest needs these names to be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(Curves, TweenEaseTest,
                         ::testing::Values(Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::OutCubic,
                                           Ease::InQuint, Ease::OutBack, Ease::OutBounce, Ease::OutElastic,
                                           Ease::InOutSine),
                         [](const auto& info) { return std::string(EaseName(info.param)); });

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  DOLocalMoveX(t, 1, 1.0f);
  Frames(30);
  // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, whereas a linear tween would stand at 0.5.
  EXPECT_NEAR(t->localPosition().x, 0.75f, 1e-3f);
}

TEST_F(TweenTest, DelayedTweenReadsItsStartValueWhenTheDelayEnds) {
  // The delay lasts 30 frames. The object is moved to 4 after 15 of them, so the tween has to run
  // from 4 to 10 and pass 7 halfway. Had the start been read at creation, the midpoint would be 5.
  DOLocalMoveX(t, 10, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
  Frames(15);
  t->SetLocalPosition({4, t->localPosition().y, t->localPosition().z});  // moved by someone else during the delay
  Frames(15);
  EXPECT_FLOAT_EQ(t->localPosition().x, 4.0f);
  Frames(30);  // half of the tween
  EXPECT_NEAR(t->localPosition().x, 7.0f, 1e-3f);
}

// Both tweens are stopped at half time. The plain kill leaves its object at about 5 and calls
// nothing, while Kill(true) puts the other at 10 and runs its OnComplete.
TEST_F(TweenTest, KillStopsWithoutCompletingAndKillCompleteJumpsToTheEnd) {
  int completedA = 0, completedB = 0;
  Tween a = DOLocalMoveX(t, 10, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completedA; });
  GameObject* other = GameObject::Create("Other");
  Tween b = DOLocalMoveY(other->transform(), 10, 1.0f).OnComplete([&] { ++completedB; });
  Frames(30);
  a.Kill();
  b.Kill(true);
  // Read straight after the kill and compared 60 frames later, which shows that nothing moves the
  // object any more.
  float stoppedAt = t->localPosition().x;
  Frames(60);
  EXPECT_EQ(completedA, 0);
  EXPECT_FLOAT_EQ(t->localPosition().x, stoppedAt);
  EXPECT_NEAR(stoppedAt, 5.0f, 1e-3f);
  EXPECT_EQ(completedB, 1);
  EXPECT_FLOAT_EQ(other->transform()->localPosition().y, 10.0f);
  EXPECT_FALSE(a.IsActive());
  EXPECT_FALSE(b.IsActive());
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeScaleIsZeroAndScaledOnesStop) {
  GameObject* other = GameObject::Create("Other");
  bool scaledDone = false, unscaledDone = false;
  DOLocalMoveX(t, 1, 0.5f).OnComplete([&] { scaledDone = true; });
  DOLocalMoveX(other->transform(), 1, 0.5f).SetUpdate(true).OnComplete([&] { unscaledDone = true; });
  // Set before the first frame, so the scaled tween gets no time at all and its x stays exactly 0.
  // The 60 frames still give the unscaled tween a full second, twice what it needs.
  Time::timeScale = 0;
  Frames(60);
  EXPECT_TRUE(unscaledDone);
  EXPECT_FALSE(scaledDone);
  EXPECT_FLOAT_EQ(t->localPosition().x, 0.0f);
  Time::timeScale = 1;
  // Half a second is 30 frames; the extra one absorbs rounding in the summed time.
  Frames(31);
  EXPECT_TRUE(scaledDone);
}

TEST_F(TweenTest, DestroyedTargetStopsItsTweensHarmlessly) {
  int updates = 0, completed = 0, killed = 0;
  Tween tw = DOLocalMove(t, {1, 1, 1}, 1.0f)
                 .OnUpdate([&] { ++updates; })
                 .OnComplete([&] { ++completed; })
                 .OnKill([&] { ++killed; });
  // A generic value tween linked to a component: the setter must never run once it is gone.
  struct Gauge : Component {
    float value = 0;
  };
  GameObject* holder = GameObject::Create("Gauge");
  Gauge* gauge = holder->AddComponent<Gauge>();
  int writesAfterDeath = 0;
  bool dead = false;
  Fill(gauge, [gauge] { return gauge->value; },
       [gauge, &dead, &writesAfterDeath](float v) {
         if (dead) ++writesAfterDeath;
         gauge->value = v;
       },
       1.0f, 1.0f);
  Frames(10);
  int updatesBefore = updates;
  Destroy(go);
  Destroy(holder);
  dead = true;
  Frames(60);
  EXPECT_EQ(updates, updatesBefore);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(killed, 1);
  EXPECT_EQ(writesAfterDeath, 0);
  EXPECT_FALSE(tw.IsActive());
  EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
}

TEST_F(TweenTest, KillByTargetStopsOnlyThatTargetsTweens) {
  GameObject* other = GameObject::Create("Other");
  int completed = 0;
  DOLocalMoveX(t, 5, 1.0f).OnComplete([&] { ++completed; });
  DOScale(t, 2.0f, 1.0f).OnComplete([&] { ++completed; });
  Tween survivor = DOLocalMoveX(other->transform(), 5, 1.0f);
  // This call is given no target, so it must not add to the count of 2 that Kill(t) returns below.
  DOVirtual::DelayedCall(0.5f, [] {});
  Frames(10);
  EXPECT_TRUE(Tweens::IsTweening(t));
  EXPECT_EQ(Tweens::Kill(t), 2);
  EXPECT_FALSE(Tweens::IsTweening(t));
  EXPECT_EQ(Tweens::Kill(t), 0);
  EXPECT_TRUE(survivor.IsActive());
  // With the 10 frames before, this makes 70, enough for the survivor's 60-frame tween to reach 5.
  Frames(60);
  EXPECT_EQ(completed, 0);
  EXPECT_FLOAT_EQ(other->transform()->localPosition().x, 5.0f);
}

TEST_F(TweenTest, TweensCreatedDuringTheUpdateFirstRunNextFrame) {
  std::vector<long long> firstValueFrame;
  // Two calls with the same delay fire in the same frame. The first starts a value tween from
  // inside the update and the second records the frame number, so the new tween's first value is
  // expected exactly one frame later.
  DOVirtual::DelayedCall(0.1f, [&] {
    DOVirtual::Float(0, 1, 1, [&](float) {
      if (firstValueFrame.empty()) firstValueFrame.push_back(Time::frameCount);
    });
  });
  long long fired = -1;
  DOVirtual::DelayedCall(0.1f, [&] { fired = Time::frameCount; });
  Frames(20);
  // Still -1 if the call never fired, which would make the comparison below meaningless.
  ASSERT_GT(fired, 0);
  ASSERT_EQ(firstValueFrame.size(), 1u);
  EXPECT_EQ(firstValueFrame[0], fired + 1);
}

TEST_F(TweenTest, KillsDuringTheUpdateTakeEffectAtOnce) {
  GameObject* other = GameObject::Create("Other");
  // Both handles are declared before the callbacks that capture them by reference. The callbacks
  // first run inside Frames(), when both have been assigned.
  Tween later;
  int laterUpdates = 0, selfCompleted = 0;
  Tween self;
  self = DOLocalMoveX(t, 1, 1.0f).OnUpdate([&] {
    // The tween created first kills the second from its own update callback. As laterUpdates must
    // stay 0, the kill has to count within the same update, before the second tween gets its turn.
    later.Kill();
    // A tween may also kill itself from its own callback. The 120 frames are twice its duration,
    // so selfCompleted would show it if it ran on.
    if (Time::frameCount >= 3) self.Kill();
  }).OnComplete([&] { ++selfCompleted; });
  later = DOLocalMoveX(other->transform(), 1, 1.0f).OnUpdate([&] { ++laterUpdates; });
  Frames(120);
  EXPECT_EQ(laterUpdates, 0);
  EXPECT_EQ(selfCompleted, 0);
  EXPECT_FALSE(self.IsActive());
  EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
}

TEST_F(TweenTest, RestartAndYoyoLoops) {
  GameObject* other = GameObject::Create("Other");
  int steps = 0, completed = 0;
  DOLocalMoveX(t, 10, 1.0f).SetEase(Ease::Linear).SetLoops(3).OnStepComplete([&] { ++steps; }).OnComplete([&] {
    ++completed;
  });
  DOLocalMoveX(other->transform(), 10, 1.0f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
  // After 1.5 seconds the restarting tween is halfway through its second loop, at 5 again, with
  // one step completed. The yoyo tween is halfway back from 10, also at 5.
  Frames(90);
  EXPECT_NEAR(t->localPosition().x, 5.0f, 1e-2f);
  EXPECT_NEAR(other->transform()->localPosition().x, 5.0f, 1e-2f);  // on its way back
  EXPECT_EQ(steps, 1);
  Frames(30);
  // Two yoyo loops go out and back, so the finished tween rests at its start value and not at 10.
  EXPECT_FLOAT_EQ(other->transform()->localPosition().x, 0.0f);
  Frames(90);
  // The last loop counts as a step too: three loops give three step callbacks but a single
  // OnComplete.
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(completed, 1);
  EXPECT_FLOAT_EQ(t->localPosition().x, 10.0f);
}

TEST_F(TweenTest, EndlessLoopsRunUntilCompletedOrKilled) {
  int completed = 0;
  Tween spin = DOLocalRotate(t, {0, 360, 0}, 0.5f, RotateMode::FastBeyond360).SetEase(Ease::Linear).SetLoops(-1);
  Tween pulse = DOScale(t, 1.2f, 0.3f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completed; });
  Frames(600);
  EXPECT_TRUE(spin.IsActive());
  EXPECT_TRUE(pulse.IsActive());
  // 600 frames are 10 seconds, or about 20 turns of half a second; 15 leaves a wide margin. An
  // endless tween has no total length, which Duration() reports as -1.
  EXPECT_GT(spin.CompletedLoops(), 15);
  EXPECT_EQ(spin.Duration(), -1.0f);
  // Endless loops never end by themselves, yet Complete() still ends the tween and runs
  // OnComplete.
  pulse.Complete();
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(pulse.IsActive());
  spin.Kill();
  EXPECT_FALSE(spin.IsActive());
}

TEST_F(TweenTest, RotationTakesTheShortestWay) {
  t->SetEulerAngles({0, 350, 0});
  DORotate(t, {0, 10, 0}, 1.0f).SetEase(Ease::Linear);
  Frames(30);
  float yaw = t->eulerAngles().y;
  // Going from 350 to 10 the short way covers 20 degrees, so the midpoint is 0. Rounding can put
  // it on either side of the wrap, near 0 or near 360, and both are accepted.
  EXPECT_TRUE(yaw < 1e-2f || yaw > 360 - 1e-2f) << yaw;  // through 0, not through 180
  Frames(30);
  EXPECT_NEAR(Quaternion::Angle(t->rotation(), Quaternion::Euler(0, 10, 0)), 0.0f, 1e-2f);

  GameObject* child = GameObject::Create("Child", t);
  DOLocalRotateQuaternion(child->transform(), Quaternion::Euler(0, -90, 0), 1.0f).SetEase(Ease::Linear);
  Frames(30);
  // Only the local rotation is compared, so the parent's yaw of 10 degrees plays no part.
  EXPECT_NEAR(Quaternion::Angle(child->transform()->localRotation(), Quaternion::Euler(0, -45, 0)), 0.0f, 0.1f);
}

TEST_F(TweenTest, RelativeAndFromEnds) {
  t->SetLocalPosition({0, 1, 0});
  // Relative means the end is an offset from the start: 1 + 0.5 = 1.5.
  DOLocalMoveY(t, 0.5f, 1.0f).SetRelative();
  GameObject* other = GameObject::Create("Other");
  other->transform()->SetLocalScale(Vector3::one());
  // From() turns the tween round: 0 becomes the start and the scale the object had, 1, becomes the
  // end.
  DOScale(other->transform(), 0.0f, 1.0f).From();
  EXPECT_EQ(other->transform()->localScale(), Vector3::zero());  // jumps to the from-value at once
  Frames(60);
  EXPECT_FLOAT_EQ(t->localPosition().y, 1.5f);
  EXPECT_EQ(other->transform()->localScale(), Vector3::one());
}

TEST_F(TweenTest, DelayedCallUsesRealTimeUnlessAsked) {
  int realCalls = 0, scaledCalls = 0;
  DOVirtual::DelayedCall(0.5f, [&] { ++realCalls; });
  // The false asks for scaled time, so this call waits while the time scale is 0.
  DOVirtual::DelayedCall(0.5f, [&] { ++scaledCalls; }, false);
  Time::timeScale = 0;
  Frames(40);
  EXPECT_EQ(realCalls, 1);
  EXPECT_EQ(scaledCalls, 0);
  Time::timeScale = 1;
  // Brackets the 30-frame delay: not yet fired after 29 scaled frames, fired by 31.
  Frames(29);
  EXPECT_EQ(scaledCalls, 0);
  Frames(2);
  EXPECT_EQ(scaledCalls, 1);
  EXPECT_EQ(realCalls, 1);
}

TEST_F(TweenTest, DelayedCallKilledBeforeItFiresNeverRuns) {
  int calls = 0;
  Tween cou = DOVirtual::DelayedCall(0.5f, [&] { ++calls; });
  Frames(10);
  cou.Kill();
  // The handle is reused for a new call. The calls add 1 and 10, so the total tells which of them
  // ran; 11 would mean the killed one fired as well.
  cou = DOVirtual::DelayedCall(0.5f, [&] { calls += 10; });
  Frames(60);
  EXPECT_EQ(calls, 10);
}

TEST_F(TweenTest, StaleHandleNeverReachesATweenThatReusedItsSlot) {
  Tween old = DOLocalMoveX(t, 1, 1.0f);
  old.Kill();
  Frames(1);  // the killed tween is freed; the next one may take its slot
  int completed = 0;
  Tween fresh = DOLocalMoveX(t, 1, 0.5f).OnComplete([&] { ++completed; });
  old.Kill();
  // Setters on a stale handle must do nothing. If they reached the new tween, the delay of 5
  // seconds would keep it from finishing within the 31 frames below.
  old.SetEase(Ease::InQuad).SetDelay(5).OnComplete([] { FAIL() << "stale handle reached a new tween"; });
  EXPECT_FALSE(old.IsActive());
  EXPECT_FALSE(old == fresh);
  Frames(31);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, HandlesOfAFinishedRunAreHarmless) {
  Tween leftover = DOLocalMoveX(t, 1, 10.0f);
  Restart();
  GameObject* g = GameObject::Create("New");
  int completed = 0;
  // The new tween moves an object created after Restart(), not t, which belongs to the run before
  // it.
  Tween fresh = DOLocalMoveX(g->transform(), 1, 0.5f).OnComplete([&] { ++completed; });
  EXPECT_FALSE(leftover.IsActive());
  leftover.Kill(true);
  app->RunFor(0.6f);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(fresh.IsActive());
}

TEST_F(TweenTest, PausedTweenHoldsAndResumes) {
  Tween tw = DOLocalMoveX(t, 10, 1.0f).SetEase(Ease::Linear);
  Frames(30);
  tw.Pause();
  EXPECT_FALSE(tw.IsPlaying());
  // Paused frames do not count towards the duration. The 30 frames after Play() are exactly the
  // second half.
  Frames(60);
  EXPECT_NEAR(t->localPosition().x, 5.0f, 1e-3f);
  tw.Play();
  Frames(30);
  EXPECT_FLOAT_EQ(t->localPosition().x, 10.0f);
}

TEST_F(TweenTest, ZeroDurationCompletesOnTheFirstUpdate) {
  int completed = 0;
  DOLocalMove(t, {3, 3, 3}, 0.0f).OnComplete([&] { ++completed; });
  // Even with no duration the value is not applied by the call itself but in the next update, so
  // callbacks chained after the call are in place when it completes.
  EXPECT_EQ(t->localPosition(), Vector3::zero());
  Frames(1);
  EXPECT_EQ(t->localPosition(), Vector3(3, 3, 3));
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, NullTransformGivesAnEmptyHandleAndAWarning) {
  // Chaining on the empty handle must work too, so callers need not check the result before they
  // set an ease.
  Tween tw = DOMove(nullptr, {1, 1, 1}, 1.0f).SetEase(Ease::Linear);
  EXPECT_FALSE(tw.IsActive());
  EXPECT_TRUE(app->log().ContainsFragment("DOMove: no transform given"));
}

}  // namespace
