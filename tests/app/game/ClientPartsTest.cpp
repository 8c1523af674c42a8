// The desktop client's pure parts: finding the widgets scripts name, the figures' poses, frame
// statistics, window sizes and which synthesised sound a clip plays.

#include <gtest/gtest.h>

#include "desktop/game/FigurePose.h"
#include "desktop/game/FrameStats.h"
#include "desktop/game/MixerAudioBackend.h"
#include "desktop/game/Play.h"
#include "desktop/game/UIRenderer.h"
#include "desktop/game/WidgetFinder.h"
#include "engine/audio/AudioClip.h"
#include "engine/ui/UI.h"
#include "support/TestApp.h"

namespace vesk::desktop {
namespace {

// ---- widget lookup ----

class FinderScreen : public Component {
 public:
  // Declaring a copy constructor suppresses the implicit default one, so it has to be spelled out
  // for AddComponent, which is given no arguments.
  FinderScreen() = default;
  FinderScreen(const FinderScreen&) = default;
};

// Builds a screen whose object is called CanvasFinder and whose component is FinderScreen.
// Selectors start with the component's type, so the differing names show that the lookup does not
// go by the object's name.
class WidgetLookup : public test::AppTest {
 protected:
  WidgetLookup() {
    Canvas* canvas = ui::CreateCanvas("UI", 0);
    screen = ui::CreateElement("CanvasFinder", canvas->transform(), {1080, 1920});
    screen->AddComponent<FinderScreen>();
  }
  // Without a parent the button goes directly under the screen.
  Button* Add(const std::string& name, Transform* parent = nullptr) {
    return ui::CreateButton(name, parent ? parent : screen->transform());
  }
  GameObject* screen = nullptr;
};

TEST_F(WidgetLookup, FieldNamesFindTheirButtonsWhateverTheSpelling) {
  Button* start = Add("StartButton");
  Button* noThanks = Add("NoThanksButton");
  Button* close = Add("BtnClose");
  GameObject* group = ui::CreateElement("Panel", screen->transform());
  Button* deep = Add("Star4", group->transform());
  // Each selector strays from the button's name in its own way: startBtn shortens the suffix,
  // start drops it, noTksBtn abbreviates a word, closeBtn swaps the word order of BtnClose, and
  // star4 sits one level deeper. The last has no screen prefix at all.
  const std::pair<const char*, Button*> cases[] = {
      {"FinderScreen.startBtn", start},    {"FinderScreen.StartButton", start}, {"FinderScreen.start", start},
      {"FinderScreen.noTksBtn", noThanks}, {"FinderScreen.closeBtn", close},    {"FinderScreen.star4", deep},
      {"NoThanksButton", noThanks},
  };
  for (const auto& [selector, want] : cases) {
    std::string why;
    EXPECT_EQ(WidgetFinder::FindButton(selector, &why), want) << selector << ": " << why;
  }
}

TEST_F(WidgetLookup, ExactNamesWinOverAbbreviations) {
  Button* notes = Add("NotesButton");
  Button* noThanks = Add("NoThanksButton");
  // Ignoring case, both names begin with the letters n, o, t, so a loose match could pick the
  // wrong one. Here each selector must reach its own button.
  EXPECT_EQ(WidgetFinder::FindButton("FinderScreen.notes"), notes);
  EXPECT_EQ(WidgetFinder::FindButton("FinderScreen.noTks"), noThanks);
}

TEST_F(WidgetLookup, AShownButtonWinsOverAHiddenOneOfTheSameName) {
  Button* hidden = Add("OkButton");
  // The hidden button was added first, so taking the first match in the hierarchy would return the
  // wrong one.
  hidden->gameObject()->SetActive(false);
  GameObject* other = ui::CreateElement("Other", screen->transform());
  Button* shown = Add("OkButton", other->transform());
  EXPECT_EQ(WidgetFinder::FindButton("FinderScreen.okBtn"), shown);
}

TEST_F(WidgetLookup, MissesSayWhatWasSearched) {
  Add("StartButton");
  std::string why;
  EXPECT_EQ(WidgetFinder::FindButton("FinderScreen.quitBtn", &why), nullptr);
  // The message repeats the name asked for and lists the buttons that do exist, so a misspelt
  // script can be corrected from the log.
  EXPECT_NE(why.find("no button named like \"quitBtn\" under FinderScreen"), std::string::npos) << why;
  EXPECT_NE(why.find("StartButton"), std::string::npos) << why;
  // An unknown screen fails at an earlier step than an unknown button and must say so in its own
  // words.
  EXPECT_EQ(WidgetFinder::FindButton("CanvasMissing.startBtn", &why), nullptr);
  EXPECT_NE(why.find("no component of type CanvasMissing"), std::string::npos) << why;
}

TEST_F(WidgetLookup, OpenScreensAreActiveOnes) {
  EXPECT_TRUE(WidgetFinder::IsOpen("FinderScreen"));
  screen->SetActive(false);
  EXPECT_FALSE(WidgetFinder::IsOpen("FinderScreen"));
  // A screen that does not exist counts as closed and is not an error, so callers cannot tell it
  // from an inactive one.
  EXPECT_FALSE(WidgetFinder::IsOpen("CanvasMissing"));
}

TEST_F(WidgetLookup, ScreenRectIsTopLeftCanvasUnits) {
  // Positions are offsets from the parent's centre with y pointing up: (540 - 340, 960 - 860)
  // gives the centre (200, 100).
  Button* b = ui::CreateButton("Low", screen->transform(), {200, 100}, {-340, -860});  // centre (200, 100) from the bottom
  const RectF r = UIRenderer::ScreenRectOf(b->gameObject());
  EXPECT_NEAR(r.x, 100, 0.01f);
  // The button's top is 100 + 50 = 150 above the bottom edge. Measured down from the top of the
  // 1920-unit canvas, that is 1770.
  EXPECT_NEAR(r.y, 1920 - 150, 0.01f);
  EXPECT_NEAR(r.w, 200, 0.01f);
  EXPECT_NEAR(r.h, 100, 0.01f);
}

// ---- poses ----

TEST(FigureParts, NamesOfBodyPartsAndHolders) {
  // Holders belong to the part that carries what they hold, so hats and glasses follow the head
  // and skirts the hips. Feet move with the leg on their side, and prefixes such as Skin make no
  // difference.
  const std::pair<const char*, BodyPart> cases[] = {
      {"SkinHead", BodyPart::Head},        {"Face", BodyPart::Head},          {"HatHolder", BodyPart::Head},
      {"HairHolder", BodyPart::Head},      {"GlassHolder", BodyPart::Head},   {"EffectTop", BodyPart::Head},
      {"SkinRightArm", BodyPart::RightArm}, {"LeftArm", BodyPart::LeftArm},    {"RightLeg", BodyPart::RightLeg},
      {"LeftFoot", BodyPart::LeftLeg},     {"RightFoot", BodyPart::RightLeg}, {"SkirtHolder", BodyPart::Hips},
      {"AdvancedDress", BodyPart::Hips},   {"BagHolder", BodyPart::Hips},     {"Torso", BodyPart::Torso},
      {"ShirtHolder", BodyPart::Torso},    {"WingHolder", BodyPart::Torso},   {"NeckHolder", BodyPart::Torso},
  };
  for (const auto& [name, part] : cases) EXPECT_EQ(ClassifyBodyPart(name), part) << name;
}

// Where a point of a part ends up in the pose.
Vector3 Moved(const FigurePose& p, BodyPart part, Vector3 point) {
  // The enum value is the index into the matrices, so BodyPart and PartMatrices must keep the same
  // order.
  return PartMatrices(p)[static_cast<std::size_t>(part)].MultiplyPoint(point);
}

TEST(FigurePoses, WalkingSwingsLegsAgainstEachOtherAndStandingStill) {
  MotionInput walk{"Move", 0, 1.0f, 3.14159265f / 2, 0};  // mid-stride
  const FigurePose p = PoseFor(walk);
  const Vector3 foot{0.08f, 0.07f, 0};
  // Both feet rest at z = 0, so whatever z they have in the pose is the swing itself.
  const float right = Moved(p, BodyPart::RightLeg, foot).z, left = Moved(p, BodyPart::LeftLeg, {-0.08f, 0.07f, 0}).z;
  EXPECT_GT(std::abs(right - left), 0.3f);  // one foot well ahead of the other
  // A negative product means one foot is in front and the other behind. The distance check alone
  // would also pass with both on the same side.
  EXPECT_LT(right * left, 0.0f);            // on opposite sides of the hips
  // Standing: feet together under the hips.
  const FigurePose idle = PoseFor({"Move", 0, 0.0f, 3.14159265f / 2, 0});
  EXPECT_NEAR(Moved(idle, BodyPart::RightLeg, foot).z, 0.0f, 0.01f);
}

TEST(FigurePoses, CheerRaisesBothHandsAboveTheHead) {
  const FigurePose p = PoseFor({"Cheer", 1.0f, 0, 0, 0});
  // The point is the hand at rest, 0.9 high beside the body, so passing 1.7 means a lift of more
  // than 0.8.
  const Vector3 rightHand = Moved(p, BodyPart::RightArm, {0.19f, 0.9f, 0});
  const Vector3 leftHand = Moved(p, BodyPart::LeftArm, {-0.19f, 0.9f, 0});
  EXPECT_GT(rightHand.y, 1.7f);
  EXPECT_GT(leftHand.y, 1.7f);
  EXPECT_GT(rightHand.x, 0.0f);  // each arm up on its own side
  EXPECT_LT(leftHand.x, 0.0f);
}

TEST(FigurePoses, JumpLeavesTheGroundMidAirAndCrouchesAtTakeOff) {
  EXPECT_GT(PoseFor({"Jump", 0.45f, 0, 0, 0}).offset.y, 0.4f);
  // The body dips below its resting height before it leaves the ground.
  EXPECT_LT(PoseFor({"Jump", 0.05f, 0, 0, 0}).offset.y, 0.0f);
}

TEST(FigurePoses, EveryStateDiffersFromStandingAndUnknownStatesStand) {
  const FigurePose idle = PoseFor({"Move", 0.7f, 0, 0, 0});
  const Vector3 hand{0.19f, 0.9f, 0};
  const Vector3 idleHand = Moved(idle, BodyPart::RightArm, hand);
  for (const char* state : {"Dance", "Cheer", "Jump", "Excited", "Cute", "Sit"}) {
    // The hands are compared at the single moment 0.7, so retiming a pose so that the hand passes
    // near its resting place just then would fail this test.
    const FigurePose p = PoseFor({state, 0.7f, 0, 0, 0});
    const Vector3 h = Moved(p, BodyPart::RightArm, hand);
    EXPECT_GT(Vector3::Distance(h, idleHand), 0.2f) << state;
  }
  // An unknown state name must fall back to the standing pose instead of failing.
  const FigurePose unknown = PoseFor({"Moonwalk", 0.7f, 0, 0, 0});
  EXPECT_NEAR(Vector3::Distance(Moved(unknown, BodyPart::RightArm, hand), idleHand), 0.0f, 1e-4f);
}

TEST(FigurePoses, BlendEndsAtEitherPose) {
  const FigurePose a = PoseFor({"Cheer", 1.0f, 0, 0, 0}), b = PoseFor({"Dance", 0.3f, 0, 0, 0});
  EXPECT_FLOAT_EQ(FigurePose::Blend(a, b, 0).rightArm.raise, a.rightArm.raise);
  EXPECT_FLOAT_EQ(FigurePose::Blend(a, b, 1).rightArm.raise, b.rightArm.raise);
  // Halfway is the plain average, which pins the blend down as linear and not eased.
  EXPECT_FLOAT_EQ(FigurePose::Blend(a, b, 0.5f).rightArm.raise, 0.5f * (a.rightArm.raise + b.rightArm.raise));
}

// ---- frame statistics ----

TEST(FrameStatistics, MedianPercentileAndWorst) {
  FrameStats s;
  // The first value climbs from 1 to 100 while the last falls from 100 to 1, so a summary that
  // took the latest sample for the worst would get one of them wrong.
  for (int i = 1; i <= 100; ++i) s.Add({static_cast<double>(i), 0.0, static_cast<double>(101 - i)});
  const TimingSummary sim = s.Summarise(&FrameSample::simulationMs);
  // The slack accepts 50, 50.5 or 51, so either common way of taking the median of an even count
  // passes.
  EXPECT_NEAR(sim.median, 50.5, 0.6);
  EXPECT_NEAR(sim.p95, 95, 1.0);
  EXPECT_EQ(sim.worst, 100);
  EXPECT_EQ(s.Summarise(&FrameSample::totalMs).worst, 100);
  // With no samples the summary must be zero and must not index into an empty list.
  EXPECT_EQ(FrameStats{}.Summarise(&FrameSample::totalMs).worst, 0);
  EXPECT_GT(FrameStats::PeakMemoryKb(), 0);
  const std::string report = s.Report();
  EXPECT_NE(report.find("frames: 100"), std::string::npos);
  EXPECT_NE(report.find("peak memory:"), std::string::npos);
}

TEST(PlayOptionsParse, WindowSizes) {
  int w = 0, h = 0;
  EXPECT_TRUE(ParseWindowSize("540x960", &w, &h));
  EXPECT_EQ(w, 540);
  EXPECT_EQ(h, 960);
  EXPECT_TRUE(ParseWindowSize("1280X720", &w, &h));
  EXPECT_EQ(w, 1280);
  // These fail for different reasons: a missing number, trailing text, letters, a size too small
  // or too large, and a negative one.
  for (const char* bad : {"540", "540x", "x960", "540x960x2", "abcxdef", "10x10", "540x99999", "-540x960"})
    EXPECT_FALSE(ParseWindowSize(bad, &w, &h)) << bad;
}

// ---- sounds ----

TEST(MixerSounds, ClipsPlayTheSoundTheirRecipeNames) {
  AudioClip byRecipe;
  byRecipe.name = "clickSound";
  byRecipe.recipe = "click";
  AudioClip byName;
  // This clip has no recipe, so its name has to supply the sound.
  byName.name = "drum_roll";
  AudioClip unknown;
  unknown.name = "voice";
  // Neither the recipe nor the name is known, so SoundFor must report failure and not settle for a
  // default sound.
  unknown.recipe = "narration";
  SynthSound s;
  ASSERT_TRUE(MixerAudioBackend::SoundFor(byRecipe, &s));
  EXPECT_EQ(s, SynthSound::Click);
  ASSERT_TRUE(MixerAudioBackend::SoundFor(byName, &s));
  EXPECT_EQ(s, SynthSound::DrumRoll);
  EXPECT_FALSE(MixerAudioBackend::SoundFor(unknown, &s));
  // Every recipe the game scene uses has a sound.
  for (const char* recipe : {"click", "music_loop", "ring_complete", "time_up", "shutter", "applause", "vote_chime",
                             "drum_roll", "coin_tick", "fail"}) {
    // The clip is left without a name, so the recipe alone must be enough.
    AudioClip c;
    c.recipe = recipe;
    EXPECT_TRUE(MixerAudioBackend::SoundFor(c, &s)) << recipe;
  }
}

}  // namespace
}  // namespace vesk::desktop
