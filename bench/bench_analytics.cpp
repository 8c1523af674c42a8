// Reporting an analytics event: the cost the game pays per event on the main thread (the JSON line, the
// append and its flush to the event file, rotation included). A level sends about fifty, so anything
// under 50 µs an event keeps analytics below a millisecond a level.
//
// The data folder is $VESK_BENCH_DIR when set, else a fresh folder under the system temp dir.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "sdk/EventFile.h"
#include "services/GAManager.h"

namespace {

class BenchRun {
 public:
  BenchRun() {
    const char* env = std::getenv("VESK_BENCH_DIR");
    const std::filesystem::path base = env && *env ? std::filesystem::path(env) : std::filesystem::temp_directory_path();
    dir_ = base / ("vesk-bench-analytics-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    vesk::ApplicationOptions options;
    options.dataDir = dir_;
    options.consoleLog = false;
    app_ = std::make_unique<vesk::Application>(options);
    Tolvar::Analytics::GAManager::OnCloudServicesAvailable();
  }
  ~BenchRun() {
    app_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  vesk::Application& app() { return *app_; }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<vesk::Application> app_;
};

void BM_LogEventWithTwoParameters(benchmark::State& state) {
  BenchRun run;
  for (auto _ : state)
    Tolvar::Analytics::GAManager::LogEvent(
        "get_RW_item", {{"group_type", std::string("FullDress")}, {"name", std::string("631")}});
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LogEventWithTwoParameters)->Unit(benchmark::kMicrosecond);

void BM_AppendRotatingEvery64KiB(benchmark::State& state) {
  BenchRun run;
  auto& file = run.app().Service<sdk::EventFile>();
  file.sizeLimit = 64 * 1024;
  const nlohmann::ordered_json params = {{"ad_unit_name", "vesk-rewarded"}};
  for (auto _ : state) benchmark::DoNotOptimize(file.Append("analytics", "ad_rewarded_load_success", params));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AppendRotatingEvery64KiB)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
