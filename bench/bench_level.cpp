// Cost of the headless game: one whole level of `simulate` (boot, shop, stage, end screens) and one frame
// of the game scene while the player and the five rivals shop. The counter sim_per_wall is simulated
// seconds per wall second (1,000 means a 250-second level in a quarter of a second).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "cli/Bot.h"
#include "cli/Simulate.h"
#include "engine/net/Reachability.h"
#include "scenes/Scenes.h"
#include "screens/CanvasGameplay.h"
#include "screens/UIManager.h"

using namespace vesk;

namespace {

constexpr float kDt = 1.0f / 60.0f;
// 15 simulated seconds of shopping, well inside the shop's time.
constexpr int kShopFrames = 900;

std::filesystem::path FreshDataDir(const char* tag) {
  auto dir = std::filesystem::temp_directory_path() / ("vesk-bench-" + std::string(tag) + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

void BM_SimulateOneLevel(benchmark::State& state) {
  double simulated = 0;
  for (auto _ : state) {
    cli::SimulateOptions o;
    o.levels = 1;
    o.seed = 7;
    o.json = true;
    o.progress = false;
    o.startTime = 1.7e9;
    std::ostringstream out, err;
    if (cli::RunSimulate(o, out, err) != 0) {
      state.SkipWithError(("simulate failed: " + err.str()).c_str());
      return;
    }
    // The last line is the summary with the simulated seconds.
    std::string text = out.str(), last;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
      if (!line.empty()) last = line;
    simulated += nlohmann::json::parse(last)["summary"]["simulatedSeconds"].get<double>();
  }
  state.counters["sim_per_wall"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
  state.counters["sim_s"] = benchmark::Counter(simulated, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SimulateOneLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

// Out of line so that `valgrind --tool=callgrind --toggle-collect='*StepShopFrames*'` counts just these frames.
[[gnu::noinline]] void StepShopFrames(benchmark::State& state, Application& app) {
  for (auto _ : state) app.Step(kDt);
}

bool InShop() {
  UIManager* ui = UIManager::ins.get();
  return ui && ui->canvasGameplay && ui->canvasGameplay->gameObject()->activeInHierarchy();
}

// The game scene in the shop: the bot walks from shelf to shelf, the rivals shop, the HUD counts down.
void BM_ShopFrame(benchmark::State& state) {
  auto dir = FreshDataDir("shop");
  {
    ApplicationOptions ao;
    ao.seed = 7;
    ao.dataDir = dir;
    ao.simulatedClockStart = 1.7e9;
    ao.consoleLevel = LogLevel::Error;
    Application app(ao);
    app.Service<Reachability>().SetMode(Reachability::Mode::ForceOnline);
    GameObject* botGo = GameObject::Create("Bot");
    DontDestroyOnLoad(botGo);
    botGo->AddComponent<cli::Bot>();
    scenes::StartGame();
    if (!app.RunUntil(InShop, 120, kDt)) {
      state.SkipWithError("the bot never reached the shop");
      return;
    }
    app.RunFor(5.0f, kDt);  // the door opens and the rivals set off
    StepShopFrames(state, app);
    if (!InShop()) state.SkipWithError("the shop closed while measuring; measure fewer frames");
    state.counters["sim_per_wall"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kDt, benchmark::Counter::kIsRate);
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ShopFrame)->Unit(benchmark::kMicrosecond)->Iterations(kShopFrames);

}  // namespace

BENCHMARK_MAIN();
