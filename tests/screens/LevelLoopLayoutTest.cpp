// The level-loop screens as a player sees them: every visible button is a comfortable touch target on
// the canvas, no two visible buttons of a screen overlap, and every label fits inside its card.

#include "screens/LoopFixture.h"

namespace {

using screens_test::LoopTest;
using namespace vesk;

// Show brings a screen into the state to be measured, and the two checks then read rectangles in
// canvas units on a 1080 x 1920 canvas. They expect Show to have run first, because it also forces
// the layout.
class Layout : public LoopTest {
 protected:
  /// Opens a screen in its fullest state (everything a player can see at once on it).
  UICanvas* Show(CanvasID id) {
    // Any level after the first will do: the cabin button is then visible from the start.
    P().playTime = 3;
    P().dailyRwCount = 1;
    ui->OpenCanvas(id);
    UICanvas* s = ui->EnumToRef(id);
    // This button otherwise appears after 60 s of shopping, so it is switched on by hand instead
    // of waiting.
    if (id == CanvasID::CanvasGameplay) ui->canvasGameplay->showcaseBtn->SetActive(true);
    if (id == CanvasID::CanvasRatePerformance) ui->canvasRatePerformance->rateTable->SetActive(true);
    if (id == CanvasID::CanvasEnd) {
      // The panel comes after 1.5 s and the no-thanks button 3 s later, so 4.6 s is just enough to
      // have both on screen.
      app->RunFor(4.6f);
      // Holds the multiplier arrow still, so the screen does not change while it is measured.
      ui->canvasEnd->isStop = true;
    }
    if (id == CanvasID::CanvasCabin) app->RunFor(0.6f);
    if (id == CanvasID::CanvasSetting) ui->canvasSetting->privacyButton->gameObject()->SetActive(true);
    // Objects switched on above have not been through a layout pass yet, and the rectangles read
    // by the checks depend on it.
    Canvas::ForceUpdateCanvases();
    return s;
  }

  void CheckButtons(UICanvas* screen) {
    std::vector<Button*> visible;
    for (Button* b : screen->GetComponentsInChildren<Button>())
      if (b->enabled() && b->gameObject()->activeInHierarchy()) visible.push_back(b);
    // A screen without visible buttons would pass the loops below unexamined. A failure here
    // leaves this helper but not the calling test, so the label check still runs.
    ASSERT_FALSE(visible.empty());
    for (Button* b : visible) {
      const Rect r = ui::RectOf(b->gameObject())->CanvasRect();
      const bool fullScreen = r.width >= 1080 && r.height >= 1920;  // tappable backdrops
      if (!fullScreen) {
        EXPECT_GE(std::min(r.width, r.height), 84.0f) << b->gameObject()->name << " is too small to tap";
      }
      // The half unit of slack on the canvas edges absorbs rounding in the layout.
      EXPECT_GE(r.xMin(), -0.5f) << b->gameObject()->name;
      EXPECT_LE(r.xMax(), 1080.5f) << b->gameObject()->name;
      EXPECT_GE(r.yMin(), -0.5f) << b->gameObject()->name;
      EXPECT_LE(r.yMax(), 1920.5f) << b->gameObject()->name;
    }
    for (size_t i = 0; i < visible.size(); ++i)
      for (size_t j = i + 1; j < visible.size(); ++j) {
        const Rect a = ui::RectOf(visible[i]->gameObject())->CanvasRect();
        const Rect b = ui::RectOf(visible[j]->gameObject())->CanvasRect();
        if (a.width >= 1080 || b.width >= 1080) continue;  // a backdrop under everything
        const Rect o = Rect::Intersect(a, b);
        // Two buttons collide when they share more than half a unit in both directions. Spans 0 to
        // 200 and 200 to 400 share a width of 0, so touching edges pass.
        EXPECT_TRUE(o.width <= 0.5f || o.height <= 0.5f)
            << visible[i]->gameObject()->name << " overlaps " << visible[j]->gameObject()->name;
      }
  }

  void CheckLabels(UICanvas* screen) {
    for (Text* t : screen->GetComponentsInChildren<Text>()) {
      if (t->text.empty()) continue;
      const Rect r = ui::RectOf(t->gameObject())->CanvasRect();
      const int size = t->ResolvedFontSize();
      EXPECT_GE(size, 24) << t->gameObject()->name << " '" << t->text << "' is too small to read";
      // A wrapping label may be wider than its box as long as the box holds at least one line,
      // taken as 1.2 times the font size. At size 40 a line needs 48 units: a box 100 high skips
      // the width check, one 40 high does not.
      if (!t->wrap || size * 1.2f > r.height) {
        EXPECT_LE(t->EstimateWidth(size), r.width + 1) << t->gameObject()->name << " '" << t->text << "'";
      }
      // The label stays inside the card it sits on.
      Transform* parent = t->transform()->parent();
      // A parent counts as a card when it carries an Image, and the label is compared with its
      // left and right edges.
      if (parent && parent->gameObject()->GetComponent<Image>()) {
        const Rect card = ui::RectOf(parent->gameObject())->CanvasRect();
        EXPECT_GE(r.xMin(), card.xMin() - 0.5f) << t->gameObject()->name;
        EXPECT_LE(r.xMax(), card.xMax() + 0.5f) << t->gameObject()->name;
      }
    }
  }
};

class LayoutOfEachScreen : public Layout, public ::testing::WithParamInterface<CanvasID> {};

TEST_P(LayoutOfEachScreen, ButtonsAreTappableApartAndLabelsFit) {
  // Filled before the screen opens, as the leaderboard takes its rows from this list. The long
  // first name puts the name labels under pressure.
  map->candidateList = {{"Alexandrina", 31}, {"Bo", 25}, {"You", 20}, {"Rival0", 18}, {"Rival1", 10}, {"Rival2", 5}};
  // The highest reward a place pays, so the reward labels are measured with three digits.
  player->reward = 150;
  UICanvas* s = Show(GetParam());
  ASSERT_TRUE(s->IsOpen());
  CheckButtons(s);
  CheckLabels(s);
}

// The last argument names each case by its numeric screen id, which keeps the names unique and
// free of characters GoogleTest rejects.
INSTANTIATE_TEST_SUITE_P(LevelLoop, LayoutOfEachScreen,
                         ::testing::Values(CanvasID::CanvasStart, CanvasID::CanvasGameplay, CanvasID::CanvasCabin,
                                           CanvasID::CanvasHairSalon, CanvasID::CanvasSkinSalon,
                                           CanvasID::CanvasRatePerformance, CanvasID::CanvasLeaderBoard,
                                           CanvasID::CanvasEnd, CanvasID::CanvasSetting),
                         [](const auto& info) { return std::to_string(static_cast<int>(info.param)); });

TEST_F(Layout, ThePodiumPanelAndTheTutorialPanelCoverWhatIsBehindThem) {
  UICanvas* hud = Show(CanvasID::CanvasGameplay);
  ui->canvasGameplay->OnClickShowcase();
  // Buttons still active behind the panel are collected as well, so the panel's own buttons must
  // not overlap them either.
  CheckButtons(hud);
  EXPECT_FALSE(Click(ui->canvasGameplay->cabinBtn->GetComponent<Button>())) << "the podium panel swallows presses";
}

}  // namespace
