// Sequences: layout of append/join/insert/interval/callback, start values read when reached, loops, kill,
// unscaled sequences, and the rules for tweens that belong to a sequence.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/tween/Tweens.h"
#include "support/TestApp.h"

using namespace vesk;

namespace {

// Sixty frames make one second, so the frame counts below divide by 60 to give seconds.
constexpr float kDt = 1.0f / 60.0f;

class SequenceTest : public test::AppTest {
 protected:
  // The time scale is static and outlives the fixture. Resetting it here also covers a test that
  // stops early on a failed assertion, which would otherwise leave the next test paused.
  ~SequenceTest() override { Time::timeScale = 1; }
  Transform* Make(const char* name) { return GameObject::Create(name)->transform(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app->Step(kDt);
  }
  // Scaled time at which each named event happened.
  std::map<std::string, double> at;
  std::function<void()> Mark(std::string name) {
    // emplace keeps the first time stored under a name, so a second firing would not overwrite it.
    // The callback holds this, and so must not run after the fixture is gone.
    return [this, name] { at.emplace(name, Time::time); };
  }
};

TEST_F(SequenceTest, AppendJoinInsertIntervalAndCallbackTiming) {
  Transform* a = Make("A");
  Transform* b = Make("B");
  Transform* c = Make("C");
  Transform* d = Make("D");
  Sequence seq = DOTween::Sequence();
  // The layout works out as: a from 0 to 1, b beside it from 0 to 0.5, c from 1 to 2, d placed at
  // 0.25 to 0.75 without moving the end, the interval from 2 to 2.5, and the callback at 2.5.
  seq.Append(DOLocalMoveX(a, 1, 1.0f).OnStart(Mark("a")).OnComplete(Mark("a done")))
      .Join(DOLocalMoveX(b, 1, 0.5f).OnStart(Mark("b")))
      .Append(DOLocalMoveX(c, 1, 1.0f).OnStart(Mark("c")))
      .Insert(0.25f, DOLocalMoveX(d, 1, 0.5f).OnStart(Mark("d")).OnComplete(Mark("d done")))
      .AppendInterval(0.5f)
      .AppendCallback(Mark("callback"))
      .OnComplete(Mark("sequence"));
  EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);
  app->RunFor(3.0f, kDt);
  const double step = kDt + 1e-4;  // an event lands on the first frame at or after its time
  const std::map<std::string, double> expected = {{"a", 0.0},      {"b", 0.0},      {"d", 0.25},
                                                  {"d done", 0.75}, {"a done", 1.0}, {"c", 1.0},
                                                  {"callback", 2.5}, {"sequence", 2.5}};
  for (const auto& [name, when] : expected) {
    // Must stop the test when the name is missing, since at[name] would insert a 0 and compare
    // that.
    ASSERT_TRUE(at.count(name)) << name << " never happened";
    EXPECT_GE(at[name], when - 1e-4) << name;
    EXPECT_LE(at[name], when + step) << name;
  }
  EXPECT_FALSE(seq.IsActive());
  for (Transform* t : {a, b, c, d}) EXPECT_FLOAT_EQ(t->localPosition().x, 1.0f) << t->gameObject()->name;
}

TEST_F(SequenceTest, LaterTweenOfTheSameValueStartsFromWhereTheEarlierEnded) {
  Transform* t = Make("Panel");
  Sequence seq = DOTween::Sequence();
  seq.Append(DOLocalMoveX(t, 1, 1.0f).SetEase(Ease::Linear)).Append(DOLocalMoveX(t, 3, 1.0f).SetEase(Ease::Linear));
  // 1.5 s is halfway through the second tween. Reading its start when reached gives 1 + (3 - 1) /
  // 2 = 2; reading it while building the sequence, with x still 0, would give 1.5.
  Frames(90);
  EXPECT_NEAR(t->localPosition().x, 2.0f, 1e-3f);
  Frames(30);
  EXPECT_FLOAT_EQ(t->localPosition().x, 3.0f);
}

TEST_F(SequenceTest, RestartLoopsRewindAndRefireCallbacks) {
  Transform* t = Make("Panel");
  int callbacks = 0, steps = 0, completed = 0;
  Sequence seq = DOTween::Sequence();
  seq.Append(DOLocalMoveX(t, 1, 1.0f).SetEase(Ease::Linear))
      .Append(DOLocalMoveX(t, 3, 1.0f).SetEase(Ease::Linear))
      .AppendCallback([&] { ++callbacks; })
      .SetLoops(2)
      .OnStepComplete([&] { ++steps; })
      .OnComplete([&] { ++completed; });
  Frames(150);  // 0.5 s into the second round
  // 0.5 means the first tween ran from 0 again. Had the new round started from the 3 where the
  // last one ended, x would be 2 here.
  EXPECT_NEAR(t->localPosition().x, 0.5f, 1e-3f);
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(steps, 1);
  // 270 frames in total are 4.5 s, past the end of both rounds at 4 s. The callback and the step
  // handler fire once per round, OnComplete once for the whole sequence.
  Frames(120);
  EXPECT_EQ(callbacks, 2);
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(completed, 1);
  EXPECT_FLOAT_EQ(t->localPosition().x, 3.0f);
}

TEST_F(SequenceTest, YoyoSequencePlaysBackToTheStart) {
  Transform* t = Make("Panel");
  Sequence seq = DOTween::Sequence();
  seq.Append(DOLocalMoveX(t, 1, 1.0f).SetEase(Ease::Linear))
      .Append(DOLocalMoveX(t, 3, 1.0f).SetEase(Ease::Linear))
      .SetLoops(2, LoopType::Yoyo);
  // The second tween covers 2 units per second, so 0.5 s back from 3 gives 2.
  Frames(150);  // 0.5 s back from the end: inside the second tween
  EXPECT_NEAR(t->localPosition().x, 2.0f, 1e-3f);
  Frames(60);   // 1.5 s back: inside the first tween
  EXPECT_NEAR(t->localPosition().x, 0.5f, 1e-3f);
  // 250 frames in total, a little over the 4 s that both directions take.
  Frames(40);
  EXPECT_FLOAT_EQ(t->localPosition().x, 0.0f);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, UnscaledSequenceRunsWhileTheGameIsPaused) {
  Transform* container = Make("Container");
  container->SetLocalPosition({0, -300, 0});
  float opacity = 0;
  bool done = false;
  Sequence seq = DOTween::Sequence();
  // The getter and setter hold opacity by reference, so the variable has to outlive the sequence.
  seq.Append(Fade(container, [&] { return opacity; }, [&](float v) { opacity = v; }, 1.0f, 0.3f))
      .Join(DOLocalMoveY(container, 0, 0.3f).SetEase(Ease::Linear))
      .SetUpdate(true)
      .OnComplete([&] { done = true; });
  Time::timeScale = 0;
  // 0.3 s is 18 frames, so 20 are enough if unscaled time is used, and no number would be enough
  // with scaled time at 0.
  Frames(20);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(opacity, 1.0f);
  EXPECT_FLOAT_EQ(container->localPosition().y, 0.0f);
}

TEST_F(SequenceTest, KillingTheSequenceStopsItsTweensAndCallbacks) {
  Transform* t = Make("Panel");
  int childCompleted = 0, callbacks = 0, sequenceCompleted = 0;
  Tween child = DOLocalMoveX(t, 1, 1.0f).OnComplete([&] { ++childCompleted; });
  Sequence seq = DOTween::Sequence();
  seq.Append(child).AppendCallback([&] { ++callbacks; }).OnComplete([&] { ++sequenceCompleted; });
  // Half a second: the child is midway, and neither its completion nor the callback after it is
  // due yet.
  Frames(30);
  EXPECT_TRUE(child.IsActive());
  child.Kill();  // ignored: the sequence owns it
  EXPECT_TRUE(app->log().ContainsFragment("belongs to a sequence"));
  EXPECT_TRUE(child.IsActive());
  // The Tween handle refers to the same sequence, so killing through it ends the sequence and the
  // child it owns.
  Tween asTween = seq;
  asTween.Kill();
  EXPECT_FALSE(seq.IsActive());
  EXPECT_FALSE(child.IsActive());
  float stoppedAt = t->localPosition().x;
  // 1.5 s more would carry a surviving child past its end at 1 s, so an unchanged position and
  // zero counts prove that it stopped.
  Frames(90);
  EXPECT_EQ(childCompleted, 0);
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(sequenceCompleted, 0);
  EXPECT_FLOAT_EQ(t->localPosition().x, stoppedAt);
}

TEST_F(SequenceTest, CompleteRunsEveryRemainingEntryOnce) {
  Transform* t = Make("Panel");
  int callbacks = 0, completed = 0;
  Sequence seq = DOTween::Sequence();
  seq.Append(DOLocalMoveX(t, 1, 1.0f)).AppendCallback([&] { ++callbacks; }).Append(DOScale(t, 2.0f, 1.0f));
  seq.OnComplete([&] { ++completed; });
  // Only the first tween has begun by now. Complete must finish it, run the callback, and also
  // apply the scale tween that was never reached.
  Frames(10);
  seq.Complete();
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(completed, 1);
  EXPECT_FLOAT_EQ(t->localPosition().x, 1.0f);
  EXPECT_EQ(t->localScale(), Vector3(2, 2, 2));
  // Runs beyond the planned 2 s to show that nothing fires a second time.
  Frames(120);
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(completed, 1);
}

TEST_F(SequenceTest, DestroyedTargetInsideASequenceIsSkipped) {
  Transform* doomed = Make("Doomed");
  Transform* kept = Make("Kept");
  bool done = false;
  Sequence seq = DOTween::Sequence();
  seq.Append(DOLocalMoveX(doomed, 1, 1.0f)).Join(DOLocalMoveX(kept, 1, 1.0f)).OnComplete([&] { done = true; });
  Frames(10);
  // The target goes away in the middle of its tween. The sequence must keep its timing and still
  // finish, with the joined tween unaffected.
  Destroy(doomed->gameObject());
  Frames(60);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(kept->localPosition().x, 1.0f);
}

TEST_F(SequenceTest, RefusesTweensThatAlreadyRunOrBelongElsewhere) {
  Transform* t = Make("Panel");
  Tween running = DOLocalMoveX(t, 1, 1.0f);
  // Two frames are enough for the tween to start on its own. One that has not been stepped yet can
  // still be appended, which is why no frames run between creating fresh and adding it below.
  Frames(2);
  Sequence seq = DOTween::Sequence();
  seq.Append(running);
  EXPECT_TRUE(app->log().ContainsFragment("the tween is already running"));
  // A refused tween takes up no time: the sequence stays as it was.
  EXPECT_FLOAT_EQ(seq.Duration(), 0.0f);

  Tween fresh = DOScale(t, 2.0f, 1.0f);
  Sequence first = DOTween::Sequence();
  Sequence second = DOTween::Sequence();
  first.Append(fresh);
  second.Append(fresh);
  EXPECT_TRUE(app->log().ContainsFragment("already belongs to a sequence"));
  // The first owner keeps the tween with its full length, and the refused second append adds
  // nothing.
  EXPECT_FLOAT_EQ(first.Duration(), 1.0f);
  EXPECT_FLOAT_EQ(second.Duration(), 0.0f);
  first.Append(first);
  EXPECT_TRUE(app->log().ContainsFragment("cannot contain itself"));
}

TEST_F(SequenceTest, NestedSequencePlaysInsideItsParent) {
  Transform* t = Make("Panel");
  Sequence inner = DOTween::Sequence();
  inner.Append(DOLocalMoveX(t, 1, 0.5f).SetEase(Ease::Linear)).Append(DOLocalMoveX(t, 2, 0.5f).SetEase(Ease::Linear));
  Sequence outer = DOTween::Sequence();
  bool done = false;
  outer.AppendInterval(0.5f).Append(inner).OnComplete([&] { done = true; });
  // The inner sequence counts as one entry of 0.5 + 0.5 s, after the 0.5 s interval.
  EXPECT_FLOAT_EQ(outer.Duration(), 1.5f);
  // About 0.48 s, just short of the end of the interval. An inner sequence still running by itself
  // would have moved x almost to 1 by now.
  Frames(29);
  EXPECT_FLOAT_EQ(t->localPosition().x, 0.0f);  // the interval holds it
  // 75 frames are 1.25 s. The inner sequence is then halfway through its second tween, between 1
  // and 2, which gives 1.5.
  Frames(46);  // 0.75 s into the inner sequence
  EXPECT_NEAR(t->localPosition().x, 1.5f, 1e-3f);
  Frames(20);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(t->localPosition().x, 2.0f);
}

}  // namespace
