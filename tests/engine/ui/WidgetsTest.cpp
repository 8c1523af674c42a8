/*
 * Exercises the UI widgets, skeleton animation and object pool on an app whose frames the tests
 * advance themselves. Fixtures build the scene, a test then feeds in pointer events, values or
 * simulated time, and the checks read the resulting state, the recorded events or the captured
 * log. Time moves only when Step or RunFor is called, so durations can be checked against exact
 * amounts of simulated time. The expected numbers follow from sizes and durations set in the
 * fixtures, so changing those means recalculating the checks.
 */
#include <gtest/gtest.h>

#include "engine/ui/UI.h"
#include "support/TestApp.h"

namespace vesk {
namespace {

using Widgets = test::AppTest;

// Builds area, ring and knob as a parent chain, with the Joystick on the area. The ring is 300
// wide, so its radius of 150 is the drag distance that gives full deflection.
struct Stick : test::AppTest {
  Joystick* stick = nullptr;
  RectTransform* ring = nullptr;
  RectTransform* knob = nullptr;
  void SetUp() override {
    auto* canvas = ui::CreateCanvas("Canvas");
    // Centred at y 960 - 560 = 400 and 800 tall, the area fills the canvas from y 0 to 800, and
    // the presses at y 400 land in it.
    auto* area = ui::CreateImage("area", canvas->transform(), {1080, 800}, {0, -560});
    area->color.a = 0;  // an invisible touch area still catches presses
    ring = ui::RectOf(ui::CreateImage("ring", area->transform(), {300, 300})->gameObject());
    knob = ui::RectOf(ui::CreateImage("knob", ring, {100, 100})->gameObject());
    // Ring and knob lie over the area; leaving them out of the hit test lets the area, which
    // carries the Joystick, receive the press.
    ring->GetComponent<Image>()->raycastTarget = false;
    knob->GetComponent<Image>()->raycastTarget = false;
    stick = area->gameObject()->AddComponent<Joystick>();
    stick->background = ring;
    stick->handle = knob;
  }
};

TEST_F(Stick, DragDirectionIsClampedToLengthOne) {
  Vector2 start{540, 400};
  auto& in = UIInput::Get();
  in.PointerDown(start);
  EXPECT_TRUE(stick->isHeld());
  EXPECT_EQ(ring->CanvasRect().center(), start) << "the ring floats to the finger";
  // 75 of the 150 radius gives 0.5.
  in.PointerMove(start + Vector2{75, 0});
  EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-4);
  EXPECT_NEAR(stick->Vertical(), 0, 1e-4);
  // 900 / 150 would be 6, so the direction is cut to length 1 and the knob stays 150 from the
  // centre.
  in.PointerMove(start + Vector2{0, 900});
  EXPECT_NEAR(stick->Direction().magnitude(), 1, 1e-4);
  EXPECT_NEAR(stick->Vertical(), 1, 1e-4);
  EXPECT_NEAR(knob->anchoredPosition().y, 150, 1e-3) << "the knob stops at the rim";
  // The offset is (-2, -2) in radii. Clamping keeps the direction and shortens the length to 1, so
  // each axis becomes -0.7071 instead of being clamped to -1 separately.
  in.PointerMove(start + Vector2{-300, -300});
  EXPECT_NEAR(stick->Horizontal(), -std::sqrt(0.5f), 1e-4);
  EXPECT_NEAR(stick->Direction().magnitude(), 1, 1e-4);
  in.PointerUp(start + Vector2{-300, -300});
  EXPECT_EQ(stick->Direction(), Vector2());
  EXPECT_FALSE(stick->isHeld());
}

TEST_F(Stick, SetInputClampsAndHidingReleases) {
  // (3, 4) has length 5 and is scaled down to (0.6, 0.8), while the shorter (0.3, 0) below passes
  // unchanged.
  stick->SetInput(3, 4);
  EXPECT_NEAR(stick->Horizontal(), 0.6f, 1e-5);
  EXPECT_NEAR(stick->Vertical(), 0.8f, 1e-5);
  stick->SetInput(0.3f, 0);
  EXPECT_FLOAT_EQ(stick->Horizontal(), 0.3f);
  // One NaN component discards the whole input, including the valid 1 on the other axis.
  stick->SetInput(NAN, 1);
  EXPECT_EQ(stick->Direction(), Vector2());
  // Sets a non-zero direction first, so that the zero after hiding can only come from the release.
  stick->SetInput(0, -1);
  stick->gameObject()->SetActive(false);
  EXPECT_EQ(stick->Direction(), Vector2()) << "a hidden stick does not keep steering";
}

TEST_F(Stick, HiddenBackgroundKeepsTheStickWorkingAndDeadZoneFilters) {
  stick->ShowBackground(false);
  EXPECT_FALSE(ring->gameObject()->activeSelf());
  stick->deadZone = 0.2f;
  auto& in = UIInput::Get();
  in.PointerDown({540, 400});
  // 15 / 150 = 0.1 lies below the dead zone of 0.2 and reads as zero; the full 150 further down
  // reads as 1 although the ring is hidden.
  in.PointerMove({540 + 15, 400});
  EXPECT_EQ(stick->Direction(), Vector2()) << "inside the dead zone (0.1 of the radius)";
  in.PointerMove({540 + 150, 400});
  EXPECT_NEAR(stick->Horizontal(), 1, 1e-4);
  in.PointerUp({540 + 150, 400});
  stick->ShowBackground(true);
  EXPECT_TRUE(ring->gameObject()->activeSelf());
}

TEST_F(Widgets, ImageFillIsClampedAndGroupsMultiplyAlpha) {
  auto* canvas = ui::CreateCanvas("Canvas");
  auto* outer = canvas->gameObject()->AddComponent<CanvasGroup>();
  auto* panel = ui::CreateElement("panel", canvas->transform());
  auto* inner = panel->AddComponent<CanvasGroup>();
  auto* img = ui::CreateImage("bar", panel->transform());
  img->type = Image::Type::Filled;
  img->SetFillAmount(1.7f);
  EXPECT_FLOAT_EQ(img->fillAmount(), 1);
  img->SetFillAmount(-2);
  EXPECT_FLOAT_EQ(img->fillAmount(), 0);
  outer->alpha = 0.5f;
  inner->alpha = 0.5f;
  img->color.a = 0.8f;
  // Own alpha and both groups multiply: 0.8 x 0.5 x 0.5 = 0.2. Disabling the inner group leaves
  // 0.8 x 0.5 = 0.4, and an outer alpha of 0 makes the image invisible.
  EXPECT_FLOAT_EQ(img->EffectiveAlpha(), 0.2f);
  EXPECT_TRUE(img->IsVisible());
  inner->SetEnabled(false);
  EXPECT_FLOAT_EQ(img->EffectiveAlpha(), 0.4f) << "a disabled group has no effect";
  outer->alpha = 0;
  EXPECT_FALSE(img->IsVisible());
}

TEST_F(Widgets, WidgetTweensFadeAndFill) {
  auto* canvas = ui::CreateCanvas("Canvas");
  auto* img = ui::CreateImage("bar", canvas->transform());
  auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
  img->SetFillAmount(0);
  bool done = false;
  // Linear easing makes the value at half time predictable: after 0.5 of 1.0 seconds the fill is
  // near 0.5. The tolerance of 0.06 allows for about one 0.05 step, while both half-second fades
  // must have arrived.
  DOFillAmount(img, 1, 1.0f).SetEase(Ease::Linear).OnComplete([&] { done = true; });
  DOFade(img, 0, 0.5f).SetEase(Ease::Linear);
  DOFade(group, 0.25f, 0.5f).SetEase(Ease::Linear);
  app->RunFor(0.5f, 0.05f);
  EXPECT_NEAR(img->fillAmount(), 0.5f, 0.06f);
  EXPECT_NEAR(img->color.a, 0, 1e-4);
  EXPECT_NEAR(group->alpha, 0.25f, 1e-4);
  // Brings the total to 1.1 seconds, past the end of the fill, so the completion callback must
  // have run.
  app->RunFor(0.6f, 0.05f);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(img->fillAmount(), 1);
  // A tween of a destroyed widget stops without touching it.
  auto* other = ui::CreateImage("other", canvas->transform());
  DOFillAmount(other, 0, 1.0f);
  Destroy(other->gameObject());
  // 1.2 seconds outlast the 1.0 second tween, so the run covers the whole time in which it could
  // have written to the destroyed image.
  app->RunFor(1.2f, 0.05f);
}

// One SkeletonAnimation with three clips of 1.0, 0.5 and 0.25 seconds; the event counts in the
// tests depend on these lengths.
struct Curtain : test::AppTest {
  SkeletonAnimation* anim = nullptr;
  void SetUp() override {
    // Only console output is switched off; the log can still be searched by the tests.
    app->logger().consoleEnabled = false;
    auto* go = GameObject::Create("curtain");
    anim = go->AddComponent<SkeletonAnimation>();
    anim->skeletonData = SkeletonData::Create({{"animation2", 1.0f}, {"animation3", 0.5f}, {"idle", 0.25f}});
  }
};

TEST_F(Curtain, CompletionFiresOnceAfterTheAnimationsDuration) {
  std::vector<std::string> completed;
  // Listens on the whole animation state, whereas the listener on the entry further down hears
  // that one playback.
  anim->AnimationState.Complete.AddListener([&](TrackEntry& e) { completed.push_back(e.animationName); });
  TrackEntry* e = anim->AnimationState.SetAnimation(0, "animation2", false);
  ASSERT_NE(e, nullptr);
  EXPECT_FLOAT_EQ(e->duration, 1.0f);
  int own = 0;
  e->Complete.AddListener([&](TrackEntry&) { ++own; });
  app->RunFor(0.9f, 0.1f);
  EXPECT_TRUE(completed.empty());
  app->RunFor(0.2f, 0.1f);
  EXPECT_EQ(completed, (std::vector<std::string>{"animation2"}));
  // At 3.1 seconds in total a looping clip would have completed three times; this one must stay at
  // one and remain the current entry.
  app->RunFor(2.0f, 0.1f);
  EXPECT_EQ(own, 1) << "a non-looping entry completes once and holds";
  EXPECT_EQ(anim->AnimationState.GetCurrent(0)->animationName, "animation2");
}

TEST_F(Curtain, ReplacingQueuingLoopingAndPausedTime) {
  std::vector<std::string> events;
  auto& st = anim->AnimationState;
  st.Start.AddListener([&](TrackEntry& e) { events.push_back("start " + e.animationName); });
  st.End.AddListener([&](TrackEntry& e) { events.push_back("end " + e.animationName); });
  st.Complete.AddListener([&](TrackEntry& e) { events.push_back("complete " + e.animationName); });
  st.SetAnimation(0, "animation2", false);
  st.SetAnimation(0, "animation3", false);  // replaces: the first ends without completing
  // Queued behind animation3, which completes after 0.5 seconds. At 0.55 idle has just started, so
  // the event list ends with its start.
  st.AddAnimation(0, "idle", true);
  app->RunFor(0.55f, 0.05f);
  EXPECT_EQ(events, (std::vector<std::string>{"start animation2", "end animation2", "start animation3",
                                              "complete animation3", "end animation3", "start idle"}));
  events.clear();
  // Idle has now run for about half a second, which holds two laps of 0.25 but not a third.
  app->RunFor(0.5f, 0.05f);
  EXPECT_EQ(std::count(events.begin(), events.end(), "complete idle"), 2) << "a loop completes every lap";
  Time::timeScale = 0;
  events.clear();
  app->RunFor(1.0f, 0.05f);
  EXPECT_TRUE(events.empty()) << "scaled time stopped";
  // The time scale is static, so it is put back before something else runs with time stopped.
  Time::timeScale = 1;
}

TEST_F(Curtain, UnknownAnimationIsReportedAndPlaysNothing) {
  EXPECT_EQ(anim->AnimationState.SetAnimation(0, "animation9", false), nullptr);
  EXPECT_TRUE(app->log().ContainsFragment("Animation \"animation9\" not found on curtain"));
  EXPECT_EQ(anim->AnimationState.GetCurrent(0), nullptr);
  // Missing data takes a different path from an unknown name: the result is again null, but the
  // log message differs.
  anim->skeletonData = nullptr;
  EXPECT_EQ(anim->AnimationState.SetAnimation(0, "animation2", false), nullptr);
  EXPECT_TRUE(app->log().ContainsFragment("no skeleton data"));
}

TEST_F(Curtain, WorksBeforeItsObjectWasEverActive) {
  auto tmpl = GameObject::CreateTemplate("hidden");
  auto* a = tmpl->AddComponent<SkeletonAnimation>();
  // Set on the template only, so an entry returned by the copy's SetAnimation shows that
  // Instantiate carried the data over, and that an inactive object accepts an animation.
  a->skeletonData = anim->skeletonData;
  GameObject* copy = Instantiate(tmpl.get());
  copy->SetActive(false);
  auto* c = copy->GetComponent<SkeletonAnimation>();
  EXPECT_NE(c->AnimationState.SetAnimation(0, "animation2", false), nullptr);
}

// The fixture owns the template and frees it before the app base is torn down, since derived
// members are destroyed first. The pool is looked up by name on each call, and the counts build up
// across calls.
struct Pooling : test::AppTest {
  std::unique_ptr<GameObject> coin = GameObject::CreateTemplate("coin");
  Pool& pool() { return PoolManager::Get().Pools("Effects"); }
};

TEST_F(Pooling, SpawnGivesDistinctActiveCopiesAndDespawnRecyclesThem) {
  coin->transform()->SetLocalScale({2, 2, 2});
  GameObject* a = pool().Spawn(coin.get(), {1, 2, 3}, Quaternion::Euler(0, 90, 0));
  GameObject* b = pool().Spawn(coin.get(), {4, 5, 6}, Quaternion::identity());
  ASSERT_NE(a, nullptr);
  EXPECT_NE(a, b);
  EXPECT_TRUE(a->activeInHierarchy());
  EXPECT_EQ(a->transform()->position(), Vector3(1, 2, 3));
  EXPECT_NEAR(a->transform()->eulerAngles().y, 90, 1e-3);
  EXPECT_EQ(pool().SpawnedCount(), 2);
  // Changes the copy before it goes back, so the later check for scale 2 shows that a reused copy
  // is reset from the template.
  a->transform()->SetLocalScale({0.65f, 0.65f, 0.65f});
  pool().Despawn(a);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(pool().IsSpawned(a));
  pool().Despawn(a);  // a second despawn is ignored
  EXPECT_EQ(pool().DespawnedCount(), 1);
  auto* parent = GameObject::Create("efxHolder");
  GameObject* c = pool().Spawn(coin.get(), {7, 7, 7}, Quaternion::identity(), parent->transform());
  EXPECT_EQ(c, a) << "the despawned copy is reused";
  EXPECT_TRUE(c->activeInHierarchy());
  EXPECT_EQ(c->transform()->parent(), parent->transform());
  EXPECT_EQ(c->transform()->position(), Vector3(7, 7, 7));
  EXPECT_EQ(c->transform()->localScale(), Vector3(2, 2, 2)) << "scale back to the template's";
}

TEST_F(Pooling, DelayedDespawnMeetsOnlyItsOwnSpawnAndStrangersAreDestroyed) {
  GameObject* a = pool().Spawn(coin.get());
  pool().Despawn(a, 1.0f);
  app->RunFor(0.5f);
  EXPECT_TRUE(pool().IsSpawned(a));
  pool().Despawn(a);
  GameObject* again = pool().Spawn(coin.get());
  ASSERT_EQ(again, a);
  // 1.5 seconds have passed since the delayed despawn was requested, so its 1.0 second is over,
  // yet the same object in its new spawn must stay out.
  app->RunFor(1.0f);
  EXPECT_TRUE(pool().IsSpawned(a)) << "the delay belonged to the earlier spawn";

  app->logger().consoleEnabled = false;
  auto* stranger = GameObject::Create("stranger");
  // A Ref turns false once its object is destroyed, so the check below does not have to touch the
  // raw pointer.
  Ref<GameObject> ref(stranger);
  pool().Despawn(stranger);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(app->log().ContainsFragment("was not spawned by this pool"));
}

TEST_F(Pooling, ObjectsDestroyedElsewhereLeaveThePool) {
  GameObject* a = pool().Spawn(coin.get());
  // Bypasses the pool on purpose: after a frame the count must be 0, and the next spawn has to
  // return a live object, not the dead copy.
  Destroy(a);
  app->Step(0.016f);
  EXPECT_EQ(pool().SpawnedCount(), 0);
  GameObject* b = pool().Spawn(coin.get());
  EXPECT_NE(b, nullptr);
  EXPECT_TRUE(b->IsAlive());
}

}  // namespace
}  // namespace vesk
