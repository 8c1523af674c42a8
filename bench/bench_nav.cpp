// Navigation figures: navmesh build of a 30 x 20 m shop with 40 box obstacles, path queries, crowd steps.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/core/Core.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavSystem.h"

using namespace vesk;

namespace {

// Eight rows of five shelves (1.6 x 2.2 x 0.6 m), aisles between them, like a shop floor.
NavMeshBuilder ShopFloor() {
  NavMeshBuilder b;
  b.AddFloorRect({0, 0, 0}, {30, 20});
  for (int row = 0; row < 8; ++row)
    for (int col = 0; col < 5; ++col) {
      float x = -12.0f + col * 6.0f, z = -8.0f + row * 2.3f;
      b.AddObstacleBox({x, 1.1f, z}, {1.6f, 2.2f, 0.6f}, Quaternion::Euler(0, (row + col) % 3 == 0 ? 20.0f : 0.0f, 0));
    }
  return b;
}

ApplicationOptions QuietOptions() {
  ApplicationOptions o;
  o.dataDir = std::filesystem::temp_directory_path() / "vesk-bench-nav";
  o.simulatedClockStart = 1767225600.0;
  o.consoleLevel = LogLevel::Error;
  return o;
}

void BM_NavMeshBuild_30x20_40Boxes(benchmark::State& state) {
  NavMeshBuilder b = ShopFloor();
  NavMeshBuildSettings s;
  int polys = 0;
  for (auto _ : state) {
    auto data = b.Build(s);
    if (!data) state.SkipWithError("build failed");
    polys = data ? data->polygonCount() : 0;
    benchmark::DoNotOptimize(data);
  }
  state.counters["polygons"] = polys;
}
BENCHMARK(BM_NavMeshBuild_30x20_40Boxes)->Unit(benchmark::kMillisecond);

void BM_PathQuery(benchmark::State& state) {
  Application app(QuietOptions());
  if (!NavSystem::Get().Build(ShopFloor())) state.SkipWithError("build failed");
  // Corner to corner across every aisle, alternating directions and lanes.
  const Vector3 ends[][2] = {
      {{-14, 0, -9.5f}, {14, 0, 9.5f}}, {{14, 0, -9.5f}, {-14, 0, 9.5f}}, {{-14, 0, 0}, {14, 0, 0.5f}},
      {{-9, 0, -9.5f}, {9, 0, 9.5f}},   {{0, 0, -9.5f}, {0, 0, 9.5f}},
  };
  NavMeshPath path;
  size_t i = 0, corners = 0;
  for (auto _ : state) {
    const auto& e = ends[i++ % std::size(ends)];
    if (!NavMesh::CalculatePath(e[0], e[1], NavMesh::AllAreas, path)) state.SkipWithError("no path");
    corners += path.corners.size();
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["corners/path"] = double(corners) / double(state.iterations());
}
BENCHMARK(BM_PathQuery)->Unit(benchmark::kMicrosecond);

// Spots along a line of constant x: z = z0 + dz * i.
struct Lanes {
  float x, z0, dz;
};

// Six agents put down on `start` that walk to and fro between x = ±end.x on `slots` of end's spots; each measured
// iteration is one fixed step of the crowd.
void WalkSix(benchmark::State& state, NavSystem& nav, Lanes start, Lanes end, int slots) {
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 6; ++i) {
    auto* go = GameObject::Create("Rival");
    go->transform()->SetPosition({start.x, 0, start.z0 + start.dz * float(i)});
    agents.push_back(go->AddComponent<NavMeshAgent>());
  }
  int k = 0;
  auto retarget = [&] {
    for (size_t i = 0; i < agents.size(); ++i) {
      float x = ((k + int(i)) % 2) ? end.x : -end.x;
      agents[i]->SetDestination({x, 0, end.z0 + end.dz * float((int(i) + k) % slots)});
    }
    ++k;
  };
  retarget();
  int steps = 0;
  for (auto _ : state) {
    nav.Step(0.02f);
    if (++steps % 400 == 0) retarget();  // keep them walking
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_CrowdStep_6Agents(benchmark::State& state) {
  Application app(QuietOptions());
  NavSystem& nav = NavSystem::Get();
  if (!nav.Build(ShopFloor())) state.SkipWithError("build failed");
  WalkSix(state, nav, {-14.0f, -9.0f, 3.5f}, {14.0f, -9.0f, 3.5f}, 6);
}
BENCHMARK(BM_CrowdStep_6Agents)->Unit(benchmark::kMicrosecond);

// The shop's layout: rows of shelves 0.5 m apart (narrower than an agent), six agents walking the aisles between
// them from one end to the other.
void BM_CrowdStep_6Agents_ShelfRows(benchmark::State& state) {
  Application app(QuietOptions());
  NavSystem& nav = NavSystem::Get();
  NavMeshBuilder b;
  b.AddFloorRect({0, 0, 0}, {36, 44});
  for (int row = 0; row < 8; ++row)
    for (int col = 0; col < 17; ++col)
      b.AddObstacleBox({-13.6f + 1.7f * col, 0.8f, -18.0f + 5.0f * row}, {1.2f, 1.6f, 0.6f});
  NavMeshBuildSettings s;
  s.maxEdgeLength = 0;
  auto data = b.Build(s);
  if (!data) state.SkipWithError("build failed");
  state.counters["polygons"] = data ? data->polygonCount() : 0;
  if (!data || !nav.SetNavMesh(std::move(*data))) state.SkipWithError("no mesh");
  WalkSix(state, nav, {-16.0f, -20.0f, 7.5f}, {12.0f, -15.5f, 5.0f}, 7);
}
BENCHMARK(BM_CrowdStep_6Agents_ShelfRows)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
