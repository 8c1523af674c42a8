// The level flow's way to the screens: the screen manager is LevelScreens while it lives, in its own run only,
// and every call is safe on a scene whose screens are not all there.

#include <gtest/gtest.h>

#include "gameplay/LevelScreens.h"
#include "screens/UIManager.h"
#include "support/TestApp.h"

using namespace vesk;

namespace {

class LevelScreensTest : public test::AppTest {};

TEST_F(LevelScreensTest, TheScreenManagerIsTheLevelsScreensWhileItLives) {
  EXPECT_EQ(LevelScreens::Current(), nullptr);
  auto* ui = GameObject::Create("UI")->AddComponent<UIManager>();
  EXPECT_EQ(LevelScreens::Current(), static_cast<LevelScreens*>(ui));

  // A second manager destroys itself and leaves the first one wired.
  GameObject::Create("UI2")->AddComponent<UIManager>();
  app->Step(1.0f / 60);
  EXPECT_EQ(LevelScreens::Current(), static_cast<LevelScreens*>(ui));

  Destroy(ui->gameObject());
  app->Step(1.0f / 60);
  EXPECT_EQ(LevelScreens::Current(), nullptr);
}

TEST_F(LevelScreensTest, ARunsScreensAreNotReachedFromTheNextRun) {
  GameObject::Create("UI")->AddComponent<UIManager>();
  ASSERT_NE(LevelScreens::Current(), nullptr);
  Restart();
  EXPECT_EQ(LevelScreens::Current(), nullptr);
}

TEST_F(LevelScreensTest, EveryCallIsSafeWithoutTheScreensItTouches) {
  GameObject::Create("UI")->AddComponent<UIManager>();
  LevelScreens* screens = LevelScreens::Current();
  ASSERT_NE(screens, nullptr);
  screens->OpenCanvas(CanvasID::CanvasRatePerformance);
  screens->CloseCanvas(CanvasID::CanvasGameplay);
  screens->ShowMsg("Next up is you");
  screens->ShowJoystick(false);
  screens->HideShoppingHud();
  screens->ShowCoins(120);
  screens->ResetInventory();
  screens->TutorialAtShelf();
  screens->StartCatwalkPhotos(true);
  screens->StopCatwalkPhotos(true);
  screens->LockPoses();
  // Without a HUD no count-down runs (a salon will not seat the player), without settings sound is on.
  EXPECT_EQ(screens->ShoppingTimeLeft(), 0.0f);
  EXPECT_TRUE(screens->IsSoundOn());
  EXPECT_EQ(screens->ChosenPose(), "");
}

}  // namespace
