#include <gtest/gtest.h>

#include "NavTestScene.h"

using namespace vesk;

namespace {

class NavMeshBuilderTest : public test::NavTest {};

TEST_F(NavMeshBuilderTest, ObstacleFootprintIsCutOutGrownByTheAgentRadius) {
  ASSERT_TRUE(built);
  struct Case {
    const char* name;
    Vector3 p;
    // Reach of the search around p, kept short so that a neighbouring surface cannot answer: from
    // x = 1.1 a reach of 0.1 ends at 1.2, still inside the margin, and from x = 12 a reach of 1
    // stops short of the floor's edge at 10.
    float maxDistance;
    bool found;
  } cases[] = {
      {"open floor", {-5, 0, 0}, 0.2f, true},
      {"box centre (no island on top)", {0, 2, 0}, 1.0f, false},
      {"box centre at floor height", {0, 0, 0}, 1.0f, false},
      {"just outside the grown box", {1.5f, 0, 0}, 0.1f, true},
      {"inside the radius margin", {1.1f, 0, 0}, 0.1f, false},
      {"beyond the floor", {12, 0, 0}, 1.0f, false},
  };
  for (const Case& c : cases) {
    NavMeshHit hit;
    EXPECT_EQ(NavMesh::SamplePosition(c.p, hit, c.maxDistance), c.found) << c.name;
    EXPECT_EQ(hit.hit, c.found) << c.name;
    if (c.found) EXPECT_LE(hit.distance, c.maxDistance) << c.name;
  }
}

TEST_F(NavMeshBuilderTest, PathGoesAroundTheBox) {
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  ASSERT_GE(path.corners.size(), 3u);
  // The straight line is 10 m but runs through the box. A detour by (-1.5, 1.5) and (1.5, 1.5) in
  // x and z takes about 3.8 + 3 + 3.8 = 10.6 m, so the upper bound rejects a needlessly wide
  // swing.
  EXPECT_GT(path.length(), 10.0f);
  EXPECT_LT(path.length(), 11.5f);
  // Clear corners do not prove clear legs, so points along each leg are tested too.
  for (size_t i = 1; i < path.corners.size(); ++i)
    for (float t = 0; t <= 1.0f; t += 0.05f) {
      Vector3 p = Vector3::Lerp(path.corners[i - 1], path.corners[i], t);
      EXPECT_FALSE(InsideBox(p, 0.2f)) << "segment " << i << " at " << t;
    }
}

TEST_F(NavMeshBuilderTest, RotatedObstaclesAndTriangleFloorsAreHonoured) {
  NavMeshBuilder b;
  // An L-shaped floor from triangles, wound both ways.
  b.AddTriangle({0, 0, 0}, {10, 0, 0}, {10, 0, 4});
  b.AddTriangle({0, 0, 0}, {0, 0, 4}, {10, 0, 4});
  b.AddFloorRect({2, 0, 7}, {4, 6});
  // A wall turned 45 degrees near the far end.
  b.AddObstacleBox({7, 1, 2}, {0.4f, 2, 3}, Quaternion::Euler(0, 45, 0));
  std::string error;
  auto data = b.Build(settings, &error);
  ASSERT_TRUE(data) << error;
  EXPECT_GT(data->polygonCount(), 2);
  // Build only returns the data; queries see it once it is handed over here. It is moved away, so
  // the polygon count is read first.
  ASSERT_TRUE(NavSystem::Get().SetNavMesh(std::move(*data)));
  NavMeshHit hit;
  EXPECT_TRUE(NavMesh::SamplePosition({2, 0, 9}, hit, 0.1f)) << "the L's upper arm";
  EXPECT_FALSE(NavMesh::SamplePosition({7, 0, 2}, hit, 0.3f)) << "the turned wall's middle";
  EXPECT_FALSE(NavMesh::SamplePosition({8, 0, 7}, hit, 0.5f)) << "outside the L";
  NavMeshPath path;
  // The rectangle meets the triangles only along z = 4, so a complete path to z = 9 shows that
  // they were joined into one surface.
  ASSERT_TRUE(NavMesh::CalculatePath({9, 0, 1}, {2, 0, 9}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
}

TEST_F(NavMeshBuilderTest, ObstacleHangingAboveHeadHeightCutsNothing) {
  NavMeshBuilder b;
  b.AddFloorRect({0, 0, 0}, {10, 10});
  b.AddObstacleBox({0, 3.5f, 0}, {2, 1, 2});  // bottom at 3 m, the agent is 1.8 m tall
  // Replaces the fixture's mesh, where this same point lies under the box and is not found.
  ASSERT_TRUE(NavSystem::Get().Build(b, settings));
  NavMeshHit hit;
  EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.1f));
}

TEST_F(NavMeshBuilderTest, RowsWithGapsNoAgentFitsThroughMeshLikeOneLongObstacle) {
  // Eight 1.2 m shelves 1.7 m apart along `axis` (turned by `yaw`): 0.5 m gaps, narrower than an agent.
  struct Case {
    const char* name;
    float yaw;
  } cases[] = {{"along X", 0}, {"along Z", 90}, {"turned 30 degrees", 30}};
  for (const Case& c : cases) {
    const Quaternion turn = Quaternion::Euler(0, c.yaw, 0);
    NavMeshBuilder row, block;
    row.AddFloorRect({0, 0, 0}, {30, 30});
    block.AddFloorRect({0, 0, 0}, {30, 30});
    for (int i = 0; i < 8; ++i)
      row.AddObstacleBox(turn * Vector3{-5.95f + 1.7f * i, 0.8f, 0}, {1.2f, 1.6f, 0.6f}, turn);
    // Shelf centres run from -5.95 to -5.95 + 1.7 * 7 = 5.95. With half a shelf, 0.6, at both ends
    // the row spans -6.55 to 6.55, the 13.1 m of this block.
    block.AddObstacleBox({0, 0.8f, 0}, {13.1f, 1.6f, 0.6f}, turn);
    auto rowMesh = row.Build(settings), blockMesh = block.Build(settings);
    ASSERT_TRUE(rowMesh && blockMesh) << c.name;
    EXPECT_EQ(rowMesh->polygonCount(), blockMesh->polygonCount()) << c.name;
  }
}

TEST_F(NavMeshBuilderTest, GapsAnAgentFitsThroughOrBesideAnOverheadBoxStayOpen) {
  // Two boxes side by side along X with `gap` between them; `probe` (in the gap) must stay walkable.
  struct Case {
    const char* name;
    float gap;
    float rightBoxBottom;
    Vector3 probe;
  } cases[] = {
      {"gap wider than an agent", 1.0f, 0, {0, 0, 0}},
      // 0.45 m from the standing box, so only its own clearance applies.
      {"narrow gap beside a box above head height", 0.5f, 2.5f, {0.2f, 0, 0}},
  };
  for (const Case& c : cases) {
    NavMeshBuilder b;
    b.AddFloorRect({0, 0, 0}, {20, 10});
    b.AddObstacleBox({-1 - c.gap / 2, 0.8f, 0}, {2, 1.6f, 0.6f});
    b.AddObstacleBox({1 + c.gap / 2, c.rightBoxBottom + 0.8f, 0}, {2, 1.6f, 0.6f});
    ASSERT_TRUE(NavSystem::Get().Build(b, settings)) << c.name;
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition(c.probe, hit, 0.1f)) << c.name;
  }
}

TEST_F(NavMeshBuilderTest, BuildFailuresSayWhatWentWrong) {
  struct Case {
    const char* name;
    std::function<void(NavMeshBuilder&)> fill;
    const char* fragment;
  } cases[] = {
      {"no floor", [](NavMeshBuilder&) {}, "no floor geometry"},
      {"floor under one big obstacle",
       [](NavMeshBuilder& b) {
         b.AddFloorRect({0, 0, 0}, {4, 4});
         b.AddObstacleBox({0, 1, 0}, {6, 2, 6});
       },
       "nothing walkable"},
      {"floor narrower than the agent",
       [](NavMeshBuilder& b) { b.AddFloorRect({0, 0, 0}, {0.4f, 10}); }, "nothing walkable"},
  };
  for (const Case& c : cases) {
    NavMeshBuilder b;
    c.fill(b);
    std::string error;
    EXPECT_FALSE(b.Build(settings, &error)) << c.name;
    EXPECT_NE(error.find(c.fragment), std::string::npos) << c.name << ": " << error;
  }
  // This call has no error parameter; the reason for refusing empty data is looked up in the
  // application log.
  EXPECT_FALSE(NavSystem::Get().SetNavMesh(NavMeshData{}));
  EXPECT_TRUE(app->log().ContainsFragment("holds no mesh"));
}

}  // namespace
