#include <functional>

#include <gtest/gtest.h>

#include "engine/assets/Screen.h"
#include "engine/ui/UI.h"
#include "support/TestApp.h"

namespace vesk {
namespace {

// Two buttons stacked on the same spot: `below` first, `top` as the later sibling (drawn over it).
struct Stack : test::AppTest {
  Canvas* canvas = nullptr;
  Button* below = nullptr;
  Button* top = nullptr;
  int belowClicks = 0, topClicks = 0;
  void SetUp() override {
    canvas = ui::CreateCanvas("Canvas");
    below = ui::CreateButton("below", canvas->transform(), {300, 300});
    top = ui::CreateButton("top", canvas->transform(), {200, 200});
    below->onClick.AddListener([this] { ++belowClicks; });
    top->onClick.AddListener([this] { ++topClicks; });
  }
  // Middle of the 1080 x 1920 canvas, in canvas units with y running up. Both buttons are centred
  // there, so a press at this point lies inside both rectangles.
  Vector2 centre() const { return {540, 960}; }
};

// One scene change and the click counts that a single centre press must leave behind. The setup
// gets the fixture itself, so it can reach the canvas and both buttons.
struct StackCase {
  const char* name;
  std::function<void(Stack&)> setup;
  int topClicks, belowClicks;
};

// Stack already brings the gtest fixture base, so only the parameter interface is mixed in;
// TestWithParam would add a second Test base.
class PointerPath : public Stack, public ::testing::WithParamInterface<StackCase> {};

TEST_P(PointerPath, OnlyTheTopmostReachableButtonReacts) {
  const auto& c = GetParam();
  // Runs after SetUp, so the case alters a finished scene before the press.
  c.setup(*this);
  ui::PressAt(centre());
  EXPECT_EQ(topClicks, c.topClicks) << c.name;
  EXPECT_EQ(belowClicks, c.belowClicks) << c.name;
}

// Adds a canvas-sized image after the two buttons, which makes it the last sibling and draws it
// over both. The flag decides whether it stops the press or lets it reach top.
Button* Cover(Stack& s, bool raycastTarget) {
  auto* img = ui::CreateImage("cover", s.canvas->transform(), {1080, 1920});
  img->raycastTarget = raycastTarget;
  return nullptr;
}

// The cases separate not being hit from being hit without reacting. A button that is disabled or
// not interactable still has its Image under the pointer, so the press stops there and the counts
// are 0 and 0. Once the Image is disabled, is no raycast target, or sits in a group with
// blocksRaycasts off or alpha 0, the press goes on to below and the counts are 0 and 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, PointerPath,
    ::testing::Values(
        StackCase{"visible top gets it", [](Stack&) {}, 1, 0},
        StackCase{"top inactive", [](Stack& s) { s.top->gameObject()->SetActive(false); }, 0, 1},
        StackCase{"top's parent inactive",
                  [](Stack& s) {
                    auto* holder = ui::CreateElement("holder", s.canvas->transform(), {1080, 1920});
                    s.top->transform()->SetParent(holder->transform(), true);
                    holder->SetActive(false);
                  },
                  0, 1},
        StackCase{"top not interactable swallows the press", [](Stack& s) { s.top->interactable = false; }, 0, 0},
        StackCase{"top button component disabled", [](Stack& s) { s.top->SetEnabled(false); }, 0, 0},
        StackCase{"top image disabled: nothing to hit", [](Stack& s) { s.top->GetComponent<Image>()->SetEnabled(false); }, 0, 1},
        StackCase{"top image not a raycast target", [](Stack& s) { s.top->GetComponent<Image>()->raycastTarget = false; }, 0, 1},
        StackCase{"group not interactable", [](Stack& s) { s.top->gameObject()->AddComponent<CanvasGroup>()->interactable = false; }, 0, 0},
        StackCase{"group not blocking lets the press through",
                  [](Stack& s) { s.top->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, 0, 1},
        StackCase{"group fully transparent", [](Stack& s) { s.top->gameObject()->AddComponent<CanvasGroup>()->alpha = 0; }, 0, 1},
        StackCase{"group on the canvas blocks everything",
                  [](Stack& s) { s.canvas->gameObject()->AddComponent<CanvasGroup>()->interactable = false; }, 0, 0},
        StackCase{"ignoreParentGroups frees a child",
                  [](Stack& s) {
                    s.canvas->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
                    // The canvas group would switch off both buttons; ignoring it on top's own
                    // group makes top react again.
                    s.top->gameObject()->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
                  },
                  1, 0},
        StackCase{"covered by a raycast-target image", [](Stack& s) { Cover(s, true); }, 0, 0},
        StackCase{"a see-through cover does not block", [](Stack& s) { Cover(s, false); }, 1, 0},
        StackCase{"moved to the first sibling, below draws on top",
                  [](Stack& s) { s.top->transform()->SetAsFirstSibling(); }, 0, 1},
        StackCase{"a higher sorting canvas wins",
                  [](Stack& s) {
                    // Sorting order 5 outranks sibling order on the first canvas, so below wins
                    // although top was created later.
                    auto* high = ui::CreateCanvas("High", 5);
                    s.below->transform()->SetParent(high->transform(), false);
                  },
                  0, 1},
        StackCase{"an inactive higher canvas does not",
                  [](Stack& s) {
                    auto* high = ui::CreateCanvas("High", 5);
                    s.below->transform()->SetParent(high->transform(), false);
                    high->gameObject()->SetActive(false);
                  },
                  1, 0},
        StackCase{"a nested canvas with its own order",
                  [](Stack& s) {
                    auto* nested = s.below->gameObject()->AddComponent<Canvas>();
                    // Without the override the nested canvas would sort with its parent, and its
                    // order of 3 would not lift below over top.
                    nested->overrideSorting = true;
                    nested->sortingOrder = 3;
                  },
                  0, 1},
        StackCase{"outside a mask is not hit",
                  [](Stack& s) {
                    // Centred at x 540 + 400 = 940 and 100 wide, the viewport spans 890 to 990.
                    // The press at 540 is outside it, so the mask takes top out of reach.
                    auto* viewport = ui::CreateElement("viewport", s.canvas->transform(), {100, 100}, {400, 0});
                    viewport->AddComponent<Mask>();
                    s.top->transform()->SetParent(viewport->transform(), true);
                  },
                  0, 1}),
    [](const auto& info) {
      // gtest accepts only letters, digits and underscores in these names and needs them unique.
      // "top inactive" becomes "top_inactive"; new cases must still differ after the replacement.
      std::string n = info.param.name;
      for (auto& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

// Click presses the middle of the given button and reports whether that button reacted, not
// whether something did. Top counts its own click and the one aimed at below, giving 2. Once top
// is inactive, below counts its own click and the one aimed at top, also 2.
TEST_F(Stack, ClickHelperReportsWhetherTheButtonReacted) {
  EXPECT_TRUE(ui::Click(top));
  EXPECT_FALSE(ui::Click(below)) << "covered by top";
  top->interactable = false;
  EXPECT_FALSE(ui::Click(top));
  top->gameObject()->SetActive(false);
  EXPECT_TRUE(ui::Click(below));
  EXPECT_FALSE(ui::Click(top)) << "its spot now belongs to below";
  EXPECT_EQ(topClicks, 2) << "the press meant for below landed on top";
  EXPECT_EQ(belowClicks, 2);
}

TEST_F(Stack, ListenersRunInOrderAndReleaseElsewhereCancels) {
  std::vector<int> order;
  top->onClick.AddListener([&] { order.push_back(1); });
  top->onClick.AddListener([&] { order.push_back(2); });
  ui::Click(top);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));

  auto& in = UIInput::Get();
  in.PointerDown(centre());
  EXPECT_TRUE(top->isPressed());
  // Top covers x 440 to 640 and y 860 to 1060, so this release misses it: the pressed state ends
  // without a second click.
  in.PointerUp({10, 10});  // released off the button
  EXPECT_FALSE(top->isPressed());
  EXPECT_EQ(topClicks, 1);
}

TEST_F(Stack, ButtonDestroyedByItsOwnListenerIsSafe) {
  top->onClick.AddListener([this] { Destroy(top->gameObject()); });
  EXPECT_TRUE(ui::Click(top));
  // Lets a frame pass so that the destroyed button is gone before the next press looks for a
  // target.
  app->Step(0.016f);
  ui::PressAt(centre());
  EXPECT_EQ(belowClicks, 1);
}

TEST_F(Stack, WindowPixelsMapThroughTheScaler) {
  Screen::width = 540;
  Screen::height = 960;
  auto& in = UIInput::Get();
  EXPECT_EQ(in.WindowToCanvas({270, 480}), Vector2(540, 960));
  EXPECT_EQ(in.WindowToCanvas({0, 0}), Vector2(0, 1920)) << "window y runs down, canvas y up";
  in.WindowPointerDown({270, 480});
  in.WindowPointerUp({270, 480});
  EXPECT_EQ(topClicks, 1);
  // A wider window scaled by width keeps 1080 canvas units across.
  Screen::width = 2160;
  Screen::height = 1920;
  EXPECT_FLOAT_EQ(canvas->canvasSize().x, 1080);
  EXPECT_FLOAT_EQ(canvas->canvasSize().y, 960);
}

TEST_F(Stack, ToggleFlipsOnClickAndShowsItsGraphic) {
  auto* el = ui::CreateImage("toggle", canvas->transform(), {100, 100}, {400, 800});
  auto* toggle = el->gameObject()->AddComponent<Toggle>();
  auto* knob = ui::CreateImage("knob", el->transform(), {50, 50});
  // Keeps the press on the toggle's own image instead of on the knob drawn over it.
  knob->raycastTarget = false;
  toggle->graphic = knob;
  // Fixes the starting state at off without an event, so the two presses must report true and then
  // false.
  toggle->SetIsOnWithoutNotify(false);
  std::vector<bool> seen;
  toggle->onValueChanged.AddListener([&](bool v) { seen.push_back(v); });
  ui::PressAt(ui::CentreOf(el->gameObject()));
  EXPECT_TRUE(toggle->isOn());
  EXPECT_TRUE(knob->enabled());
  ui::PressAt(ui::CentreOf(el->gameObject()));
  EXPECT_FALSE(knob->enabled());
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(Stack, CustomClickHandlersGetPresses) {
  struct Tab : Component, IPointerClickHandler {
    int clicks = 0;
    void OnPointerClick(PointerEventData&) override { ++clicks; }
  };
  // Centred at x 140, the tab ends at 190, well left of below, whose edge is at 390.
  auto* img = ui::CreateImage("tab", canvas->transform(), {100, 100}, {-400, 0});
  auto* child = ui::CreateImage("label", img->transform(), {50, 50});
  auto* tab = img->gameObject()->AddComponent<Tab>();
  ui::PressAt(ui::CentreOf(child->gameObject()));
  EXPECT_EQ(tab->clicks, 1) << "a press on a child without a handler goes to the nearest parent with one";
}

TEST_F(Stack, WorldSpaceCanvasesDoNotTakeScreenPresses) {
  // The plate covers the centre as well, so top's click shows that the press skipped the world
  // canvas.
  auto* world = ui::CreateWorldCanvas("Plate", {2000, 2000}, 1.0f);
  world->transform()->SetPosition({540, 960, 0});
  ui::CreateImage("plate", world->transform(), {2000, 2000});
  ui::PressAt(centre());
  EXPECT_EQ(topClicks, 1);
}

}  // namespace
}  // namespace vesk
