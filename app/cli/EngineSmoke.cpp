#include "cli/EngineSmoke.h"

#include <chrono>

#include "engine/core/Core.h"

namespace vesk::cli {

namespace {
// Walks in a circle and counts laps with a timed sequence: enough to see the frame loop and sequences turn.
struct Walker : Component {
  int laps = 0;
  float angle = 0;
  void Start() override { StartCoroutine(CountLaps()); }
  void Update() override {
    // At 90 degrees per second a full circle takes 4 seconds, the same time CountLaps waits for
    // each lap.
    angle += 90.0f * Time::deltaTime;
    transform()->SetLocalPosition(Quaternion::Euler(0, angle, 0) * Vector3{0, 0, 3});
  }
  Task CountLaps() {
    for (;;) {
      co_await WaitForSeconds{4.0f};
      ++laps;
    }
  }
};
}  // namespace

int RunEngineSmoke(float seconds, std::ostream& out) {
  ApplicationOptions options;
  options.simulatedClockStart = 0;
  options.consoleLog = true;
  Application app(options);
  std::vector<Walker*> walkers;
  for (int i = 0; i < 6; ++i) walkers.push_back(GameObject::Create("walker " + std::to_string(i))->AddComponent<Walker>());
  auto t0 = std::chrono::steady_clock::now();
  app.RunFor(seconds, 1.0f / 60.0f);
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  out << "engine smoke: " << Time::frameCount << " frames, " << seconds << " simulated s in " << wall * 1000.0
      << " ms wall; " << walkers.size() << " walkers, " << walkers[0]->laps << " laps each\n";
  // The default 5 seconds give 5 / 4 = 1.25, cut to 1 expected lap. The first walker stands for
  // them all, and a different count gives exit code 1.
  return walkers[0]->laps == static_cast<int>(seconds / 4.0f) ? 0 : 1;
}

}  // namespace vesk::cli
