// The frame's layout pass hands each element its parent's rect on the way down instead of asking for it
// again: a resize, a fitter or a group must still reach every level below in the same pass, and the result
// must equal element-by-element Sync() calls.
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/UI.h"
#include "support/TestApp.h"

namespace vesk {
namespace {

// `v` with one coordinate replaced.
template <class V>
V WithAxis(V v, int axis, float value) {
  (axis == 0 ? v.x : v.y) = value;
  return v;
}

struct LayoutPass : test::AppTest {
  Canvas* canvas = nullptr;
  void SetUp() override { canvas = ui::CreateCanvas("Canvas"); }
};

TEST_F(LayoutPass, AResizeReachesTheDeepestLevelInOneFrame) {
  // Four levels of stretched panels, a corner badge at the bottom.
  Transform* parent = canvas->transform();
  RectTransform* top = nullptr;
  for (int i = 0; i < 4; ++i) {
    auto* rt = ui::RectOf(ui::CreateElement("level" + std::to_string(i), parent, {400, 400}));
    if (i > 0) rt->Stretch({10, 10}, {10, 10});
    if (!top) top = rt;
    parent = rt;
  }
  auto* badge = ui::RectOf(ui::CreateElement("badge", parent, {20, 20}));
  badge->SetAnchorMin({1, 1});
  badge->SetAnchorMax({1, 1});
  badge->SetPivot({1, 1});
  badge->SetAnchoredPosition({0, 0});
  app->Step(0.016f);
  EXPECT_EQ(badge->position().x, 540 + 200 - 30);
  top->SetSizeDelta({600, 400});  // resized as screen code does it
  app->Step(0.016f);
  EXPECT_EQ(badge->position().x, 540 + 300 - 30) << "the pass lays out the levels below a resized one";
  EXPECT_EQ(badge->anchoredPosition(), Vector2(0, 0));
}

TEST_F(LayoutPass, ChildrenOfAFittedElementFollowItsNewSizeInTheSamePass) {
  // A list that grows with its rows; a footer anchored to the list's bottom edge.
  auto* list = ui::CreateElement("list", canvas->transform(), {300, 10});
  auto* v = list->AddComponent<VerticalLayoutGroup>();
  v->childControlWidth = true;
  list->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  for (int i = 0; i < 3; ++i) ui::CreateElement("row" + std::to_string(i), list->transform(), {300, 50});
  auto* footer = ui::RectOf(ui::CreateElement("footer", list->transform(), {300, 5}));
  footer->gameObject()->AddComponent<LayoutElement>()->ignoreLayout = true;
  footer->SetAnchorMin({0.5f, 0});
  footer->SetAnchorMax({0.5f, 0});
  footer->SetPivot({0.5f, 0});
  footer->SetAnchoredPosition({0, 0});
  // Read the poses as the pass left them (CanvasRect would sync the chain again on its own).
  Canvas::ForceUpdateCanvases();
  EXPECT_FLOAT_EQ(ui::RectOf(list)->rect().height, 150);
  EXPECT_FLOAT_EQ(footer->localPosition().y, -75) << "on the list's lower edge";
  ui::CreateElement("row3", list->transform(), {300, 50});
  app->Step(0.016f);
  EXPECT_FLOAT_EQ(ui::RectOf(list)->rect().height, 200);
  EXPECT_FLOAT_EQ(footer->localPosition().y, -100) << "follows the grown list in the same pass";
}

TEST_F(LayoutPass, ANestedCanvasIsLaidOutWithItsRootAndOnItsOwnOnceMovedOut) {
  auto* panel = ui::CreateElement("panel", canvas->transform(), {400, 400});
  Canvas* inner = ui::CreateCanvas("inner", 5, panel->transform());
  EXPECT_FALSE(inner->isRootCanvas());
  EXPECT_EQ(inner->rootCanvas(), canvas);
  auto* corner = ui::RectOf(ui::CreateElement("corner", inner->transform(), {10, 10}));
  corner->SetAnchorMin({1, 1});
  corner->SetAnchorMax({1, 1});
  corner->SetPivot({1, 1});
  corner->SetAnchoredPosition({0, 0});
  ui::RectOf(inner->gameObject())->SetSizeDelta({200, 200});
  app->Step(0.016f);
  EXPECT_EQ(corner->position().x, 540 + 100) << "laid out as part of the outer tree, at its own size";
  inner->transform()->SetParent(nullptr, false);
  EXPECT_TRUE(inner->isRootCanvas());
  app->Step(0.016f);
  EXPECT_EQ(corner->position().x, 1080) << "a root now: it covers the window";
}

TEST_F(LayoutPass, RootCanvasAnswerFollowsCanvasesAddedDestroyedAndMoved) {
  // The layout pass asks every frame, so the answer is remembered; each of these must still change it.
  GameObject* holder = GameObject::Create("Holder");
  GameObject* mid = GameObject::Create("Mid", holder->transform());
  Canvas* label = ui::CreateWorldCanvas("Label", {200, 80}, 100, mid->transform());
  EXPECT_TRUE(label->isRootCanvas());
  Canvas* added = holder->AddComponent<RectTransform>()->gameObject()->AddComponent<Canvas>();
  EXPECT_FALSE(label->isRootCanvas()) << "a canvas added above";
  EXPECT_EQ(label->rootCanvas(), added);
  Destroy(added);
  EXPECT_TRUE(label->isRootCanvas()) << "the canvas above is destroyed (its memory lingers until the flush)";
  app->Step(0.016f);
  EXPECT_TRUE(label->isRootCanvas());
  label->transform()->SetParent(canvas->transform(), false);
  EXPECT_FALSE(label->isRootCanvas()) << "moved under a screen canvas";
  label->transform()->SetParent(mid->transform(), false);
  EXPECT_TRUE(label->isRootCanvas()) << "and back";
  mid->transform()->SetParent(canvas->transform(), false);
  EXPECT_FALSE(label->isRootCanvas()) << "an ancestor moved under a canvas";
  mid->transform()->SetParent(nullptr, false);
  EXPECT_TRUE(label->isRootCanvas());
  // A copy of a canvas tree placed under a canvas.
  auto tmpl = GameObject::CreateTemplate("Badge");
  tmpl->AddComponent<RectTransform>();
  tmpl->AddComponent<Canvas>();
  GameObject* copy = Instantiate(tmpl.get(), canvas->transform());
  EXPECT_FALSE(copy->GetComponent<Canvas>()->isRootCanvas());
  GameObject* loose = Instantiate(tmpl.get(), mid->transform());
  EXPECT_TRUE(loose->GetComponent<Canvas>()->isRootCanvas());
}

// A group that adds a row the first time it lays out (as a list filling itself from data would).
struct FillingList : LayoutGroup {
  int calls = 0;
  void SetLayout() override {
    if (++calls == 1) {
      auto* row = ui::CreateElement("row", transform(), {10, 10});
      auto* badge = ui::RectOf(ui::CreateElement("badge", row->transform(), {4, 4}));
      badge->SetAnchorMin({1, 1});
      badge->SetAnchorMax({1, 1});
      badge->SetPivot({1, 1});
      badge->SetAnchoredPosition({0, 0});
    }
    float y = 0;
    for (RectTransform* child : LayoutChildren()) {
      PlaceChild(child, 0, y, 100, 40);
      y += 40;
    }
  }
  Vector2 PreferredSize() const override { return {100, 40}; }
};

TEST_F(LayoutPass, ARowAddedByAGroupDuringThePassIsLaidOutInThatPass) {
  auto* list = ui::CreateElement("list", canvas->transform(), {100, 200});
  auto* group = list->AddComponent<FillingList>();
  app->Step(0.016f);
  ASSERT_EQ(list->transform()->childCount(), 1) << "the row was added once";
  auto* row = ui::RectOf(list->transform()->GetChild(0)->gameObject());
  EXPECT_EQ(row->sizeDelta(), Vector2(100, 40)) << "placed by the group in the pass that made it";
  auto* badge = ui::RectOf(row->GetChild(0)->gameObject());
  EXPECT_FLOAT_EQ(badge->localPosition().x, 50) << "and its own children laid out within its new size";
  EXPECT_FLOAT_EQ(badge->localPosition().y, 20);
  const int calls = group->calls;
  app->Step(0.016f);
  EXPECT_EQ(list->transform()->childCount(), 1);
  EXPECT_GT(group->calls, calls) << "later frames lay the group out as any other";
}

// The pass as element-by-element calls: Sync(), the fitter, the group, then the children; every lookup from
// scratch (GetComponent, dynamic_cast, rect() up the parents).
void ReferenceLayout(RectTransform* rt) {
  rt->Sync();
  GameObject* go = rt->gameObject();
  if (!go->activeSelf()) return;
  if (auto* f = go->GetComponent<ContentSizeFitter>(); f && f->enabled()) f->Fit();
  if (auto* g = go->GetComponent<LayoutGroup>(); g && g->enabled()) g->SetLayout();
  for (int i = 0; i < rt->childCount(); ++i)
    if (auto* c = dynamic_cast<RectTransform*>(rt->GetChild(i))) ReferenceLayout(c);
}

// A random widget tree: anchors, pivots, sizes, scaled and hidden panels, a grid with a fitter, a horizontal row.
std::vector<RectTransform*> RandomTree(Transform* root, uint32_t seed, bool withGroups = true) {
  std::mt19937 rng(seed);
  auto uni = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  std::vector<RectTransform*> all;
  std::vector<Transform*> parents = {root};
  for (int i = 0; i < 60; ++i) {
    Transform* parent = parents[rng() % parents.size()];
    Vector2 size{uni(10, 300), uni(10, 300)};
    auto* go = ui::CreateElement("e" + std::to_string(i), parent, size);
    auto* rt = ui::RectOf(go);
    rt->SetAnchorMin({uni(0, 0.5f), uni(0, 0.5f)});
    rt->SetAnchorMax({rt->anchorMin().x + uni(0, 0.5f), rt->anchorMin().y + uni(0, 0.5f)});
    rt->SetPivot({uni(0, 1), uni(0, 1)});
    rt->SetAnchoredPosition({uni(-50, 50), uni(-50, 50)});
    if (i % 7 == 3) rt->SetLocalScale({0.5f, 0.5f, 1});
    if (i % 11 == 5) go->SetActive(false);
    if (withGroups && i % 13 == 4) {
      auto* grid = go->AddComponent<GridLayoutGroup>();
      grid->cellSize = {30, 20};
      grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
      grid->constraintCount = 2;
      go->AddComponent<ContentSizeFitter>();
    } else if (withGroups && i % 13 == 9) {
      go->AddComponent<HorizontalLayoutGroup>()->spacing = 3;
    }
    all.push_back(rt);
    parents.push_back(go->transform());
  }
  return all;
}

TEST_F(LayoutPass, EqualsElementByElementSyncsWhileTheTreeChanges) {
  Canvas* other = ui::CreateCanvas("Reference");
  auto mine = RandomTree(canvas->transform(), 99);
  auto ref = RandomTree(other->transform(), 99);
  ASSERT_EQ(mine.size(), ref.size());
  std::mt19937 rng(7);
  for (int round = 0; round < 40; ++round) {
    // The same edits on both trees: resizes, anchor changes and direct moves (as a tween makes them).
    for (int k = 0; k < 5; ++k) {
      size_t i = rng() % mine.size();
      int what = int(rng() % 3);
      float v = float(rng() % 200);
      for (RectTransform* rt : {mine[i], ref[i]}) {
        if (what == 0) rt->SetSizeDelta(WithAxis(rt->sizeDelta(), 0, v));
        if (what == 1) rt->SetAnchorMax(WithAxis(rt->anchorMax(), 1, rt->anchorMin().y + v / 400.0f));
        if (what == 2) rt->SetLocalPosition(WithAxis(rt->localPosition(), 0, v));
      }
    }
    canvas->UpdateLayout();
    ReferenceLayout(other->rectTransform());
    for (size_t i = 0; i < mine.size(); ++i) {
      ASSERT_EQ(std::memcmp(&mine[i]->localPosition(), &ref[i]->localPosition(), sizeof(Vector3)), 0)
          << "element " << i << " round " << round << ": " << mine[i]->localPosition().x << ","
          << mine[i]->localPosition().y << " vs " << ref[i]->localPosition().x << "," << ref[i]->localPosition().y;
      ASSERT_EQ(mine[i]->sizeDelta(), ref[i]->sizeDelta()) << "element " << i << " round " << round;
      ASSERT_EQ(mine[i]->anchoredPosition(), ref[i]->anchoredPosition()) << "element " << i << " round " << round;
    }
  }
}

// The frame's pass keeps the shape of each root canvas's tree between frames, and skips a tree without
// fitters or groups that nothing touched: every kind of change must still reach it.
class FramePass : public LayoutPass, public ::testing::WithParamInterface<bool> {};

TEST_P(FramePass, EqualsElementByElementSyncsWhileObjectsComeGoAndMove) {
  const bool groups = GetParam();
  Canvas* other = ui::CreateCanvas("Reference");
  auto mine = RandomTree(canvas->transform(), 5, groups);
  auto ref = RandomTree(other->transform(), 5, groups);
  other->SetEnabled(false);  // laid out by hand below, not by the frame's pass
  std::mt19937 rng(11);
  for (int round = 0; round < 60; ++round) {
    const size_t i = rng() % mine.size(), j = rng() % mine.size();
    const int what = int(rng() % 7);
    const float v = float(rng() % 200);
    bool reparent = what == 2 && i != j && !mine[j]->IsChildOf(mine[i]);
    for (auto* list : {&mine, &ref}) {
      RectTransform* rt = (*list)[i];
      GameObject* go = rt->gameObject();
      if (what == 0) go->SetActive(!go->activeSelf());
      if (what == 1) list->push_back(ui::RectOf(ui::CreateElement("new", rt, {v + 5, 30})));
      if (reparent) rt->SetParent((*list)[j], false);
      if (what == 3 && groups && !go->GetComponent<LayoutGroup>()) go->AddComponent<VerticalLayoutGroup>()->spacing = 2;
      if (what == 4) rt->SetSizeDelta(WithAxis(rt->sizeDelta(), 1, v));
      if (what == 5) rt->SetAnchorMin(WithAxis(rt->anchorMin(), 0, v / 400.0f));
      if (what == 6) rt->SetLocalPosition(WithAxis(rt->localPosition(), 1, v));  // a direct move, as a tween makes it
    }
    if (round % 9 == 8) {
      // A quiet frame: nothing changed, nothing may move.
      Canvas::ForceUpdateCanvases();
      ReferenceLayout(other->rectTransform());
    }
    Canvas::ForceUpdateCanvases();
    ReferenceLayout(other->rectTransform());
    ASSERT_EQ(mine.size(), ref.size());
    for (size_t k = 0; k < mine.size(); ++k) {
      ASSERT_EQ(std::memcmp(&mine[k]->localPosition(), &ref[k]->localPosition(), sizeof(Vector3)), 0)
          << "element " << k << " round " << round << " (change " << what << ")";
      ASSERT_EQ(mine[k]->sizeDelta(), ref[k]->sizeDelta()) << "element " << k << " round " << round;
    }
  }
}
INSTANTIATE_TEST_SUITE_P(Trees, FramePass, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "WithGroupsAndFitters" : "Plain"; });

}  // namespace
}  // namespace vesk
