#include <gtest/gtest.h>

#include "screens/CanvasInternet.h"
#include "screens/CanvasInventory.h"
#include "screens/MessagePopup.h"
#include "screens/ScreenSwitch.h"
#include "screens/UIManager.h"
#include "engine/net/Launcher.h"
#include "engine/net/Reachability.h"
#include "support/TestApp.h"

using namespace vesk;

namespace {

class ScreenManagerTest : public test::AppTest {
 protected:
  ScreenManagerTest() {
    manager = GameObject::Create("UIManager")->AddComponent<UIManager>();
    auto* startGo = GameObject::Create("CanvasInventory");
    start = startGo->AddComponent<CanvasInventory>();
    // Switched off so the screen begins closed, which gives the opening test a visible change to
    // look for.
    startGo->SetActive(false);
    manager->canvasInventory = start;

    auto* popupGo = GameObject::Create("MessagePopup");
    popup = popupGo->AddComponent<MessagePopup>();
    popup->popupTxt = GameObject::Create("popupTxt", popupGo->transform())->AddComponent<Text>();
    popupGo->SetActive(false);
    manager->msg = popup;
  }
  UIManager* manager;
  CanvasInventory* start;
  MessagePopup* popup;
};

// Ids without a screen behind them must be ignored. The last lines open and close a wired screen
// to show that the manager still works afterwards.
TEST_F(ScreenManagerTest, OpeningNoneOrAnUnwiredScreenChangesNothing) {
  manager->OpenCanvas(CanvasID::None);
  manager->OpenCanvas(CanvasID::CanvasCabin);  // not wired in this scene
  manager->OpenCanvas(static_cast<CanvasID>(18));  // not a screen at all
  EXPECT_FALSE(start->gameObject()->activeSelf());
  EXPECT_EQ(manager->EnumToRef(CanvasID::None), nullptr);
  manager->OpenCanvas(CanvasID::CanvasInventory);
  EXPECT_TRUE(start->gameObject()->activeSelf());
  EXPECT_EQ(manager->EnumToRef(CanvasID::CanvasInventory), start);
  manager->CloseCanvas(CanvasID::CanvasInventory);
  EXPECT_FALSE(start->gameObject()->activeSelf());
}

TEST_F(ScreenManagerTest, ANewerToastReplacesTheOlderAndStaysItsOwnFullTime) {
  manager->ShowMsg("first");
  app->RunFor(1.0f);
  manager->ShowMsg("second");
  EXPECT_EQ(popup->popupTxt->text, "second");
  app->RunFor(1.0f);  // 2.0 s after the first: the first one's hide must not fire
  EXPECT_TRUE(popup->gameObject()->activeSelf());
  // Together with the next step this brackets the toast's life between 1.7 and 1.9 s, counted from
  // its own ShowMsg call.
  app->RunFor(0.7f);  // 1.7 s after the second
  EXPECT_TRUE(popup->gameObject()->activeSelf());
  app->RunFor(0.2f);  // 1.9 s after the second
  EXPECT_FALSE(popup->gameObject()->activeSelf());
}

TEST_F(ScreenManagerTest, ScreenSwitchRunsOnlyTheFirstActionBehindAFullCover) {
  auto* go = GameObject::Create("ScreenSwitch");
  auto* sw = go->AddComponent<ScreenSwitch>();
  sw->group = go->AddComponent<CanvasGroup>();
  int first = 0, second = 0;
  // Negative marks an action that has not run, so the time check below fails if it is skipped.
  double ranAt = -1;
  sw->ShowOn([&] {
    ++first;
    ranAt = Time::time;
    EXPECT_FLOAT_EQ(sw->group->alpha, 1.0f) << "the action runs behind an opaque cover";
  });
  // Made while the first fade has just begun, so this action is discarded, not queued. The count
  // is still 0 when the cover has gone.
  sw->ShowOn([&] { ++second; });
  app->RunFor(0.25f);
  // A quarter second into a half-second fade, hence half opacity. Input is blocked already, before
  // the cover is opaque.
  EXPECT_NEAR(sw->group->alpha, 0.5f, 0.05f);
  EXPECT_TRUE(sw->group->blocksRaycasts);
  app->RunFor(0.3f);
  EXPECT_EQ(first, 1);
  // This compares the absolute clock, which works because no time was run before ShowOn.
  EXPECT_NEAR(ranAt, 0.5, 0.05);
  // 0.25 + 0.3 + 3.9 = 4.45 s, just short of the 4.5 s at which the cover starts to fade.
  app->RunFor(3.9f);
  EXPECT_FLOAT_EQ(sw->group->alpha, 1.0f) << "the cover stays 4 seconds after the action";
  app->RunFor(0.7f);
  EXPECT_FLOAT_EQ(sw->group->alpha, 0.0f);
  EXPECT_FALSE(sw->group->blocksRaycasts);
  EXPECT_FALSE(sw->doBlock);
  EXPECT_EQ(second, 0) << "a call during a fade is dropped";
  // With doBlock cleared a new call is accepted again, and 0.6 s covers the half second before its
  // action runs.
  sw->ShowOn([&] { ++second; });
  app->RunFor(0.6f);
  EXPECT_EQ(second, 1);
}

TEST_F(ScreenManagerTest, NoInternetCloseButtonKeepsTheScreenWhileOffline) {
  auto* go = GameObject::Create("CanvasInternet");
  auto* screen = go->AddComponent<CanvasInternet>();
  manager->canvasInternet = screen;
  std::vector<std::vector<std::string>> launched;
  // Records the launch requests and reports success, so the test can count them while the hook is
  // in scope.
  ScopedLaunchHook hook([&](const std::vector<std::string>& argv, std::string&) {
    launched.push_back(argv);
    return true;
  });
  auto& reach = app->Service<Reachability>();
  manager->OpenCanvas(CanvasID::CanvasInternet);
  // Offline, the close button launches one command and leaves the screen open.
  reach.SetMode(Reachability::Mode::ForceOffline);
  screen->OnClickClose();
  EXPECT_TRUE(go->activeSelf());
  EXPECT_EQ(launched.size(), 1u) << "the wireless settings open";
  reach.SetMode(Reachability::Mode::ForceOnline);
  screen->OnClickClose();
  EXPECT_FALSE(go->activeSelf());
  // Still one: closing while online shuts the screen without launching anything.
  EXPECT_EQ(launched.size(), 1u);
}

}  // namespace
