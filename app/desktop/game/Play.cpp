#include "desktop/game/Play.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "desktop/game/GameClient.h"
#include "desktop/game/PlayScript.h"
#include "desktop/game/TestScene.h"
#include "scenes/Scenes.h"

namespace vesk::desktop {

bool ParseWindowSize(const std::string& text, int* width, int* height) {
  const auto x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  try {
    std::size_t a = 0, b = 0;
    const int w = std::stoi(text.substr(0, x), &a);
    const int h = std::stoi(text.substr(x + 1), &b);
    if (a != x || b != text.size() - x - 1 || w < 64 || h < 64 || w > 8192 || h > 8192) return false;
    *width = w;
    *height = h;
    return true;
  } catch (...) {
    return false;
  }
}

int RunPlay(const PlayOptions& o) {
  std::optional<ScriptRunner> script;
  if (!o.scriptFile.empty()) {
    std::string why;
    auto parsed = PlayScript::Load(o.scriptFile, &why);
    if (!parsed) {
      std::cerr << "play: " << why << "\n";
      return 1;
    }
    script.emplace(std::move(*parsed));
  }
  if (!o.screenshotDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(o.screenshotDir, ec);
    if (ec) {
      std::cerr << "play: cannot create the screenshot folder " << o.screenshotDir << ": " << ec.message() << "\n";
      return 1;
    }
  }

  GameClientOptions co;
  co.window.width = o.width;
  co.window.height = o.height;
  co.window.hidden = o.hidden;
  // Scripted and measured runs also work without a display; a person wants the error instead.
  co.window.allowOffscreenFallback = script.has_value() || o.frames > 0 || o.hidden;
  co.audio = o.audio;
  co.app.seed = o.seed.value_or(static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  if (!o.dataDir.empty()) co.app.dataDir = o.dataDir;
  std::string error;
  std::unique_ptr<GameClient> client = GameClient::Open(co, &error);
  if (!client) {
    std::cerr << "play: " << error << "\n"
              << "Without a display, run headless (`vesk-runway smoke`) or under `xvfb-run`.\n";
    return 1;
  }
  if (o.testScene) {
    TestScene::Register();
    vesk::SceneManager::LoadSceneImmediate(TestScene::kBuildIndex);
  } else {
    scenes::StartGame();
  }

  FrameStats stats;
  RunSettings rs;
  rs.frames = o.frames;
  rs.speed = o.speed;
  rs.fixedStep = script.has_value() || o.frames > 0;
  rs.script = script ? &*script : nullptr;
  rs.screenshotDir = o.screenshotDir;
  rs.stats = o.stats ? &stats : nullptr;
  const RunResult r = client->Run(rs);
  if (!r.error.empty()) std::cerr << "play: " << r.error << "\n";
  if (o.stats) {
    std::cout << "window " << o.width << "x" << o.height << " (" << client->window().VideoDriver() << ", "
              << client->window().GlDescription() << "), " << o.speed << " step(s) per frame\n"
              << stats.Report();
  }
  return r.exitCode;
}

}  // namespace vesk::desktop
