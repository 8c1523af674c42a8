/*
 * Tests the Physics ray and overlap queries against colliders at known places, together with the
 * layer masks that filter them. The expected distances follow from the shape sizes. With
 * PhysicsWorld's autoSyncTransforms on, a query picks up moved transforms itself; with it off, a
 * move shows only after SyncTransforms or a fixed step, while deactivating or destroying takes
 * effect at once. The last test runs the same random queries in both modes and requires equal
 * answers.
 */
#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "support/TestApp.h"

using namespace vesk;

namespace {

class RaycastTest : public test::AppTest {
 protected:
  // A layer number, not a mask: queries take 1 << kWall, which is 64.
  static constexpr int kWall = 6;
  // The box is 4 wide, 3 high and 0.2 thick, centred on pos. With pos at z = -1 its faces lie at
  // -0.9 and -1.1, so a ray from z = 0 travels 0.9 to reach it.
  GameObject* Wall(const char* name, Vector3 pos, int layer = kWall, bool trigger = false) {
    auto* g = GameObject::Create(name);
    g->SetLayer(layer);
    g->transform()->SetLocalPosition(pos);
    auto* box = g->AddComponent<BoxCollider>(Vector3{}, Vector3{4, 3, 0.2f});
    box->isTrigger = trigger;
    return g;
  }
};

TEST_F(RaycastTest, PicksTheNearestHitOnTheMaskedLayers) {
  Wall("Far", {0, 1, -2.5f});
  Wall("Near", {0, 1, -1.0f});
  Wall("Shelf", {0, 1, -0.5f}, /*layer=*/0);  // nearer, but on another layer
  auto hit = Physics::Raycast({0, 1, 0}, Vector3::back(), 3.0f, 1 << kWall);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->transform->gameObject()->name, "Near");
  EXPECT_NEAR(hit->distance, 0.9f, 1e-4f);
  EXPECT_NEAR(hit->point.z, -0.9f, 1e-4f);
  EXPECT_NEAR(hit->normal.z, 1.0f, 1e-4f);
  // Everything: the shelf is nearest.
  EXPECT_EQ(Physics::Raycast({0, 1, 0}, Vector3::back(), 3.0f)->transform->gameObject()->name, "Shelf");
}

TEST_F(RaycastTest, MaxDistanceAndDirectionBoundTheRay) {
  Wall("W", {0, 1, -3.5f});
  struct Case {
    Vector3 dir;
    float maxDistance;
    bool hits;
  } cases[] = {
      {Vector3::back(), 3.0f, false},     // surface at 3.4
      {Vector3::back(), 3.5f, true},
      {Vector3::back() * 7, 3.5f, true},  // length of the direction does not matter
      {Vector3::forward(), 10.0f, false},  // behind the origin
      {Vector3::zero(), 10.0f, false},
      {Vector3::back(), -1.0f, false},
  };
  // The surface at 3.4 lies between the two limits of 3.0 and 3.5. A zero direction or a negative
  // limit gives no hit instead of an error.
  for (const Case& c : cases)
    EXPECT_EQ(Physics::Raycast({0, 1, 0}, c.dir, c.maxDistance, 1 << kWall).has_value(), c.hits)
        << c.dir.z << " max " << c.maxDistance;
}

TEST_F(RaycastTest, TriggersAreSkippedUnlessAsked) {
  Wall("Volume", {0, 1, -1}, kWall, /*trigger=*/true);
  Wall("Solid", {0, 1, -2}, kWall);
  EXPECT_EQ(Physics::Raycast({0, 1, 0}, Vector3::back(), 5, 1 << kWall)->collider->gameObject()->name, "Solid");
  // The trigger is the nearer of the two, so counting triggers changes the answer: its face is at
  // 0.9, the solid's at 1.9.
  auto withTriggers = Physics::Raycast({0, 1, 0}, Vector3::back(), 5, 1 << kWall, QueryTriggerInteraction::Collide);
  EXPECT_EQ(withTriggers->collider->gameObject()->name, "Volume");
  EXPECT_EQ(Physics::RaycastAll({0, 1, 0}, Vector3::back(), 5, ~0, QueryTriggerInteraction::Collide).size(), 2u);
}

TEST_F(RaycastTest, InactiveDisabledAndIgnoreRaycastCollidersAreNotHit) {
  // The walls stand one behind the other, and A, B and C are each excluded for a different reason.
  // D, the farthest, is reached only when all three are skipped.
  auto* a = Wall("A", {0, 1, -1});
  auto* b = Wall("B", {0, 1, -2});
  auto* c = Wall("C", {0, 1, -3}, LayerMask::IgnoreRaycastLayer);
  Wall("D", {0, 1, -4});
  a->SetActive(false);
  b->GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_EQ(Physics::Raycast({0, 1, 0}, Vector3::back(), 10)->transform->gameObject()->name, "D");
  // The Ignore Raycast layer is only missing from the default mask; a mask that names its bit
  // finds the collider.
  EXPECT_EQ(Physics::Raycast({0, 1, 0}, Vector3::back(), 10, 1 << LayerMask::IgnoreRaycastLayer)->transform,
            c->transform());
  Destroy(b);
  EXPECT_EQ(Physics::Raycast({0, 1, 0}, Vector3::back(), 10)->transform->gameObject()->name, "D");
}

TEST_F(RaycastTest, RotatedBoxesSpheresAndCapsulesAreHitOnTheirSurface) {
  auto* box = GameObject::Create("Box");
  box->transform()->SetLocalPosition({0, 0, 5});
  box->transform()->SetLocalRotation(Quaternion::Euler(0, 45, 0));
  // Turned by 45 degrees, the cube points a vertical edge at the ray. Half a side is 1, so the
  // edge is sqrt(2) = 1.41421 nearer than the centre and is met at about 3.586.
  box->AddComponent<BoxCollider>(Vector3{}, Vector3{2, 2, 2});
  auto* sphere = GameObject::Create("Sphere");
  sphere->transform()->SetLocalPosition({10, 0, 5});
  sphere->transform()->SetLocalScale({2, 2, 2});
  sphere->AddComponent<SphereCollider>(Vector3{}, 0.5f);
  auto* capsule = GameObject::Create("Capsule");
  capsule->transform()->SetLocalPosition({20, 0, 5});
  // The height of 4 includes the caps: the capsule reaches from y = -2 to 2, with straight sides
  // between -1.5 and 1.5. A ray at y = 1.4 therefore meets the side at 5 - 0.5 = 4.5.
  capsule->AddComponent<CapsuleCollider>(Vector3{}, 0.5f, 4.0f);
  struct Case {
    const char* name;
    Vector3 origin, dir;
    float distance;
  } cases[] = {
      {"Box", {0, 0, 0}, Vector3::forward(), 5 - 1.41421f},  // corner first
      {"Sphere", {10, 0, 0}, Vector3::forward(), 4.0f},       // scaled radius 1
      {"Capsule", {20, 1.4f, 0}, Vector3::forward(), 4.5f},   // cylinder part
      {"Capsule", {20, 10, 5}, Vector3::down(), 8.0f},         // top cap at 2
  };
  for (const Case& c : cases) {
    auto hit = Physics::Raycast(c.origin, c.dir, 20);
    ASSERT_TRUE(hit) << c.name;
    EXPECT_EQ(hit->transform->gameObject()->name, c.name);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f) << c.name;
  }
  // Just past the capsule's top cap.
  EXPECT_FALSE(Physics::Raycast({20, 2.05f, 0}, Vector3::forward(), 20));
}

TEST_F(RaycastTest, RayStartingInsideHitsAtZero) {
  Wall("W", {0, 1, 0});
  auto hit = Physics::Raycast({0, 1, 0}, Vector3::back(), 5);
  ASSERT_TRUE(hit);
  // The ray starts at the box's centre; the answer is exactly 0, not the 0.1 to the face where it
  // leaves.
  EXPECT_EQ(hit->distance, 0.0f);
}

TEST_F(RaycastTest, OverlapSphereFindsTouchingColliders) {
  Wall("A", {0, 1, -1});
  Wall("B", {0, 1, -5});
  auto* s = GameObject::Create("S");
  s->transform()->SetLocalPosition({3, 1, 0});
  s->AddComponent<SphereCollider>(Vector3{}, 0.5f)->isTrigger = true;
  // A's face is 0.9 away and within reach, B's is 4.9 away, and the small sphere's surface begins
  // 2.5 away.
  auto found = Physics::OverlapSphere({0, 1, 0}, 1.0f);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->gameObject()->name, "A");
  // The wall's nearest point is 0.4 away. The sphere's centre is sqrt(1 + 0.25) = 1.118 away, less
  // than the radii together, 0.7 + 0.5 = 1.2, so both touch; ignoring triggers leaves the wall.
  EXPECT_EQ(Physics::OverlapSphere({2, 1, -0.5f}, 0.7f, ~0, QueryTriggerInteraction::Collide).size(), 2u);
  EXPECT_EQ(Physics::OverlapSphere({2, 1, -0.5f}, 0.7f, ~0, QueryTriggerInteraction::Ignore).size(), 1u);
}

TEST(LayerMaskTest, NamesAndMasks) {
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(LayerMask::NameToLayer("NoSuchLayer"), -1);
  ASSERT_TRUE(LayerMask::SetLayerName(6, "Wall"));
  // Layer numbers are bit positions in a 32-bit mask, so 31 is the highest.
  EXPECT_FALSE(LayerMask::SetLayerName(32, "TooFar"));
  EXPECT_EQ(LayerMask::GetMask("Wall"), 64);
  EXPECT_EQ(LayerMask::GetMask("Wall", "Default"), 65);
  EXPECT_EQ(LayerMask::LayerToName(6), "Wall");
  EXPECT_EQ(LayerMask::LayerToName(40), "");
  EXPECT_EQ(LayerMask::DefaultRaycastLayers & (1 << 2), 0);
}

TEST_F(RaycastTest, QueriesSeeTheLastStepWithoutAutoSyncAndNeverADestroyedCollider) {
  PhysicsWorld& world = PhysicsWorld::Get();
  world.autoSyncTransforms = false;
  GameObject* wall = Wall("W", {0, 1, -1});
  // A collider no step has seen yet is found where it stands.
  EXPECT_TRUE(Physics::Raycast({0, 1, 0}, Vector3::back(), 3.0f, 1 << kWall));
  wall->transform()->SetLocalPosition({0, 1, -10});
  EXPECT_TRUE(Physics::Raycast({0, 1, 0}, Vector3::back(), 3.0f, 1 << kWall)) << "the move is not synced yet";
  Physics::SyncTransforms();
  EXPECT_FALSE(Physics::Raycast({0, 1, 0}, Vector3::back(), 3.0f, 1 << kWall));
  wall->transform()->SetLocalPosition({0, 1, -1});
  app->Step(0.025f);  // a fixed step syncs as well
  EXPECT_TRUE(Physics::Raycast({0, 1, 0}, Vector3::back(), 3.0f, 1 << kWall));
  // Switching it off is never stale.
  wall->SetActive(false);
  EXPECT_FALSE(Physics::Raycast({0, 1, 0}, Vector3::back(), 3.0f, 1 << kWall));
  wall->SetActive(true);
  world.autoSyncTransforms = true;
  wall->transform()->SetLocalPosition({0, 1, -10});
  EXPECT_FALSE(Physics::Raycast({0, 1, 0}, Vector3::back(), 3.0f, 1 << kWall)) << "synced by the query itself";
  // Destroyed: out of every query at once, though its memory stays until the end of the frame.
  wall->transform()->SetLocalPosition({0, 1, -1});
  // Shows that the wall can be hit here, so the miss after Destroy can only come from the
  // destruction.
  ASSERT_TRUE(Physics::Raycast({0, 1, 0}, Vector3::back(), 3.0f, 1 << kWall));
  Destroy(wall);
  EXPECT_FALSE(Physics::Raycast({0, 1, 0}, Vector3::back(), 3.0f, 1 << kWall));
  world.autoSyncTransforms = false;
  GameObject* other = Wall("Other", {0, 1, -1});
  ASSERT_TRUE(Physics::Raycast({0, 1, 0}, Vector3::back(), 3.0f, 1 << kWall));
  Destroy(other->GetComponent<BoxCollider>());
  EXPECT_FALSE(Physics::Raycast({0, 1, 0}, Vector3::back(), 3.0f, 1 << kWall)) << "nor a destroyed collider";
}

TEST_F(RaycastTest, WithoutAutoSyncAColliderMovedIntoTheRaysReachIsFoundOnceSynced) {
  PhysicsWorld::Get().autoSyncTransforms = false;
  GameObject* wall = Wall("W", {0, 1, -10});
  // Spans x = 6 to 10, so it shares the layer but stays clear of the ray along x = 0.
  Wall("Beside", {8, 1, -1});
  EXPECT_FALSE(Physics::Raycast({0, 1, 0}, Vector3::back(), 3.0f, 1 << kWall));
  // From outside the ray's reach into it: what the query remembers of the layer must follow the sync.
  wall->transform()->SetLocalPosition({0, 1, -1});
  EXPECT_FALSE(Physics::Raycast({0, 1, 0}, Vector3::back(), 3.0f, 1 << kWall)) << "not synced yet";
  Physics::SyncTransforms();
  auto hit = Physics::Raycast({0, 1, 0}, Vector3::back(), 3.0f, 1 << kWall);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->transform->gameObject()->name, "W");
  EXPECT_EQ(Physics::RaycastAll({0, 1, 0}, Vector3::back(), 3.0f, 1 << kWall).size(), 1u);
  wall->transform()->SetLocalPosition({0, 1, -10});
  app->Step(0.025f);
  EXPECT_FALSE(Physics::Raycast({0, 1, 0}, Vector3::back(), 3.0f, 1 << kWall));
}

TEST_F(RaycastTest, KeptLayerListsAnswerAsAFullLookAtEveryCollider) {
  // Queries without auto-sync go through the kept boxes and their grid; with everything synced they must
  // answer exactly as the plain look at every collider does, ties in registration order included.
  std::mt19937 rng(7);
  auto uni = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
  std::vector<GameObject*> walls;
  for (int i = 0; i < 120; ++i) {
    // Every fifth wall is on layer 0 and every seventh is a trigger, so the masks and trigger
    // settings below have something to filter.
    GameObject* g = Wall("W", {uni(-30, 30), uni(0, 2), uni(-30, 30)}, i % 5 == 0 ? 0 : kWall, i % 7 == 0);
    g->transform()->SetLocalRotation(Quaternion::Euler(0, uni(0, 180), 0));
    if (i % 11 == 0) g->transform()->SetLocalPosition({float(i % 3), 1, -1});  // a few exactly stacked: ties
    walls.push_back(g);
  }
  PhysicsWorld& world = PhysicsWorld::Get();
  for (int round = 0; round < 6; ++round) {
    for (int m = 0; m < 10; ++m) {
      GameObject* g = walls[size_t(rng() % walls.size())];
      g->transform()->SetLocalPosition({uni(-30, 30), uni(0, 2), uni(-30, 30)});
    }
    // Needed for a fair comparison: with auto-sync off, queries would still see the moved walls in
    // their former places and rightly differ.
    Physics::SyncTransforms();
    for (int q = 0; q < 60; ++q) {
      const Vector3 o{uni(-32, 32), uni(0, 2), uni(-32, 32)};
      const Vector3 d = Vector3{uni(-1, 1), uni(-0.2f, 0.2f), uni(-1, 1)}.normalized();
      const float reach = q % 10 == 0 ? std::numeric_limits<float>::infinity() : uni(0.5f, 25);
      const int mask = q % 3 == 0 ? LayerMask::Everything : 1 << kWall;
      const auto trig = q % 2 ? QueryTriggerInteraction::Collide : QueryTriggerInteraction::Ignore;
      const float radius = uni(0.1f, 4);
      std::vector<std::string> answers[2];
      for (int sync = 0; sync < 2; ++sync) {
        world.autoSyncTransforms = sync == 1;
        std::vector<std::string>& out = answers[sync];
        auto hit = Physics::Raycast(o, d, reach, mask, trig);
        // All walls share the name W, so the collider's address tells them apart; the distance is
        // compared as text too.
        out.push_back(hit ? std::to_string(reinterpret_cast<uintptr_t>(hit->collider)) + "@" +
                                std::to_string(hit->distance)
                          : "none");
        // The lists are left unsorted, so the order of the results has to match as well.
        for (const RaycastHit& h : Physics::RaycastAll(o, d, reach, mask, trig))
          out.push_back(std::to_string(reinterpret_cast<uintptr_t>(h.collider)));
        for (Collider* c : Physics::OverlapSphere(o, radius, mask, trig))
          out.push_back("s" + std::to_string(reinterpret_cast<uintptr_t>(c)));
      }
      ASSERT_EQ(answers[0], answers[1]) << "round " << round << " query " << q;
    }
  }
}

}  // namespace
