#pragma once
// A small shop floor for the navigation tests: 20 x 10 m around the origin with a 2 x 2 m box in the middle.

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavSystem.h"
#include "support/TestApp.h"

namespace vesk::test {

class NavTest : public AppTest {
 protected:
  static constexpr float kStep = 0.02f;
  static constexpr float kBoxHalf = 1.0f;

  NavTest() {
    NavMeshBuilder b;
    b.AddFloorRect({0, 0, 0}, {20, 10});
    b.AddObstacleBox({0, 1, 0}, {2 * kBoxHalf, 2, 2 * kBoxHalf});
    std::string error;
    built = NavSystem::Get().Build(b, settings, &error);
    EXPECT_TRUE(built) << error;
  }
  NavMeshAgent* MakeAgent(const char* name, Vector3 pos) {
    auto* go = GameObject::Create(name);
    go->transform()->SetLocalPosition(pos);
    return go->AddComponent<NavMeshAgent>();
  }
  static bool InsideBox(Vector3 p, float margin = 0) {
    return std::fabs(p.x) < kBoxHalf + margin && std::fabs(p.z) < kBoxHalf + margin;
  }

  NavMeshBuildSettings settings;
  bool built = false;
};

}  // namespace vesk::test
