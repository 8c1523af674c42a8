// Reporting an analytics event: the cost the game pays per event on the main thread (the JSON line, the
// append and its flush to the event file, rotation included). A level sends about fifty, so anything
// under 50 µs an event keeps analytics below a millisecond a level.
//
// The data folder is $VESK_BENCH_DIR when set, else a fresh folder under the system temp dir.

#include <benchmark/benchmark.h>

#include <string>

#include "BenchApp.h"
#include "engine/core/Core.h"
#include "sdk/EventFile.h"
#include "services/GAManager.h"

namespace {

class BenchRun {
 public:
  BenchRun() : bench_("analytics") { Tolvar::Analytics::GAManager::OnCloudServicesAvailable(); }
  vesk::Application& app() { return bench_.app(); }

 private:
  BenchApp bench_;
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
