// Animator: damped and immediate parameters, states and cross-fades, triggers, speed, restart on reactivation.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "support/TestApp.h"

using namespace vesk;

namespace {

// Sixty steps make one second, which is how the frame counts below translate into state time.
constexpr float kDt = 1.0f / 60.0f;

// The controller shared by these tests. The numbers after the state names are lengths in seconds,
// and false marks a state that does not loop. StandTrigger only applies while in Sit; Jump has no
// target state, so it stays set until something clears it. Many expected values below depend on
// these lengths.
std::shared_ptr<const AnimatorController> BodyController() {
  return AnimatorController::Build("Body")
      .State("Move", 1.0f)
      .State("Sit", 2.0f)
      .State("Dance", 2.0f, false)
      .State("Wave", 0.5f, false)
      .Then("Move", 0.5f)
      .Default("Move")
      .Float("Speed")
      .Bool("Happy", true)
      .Trigger("StandTrigger", "Move", 0.25f, "Sit")
      .Trigger("Jump")
      .Done();
}

class AnimatorTest : public test::AppTest {
 protected:
  // Adds the animator before any frame has run, so tests start at time zero in the default state.
  AnimatorTest() {
    go = GameObject::Create("Player");
    anim = go->AddComponent<Animator>(BodyController());
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app->Step(kDt);
  }
  GameObject* go;
  Animator* anim;
};

TEST(AnimatorController, ValidateNamesEveryProblem) {
  // An empty string means no problems were found.
  EXPECT_EQ(BodyController()->Validate(), "");
  // Three separate mistakes in one controller; Done still returns it, and Validate must list all
  // of them in one text.
  auto bad = AnimatorController::Build("Broken")
                 .State("Idle")
                 .State("Idle")
                 .Default("Run")
                 .Trigger("Go", "Nowhere")
                 .Done();
  std::string problems = bad->Validate();
  EXPECT_NE(problems.find("state 'Idle' is declared twice"), std::string::npos) << problems;
  EXPECT_NE(problems.find("default state 'Run' is not a state"), std::string::npos) << problems;
  EXPECT_NE(problems.find("trigger 'Go' leads to unknown state 'Nowhere'"), std::string::npos) << problems;
}

TEST_F(AnimatorTest, StartsInTheDefaultStateWithDefaultParameters) {
  EXPECT_EQ(anim->currentState(), "Move");
  EXPECT_EQ(anim->previousState(), "");
  // Full weight on the current state is the resting value outside a transition.
  EXPECT_FLOAT_EQ(anim->blendWeight(), 1.0f);
  EXPECT_TRUE(anim->GetBool("Happy"));
  EXPECT_TRUE(anim->HasState("Dance"));
  EXPECT_FALSE(anim->HasState("Fly"));
}

TEST_F(AnimatorTest, DampedFloatConvergesWithoutOvershootAndImmediateSetJumps) {
  const float damp = 0.1f;
  float previous = 0;
  // Six steps of 1/60 s add up to 0.1 s, equal to the damping time. The expected value is then 1 -
  // 3 × 0.135, about 0.59.
  for (int i = 0; i < 6; ++i) {  // one damping time
    anim->SetFloat("Speed", 1.0f, damp, kDt);
    float v = anim->GetFloat("Speed");
    EXPECT_GT(v, previous);
    EXPECT_LE(v, 1.0f);
    previous = v;
  }
  // Critically damped: about 1 - 3/e^2 of the way after one damping time.
  EXPECT_NEAR(anim->GetFloat("Speed"), 1 - 3 * std::exp(-2.0f), 0.05f);
  // With these 54 calls the total is 60, or 1 s, ten damping times, so the remainder is below the
  // tolerance.
  for (int i = 0; i < 54; ++i) anim->SetFloat("Speed", 1.0f, damp, kDt);
  EXPECT_NEAR(anim->GetFloat("Speed"), 1.0f, 1e-3f);
  // Back down, and an immediate set in between drops the damping velocity.
  for (int i = 0; i < 3; ++i) anim->SetFloat("Speed", 0.0f, damp, kDt);
  EXPECT_LT(anim->GetFloat("Speed"), 1.0f);
  anim->SetFloat("Speed", 0.25f);
  EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 0.25f);
  // The target equals the current value, so only velocity left over from the damped calls could
  // move it; none may remain.
  anim->SetFloat("Speed", 0.25f, damp, kDt);
  EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 0.25f);
  // A zero elapsed time changes nothing; a zero damping time is an immediate set.
  anim->SetFloat("Speed", 1.0f, damp, 0.0f);
  EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 0.25f);
  anim->SetFloat("Speed", 0.8f, 0.0f, kDt);
  EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 0.8f);
}

TEST_F(AnimatorTest, UnknownNamesWarnNamingThemAndTheObject) {
  anim->Play("Fly");
  EXPECT_EQ(anim->currentState(), "Move");
  EXPECT_TRUE(app->log().ContainsFragment("Animator on 'Player': Play: state 'Fly' not found"));
  anim->CrossFade("Swim", 0.5f);
  EXPECT_TRUE(app->log().ContainsFragment("state 'Swim' not found"));
  // Ten calls with the same unknown name must log one warning, since a script would repeat the
  // mistake in each frame.
  for (int i = 0; i < 10; ++i) anim->SetFloat("Velocity", 1.0f, 0.1f, kDt);
  EXPECT_EQ(app->log().Count("Animator on 'Player': SetFloat: parameter 'Velocity' does not exist (controller 'Body'); "
                             "declare it in the controller."),
            1);
  // An unknown parameter reads as zero and is not created by setting it.
  EXPECT_FLOAT_EQ(anim->GetFloat("Velocity"), 0.0f);
}

TEST_F(AnimatorTest, PlaySwitchesAtOnceAndTimeAdvancesByStateLength) {
  anim->Play("Dance");
  EXPECT_EQ(anim->currentState(), "Dance");
  EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.0f);
  Frames(60);  // 1 s of a 2 s state
  EXPECT_NEAR(anim->normalizedTime(), 0.5f, 1e-3f);
  // Three seconds have now passed in a 2 s state, which would be 1.5 if the time were not held at
  // 1.
  Frames(120);
  EXPECT_FLOAT_EQ(anim->normalizedTime(), 1.0f);  // a non-looping state holds its end
  // The second argument is the normalized start time: 0.25 plus 90 frames (1.5 s) of a 1 s state
  // gives 1.75. Looping states keep counting rounds instead of wrapping to 0.75.
  anim->Play("Move", 0.25f);
  Frames(90);  // looping: past one round
  EXPECT_NEAR(anim->normalizedTime(), 1.75f, 1e-3f);
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo().IsName("Move"));
}

TEST_F(AnimatorTest, CrossFadeBlendsOverTheSourceStateLength) {
  Frames(30);  // Move at 0.5
  anim->CrossFade("Dance", 0.5f);  // 0.5 × Move's 1 s
  EXPECT_EQ(anim->currentState(), "Dance");
  EXPECT_EQ(anim->previousState(), "Move");
  EXPECT_TRUE(anim->isInTransition());
  EXPECT_FLOAT_EQ(anim->blendWeight(), 0.0f);
  // 15 frames are 0.25 s, half of the 0.5 s fade. In that time Move goes from 0.5 to 0.75, and
  // Dance, being 2 s long, reaches 0.125.
  Frames(15);
  EXPECT_NEAR(anim->blendWeight(), 0.5f, 1e-3f);
  EXPECT_NEAR(anim->previousNormalizedTime(), 0.75f, 1e-3f);  // the source keeps playing while it fades
  EXPECT_NEAR(anim->normalizedTime(), 0.125f, 1e-3f);
  // 31 frames in total are about 0.517 s, just past the end of the fade, so the source state is
  // dropped.
  Frames(16);
  EXPECT_FALSE(anim->isInTransition());
  EXPECT_FLOAT_EQ(anim->blendWeight(), 1.0f);
  EXPECT_EQ(anim->previousState(), "");
  EXPECT_EQ(anim->currentState(), "Dance");
}

TEST_F(AnimatorTest, EndedStateContinuesIntoItsNextState) {
  anim->Play("Wave");
  // About 0.517 s, just past Wave's 0.5 s. Wave is still the previous state, which shows that the
  // fade into Move is under way.
  Frames(31);
  EXPECT_EQ(anim->currentState(), "Move");
  EXPECT_EQ(anim->previousState(), "Wave");
}

TEST_F(AnimatorTest, TriggerCrossFadesFromItsSourceStateAndIsConsumed) {
  anim->SetTrigger("StandTrigger");
  Frames(5);
  // Not sitting: the transition does not apply, and the trigger waits.
  EXPECT_EQ(anim->currentState(), "Move");
  EXPECT_TRUE(anim->IsTriggerSet("StandTrigger"));
  // A waiting trigger has to be cleared by hand; left set, it would fire as soon as Sit is
  // entered.
  anim->ResetTrigger("StandTrigger");
  EXPECT_FALSE(anim->IsTriggerSet("StandTrigger"));

  anim->Play("Sit");
  anim->SetTrigger("StandTrigger");
  Frames(1);
  EXPECT_EQ(anim->currentState(), "Move");
  EXPECT_EQ(anim->previousState(), "Sit");
  EXPECT_FALSE(anim->IsTriggerSet("StandTrigger"));
  // One second is longer than a quarter of Sit's 2 s, so the transition must be over.
  Frames(60);
  EXPECT_FALSE(anim->isInTransition());
}

TEST_F(AnimatorTest, SpeedScalesTimeAndDisabledAnimatorHolds) {
  anim->Play("Sit");
  anim->speed = 2;
  // Half a second at double speed is 1 s of a 2 s state, hence 0.5.
  Frames(30);
  EXPECT_NEAR(anim->normalizedTime(), 0.5f, 1e-3f);
  anim->speed = 0;
  Frames(30);
  EXPECT_NEAR(anim->normalizedTime(), 0.5f, 1e-3f);
  anim->speed = 1;
  anim->SetEnabled(false);
  Frames(60);
  EXPECT_NEAR(anim->normalizedTime(), 0.5f, 1e-3f);
  anim->SetEnabled(true);  // re-enabling the component keeps the state (a pause, not a restart)
  EXPECT_EQ(anim->currentState(), "Sit");
  // One more second at normal speed adds 0.5 to the held 0.5, so no time was counted while
  // disabled.
  Frames(60);
  EXPECT_NEAR(anim->normalizedTime(), 1.0f, 1e-3f);
}

TEST_F(AnimatorTest, ReactivatingTheObjectRestartsFromTheDefaultState) {
  anim->Play("Dance");
  anim->SetFloat("Speed", 0.7f);
  anim->SetBool("Happy", false);
  anim->SetTrigger("Jump");
  Frames(30);
  // No frame runs between the two calls, so the restart must come from the activation change
  // itself. State, time, parameters and triggers all return to their defaults, unlike after
  // disabling just the component.
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(anim->currentState(), "Move");
  EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.0f);
  EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 0.0f);
  EXPECT_TRUE(anim->GetBool("Happy"));
  EXPECT_FALSE(anim->IsTriggerSet("Jump"));
  // Playing right after the restart (what outfit refreshes do) works at once.
  anim->Play("Dance");
  EXPECT_EQ(anim->currentState(), "Dance");
}

TEST_F(AnimatorTest, ReactivatingAParentRestartsAnimatorsBelowIt) {
  GameObject* garment = GameObject::Create("Dress", go->transform());
  Animator* dress = garment->AddComponent<Animator>(BodyController());
  // The garment's own active flag is never touched; its animator must restart because an ancestor
  // was switched off and on.
  dress->Play("Dance");
  Frames(10);
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(dress->currentState(), "Move");
  EXPECT_FLOAT_EQ(dress->normalizedTime(), 0.0f);
}

// Set by a behaviour's Update: the animator sees it in the same frame whatever the component order.
struct StandUpOnFirstUpdate : Component {
  // Must be assigned before the first frame, as Update uses it without a null check.
  Animator* anim = nullptr;
  bool done = false;
  void Update() override {
    // Sets the trigger a single time; repeating it would arm the trigger again after it was
    // consumed.
    if (done) return;
    done = true;
    anim->SetTrigger("StandTrigger");
  }
};

TEST_F(AnimatorTest, TriggerSetInUpdateIsConsumedInTheSameFrame) {
  anim->Play("Sit");
  auto* driver = go->AddComponent<StandUpOnFirstUpdate>();  // updates after the animator was added
  driver->anim = anim;
  // A single frame must cover both the Update that sets the trigger and the transition that uses
  // it up.
  Frames(1);
  EXPECT_EQ(anim->currentState(), "Move");
  EXPECT_FALSE(anim->IsTriggerSet("StandTrigger"));
}

TEST_F(AnimatorTest, ScaledAnimatorStopsWithTimeScaleAndUnscaledGoesOn) {
  GameObject* popup = GameObject::Create("MessagePopup");
  Animator* pop = popup->AddComponent<Animator>(BodyController());
  pop->unscaledTime = true;
  Time::timeScale = 0;
  Frames(30);
  // The time scale is global, so it is put back before the expectations.
  Time::timeScale = 1;
  EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.0f);
  // 30 frames at a time scale of 0 still give 0.5 s of real step time in the 1 s Move state.
  EXPECT_NEAR(pop->normalizedTime(), 0.5f, 1e-3f);
}

TEST_F(AnimatorTest, DestroyedAnimatorLeavesTheFrameLoopAlone) {
  GameObject* extra = GameObject::Create("Rival");
  extra->AddComponent<Animator>(BodyController());
  Frames(2);
  Destroy(extra);
  Frames(3);
  // Two frames before the removal and three after: the surviving animator must have advanced in
  // all five, with none skipped or counted twice.
  EXPECT_NEAR(anim->normalizedTime(), 5 * kDt, 1e-4f);
}

TEST_F(AnimatorTest, InstantiatedCopySharesTheControllerAndStartsFresh) {
  anim->Play("Dance");
  Frames(30);
  // Copied while the source is a quarter of the way through Dance, so a copied playback position
  // would show up in the checks below.
  GameObject* copy = Instantiate(go, nullptr);
  Animator* other = copy->GetComponent<Animator>();
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->controller(), anim->controller());
  EXPECT_EQ(other->currentState(), "Move");
  Frames(30);
  EXPECT_NEAR(other->normalizedTime(), 0.5f, 1e-3f);
}

}  // namespace
