// `play --remote-config`: a file that cannot serve stops the game before a window opens, with the reason.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "desktop/game/Play.h"
#include "support/TestApp.h"

namespace vesk::desktop {
namespace {

TEST(PlayRemoteConfig, AnUnusableFileEndsThePlayWithAnErrorBeforeAnyWindow) {
  test::TempDir dir;
  const std::filesystem::path bad = dir.path() / "tuning.json";
  std::ofstream(bad) << R"({"gameplay_countdown": {"seconds": 90}})";
  for (const std::filesystem::path& file : {bad, dir.path() / "missing.json"}) {
    PlayOptions o;
    o.dataDir = (dir.path() / "data").string();
    o.remoteConfig = file.string();
    o.hidden = true;
    o.frames = 1;
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunPlay(o), 1) << file;
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("play: --remote-config " + file.string()), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "data" / "GameSettings.json"));
  }
}

}  // namespace
}  // namespace vesk::desktop
