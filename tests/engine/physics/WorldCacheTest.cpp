// Colliders keep their world shape between steps and the world re-tests only pairs with a moved collider:
// every way a shape can change (own pose, a parent's, the shape settings, the trigger flag, a reparent)
// must still end and begin pairs, and ray casts must see a move made a moment ago.
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeMath.h"
#include "engine/physics/SphereCollider.h"
#include "support/TestApp.h"

using namespace vesk;

namespace {

struct Counter : Component {
  int enters = 0, exits = 0;
  void OnTriggerEnter(Collider*) override { ++enters; }
  void OnTriggerExit(Collider*) override { ++exits; }
};

constexpr float kStep = 0.02f;

// A static trigger volume and a solid box three levels down a hierarchy, overlapping.
class WorldCacheTest : public test::AppTest {
 public:
  // The zone reaches 1 unit from the origin and the item 0.25, both centred there, so they overlap
  // from the first step. The three levels let a test move the item through its own transform, its
  // parent's or its grandparent's.
  WorldCacheTest() {
    zone = GameObject::Create("Zone");
    zoneBox = zone->AddComponent<BoxCollider>(Vector3{}, Vector3{2, 2, 2});
    zoneBox->isTrigger = true;
    zoneLog = zone->AddComponent<Counter>();
    grand = GameObject::Create("Grand");
    parent = GameObject::Create("Parent", grand->transform());
    item = GameObject::Create("Item", parent->transform());
    itemBox = item->AddComponent<BoxCollider>(Vector3{}, Vector3{0.5f, 0.5f, 0.5f});
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app->Step(kStep);
  }

  // These members are public because the change table's lambdas, which stand outside the class,
  // reach into the fixture.
  GameObject *zone, *grand, *parent, *item;
  BoxCollider *zoneBox, *itemBox;
  Counter* zoneLog;
};

// One way to alter a world shape: apart must end the overlap and back must restore it. back also
// runs before anything else, so it has to leave an overlap when applied to the untouched fixture.
struct Change {
  const char* name;
  std::function<void(WorldCacheTest&)> apart, back;
};

class WorldCacheChangeTest : public WorldCacheTest, public ::testing::WithParamInterface<int> {};

const Change kChanges[] = {
    {"own position",
     [](WorldCacheTest& t) {
       t.item->transform()->SetLocalPosition({5, 0, 0});
     },
     [](WorldCacheTest& t) { t.item->transform()->SetLocalPosition({}); }},
    {"parent position",
     [](WorldCacheTest& t) {
       t.parent->transform()->SetLocalPosition({5, 0, 0});
     },
     [](WorldCacheTest& t) { t.parent->transform()->SetLocalPosition({}); }},
    {"grandparent turn about an off-centre pivot",
     [](WorldCacheTest& t) {
       // The two offsets cancel, 3 - 3 = 0, so the item stays at the origin until the turn.
       // Turning by 90 degrees swings the -3 offset from X onto Z, which leaves the item at x = 3,
       // outside the zone. Undoing the turn alone brings it back.
       t.grand->transform()->SetLocalPosition({3, 0, 0});
       t.parent->transform()->SetLocalPosition({-3, 0, 0});
       t.grand->transform()->SetLocalRotation(Quaternion::Euler(0, 90, 0));
     },
     [](WorldCacheTest& t) { t.grand->transform()->SetLocalRotation(Quaternion::identity()); }},
    {"parent scale",
     [](WorldCacheTest& t) {
       // The scale multiplies offset and size alike: the centre goes to 0.5 * 10 = 5 and the half
       // size to 2.5, so the box starts at x = 2.5, past the zone's edge at 1. Without the offset
       // the bigger box would still overlap.
       t.item->transform()->SetLocalPosition({0.5f, 0, 0});
       t.parent->transform()->SetLocalScale({10, 10, 10});
     },
     [](WorldCacheTest& t) { t.parent->transform()->SetLocalScale(Vector3::one()); }},
    {"box centre",
     [](WorldCacheTest& t) {
       t.itemBox->SetCenter({4, 0, 0});
     },
     [](WorldCacheTest& t) { t.itemBox->SetCenter({}); }},
    {"box size",
     [](WorldCacheTest& t) {
       // At x = 2 the small box starts at 1.75 and misses the zone; with size 3 it starts at 0.5
       // and overlaps. The pair therefore depends on the size alone once the item is here.
       t.item->transform()->SetLocalPosition({2.0f, 0, 0});
       t.itemBox->SetSize({0.5f, 0.5f, 0.5f});
     },
     [](WorldCacheTest& t) {
       t.itemBox->SetSize({3, 0.5f, 0.5f});
     }},
    {"reparented under a far object",
     [](WorldCacheTest& t) {
       GameObject* far = GameObject::Create("Far");
       far->transform()->SetLocalPosition({20, 0, 0});
       // Passing false keeps the local pose, so the item jumps with its new parent to x = 20.
       t.item->transform()->SetParent(far->transform(), false);
     },
     [](WorldCacheTest& t) { t.item->transform()->SetParent(t.parent->transform(), false); }},
    {"trigger flag", [](WorldCacheTest& t) { t.zoneBox->isTrigger = false; },
     [](WorldCacheTest& t) { t.zoneBox->isTrigger = true; }},
};

TEST_P(WorldCacheChangeTest, EndsAndBeginsThePairOfASettledCollider) {
  const Change& c = kChanges[GetParam()];
  SCOPED_TRACE(c.name);
  c.back(*this);  // the starting overlap (some changes need their own)
  Frames(5);      // both sides settled
  // Five steps of unbroken overlap must have given a single enter.
  ASSERT_EQ(zoneLog->enters, 1);
  c.apart(*this);
  Frames(1);
  EXPECT_EQ(zoneLog->exits, 1);
  EXPECT_FALSE(app->Service<PhysicsWorld>().AreTouching(zoneBox, itemBox));
  // Lets the colliders settle again while apart, so the return too has to be noticed from a
  // resting state.
  Frames(3);
  c.back(*this);
  Frames(1);
  EXPECT_EQ(zoneLog->enters, 2);
  EXPECT_TRUE(app->Service<PhysicsWorld>().AreTouching(zoneBox, itemBox));
}

INSTANTIATE_TEST_SUITE_P(Changes, WorldCacheChangeTest, ::testing::Range(0, int(std::size(kChanges))),
                         [](const auto& info) {
                           std::string n = kChanges[info.param].name;
                           // GoogleTest accepts only letters, digits and underscores in parameter
                           // names, so "own position" becomes "own_position".
                           for (auto& ch : n)
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

TEST_F(WorldCacheTest, SiblingsUnderAMovedParentBothNoticeInTheSameStep) {
  // The parent's pose is looked at once per step for all colliders below it; each must still see the move.
  GameObject* second = GameObject::Create("Second", parent->transform());
  auto* secondBox = second->AddComponent<BoxCollider>(Vector3{}, Vector3{0.5f, 0.5f, 0.5f});
  Frames(5);
  PhysicsWorld& world = app->Service<PhysicsWorld>();
  ASSERT_TRUE(world.AreTouching(zoneBox, itemBox));
  ASSERT_TRUE(world.AreTouching(zoneBox, secondBox));
  // Neither collider's own transform is touched, so both moves must be found through the shared
  // parent.
  parent->transform()->SetLocalPosition({0, 9, 0});
  Frames(1);
  EXPECT_FALSE(world.AreTouching(zoneBox, itemBox));
  EXPECT_FALSE(world.AreTouching(zoneBox, secondBox));
  // One exit for each of the two item boxes, both in the single step since the move.
  EXPECT_EQ(zoneLog->exits, 2);
  EXPECT_NEAR(secondBox->bounds().center.y, 9, 1e-6f);
}

TEST_F(WorldCacheTest, CollidersComingAndGoingUnderChangingParentsStayRight) {
  // Objects made and freed over and over (their memory reused), colliders moved between parents.
  for (int round = 0; round < 50; ++round) {
    // Odd rounds hang the object under grand, even rounds make it a root. grand stays at the
    // origin, so the local position equals the world position either way.
    GameObject* p = GameObject::Create("P", round % 2 ? grand->transform() : nullptr);
    p->transform()->SetLocalPosition({float(round % 3), 0, 0});
    GameObject* c = GameObject::Create("C", p->transform());
    auto* box = c->AddComponent<BoxCollider>(Vector3{}, Vector3{0.2f, 0.2f, 0.2f});
    box->isTrigger = true;
    Frames(1);
    float expectedX = float(round % 3);
    EXPECT_NEAR(box->bounds().center.x, expectedX, 1e-6f);
    // The box is 0.1 in half size and the zone ends at 1, so contact reaches to 1.1: x = 0 and 1
    // touch, x = 2 does not.
    EXPECT_EQ(app->Service<PhysicsWorld>().AreTouching(box, zoneBox), expectedX < 1.1f) << round;
    if (round % 2 == 0) {
      // A visit under the short-lived parent, back out before it goes.
      item->transform()->SetParent(p->transform(), false);
      Frames(1);
      EXPECT_NEAR(itemBox->bounds().center.x, p->transform()->position().x, 1e-6f) << round;
      // The item must be out before p is destroyed, since the later rounds and the final check
      // still use it.
      item->transform()->SetParent(parent->transform(), false);
    }
    Destroy(p);
    // Lets the destruction go through before the next round creates its objects.
    Frames(1);
  }
  EXPECT_TRUE(app->Service<PhysicsWorld>().AreTouching(zoneBox, itemBox));
}

TEST_F(WorldCacheTest, BoundsAndRayCastsFollowAParentMovedSinceTheLastQuery) {
  item->SetLayer(6);
  EXPECT_NEAR(itemBox->bounds().center.x, 0, 1e-6f);
  // The mask picks the item's layer alone, which keeps the zone's nearer face at x = -1 out of the
  // result. The item's face is at -0.25, so the distance is 3 - 0.25 = 2.75.
  auto before = Physics::Raycast({-3, 0, 0}, Vector3::right(), 10, 1 << 6);
  ASSERT_TRUE(before);
  EXPECT_NEAR(before->distance, 2.75f, 1e-4f);
  // No step in between: a plain field write on the grandparent.
  grand->transform()->SetLocalPosition({1, 0, 0});
  EXPECT_NEAR(itemBox->bounds().center.x, 1, 1e-6f);
  auto after = Physics::Raycast({-3, 0, 0}, Vector3::right(), 10, 1 << 6);
  ASSERT_TRUE(after);
  EXPECT_NEAR(after->distance, 3.75f, 1e-4f);
  // The moved box spans 0.75 to 1.25 along X, so the nearest point to x = -3 lies on its left
  // face.
  EXPECT_NEAR(itemBox->ClosestPoint({-3, 0, 0}).x, 0.75f, 1e-5f);
}

// The shape of a collider computed from scratch from its transform, as a reference for the cached one.
shape::WorldShape FreshShape(const Collider* c) {
  const Transform* t = c->transform();
  shape::WorldShape s;
  if (auto* b = dynamic_cast<const BoxCollider*>(c)) {
    Vector3 sc = t->lossyScale();
    s.kind = shape::WorldShape::Box;
    s.p0 = t->TransformPoint(b->center());
    s.axis[0] = t->rotation() * Vector3::right();
    s.axis[1] = t->rotation() * Vector3::up();
    s.axis[2] = t->rotation() * Vector3::forward();
    // The absolute value keeps the half sizes positive under a negative, mirroring scale.
    s.half = {std::fabs(b->size().x * sc.x) * 0.5f, std::fabs(b->size().y * sc.y) * 0.5f,
              std::fabs(b->size().z * sc.z) * 0.5f};
  } else if (auto* sp = dynamic_cast<const SphereCollider*>(c)) {
    Vector3 sc = t->lossyScale();
    s.kind = shape::WorldShape::Sphere;
    s.p0 = t->TransformPoint(sp->center());
    // A sphere cannot stretch unevenly, so the largest of the three scales sets its radius.
    s.radius = std::fabs(sp->radius()) * std::max({std::fabs(sc.x), std::fabs(sc.y), std::fabs(sc.z)});
  } else if (auto* cp = dynamic_cast<const CapsuleCollider*>(c)) {
    Vector3 sc = t->lossyScale();  // these tests keep capsules upright along Y
    float r = std::fabs(cp->radius()) * std::max(std::fabs(sc.x), std::fabs(sc.z));
    // This is half the inner segment, without the round caps: height 1.8 and radius 0.3 give 0.9 -
    // 0.3 = 0.6. A capsule shorter than its own diameter is clamped to 0, where both ends meet and
    // it becomes a sphere.
    float half = std::max(0.0f, std::fabs(cp->height() * sc.y) * 0.5f - r);
    Vector3 mid = t->TransformPoint(cp->center()), up = t->rotation() * Vector3::up();
    s.kind = shape::WorldShape::Capsule;
    s.p0 = mid - up * half;
    s.p1 = mid + up * half;
    s.radius = r;
  }
  return s;
}

// Computes the axis-aligned box around a shape. The capsule case leaves the switch and is handled
// below, by taking the extremes of its two end points and widening them by the radius.
Bounds FreshBounds(const shape::WorldShape& s) {
  switch (s.kind) {
    case shape::WorldShape::Box: {
      Vector3 e;
      const float h[3] = {s.half.x, s.half.y, s.half.z};
      // Each box axis adds its absolute components times its half size. A unit half size turned 45
      // degrees about Y gives 0.707 + 0.707 = 1.414 along X.
      for (int i = 0; i < 3; ++i) e += Vector3{std::fabs(s.axis[i].x), std::fabs(s.axis[i].y), std::fabs(s.axis[i].z)} * h[i];
      // Bounds takes a full size, hence the doubling.
      return Bounds(s.p0, e * 2.0f);
    }
    case shape::WorldShape::Sphere: return Bounds(s.p0, Vector3::one() * (2 * s.radius));
    case shape::WorldShape::Capsule: break;
  }
  Vector3 r = Vector3::one() * s.radius;
  Vector3 lo{std::min(s.p0.x, s.p1.x), std::min(s.p0.y, s.p1.y), std::min(s.p0.z, s.p1.z)};
  Vector3 hi{std::max(s.p0.x, s.p1.x), std::max(s.p0.y, s.p1.y), std::max(s.p0.z, s.p1.z)};
  return Bounds::FromMinMax(lo - r, hi + r);
}

TEST_F(WorldCacheTest, PairsMatchAFreshAllPairsTestWhileThingsMove) {
  // Shelves that never move, a few walkers, parents that shift now and then, and sometimes a crowd moving at
  // once (the full sweep); after every step the reported pairs equal a from-scratch test of every pair.
  std::mt19937 rng(12345);
  auto uni = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  std::vector<GameObject*> groups;
  for (int g = 0; g < 3; ++g) {
    groups.push_back(GameObject::Create("Group" + std::to_string(g)));
    groups.back()->transform()->SetLocalPosition({uni(-2, 2), 0, uni(-2, 2)});
  }
  std::vector<Collider*> all = {zoneBox, itemBox};
  for (int i = 0; i < 36; ++i) {
    GameObject* go = GameObject::Create("C" + std::to_string(i), groups[size_t(i) % 3]->transform());
    go->transform()->SetLocalPosition({uni(-6, 6), uni(0, 1), uni(-6, 6)});
    // Turning only about Y keeps the capsules upright, which FreshShape relies on.
    go->transform()->SetLocalRotation(Quaternion::Euler(0, uni(0, 360), 0));
    Collider* c;
    switch (i % 3) {
      case 0: c = go->AddComponent<BoxCollider>(Vector3{0, 0.5f, 0}, Vector3{uni(0.3f, 2), 1, uni(0.3f, 2)}); break;
      case 1: c = go->AddComponent<SphereCollider>(Vector3{}, uni(0.2f, 0.8f)); break;
      default: c = go->AddComponent<CapsuleCollider>(Vector3{0, 0.9f, 0}, 0.3f, 1.8f); break;
    }
    // The shape goes by i % 3 and the flag by i % 2, so every shape occurs both as a trigger and
    // as a solid.
    c->isTrigger = i % 2 == 0;
    all.push_back(c);
  }
  PhysicsWorld& world = app->Service<PhysicsWorld>();
  int checkedPairs = 0, touchingSeen = 0;
  for (int step = 0; step < 300; ++step) {
    // Steps 25, 75, 125 and so on make 30 picks among the 38 colliders. A collider may be picked
    // twice, so fewer than 30 may move.
    int movers = step % 50 == 25 ? 30 : 3;  // now and then nearly everything moves
    for (int m = 0; m < movers; ++m) {
      Collider* c = all[size_t(rng() % all.size())];
      c->transform()->SetLocalPosition(c->transform()->localPosition() +
                                       Vector3{uni(-0.4f, 0.4f), 0, uni(-0.4f, 0.4f)});
    }
    if (step % 17 == 0) {
      Transform* g = groups[size_t(rng() % 3)]->transform();
      g->SetLocalPosition(g->localPosition() + Vector3{uni(-1, 1), 0, uni(-1, 1)});
    }
    if (step % 23 == 0) all[size_t(rng() % all.size())]->isTrigger ^= true;
    if (step % 29 == 0)
      if (auto* b = dynamic_cast<BoxCollider*>(all[size_t(rng() % all.size())]))
        b->SetSize({uni(0.3f, 3), b->size().y, b->size().z});
    app->Step(kStep);
    for (size_t i = 0; i < all.size(); ++i)
      for (size_t j = i + 1; j < all.size(); ++j) {
        const Collider *a = all[i], *b = all[j];
        shape::WorldShape sa = FreshShape(a), sb = FreshShape(b);
        bool forward = shape::Overlap(sa, sb), backward = shape::Overlap(sb, sa);
        if (forward != backward) continue;  // a grazing contact decided by rounding: either answer is fine
        // A pair counts when at least one side is a trigger and both the bounds and the exact
        // shapes meet.
        bool expected = (a->isTrigger || b->isTrigger) && FreshBounds(sa).Intersects(FreshBounds(sb)) && forward;
        ASSERT_EQ(world.AreTouching(a, b), expected)
            << "step " << step << ": " << a->gameObject()->name << " / " << b->gameObject()->name;
        ++checkedPairs;
        touchingSeen += expected;
      }
  }
  EXPECT_GT(touchingSeen, 300) << "the scene should overlap now and then, or the check proves little";
  // 38 colliders make 703 pairs, or 210900 over 300 steps, so this also fails if too many pairs
  // were skipped as grazing.
  EXPECT_GT(checkedPairs, 100000);
}

TEST_F(WorldCacheTest, CachedShapeEqualsAFreshOneAfterEveryKindOfChange) {
  // Compares the collider's own answer with a fresh one. No step runs between the changes, so
  // worldShape() has to notice each of them by itself.
  auto expectFresh = [&](const char* what) {
    shape::WorldShape cached = itemBox->worldShape(), fresh = FreshShape(itemBox);
    EXPECT_EQ(cached.p0, fresh.p0) << what;
    EXPECT_EQ(cached.half, fresh.half) << what;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(cached.axis[i], fresh.axis[i]) << what;
  };
  expectFresh("start");
  grand->transform()->SetLocalRotation(Quaternion::Euler(10, 20, 30));
  expectFresh("grandparent turned");
  parent->transform()->SetLocalScale({2, 1, 3});
  expectFresh("parent scaled");
  // Sets a world position below a turned grandparent and a scaled parent, so the local position
  // has to be derived through both.
  item->transform()->SetPosition({4, 5, 6});
  expectFresh("moved in world space");
  itemBox->SetSize({itemBox->size().x, itemBox->size().y, 7});
  expectFresh("resized");
  // Passing true keeps the world pose, so the local values are rewritten while the parent chain
  // disappears.
  item->transform()->SetParent(nullptr, true);
  expectFresh("now a root");
  // The squared length is 0.09 + 0.81 = 0.9, not 1. Both ways of computing the shape must treat
  // such a value alike.
  item->transform()->SetLocalRotation(Quaternion{0, 0.3f, 0, 0.9f});  // not unit length, as hand-written values can be
  expectFresh("unnormalised root rotation");
}

}  // namespace
