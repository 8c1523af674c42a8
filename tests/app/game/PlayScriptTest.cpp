// Scripts: what parses and what is refused (with the line and a hint), and scripted input played
// headless through the same path a person's mouse takes (GameInput -> UIInput / joystick).

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "desktop/game/GameInput.h"
#include "desktop/game/PlayScript.h"
#include "desktop/game/UIRenderer.h"
#include "engine/net/Reachability.h"
#include "engine/ui/UI.h"
#include "sdk/WidgetPresenter.h"
#include "support/TestApp.h"

namespace vesk::desktop {
namespace {

using Kind = ScriptCommand::Kind;

// One accepted script line and the command it must parse to. Which numbers matter depends on the
// kind: click-at and joystick fill x and y, speed puts its step count in x, and seconds holds
// either a duration or a time-out.
struct GoodLine {
  const char* text;
  Kind kind;
  const char* arg;
  float x, y, seconds;
};

TEST(PlayScriptParse, ReadsEveryCommand) {
  const GoodLine lines[] = {
      {"wait 2.5", Kind::Wait, "", 0, 0, 2.5f},
      {"click CanvasStart.startBtn", Kind::Click, "CanvasStart.startBtn", 0, 0, 10},
      {"click CanvasEnd.noTksBtn 30", Kind::Click, "CanvasEnd.noTksBtn", 0, 0, 30},
      {"click-at 540 1600", Kind::ClickAt, "", 540, 1600, 0},
      {"joystick 0 1 for 2", Kind::Joystick, "", 0, 1, 2},
      {"walk-to Shelf_skirt_0/SteppingStone", Kind::WalkTo, "Shelf_skirt_0/SteppingStone", 0, 0, 20},
      {"key Escape", Kind::Key, "Escape", 0, 0, 0},
      {"key w for 1.5", Kind::Key, "w", 0, 0, 1.5f},
      {"screenshot start", Kind::Screenshot, "start", 0, 0, 0},
      {"wait-until-screen CanvasEnd 60", Kind::WaitUntilScreen, "CanvasEnd", 0, 0, 60},
      {"wait-until-text Welcome to the show T=30", Kind::WaitUntilText, "Welcome to the show", 0, 0, 30},
      {"auto-click CanvasTutorial.blackPanel", Kind::AutoClick, "CanvasTutorial.blackPanel", 0, 0, 0},
      {"speed 8", Kind::Speed, "", 8, 0, 0},
      {"reset-stats", Kind::ResetStats, "", 0, 0, 0},
      {"watch-ads", Kind::WatchAds, "", 0, 0, 0},
      {"network Offline", Kind::Network, "offline", 0, 0, 0},
      {"quit", Kind::Quit, "", 0, 0, 0},
  };
  for (const GoodLine& l : lines) {
    std::string error;
    auto s = PlayScript::Parse(std::string("# a comment\n\n") + l.text + "   # trailing\n", &error);
    ASSERT_TRUE(s) << l.text << ": " << error;
    ASSERT_EQ(s->commands.size(), 1u) << l.text;
    const ScriptCommand& c = s->commands[0];
    EXPECT_EQ(c.kind, l.kind) << l.text;
    EXPECT_EQ(c.arg, l.arg) << l.text;
    EXPECT_FLOAT_EQ(c.x, l.x) << l.text;
    EXPECT_FLOAT_EQ(c.y, l.y) << l.text;
    EXPECT_FLOAT_EQ(c.seconds, l.seconds) << l.text;
    EXPECT_EQ(c.line, 3) << l.text;
  }
}

TEST(PlayScriptParse, WalkToTakesAShownConditionBeforeItsTimeout) {
  std::string error;
  auto s = PlayScript::Parse("walk-to Shelf_*/SteppingStone where PriceCanvas/AdIcon 40\n", &error);
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(s->commands[0].arg, "Shelf_*/SteppingStone");
  EXPECT_EQ(s->commands[0].shown, "PriceCanvas/AdIcon");
  EXPECT_FLOAT_EQ(s->commands[0].seconds, 40);
  EXPECT_FALSE(PlayScript::Parse("walk-to Shelf_*/SteppingStone where\n", &error));
  EXPECT_NE(error.find("where SHOWN"), std::string::npos) << error;
}

TEST(PlayScriptParse, AJoystickDragMayNameWhereItPresses) {
  std::string error;
  auto s = PlayScript::Parse("joystick 0 1 for 2\njoystick -1 0 for 0.5 at 540 1600\n", &error);
  ASSERT_TRUE(s) << error;
  ASSERT_EQ(s->commands.size(), 2u);
  EXPECT_FALSE(s->commands[0].from.has_value()) << "without \"at\" the drag finds free lower screen";
  ASSERT_TRUE(s->commands[1].from.has_value());
  EXPECT_FLOAT_EQ(s->commands[1].from->first, 540);
  EXPECT_FLOAT_EQ(s->commands[1].from->second, 1600);
  EXPECT_FLOAT_EQ(s->commands[1].x, -1);
  EXPECT_FLOAT_EQ(s->commands[1].seconds, 0.5f);
}

TEST(PlayScriptParse, RefusesBadLinesNamingTheLineAndTheFix) {
  const std::pair<const char*, const char*> bad[] = {
      {"wait", "wait takes one number"},
      {"wait soon", "wait takes one number"},
      {"wait -1", "wait takes one number"},
      {"click", "click takes a button"},
      {"click-at 540", "click-at takes a canvas point"},
      {"joystick 0 1 2", "joystick takes a direction and a duration"},
      {"joystick 0 1 for 2 at 540", "joystick takes a direction and a duration"},
      {"joystick 0 1 for 2 near 540 1600", "\"at X Y\" on the 1080 x 1920 canvas"},
      {"joystick 0 1 for 2 at x 1600", "\"at X Y\" on the 1080 x 1920 canvas"},
      {"key Hyper", "unknown key \"Hyper\""},
      {"key W for", "key takes a key name"},
      {"screenshot ../escape", "plain file name"},
      {"screenshot", "screenshot takes one name"},
      {"wait-until-screen CanvasEnd", "takes a screen type and a timeout"},
      {"wait-until-text", "takes the text"},
      {"speed 0", "whole number of steps"},
      {"speed 2.5", "whole number of steps"},
      {"dance", "unknown command \"dance\""},
      {"network sometimes", "network takes online, offline or device"},
      {"network", "network takes online, offline or device"},
  };
  for (const auto& [line, hint] : bad) {
    std::string error;
    EXPECT_FALSE(PlayScript::Parse(std::string("wait 1\n") + line + "\n", &error)) << line;
    EXPECT_NE(error.find("line 2: "), std::string::npos) << line << " -> " << error;
    EXPECT_NE(error.find(hint), std::string::npos) << line << " -> " << error;
  }
}

// Lookup ignores case and accepts ESC as a short form. Names outside the table, the empty one
// included, give Key::Unknown instead of failing.
TEST(PlayScriptParse, KeyNames) {
  EXPECT_EQ(PlayScript::KeyByName("escape"), Key::Escape);
  EXPECT_EQ(PlayScript::KeyByName("ESC"), Key::Escape);
  EXPECT_EQ(PlayScript::KeyByName("a"), Key::A);
  EXPECT_EQ(PlayScript::KeyByName("Z"), Key::Z);
  EXPECT_EQ(PlayScript::KeyByName("7"), Key::Num7);
  EXPECT_EQ(PlayScript::KeyByName("F12"), Key::F12);
  EXPECT_EQ(PlayScript::KeyByName("F13"), Key::Unknown);
  EXPECT_EQ(PlayScript::KeyByName("Up"), Key::Up);
  EXPECT_EQ(PlayScript::KeyByName(""), Key::Unknown);
}

// ---- scripted input, headless ----

// Plays a script frame by frame the way GameClient does, without a window.
class ScriptedInput : public test::AppTest {
 protected:
  ScriptedInput() {
    fit = CanvasFit::For(540, 960, 540, 960);
    canvas = ui::CreateCanvas("TestCanvas", 0);
  }
  // Runs until the script ends or `seconds` of simulated time pass; false on a time-out.
  bool Play(ScriptRunner& runner, float seconds) {
    // The limit counts frames, not real time: 3 seconds allow 180 steps of 1/60 s.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      InputFrame f;
      f.windowWidth = f.drawableWidth = 540;
      f.windowHeight = f.drawableHeight = 960;
      // The order matters: Tick writes the script's input into the fresh frame, Process hands it
      // to the UI and the joystick, and Step then lets the game react. Finished is asked last, so
      // the final command's input has been played before the loop ends.
      runner.Tick(f, fit, now, log);
      input.Process(f, fit);
      app->Step(1.0f / 60.0f);
      now += 1.0 / 60.0;
      if (runner.Finished()) return true;
    }
    return false;
  }
  ScriptRunner Runner(const std::string& text) {
    std::string error;
    auto s = PlayScript::Parse(text, &error);
    EXPECT_TRUE(s) << error;
    // A script that does not parse has already failed the test above, and the empty script avoids
    // dereferencing an empty optional.
    return ScriptRunner(s ? std::move(*s) : PlayScript{});
  }
  // A screen component with a button named `name` at an engine canvas point.
  Button* AddButton(const std::string& name, Vector2 at, Vector2 size = {300, 120}) {
    // Callers give points measured from the bottom left of a 1080 x 1920 canvas, while the button
    // is placed relative to the centre. {540, 400} becomes {0, -560}.
    Button* b = ui::CreateButton(name, canvas->transform(), size, at - Vector2{540, 960});
    return b;
  }

  CanvasFit fit;
  GameInput input;
  // Play passes this log to the runner but never fills it, so a test that waits for text has to
  // add the entries itself.
  UiDrawLog log;
  // The script's clock in seconds, moved on by the same 1/60 as the app's step so that both stay
  // together.
  double now = 0;
  Canvas* canvas = nullptr;
};

TEST_F(ScriptedInput, ClickPressesTheNamedButtonThroughThePointerPath) {
  Button* b = AddButton("StartButton", {540, 400});
  auto runner = Runner("wait 0.1\nclick Canvas.startBtn\n");
  ASSERT_TRUE(Play(runner, 3)) << runner.Error();
  EXPECT_FALSE(runner.Failed()) << runner.Error();
  EXPECT_EQ(b->clickCount(), 1);
}

TEST_F(ScriptedInput, ClickOnACoveredButtonFailsNamingWhatCoversIt) {
  Button* b = AddButton("StartButton", {540, 400});
  // The image spans the whole canvas and is half transparent: the button would still be visible,
  // yet the click has to be refused.
  Image* cover = ui::CreateImage("Popup", canvas->transform(), {1080, 1920}, {}, Color(0, 0, 0, 0.5f));
  (void)cover;
  // The one-second time-out is shorter than Play's three, so the command gives up by itself before
  // the loop runs out.
  auto runner = Runner("click Canvas.startBtn 1\n");
  Play(runner, 3);
  ASSERT_TRUE(runner.Failed());
  EXPECT_NE(runner.Error().find("line 1 (click Canvas.startBtn)"), std::string::npos) << runner.Error();
  EXPECT_NE(runner.Error().find("covered by TestCanvas/Popup"), std::string::npos) << runner.Error();
  EXPECT_EQ(b->clickCount(), 0);
}

TEST_F(ScriptedInput, ClickWaitsForAButtonThatAppearsLater) {
  Button* b = AddButton("LaterButton", {300, 300});
  b->gameObject()->SetActive(false);
  Ref<GameObject> go(b->gameObject());
  // The hook shows the button after one simulated second, well within the click's five. The Ref is
  // tested first because the hook could outlive the object.
  app->AddHook(Phase::PreUpdate, 0, [go](float) {
    if (go && Time::time > 1.0) go->SetActive(true);
  });
  auto runner = Runner("click LaterButton 5\n");
  ASSERT_TRUE(Play(runner, 6)) << runner.Error();
  EXPECT_FALSE(runner.Failed()) << runner.Error();
  EXPECT_EQ(b->clickCount(), 1);
}

TEST_F(ScriptedInput, ClickAtUsesTopLeftCanvasCoordinates) {
  // Engine canvas points run up from the bottom: a button low on the screen is near y = 1920 - 1700.
  Button* b = AddButton("Low", {540, 1920 - 1700});
  // The button is 120 high around 220 from the bottom, which is 1640 to 1760 from the top, so 1700
  // hits its middle. Without the flip the press would land far above it.
  auto runner = Runner("click-at 540 1700\n");
  ASSERT_TRUE(Play(runner, 1)) << runner.Error();
  EXPECT_EQ(b->clickCount(), 1);
}

TEST_F(ScriptedInput, JoystickDragOnFreeGroundSteersAndReleases) {
  GameObject* stickGo = ui::CreateElement("Stick", canvas->transform(), {360, 360}, {-300, -600});
  auto* stick = stickGo->AddComponent<Joystick>();
  stick->background = ui::RectOf(ui::CreateImage("Ring", stickGo->transform(), {360, 360})->gameObject());
  float maxX = 0, maxY = 0;
  Ref<Joystick> ref(stick);
  // The peaks are gathered while the script runs, because the stick is back at zero by the time
  // the checks below are reached.
  app->AddHook(Phase::PreUpdate, 0, [&, ref](float) {
    if (!ref) return;
    maxX = std::max(maxX, ref->Horizontal());
    maxY = std::max(maxY, std::abs(ref->Vertical()));
  });
  // The closing wait leaves frames after the drag in which the release can be seen.
  auto runner = Runner("joystick 1 0 for 0.5\nwait 0.2\n");
  ASSERT_TRUE(Play(runner, 3)) << runner.Error();
  EXPECT_GT(maxX, 0.95f);
  EXPECT_LT(maxY, 0.05f);
  EXPECT_FALSE(stick->isHeld());
  EXPECT_EQ(stick->Direction().magnitude(), 0.0f);
}

TEST_F(ScriptedInput, PressesOnButtonsNeverSteer) {
  // The button covers y from 300 to 700, so the free point at 900 is clear of it and still in the
  // lower half.
  AddButton("Big", {540, 500}, {1080, 400});
  GameObject* stickGo = ui::CreateElement("Stick", canvas->transform(), {360, 360}, {-300, -600});
  stickGo->AddComponent<Joystick>();
  EXPECT_FALSE(GameInput::WouldSteer({540, 500}));   // on the button
  EXPECT_TRUE(GameInput::WouldSteer({540, 900}));    // free ground, lower screen
  EXPECT_FALSE(GameInput::WouldSteer({540, 1800}));  // the top of the screen belongs to the HUD
}

TEST_F(ScriptedInput, KeysPushTheJoystickAndLetGo) {
  GameObject* stickGo = ui::CreateElement("Stick", canvas->transform(), {360, 360}, {-300, -600});
  auto* stick = stickGo->AddComponent<Joystick>();
  InputFrame f;
  f.windowWidth = f.drawableWidth = 540;
  f.windowHeight = f.drawableHeight = 960;
  f.keysHeld[static_cast<std::size_t>(Key::W)] = true;
  f.keysHeld[static_cast<std::size_t>(Key::D)] = true;
  input.Process(f, fit);
  // Two keys together give a direction of length 1, not (1, 1): each axis is 1 / sqrt(2), about
  // 0.707.
  EXPECT_NEAR(stick->Horizontal(), std::sqrt(0.5f), 1e-4f);
  EXPECT_NEAR(stick->Vertical(), std::sqrt(0.5f), 1e-4f);
  // Releasing is shown by a frame without held keys; Process must then let go of the stick by
  // itself.
  f.keysHeld.fill(false);
  input.Process(f, fit);
  EXPECT_EQ(stick->Direction().magnitude(), 0.0f);
}

TEST_F(ScriptedInput, AutoClickTapsAPanelWhenItShowsEvenDuringADrag) {
  GameObject* stickGo = ui::CreateElement("Stick", canvas->transform(), {360, 360}, {-300, -600});
  stickGo->AddComponent<Joystick>();
  Button* panel = AddButton("BlackPanel", {540, 1500}, {1080, 300});
  panel->gameObject()->SetActive(false);
  Ref<GameObject> go(panel->gameObject());
  Ref<Button> b(panel);
  // The panel shows at 0.3 s and hides again once tapped.
  app->AddHook(Phase::PreUpdate, 0, [go, b](float) {
    // The click count keeps the panel from coming back after the tap, so exactly one automatic
    // click is expected. At 0.3 s the one-second drag is still under way.
    if (go && b && Time::time > 0.3 && b->clickCount() == 0) go->SetActive(true);
    if (go && b && b->clickCount() > 0) go->SetActive(false);
  });
  auto runner = Runner("auto-click Canvas.blackPanel\njoystick 0 1 for 1\n");
  ASSERT_TRUE(Play(runner, 3)) << runner.Error();
  EXPECT_FALSE(runner.Failed()) << runner.Error();
  EXPECT_EQ(panel->clickCount(), 1);
  EXPECT_EQ(runner.AutoClicks(), 1);
}

TEST_F(ScriptedInput, WaitUntilScreenTimesOutWithTheScreenNamed) {
  // The script's half second ends before Play's two, so the failure comes from the command and can
  // name the screen.
  auto runner = Runner("wait-until-screen CanvasNowhere 0.5\n");
  Play(runner, 2);
  ASSERT_TRUE(runner.Failed());
  EXPECT_NE(runner.Error().find("CanvasNowhere did not open"), std::string::npos) << runner.Error();
}

TEST_F(ScriptedInput, WaitUntilTextReadsWhatWasDrawn) {
  auto runner = Runner("wait-until-text Holiday T=2\n");
  UiDrawnItem item;
  item.text = "Theme: Holiday";
  // Nothing is rendered here, so the drawn text is put in the log by hand. "Holiday" is only part
  // of it, which shows that a fragment is enough.
  log.texts.push_back(item);
  ASSERT_TRUE(Play(runner, 1)) << runner.Error();
  EXPECT_FALSE(runner.Failed());
}

TEST_F(ScriptedInput, ScreenshotAndSpeedRequestsReachTheClient) {
  auto runner = Runner("speed 4\nscreenshot here\nreset-stats\n");
  InputFrame f;
  runner.Tick(f, fit, 0, log);
  EXPECT_EQ(runner.Speed(), 4);
  EXPECT_EQ(runner.TakeScreenshotRequest(), "here");
  // Taking a request clears it, so a client asking every frame acts on it once.
  EXPECT_EQ(runner.TakeScreenshotRequest(), "");
  // The first Tick got through speed and screenshot; reset-stats is read only after this second
  // one, with the clock still at 0.
  runner.Tick(f, fit, 0, log);
  EXPECT_TRUE(runner.TakeResetStatsRequest());
  EXPECT_FALSE(runner.TakeResetStatsRequest());
  EXPECT_TRUE(runner.Finished());
}

TEST_F(ScriptedInput, NetworkCommandsSetTheDeviceConnection) {
  auto& reach = app->Service<Reachability>();
  ASSERT_TRUE(Reachability::InternetReachable()) << "a run on the simulated clock starts online";
  auto runner = Runner("network offline\nwait 0.5\nnetwork device\n");
  EXPECT_FALSE(Play(runner, 0.2f)) << "still waiting";
  EXPECT_FALSE(Reachability::InternetReachable());
  ASSERT_TRUE(Play(runner, 2)) << runner.Error();
  EXPECT_EQ(reach.GetMode(), Reachability::Mode::Device);
}

TEST_F(ScriptedInput, AWatchingPlayerClosesAFullScreenAdOnlyOnceItsCloseButtonShows) {
  auto& presenter = app->Service<sdk::WidgetPresenter>();
  std::optional<bool> watched;
  double closedAt = -1;
  presenter.Present(sdk::FullScreenAd{"max", "rewarded", "vesk-rewarded", true, 1.0}, [&](bool w) {
    watched = w;
    closedAt = Time::unscaledTime;
  });
  auto runner = Runner("watch-ads\nwait 2\n");
  ASSERT_TRUE(Play(runner, 3)) << runner.Error();
  ASSERT_TRUE(watched.has_value()) << "the ad was left on screen";
  EXPECT_TRUE(*watched) << "closed through its close button, not skipped: the reward is paid";
  EXPECT_GE(closedAt, 1.0) << "the count-down was sat through";
  EXPECT_LT(closedAt, 1.5);
  EXPECT_EQ(presenter.overlay(), nullptr);
  EXPECT_EQ(runner.AutoClicks(), 1);
}

}  // namespace
}  // namespace vesk::desktop
