// Frames of the desktop game in the shop: the real game scene booted and started by a script, the
// player and five rivals shopping, drawn at 540 x 960 (on Xvfb or SDL's offscreen driver with
// software GL, set LP_NUM_THREADS to the cores you mean). Counters: the frames' median, 95th percentile
// and worst in ms, peak resident memory. VESK_BENCH_WINDOW=1080x1920 draws at full phone size instead.
//
//   taskset -c 0,1 xvfb-run -a -s "-screen 0 1280x2048x24" build/debug/bench/bench_desktop

#include <benchmark/benchmark.h>

#ifdef VESK_HAVE_DESKTOP
#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "desktop/game/FrameStats.h"
#include "desktop/game/GameClient.h"
#include "desktop/game/PlayScript.h"
#include "scenes/Scenes.h"

namespace {

using namespace vesk::desktop;

// Boot, welcome panel, start, and a few steps into the shop.
constexpr const char* kToTheShop = R"(auto-click CanvasTutorial.blackPanel
speed 4
wait-until-text Welcome to the show T=90
click FirstLoading.PolicyBox
click FirstLoading.ConfirmButton
wait-until-screen CanvasStart 90
speed 1
click CanvasStart.startBtn
wait-until-screen CanvasGameplay 30
joystick 0 1 for 1.2
)";

struct Shop {
  std::unique_ptr<GameClient> client;
  std::string error;
  std::filesystem::path data;

  Shop() {
    data = std::filesystem::temp_directory_path() / "vesk-bench-desktop";
    std::filesystem::remove_all(data);
    GameClientOptions o;
    o.window.allowOffscreenFallback = true;
    if (const char* size = std::getenv("VESK_BENCH_WINDOW")) {
      int w = 0, h = 0;
      if (std::sscanf(size, "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0) {
        error = std::string("VESK_BENCH_WINDOW is not WIDTHxHEIGHT: ") + size;
        return;
      }
      o.window.width = w;
      o.window.height = h;
    }
    o.audio = false;
    o.app.seed = 3;
    o.app.dataDir = data;
    client = GameClient::Open(o, &error);
    if (!client) return;
    scenes::StartGame();
    auto script = PlayScript::Parse(kToTheShop, &error);
    ScriptRunner runner(std::move(*script));
    RunSettings s;
    s.script = &runner;
    s.quitAtEnd = false;
    const RunResult r = client->Run(s);
    if (r.exitCode != 0) {
      error = r.error;
      client.reset();
    }
  }
  ~Shop() {
    client.reset();
    std::filesystem::remove_all(data);
  }
};

Shop& TheShop() {
  static Shop shop;
  return shop;
}

// One whole frame: a simulation step, the scene and the canvases drawn, the GL work finished.
void BM_ShopFrame(benchmark::State& state) {
  Shop& shop = TheShop();
  if (!shop.client) {
    state.SkipWithError(("no game window: " + shop.error).c_str());
    return;
  }
  FrameStats frames;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    shop.client->app().Step(1.0f / 60.0f);
    shop.client->Render(1.0f / 60.0f);
    glFinish();
    shop.client->window().SwapBuffers();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    frames.Add({0.0, 0.0, ms});
  }
  const TimingSummary t = frames.Summarise(&FrameSample::totalMs);
  state.counters["median_ms"] = t.median;
  state.counters["p95_ms"] = t.p95;
  state.counters["worst_ms"] = t.worst;
  state.counters["peak_MB"] = static_cast<double>(FrameStats::PeakMemoryKb()) / 1024.0;
  state.counters["meshes"] = shop.client->LastSceneStats().meshes;
  state.counters["figures"] = shop.client->LastSceneStats().figures;
}
BENCHMARK(BM_ShopFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// Drawing only (the scene walk, the 3D and the 2D), the simulation held still.
void BM_ShopRender(benchmark::State& state) {
  Shop& shop = TheShop();
  if (!shop.client) {
    state.SkipWithError(("no game window: " + shop.error).c_str());
    return;
  }
  for (auto _ : state) {
    shop.client->Render(0.0f);
    glFinish();
  }
}
BENCHMARK(BM_ShopRender)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
#endif

BENCHMARK_MAIN();
