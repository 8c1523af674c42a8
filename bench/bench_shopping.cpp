// The gameplay's own cost, headless: a whole 150-second shopping phase at 60 frames per second with the
// five rivals walking the navigation mesh, and the shelf set-up that fills all fourteen kinds. The
// counter sim_per_wall is simulated seconds per wall second (goal: at least 1,000).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "catalogue/ScriptableData.h"
#include "gameplay/EnemyManager.h"
#include "gameplay/GameManager.h"
#include "gameplay/MapManager.h"
#include "gameplay/PlayerController.h"
#include "scenes/GameSceneBuilder.h"
#include "screens/UIManager.h"

using namespace vesk;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// One run of the game scene, booted as the boot scene would, start screen open.
struct Run {
  std::filesystem::path dir;
  std::unique_ptr<Application> app;

  explicit Run(uint64_t seed) {
    dir = std::filesystem::temp_directory_path() / ("vesk-bench-shop-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    ApplicationOptions o;
    o.seed = seed;
    o.dataDir = dir;
    o.simulatedClockStart = 1.7e9;
    o.consoleLevel = LogLevel::Error;
    o.consoleLog = false;
    app = std::make_unique<Application>(o);
    app->logger().captureEnabled = false;
    GameObject* holder = GameObject::Create("ScriptableData");
    DontDestroyOnLoad(holder);
    holder->AddComponent<ScriptableData>()->StartLoading();
    app->RunUntil([] { return ScriptableData::ins->IsLoadDone(); }, 10, kDt);
    GameSceneBuilder::Register();
    SceneManager::LoadSceneImmediate(GameSceneBuilder::kBuildIndex);
    app->RunFor(3.0f, kDt);  // start-up and the loading screen
    GameManager::Data()->playerData.isDoneWearTuto = true;
    UIManager::ins->CloseCanvas(CanvasID::CanvasTutorial);
  }
  ~Run() {
    app.reset();
    std::filesystem::remove_all(dir);
  }
  /// Start pressed: a theme, the fourteen kinds filled, then the gameplay screen and the open door.
  void StartShopping(int theme) {
    MapManager* map = MapManager::ins.get();
    EnemyManager::ins->DeactivateEnemy();
    map->currentTheme = map->listTheme.at(theme);
    map->StartCoroutine(map->Setup());
    app->RunUntil([map] { return map->scarfShelfList[0]->offeredItem != nullptr; }, 10, kDt);
    UIManager::ins->OpenCanvas(CanvasID::CanvasGameplay);
    EnemyManager::ins->ActivateEnemy();
    map->CheckAllCircle();
  }
};

// 150 s of shopping: the player walks in circles with the joystick, the rivals shop, the count-down
// runs out and ends shopping.
void BM_ShoppingPhase(benchmark::State& state) {
  double simulated = 0;
  int seed = 1;
  for (auto _ : state) {
    state.PauseTiming();
    auto run = std::make_unique<Run>(static_cast<uint64_t>(seed));
    run->StartShopping(seed % 8);
    state.ResumeTiming();
    Joystick* stick = PlayerController::ins->joystick.get();
    const int frames = 150 * 60;
    for (int f = 0; f < frames; ++f) {
      const float a = static_cast<float>(f) * 0.01f;
      stick->SetInput(std::cos(a), std::sin(a));
      run->app->Step(kDt);
    }
    simulated += frames * kDt;
    state.PauseTiming();
    run.reset();
    ++seed;
    state.ResumeTiming();
  }
  state.counters["sim_per_wall"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ShoppingPhase)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The shelf set-up of a level: fourteen filters, the loads (already in the live store after the first
// level) and the shelves dressed, for a new theme each time.
void BM_SetupAllKinds(benchmark::State& state) {
  Run run(3);
  MapManager* map = MapManager::ins.get();
  int theme = 0;
  for (auto _ : state) {
    map->currentTheme = map->listTheme.at(theme++ % 8);
    map->StartCoroutine(map->Setup());
    run.app->RunUntil([map] { return map->scarfShelfList[0]->offeredItem != nullptr; }, 10, kDt);
    run.app->Step(kDt);
  }
}
BENCHMARK(BM_SetupAllKinds)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
