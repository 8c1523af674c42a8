// Per-run engine state: whatever one run changes through the static accessors (clock, window size, layer
// names, cameras, canvases, tweens, sound, query settings) is gone when the next Application starts.

#include <gtest/gtest.h>

#include "engine/assets/Camera.h"
#include "engine/assets/Screen.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Core.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/tween/DOVirtual.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UI.h"
#include "support/TestApp.h"

namespace vesk {
namespace {

// Changes every piece of per-run state the way a game scene does; returns a Ref to one of its objects.
Ref<GameObject> ChangeEverything() {
  EXPECT_TRUE(LayerMask::SetLayerName(9, "Shelf"));
  Screen::width = 540;
  Screen::height = 960;
  Screen::dpi = 320;
  Time::timeScale = 0.5f;
  Time::fixedDeltaTime = 0.05f;
  Physics::queriesHitTriggers = true;
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<Camera>();
  ui::CreateCanvas("HUD");
  ui::CreateWorldCanvas("Label", {200, 80});
  DOVirtual::DelayedCall(100.0f, [] {});
  AudioSystem* audio = AudioSystem::Instance();
  audio->SetMasterVolume(0.25f);
  auto* source = cam->AddComponent<AudioSource>();
  source->clip = AudioClip::Create("click", 5.0f, "click");
  source->Play();
  for (int i = 0; i < 10; ++i) Application::Current()->Step(1.0f / 60.0f);
  // The run really did change them.
  EXPECT_EQ(LayerMask::NameToLayer("Shelf"), 9);
  EXPECT_NE(Camera::main(), nullptr);
  EXPECT_EQ(PerRun<detail::CanvasesMade>().count, 2u);
  EXPECT_EQ(TweenManager::Current()->ActiveCount(), 1);
  EXPECT_EQ(audio->nullBackend()->played().size(), 1u);
  EXPECT_GT(Time::time, 0.0);
  return cam;
}

void ExpectDefaults() {
  EXPECT_EQ(LayerMask::NameToLayer("Shelf"), -1);
  EXPECT_EQ(LayerMask::LayerToName(9), "");
  EXPECT_EQ(LayerMask::NameToLayer("UI"), 5) << "the built-in names are back";
  EXPECT_EQ(int(Screen::width), 1080);
  EXPECT_EQ(int(Screen::height), 1920);
  EXPECT_EQ(float(Screen::dpi), 160.0f);
  EXPECT_EQ(float(Time::timeScale), 1.0f);
  EXPECT_EQ(float(Time::fixedDeltaTime), 0.02f);
  EXPECT_EQ(double(Time::time), 0.0);
  EXPECT_EQ(double(Time::unscaledTime), 0.0);
  EXPECT_EQ(double(Time::realtimeSinceStartup), 0.0);
  EXPECT_EQ(static_cast<long long>(Time::frameCount), 0);
  EXPECT_FALSE(Physics::queriesHitTriggers);
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_TRUE(Camera::allCameras().empty());
  EXPECT_TRUE(Canvas::activeCanvases().empty());
}

TEST(RunState, NothingOfOneApplicationLeaksIntoTheNext) {
  test::TempDir dir;
  Ref<GameObject> old;
  {
    Application first(test::TestOptions(dir.path()));
    old = ChangeEverything();
  }
  Application second(test::TestOptions(dir.path()));
  ExpectDefaults();
  EXPECT_EQ(PerRun<detail::CanvasesMade>().count, 0u);
  EXPECT_EQ(TweenManager::Current(), nullptr) << "no tween manager until the run makes one";
  EXPECT_EQ(TweenManager::Instance()->ActiveCount(), 0);
  AudioSystem* audio = AudioSystem::Instance();
  EXPECT_EQ(audio->masterVolume(), 1.0f);
  EXPECT_TRUE(audio->nullBackend()->played().empty());
  EXPECT_FALSE(old) << "an object of the earlier run is null in this one";
  // And the second run works from its defaults: one frame is one frame.
  second.Step(0.1f);
  EXPECT_NEAR(double(Time::time), 0.1, 1e-6);
  EXPECT_EQ(static_cast<long long>(Time::frameCount), 1);
}

TEST(RunState, WritesOutsideARunReachNoRun) {
  // Without an Application the accessors read and write a stand-in that no run starts from.
  Screen::width = 7;
  Time::timeScale = 3;
  LayerMask::SetLayerName(12, "Outside");
  EXPECT_EQ(int(Screen::width), 7);
  {
    test::TempDir dir;
    Application app(test::TestOptions(dir.path()));
    ExpectDefaults();
    EXPECT_EQ(LayerMask::NameToLayer("Outside"), -1);
  }
  Screen::width = 1080;
  Time::timeScale = 1;
  LayerMask::SetLayerName(12, "");
}

TEST(RunState, ServicesAndPerRunStateAreOneTable) {
  test::TempDir dir;
  Application app(test::TestOptions(dir.path()));
  EXPECT_EQ(app.FindService<ScreenState>(), nullptr) << "made on first use";
  Screen::width = 600;
  ASSERT_NE(app.FindService<ScreenState>(), nullptr);
  EXPECT_EQ(&app.Service<ScreenState>(), &PerRun<ScreenState>());
  EXPECT_EQ(app.Service<ScreenState>().width, 600);
  EXPECT_EQ(&app.Service<TimeState>(), &PerRun<TimeState>());
}

}  // namespace
}  // namespace vesk
