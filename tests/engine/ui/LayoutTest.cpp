/*
 * Checks where UI elements end up on a canvas of 1080 by 1920 units, from single anchored rects
 * through grid and vertical groups to a masked scroll view. Tests build a small widget tree under
 * the fixture's canvas, change its settings and compare the resulting rects with sums worked out
 * by hand. Where a group or fitter is involved, a layout pass has to be forced before the rects
 * are read. Canvas coordinates start at the lower left with y up, so distances from the top are
 * taken from yMax.
 */
#include <gtest/gtest.h>

#include "engine/ui/UI.h"
#include "support/TestApp.h"

namespace vesk {
namespace {

// Holds the root canvas that each test builds on. Its centre is (540, 960), the origin of many
// sums below, because elements are anchored to the middle of their parent unless a test moves the
// anchors.
struct Layout : test::AppTest {
  Canvas* canvas = nullptr;
  void SetUp() override { canvas = ui::CreateCanvas("Canvas"); }
};

TEST_F(Layout, AnchorsPivotAndSizeGiveTheCanvasRect) {
  // Lower-left corner anchor, pivot at the lower left: the anchored position is the corner itself.
  auto* a = ui::RectOf(ui::CreateElement("a", canvas->transform(), {200, 100}));
  a->SetAnchorMin({0, 0});
  a->SetAnchorMax({0, 0});
  a->SetPivot({0, 0});
  a->SetAnchoredPosition({10, 20});
  EXPECT_EQ(a->CanvasRect(), Rect(10, 20, 200, 100));

  // Stretched with insets.
  auto* b = ui::RectOf(ui::CreateElement("b", canvas->transform()));
  // The first pair insets the left and bottom edges, the second the right and top ones. That
  // leaves 1080 - 10 - 30 = 1040 by 1920 - 20 - 40 = 1860.
  b->Stretch({10, 20}, {30, 40});
  EXPECT_EQ(b->CanvasRect(), Rect(10, 20, 1080 - 40, 1920 - 60));

  // A child of a scaled, offset parent.
  auto* parent = ui::RectOf(ui::CreateElement("p", canvas->transform(), {400, 400}, {100, 0}));
  parent->SetLocalScale({0.5f, 0.5f, 1});
  auto* child = ui::RectOf(ui::CreateElement("c", parent, {100, 100}));
  child->SetAnchorMin({1, 1});
  child->SetAnchorMax({1, 1});
  // The parent's centre is at (640, 960), and at half scale its upper right corner lies 100
  // further out on both axes, at (740, 1060). The child shrinks to 50 by 50 and is centred on that
  // corner, so its rect starts at (715, 1035).
  EXPECT_EQ(child->CanvasRect(), Rect(540 + 100 + 100 - 25, 960 + 100 - 25, 50, 50));
}

TEST_F(Layout, AnchoredPositionSurvivesAParentResizeAndDirectMovesRedefineIt) {
  auto* panel = ui::RectOf(ui::CreateElement("panel", canvas->transform(), {400, 400}));
  auto* corner = ui::RectOf(ui::CreateElement("corner", panel, {50, 50}));
  corner->SetAnchorMin({1, 1});
  corner->SetAnchorMax({1, 1});
  corner->SetPivot({1, 1});
  corner->SetAnchoredPosition({-10, -10});
  EXPECT_EQ(corner->CanvasRect().max(), Vector2(540 + 200 - 10, 960 + 200 - 10));
  // The panel grows about its centre, so its right edge moves from 740 to 840 and the pinned
  // corner from 730 to 830. The height is unchanged.
  panel->SetSizeDelta({600, 400});
  EXPECT_EQ(corner->CanvasRect().max(), Vector2(540 + 300 - 10, 960 + 200 - 10)) << "stays pinned to the corner";
  EXPECT_EQ(corner->anchoredPosition(), Vector2(-10, -10));

  corner->SetPosition({540, 960, 0});  // as a tween or an effect would
  // The anchor is the panel's upper right corner at (840, 1160), so a pivot at (540, 960) is
  // (-300, -200) away from it.
  EXPECT_EQ(corner->anchoredPosition(), Vector2(-300, -200));
  // The pass must keep the new offset and not pull the element back to (-10, -10).
  app->Step(0.016f);
  EXPECT_EQ(corner->position(), Vector3(540, 960, 0)) << "the frame's layout pass keeps a direct move";
}

TEST_F(Layout, CopiesKeepTheirRectTransformAndWidgets) {
  // Effect templates are widget trees spawned under a canvas.
  auto tmpl = GameObject::CreateTemplate("emo");
  auto* rt = tmpl->AddComponent<RectTransform>();
  rt->SetSizeDelta({80, 60});
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({0, 0});
  auto* img = tmpl->AddComponent<Image>();
  img->color = Color::red();
  GameObject* copy = PoolManager::Get().Pools("Effects").Spawn(tmpl.get(), {300, 400, 0}, Quaternion::identity(),
                                                               canvas->transform());
  auto* crt = ui::RectOf(copy);
  // Fatal on failure, because the lines below dereference the pointer.
  ASSERT_NE(crt, nullptr);
  // The copy needs a RectTransform of its own; sharing the template's would let one spawned effect
  // move the others.
  EXPECT_NE(crt, rt);
  EXPECT_EQ(crt->sizeDelta(), Vector2(80, 60));
  EXPECT_EQ(crt->CanvasRect().center(), Vector2(300, 400));
  ASSERT_NE(copy->GetComponent<Image>(), nullptr);
  EXPECT_EQ(copy->GetComponent<Image>()->color, Color::red());
  EXPECT_EQ(crt->anchoredPosition(), Vector2(300, 400)) << "anchored to the canvas's lower-left corner";
}

// One grid setup and the place expected for a single child. The probe is an index into the created
// children, so it must be less than their number.
struct GridCase {
  const char* name;
  GridLayoutGroup::Constraint constraint;
  int count;
  GridLayoutGroup::Corner corner;
  GridLayoutGroup::Axis axis;
  TextAnchor align;
  int children;
  // Expected top-left corner of child `probe`, measured from the group's top-left, y down.
  int probe;
  Vector2 expected;
};

// Runs the test below on the canvas fixture once for each GridCase.
class GridPositions : public Layout, public ::testing::WithParamInterface<GridCase> {};

// Group 500 wide and 400 tall; cells 100x80, spacing 10x5, padding left 5, right 5, top 7, bottom 3.
TEST_P(GridPositions, ChildLandsInItsCell) {
  const auto& c = GetParam();
  auto* group = ui::CreateElement("grid", canvas->transform(), {500, 400});
  auto* grid = group->AddComponent<GridLayoutGroup>();
  grid->cellSize = {100, 80};
  grid->spacing = {10, 5};
  grid->padding = {5, 5, 7, 3};
  grid->constraint = c.constraint;
  grid->constraintCount = c.count;
  grid->startCorner = c.corner;
  grid->startAxis = c.axis;
  grid->childAlignment = c.align;
  std::vector<RectTransform*> kids;
  // The cells start at 1 by 1, so the 100 by 80 checked below can only come from the group.
  for (int i = 0; i < c.children; ++i) kids.push_back(ui::RectOf(ui::CreateElement("cell", group->transform(), {1, 1})));
  Canvas::ForceUpdateCanvases();
  Rect g = ui::RectOf(group)->CanvasRect();
  Rect r = kids[size_t(c.probe)]->CanvasRect();
  EXPECT_EQ(r.size(), Vector2(100, 80)) << c.name;
  EXPECT_NEAR(r.xMin() - g.xMin(), c.expected.x, 1e-3) << c.name;
  // Canvas y points up but the expected value counts down from the top edge, hence the group's top
  // minus the child's.
  EXPECT_NEAR(g.yMax() - r.yMax(), c.expected.y, 1e-3) << c.name;
}

using C = GridLayoutGroup::Constraint;
using K = GridLayoutGroup::Corner;
using A = GridLayoutGroup::Axis;
// Columns are 110 apart and rows 85, inside an area of 490 by 390 left by the padding. Four
// flexible columns need 430 and fit, while five would need 540, so child 4 opens the second row.
// From the upper right, the first of three columns sits 220 in. The centred block is 210 wide,
// giving (490 - 210) / 2 = 140 plus the padding of 5. For the lower right, 490 - 100 = 390 and 390
// - 80 = 310.
INSTANTIATE_TEST_SUITE_P(
    Cases, GridPositions,
    ::testing::Values(
        GridCase{"first cell", C::FixedColumnCount, 3, K::UpperLeft, A::Horizontal, TextAnchor::UpperLeft, 7, 0, {5, 7}},
        GridCase{"second row", C::FixedColumnCount, 3, K::UpperLeft, A::Horizontal, TextAnchor::UpperLeft, 7, 4, {5 + 110, 7 + 85}},
        GridCase{"third row start", C::FixedColumnCount, 3, K::UpperLeft, A::Horizontal, TextAnchor::UpperLeft, 7, 6, {5, 7 + 170}},
        GridCase{"flexible fits four across", C::Flexible, 0, K::UpperLeft, A::Horizontal, TextAnchor::UpperLeft, 6, 4, {5, 7 + 85}},
        GridCase{"from the upper right", C::FixedColumnCount, 3, K::UpperRight, A::Horizontal, TextAnchor::UpperLeft, 3, 0, {5 + 220, 7}},
        GridCase{"column first", C::FixedRowCount, 2, K::UpperLeft, A::Vertical, TextAnchor::UpperLeft, 4, 1, {5, 7 + 85}},
        GridCase{"centred block", C::FixedColumnCount, 2, K::UpperLeft, A::Horizontal, TextAnchor::UpperCenter, 2, 0,
                 {5 + (490 - 210) / 2.0f, 7}},
        GridCase{"lower right alignment", C::FixedColumnCount, 1, K::UpperLeft, A::Horizontal, TextAnchor::LowerRight, 1, 0,
                 {5 + 390, 7 + 310}}),
    [](const auto& info) {
      std::string n = info.param.name;
      // GoogleTest does not accept spaces in test names, so "first cell" becomes "first_cell". The
      // cast keeps negative char values out of isalnum, where they would be undefined.
      for (auto& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST_F(Layout, GridSkipsInactiveAndIgnoredChildrenAndSizesItsContent) {
  auto* group = ui::CreateElement("grid", canvas->transform(), {330, 10});
  auto* grid = group->AddComponent<GridLayoutGroup>();
  grid->cellSize = {100, 100};
  grid->spacing = {10, 10};
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 3;
  // The fitter replaces the starting height of 10 with the height that the rows need.
  auto* fitter = group->AddComponent<ContentSizeFitter>();
  fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  std::vector<GameObject*> kids;
  for (int i = 0; i < 5; ++i) kids.push_back(ui::CreateElement("c" + std::to_string(i), group->transform()));
  // Of five children one is now inactive and the next one opts out, so 0, 3 and 4 are placed. They
  // fill one row, which puts the last at 2 * 110 = 220.
  kids[1]->SetActive(false);
  kids[2]->AddComponent<LayoutElement>()->ignoreLayout = true;
  Canvas::ForceUpdateCanvases();
  Rect g = ui::RectOf(group)->CanvasRect();
  EXPECT_FLOAT_EQ(g.height, 100) << "three laid-out children: one row";
  Rect third = ui::RectOf(kids[4])->CanvasRect();
  EXPECT_FLOAT_EQ(third.xMin() - g.xMin(), 220);
  // Four children in three columns need a second row: 100 + 10 + 100 = 210 high, with the last
  // child wrapped to the left edge.
  kids[1]->SetActive(true);
  Canvas::ForceUpdateCanvases();
  EXPECT_FLOAT_EQ(ui::RectOf(group)->CanvasRect().height, 210);
  Rect wrapped = ui::RectOf(kids[4])->CanvasRect();
  EXPECT_FLOAT_EQ(wrapped.xMin() - ui::RectOf(group)->CanvasRect().xMin(), 0);
}

TEST_F(Layout, VerticalGroupStacksChildren) {
  auto* group = ui::CreateElement("list", canvas->transform(), {300, 600});
  auto* v = group->AddComponent<VerticalLayoutGroup>();
  v->spacing = 10;
  // The third value is the top padding, which the first child's distance of 20 confirms.
  v->padding = {0, 0, 20, 0};
  // Only the width is handed to the group: both children are created 50 wide and get stretched to
  // 300, while their heights of 100 and 40 stay their own.
  v->childControlWidth = true;
  auto* a = ui::CreateElement("a", group->transform(), {50, 100});
  auto* b = ui::CreateElement("b", group->transform(), {50, 40});
  Canvas::ForceUpdateCanvases();
  Rect g = ui::RectOf(group)->CanvasRect();
  Rect ra = ui::RectOf(a)->CanvasRect(), rb = ui::RectOf(b)->CanvasRect();
  EXPECT_FLOAT_EQ(g.yMax() - ra.yMax(), 20);
  EXPECT_FLOAT_EQ(ra.yMin() - rb.yMax(), 10);
  EXPECT_FLOAT_EQ(rb.height, 40);
  EXPECT_FLOAT_EQ(ra.width, 300) << "width driven by the group";
}

// A masked 400 by 400 view over content 1000 high, with one button at the top of it. The view
// shows less than half of the content, which leaves 600 units to scroll.
struct Scroll : Layout {
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  Button* item = nullptr;
  void SetUp() override {
    // The canvas has to exist first, as the view is created under it.
    Layout::SetUp();
    auto* view = ui::CreateImage("view", canvas->transform(), {400, 400});
    view->gameObject()->AddComponent<Mask>();
    scroll = view->gameObject()->AddComponent<ScrollRect>();
    content = ui::RectOf(ui::CreateElement("content", view->transform(), {400, 1000}));
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    content->SetPivot({0.5f, 1});
    // Set again after the anchors, since width is now measured against the stretched anchors: 0
    // means as wide as the view. With anchors and pivot on the top edge, an anchored position of 0
    // lines up both tops.
    content->SetSizeDelta({0, 1000});
    content->SetAnchoredPosition({0, 0});
    scroll->content = content;
    item = ui::CreateButton("item", content, {300, 100});
    RectTransform* irt = ui::RectOf(item->gameObject());
    irt->SetAnchorMin({0.5f, 1});
    irt->SetAnchorMax({0.5f, 1});
    // The button is 100 high and centred on its pivot, so 50 down puts its top edge on the
    // content's top.
    irt->SetAnchoredPosition({0, -50});
  }
};

TEST_F(Scroll, NormalisedPositionAndClampedScrolling) {
  EXPECT_FLOAT_EQ(scroll->ScrollRange().y, 600);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1) << "starts at the top";
  // Position 1 is the top and 0 the bottom, where the lower edges of content and view meet.
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(content->CanvasRect().yMin(), ui::RectOf(scroll->gameObject())->CanvasRect().yMin());
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-5);
  // A positive y scrolls towards the bottom. A step far beyond the 600 available must stop at the
  // end.
  scroll->ScrollBy({0, 10000});
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-5) << "clamped at the bottom";
  // 150 of 600 units back up from the bottom is 0.25.
  scroll->ScrollBy({0, -150});
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.25f, 1e-5);
}

TEST_F(Scroll, ADragScrollsAndCancelsTheClickOfTheItemUnderIt) {
  int clicks = 0;
  item->onClick.AddListener([&] { ++clicks; });
  Vector2 at = ui::CentreOf(item->gameObject());
  // Dragging up by 30 takes the content along, so the position falls from 1 to 1 - 30 / 600 =
  // 0.95. The pointer goes down and up over the button, yet the drag must keep this from counting
  // as a click.
  ui::Drag(at, at + Vector2{0, 30}, 3);
  EXPECT_EQ(clicks, 0);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 30.0f / 600.0f, 1e-4);
  // A press without a drag still clicks the item where it now is.
  EXPECT_TRUE(ui::Click(item));
  // Items scrolled outside the viewport are clipped by the mask.
  scroll->SetVerticalNormalizedPosition(0);
  // At the bottom the content has moved up by 600, so the button in its top 100 units lies wholly
  // above the view and cannot be hit.
  EXPECT_FALSE(ui::Click(item));
}

}  // namespace
}  // namespace vesk
