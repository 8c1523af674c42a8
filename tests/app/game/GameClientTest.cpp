// The client itself in a window: sound through the mixer backend, pausing while minimised, Escape,
// and the stats of a measured run.

#include <gtest/gtest.h>

#include "desktop/game/GameClient.h"
#include "desktop/game/MixerAudioBackend.h"
#include "desktop/game/PlayScript.h"
#include "desktop/game/TestScene.h"
#include "engine/audio/AudioSystem.h"
#include "scenes/Scenes.h"
#include "ShotSupport.h"
#include "support/TestApp.h"

namespace vesk::desktop {
namespace {

class Client : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    client = OpenTestSceneClient(dir.path(), &why);
    if (!client) GTEST_SKIP() << "no display and no offscreen driver: " << why;
  }
  RunResult Run(const std::string& script, FrameStats* stats = nullptr) {
    RunSettings s = ScriptSettings(runner, script);
    s.stats = stats;
    return client->Run(s);
  }
  test::TempDir dir;
  std::unique_ptr<GameClient> client;
  std::optional<ScriptRunner> runner;
};

TEST_F(Client, GameSoundsReachTheMixer) {
  auto* mixer = dynamic_cast<MixerAudioBackend*>(&client->app().Service<AudioSystem>().backend());
  if (!client->HasSound()) {
    // Silent machines keep the recording backend: the game runs on without sound.
    EXPECT_EQ(mixer, nullptr);
    GTEST_SKIP() << "no audio output at all (not even SDL's dummy driver)";
  }
  ASSERT_NE(mixer, nullptr);
  const RunResult r = Run("wait 0.2\nclick TestScreen.startBtn\nwait 0.3\n");
  EXPECT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(mixer->CurrentMusic(), "music_loop");
  EXPECT_GE(mixer->VoicesStarted(), 1);  // the click
}

TEST_F(Client, EscapeOnAScreenWithoutCloseButtonsKeepsPlaying) {
  // The test scene is not the boot scene: Escape has nothing to close and must not quit.
  const RunResult r = Run("key Escape\nwait 0.5\n");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_GE(r.frames, 30);
}

TEST_F(Client, EscapeOnTheBootSceneQuits) {
  scenes::StartGame();
  const RunResult r = Run("wait 0.5\nkey Escape\nwait 5\n");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_LT(r.frames, 60);  // gone right after the key, not after the five seconds
}

TEST_F(Client, StatsSplitSimulationFromRendering) {
  FrameStats stats;
  const RunResult r = Run("wait 0.3\nreset-stats\nwait 0.5\n", &stats);
  EXPECT_EQ(r.exitCode, 0);
  // Counted from reset-stats on: about half a second of frames.
  EXPECT_GE(stats.Count(), 25u);
  EXPECT_LE(stats.Count(), 35u);
  const TimingSummary total = stats.Summarise(&FrameSample::totalMs);
  const TimingSummary render = stats.Summarise(&FrameSample::renderMs);
  EXPECT_GT(render.median, 0.0);
  EXPECT_GE(total.worst, render.worst);
}

TEST_F(Client, TheSceneIsDrawnWithFiguresAndAFace) {
  const RunResult r = Run("wait 0.2\n");
  ASSERT_EQ(r.exitCode, 0);
  const SceneRenderStats& s = client->LastSceneStats();
  EXPECT_TRUE(s.hasCamera);
  EXPECT_EQ(s.figures, 2);
  EXPECT_GT(s.meshes, 30);
}

}  // namespace
}  // namespace vesk::desktop
