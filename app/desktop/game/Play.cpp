#include "desktop/game/Play.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "desktop/game/DesktopServices.h"
#include "desktop/game/GameClient.h"
#include "desktop/game/PlayScript.h"
#include "desktop/game/TestScene.h"
#include "engine/core/Scene.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/DataFolderLock.h"
#include "scenes/Scenes.h"
#include "engine/net/Reachability.h"
#include "sdk/CloudServices.h"
#include "sdk/WidgetPresenter.h"

namespace vesk::desktop {

bool ParseWindowSize(const std::string& text, int* width, int* height) {
  const auto x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  try {
    std::size_t a = 0, b = 0;
    const int w = std::stoi(text.substr(0, x), &a);
    const int h = std::stoi(text.substr(x + 1), &b);
    // stoi stops at the first character it cannot use, so the counts must cover both halves.
    // "540x960" gives a = 3 and b = 3; in "540x960px" b is 3 where 5 is needed, and the text is
    // refused.
    if (a != x || b != text.size() - x - 1 || w < 64 || h < 64 || w > 8192 || h > 8192) return false;
    *width = w;
    *height = h;
    return true;
  } catch (...) {
    // stoi throws on an empty half, as in "x960", and on numbers too large for int; width and
    // height then keep their old values.
    return false;
  }
}

int RunPlay(const PlayOptions& o) {
  std::optional<vesk::ProbeTarget> probe;
  if (!o.reachabilityProbe.empty()) {
    std::string why;
    probe = vesk::Reachability::ParseProbe(o.reachabilityProbe, &why);
    if (!probe) {
      std::cerr << "play: --reachability-probe " << o.reachabilityProbe << ": " << why << "\n";
      return 1;
    }
  }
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
  if (!o.remoteConfig.empty()) {
    if (std::string e = sdk::cloud::RemoteConfigService::CheckServerFile(o.remoteConfig); !e.empty()) {
      std::cerr << "play: --remote-config " << e << "\n";
      return 1;
    }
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
  co.app.dataDir =
      vesk::ResolveDataDir(o.dataDir.empty() ? std::nullopt : std::optional<std::filesystem::path>(o.dataDir));
  std::string error;
  // Held for the whole run: a second game on this save would overwrite this one's progress.
  std::unique_ptr<vesk::DataFolderLock> lock = vesk::DataFolderLock::Acquire(co.app.dataDir, error);
  if (!lock) {
    std::cerr << "play: " << error << "\n";
    if (!co.window.allowOffscreenFallback)
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Vesk Runway", ("The game cannot start: " + error).c_str(),
                               nullptr);
    return 1;
  }
  std::unique_ptr<GameClient> client = GameClient::Open(co, &error);
  if (!client) {
    std::cerr << "play: " << error << "\n"
              << "Without a display, run headless (`vesk-runway smoke`) or under `xvfb-run`.\n";
    return 1;
  }
  InstallDesktopServices(client->app());
  // A scripted run does not depend on the machine's network: it is online until its script says otherwise.
  if (script) client->app().Service<vesk::Reachability>().SetMode(vesk::Reachability::Mode::ForceOnline);
  if (probe) client->app().Service<vesk::Reachability>().StartProbe(*probe);
  if (!o.remoteConfig.empty())
    client->app().Service<sdk::cloud::RemoteConfigService>().SetServer(
        std::filesystem::absolute(o.remoteConfig).string());
  if (o.testScene) {
    TestScene::Register();
    vesk::SceneManager::LoadSceneImmediate(TestScene::kBuildIndex);
  } else {
    // The simulated ads are drawn for the person playing; a scripted or measured run keeps the simulated
    // user's consent answer instead of waiting on the dialog.
    sdk::WidgetPresenter::Install(!script && o.frames == 0);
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
    if (const IconAtlasReport& icons = client->Icons().LastReport(); icons.icons > 0)
      std::cout << "item pictures: " << icons.icons << " (" << icons.rendered << " drawn, " << icons.cached
                << " from the cache) in " << static_cast<long>(icons.milliseconds + 0.5) << " ms\n";
  }
  return r.exitCode;
}

}  // namespace vesk::desktop
