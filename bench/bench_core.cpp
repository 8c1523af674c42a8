// Cost of the frame loop: Application::Step over 1,000 updating components next to a plain loop of
// the same virtual calls, and the cost of resuming waiting timed sequences.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Core.h"

using namespace vesk;

namespace {

struct Spinner : Component {
  float angle = 0;
  void Update() override { angle += Time::deltaTime; }
};

ApplicationOptions QuietOptions() {
  ApplicationOptions o;
  o.consoleLog = false;
  o.simulatedClockStart = 0;
  return o;
}

void BM_StepThousandComponents(benchmark::State& state) {
  Application app(QuietOptions());
  for (int i = 0; i < 1000; ++i) GameObject::Create("o")->AddComponent<Spinner>();
  // One step before timing keeps first-frame work out of the measured loop.
  app.Step(1 / 60.f);
  for (auto _ : state) app.Step(1 / 60.f);
  // Counts component updates, not frames: 10 iterations report 10,000 items, directly comparable
  // with BM_PlainVirtualLoop.
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_StepThousandComponents);

struct Plain {
  virtual ~Plain() = default;
  virtual void Update() = 0;
};
struct PlainSpinner : Plain {
  float angle = 0;
  void Update() override { angle += Time::deltaTime; }
};

void BM_PlainVirtualLoop(benchmark::State& state) {
  std::vector<std::unique_ptr<Plain>> objs;
  for (int i = 0; i < 1000; ++i) objs.push_back(std::make_unique<PlainSpinner>());
  for (auto _ : state) {
    for (auto& o : objs) o->Update();
    // Makes the compiler treat the angles as observed, so it cannot drop or merge the writes
    // across iterations.
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_PlainVirtualLoop);

// Never finishes: each resume adds one and suspends again, so `counter` must outlive the last step
// that resumes it.
Task WaitEveryFrame(int* counter) {
  for (;;) {
    ++*counter;
    co_await NextFrame{};
  }
}

void BM_ResumeThousandSequences(benchmark::State& state) {
  Application app(QuietOptions());
  auto* host = GameObject::Create("host")->AddComponent<Component>();
  int counter = 0;
  for (int i = 0; i < 1000; ++i) host->StartCoroutine(WaitEveryFrame(&counter));
  app.Step(1 / 60.f);
  for (auto _ : state) app.Step(1 / 60.f);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ResumeThousandSequences);

// The fixed cost of a frame with no objects added here; subtract it from the other Step timings to
// get their per-item share.
void BM_EmptyStep(benchmark::State& state) {
  Application app(QuietOptions());
  for (auto _ : state) app.Step(1 / 60.f);
}
BENCHMARK(BM_EmptyStep);

}  // namespace

BENCHMARK_MAIN();
