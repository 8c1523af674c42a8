// Cost of tweening: 10,000 running tweens advanced once per frame (the manager alone, and a whole frame of
// the loop), next to a plain loop writing the same values, plus the cost of creating one configured tween.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "engine/tween/Tweens.h"

using namespace vesk;

namespace {

constexpr int kTweens = 10000;
constexpr float kDt = 1.0f / 60.0f;

ApplicationOptions QuietOptions() {
  ApplicationOptions o;
  o.consoleLog = false;
  o.simulatedClockStart = 0;
  return o;
}

// Endless yoyo moves, so every tween runs in every measured frame.
std::vector<GameObject*> StartMoves(int count) {
  std::vector<GameObject*> objs;
  objs.reserve(count);
  for (int i = 0; i < count; ++i) {
    GameObject* go = GameObject::Create("o");
    DOLocalMove(go->transform(), {1.0f + i % 7, 2, 3}, 0.5f + (i % 13) * 0.1f)
        .SetEase(Ease::InOutQuad)
        .SetLoops(-1, LoopType::Yoyo);
    objs.push_back(go);
  }
  return objs;
}

void BM_TweenManagerUpdate10k(benchmark::State& state) {
  Application app(QuietOptions());
  StartMoves(kTweens);
  TweenManager& m = app.Service<TweenManager>();
  m.Update(kDt, kDt);
  for (auto _ : state) m.Update(kDt, kDt);
  state.SetItemsProcessed(state.iterations() * kTweens);
  state.counters["tweens"] = m.ActiveCount();
}
BENCHMARK(BM_TweenManagerUpdate10k)->Unit(benchmark::kMicrosecond);

void BM_FrameWith10kTweens(benchmark::State& state) {
  Application app(QuietOptions());
  StartMoves(kTweens);
  app.Step(kDt);
  for (auto _ : state) app.Step(kDt);
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_FrameWith10kTweens)->Unit(benchmark::kMicrosecond);

// Generic float tweens (the path of fades and fills) with an OnUpdate callback each.
void BM_TweenManagerUpdate10kFloatsWithCallbacks(benchmark::State& state) {
  Application app(QuietOptions());
  std::vector<float> values(kTweens, 0.0f);
  long long updates = 0;
  for (int i = 0; i < kTweens; ++i) {
    float* v = &values[i];
    To<float>(nullptr, [v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1.0f)
        .SetLoops(-1, LoopType::Yoyo)
        .OnUpdate([&updates] { ++updates; });
  }
  TweenManager& m = app.Service<TweenManager>();
  m.Update(kDt, kDt);
  for (auto _ : state) m.Update(kDt, kDt);
  benchmark::DoNotOptimize(updates);
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_TweenManagerUpdate10kFloatsWithCallbacks)->Unit(benchmark::kMicrosecond);

// The floor: the same eased position written by a hand loop.
void BM_PlainLoop10kEasedMoves(benchmark::State& state) {
  Application app(QuietOptions());
  std::vector<GameObject*> objs;
  for (int i = 0; i < kTweens; ++i) objs.push_back(GameObject::Create("o"));
  float t = 0;
  for (auto _ : state) {
    t += kDt;
    float e = Evaluate(Ease::InOutQuad, t - static_cast<float>(static_cast<int>(t)));
    for (int i = 0; i < kTweens; ++i) objs[i]->transform()->SetLocalPosition(Vector3{1.0f + i % 7, 2, 3} * e);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_PlainLoop10kEasedMoves)->Unit(benchmark::kMicrosecond);

// Creating, configuring and (at the next update) freeing one tween.
void BM_CreateConfiguredTween(benchmark::State& state) {
  Application app(QuietOptions());
  Transform* t = GameObject::Create("o")->transform();
  TweenManager& m = app.Service<TweenManager>();
  int done = 0;
  for (auto _ : state) {
    DOMove(t, {1, 2, 3}, 0.5f).SetEase(Ease::OutQuad).SetDelay(0.2f).OnComplete([&done] { ++done; });
    state.PauseTiming();
    m.KillAll();
    m.Update(0, 0);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CreateConfiguredTween);

}  // namespace

BENCHMARK_MAIN();
