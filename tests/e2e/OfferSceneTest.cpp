// The item offer in the real game scene: during shopping on a later level it opens with the level's
// strong ad-priced items for the weak slots, the icon pictures loaded, and a claimed item is worn at once
// from the model the offer loaded in the background. The style screens share the scene's style table.

#include <gtest/gtest.h>

#include "ads/VeskAdController.h"
#include "catalogue/CustomStyleManager.h"
#include "engine/ui/UI.h"
#include "gameplay/GameSceneFixture.h"
#include "screens/CanvasAchievement.h"
#include "screens/CanvasOfferItem.h"
#include "screens/CanvasSuggest.h"
#include "screens/CanvasXMas.h"
#include "screens/UIManager.h"

namespace {

using gameplay_test::GameSceneTest;

class OfferScene : public GameSceneTest {
 protected:
  vesk::Button* ButtonNamed(vesk::Component* root, const std::string& name) {
    for (vesk::Button* b : root->GetComponentsInChildren<vesk::Button>(true))
      if (b->gameObject()->name == name) return b;
    return nullptr;
  }
  /// Owns every ad-priced item of a category, so it is never offered.
  template <class List>
  void OwnAdItems(const List& list) {
    for (const auto& r : list)
      if (r.currency == Currency::ADS) GameManager::Data()->playerData.listItemOwned.push_back(r.itemId);
  }
};

TEST_F(OfferScene, AClaimedOfferIsWornAtOnceAndTheClockRunsAgainAfterClosing) {
  EXPECT_EQ(ui->canvasSuggest->customData.get(), GameManager::ins->styleData.get());
  EXPECT_EQ(ui->canvasAchievement->cus.get(), GameManager::ins->styleData.get());
  EXPECT_EQ(ui->canvasEvent->styleData.get(), GameManager::ins->styleData.get());

  GameManager::Data()->playerData.playTime = 2;
  StartLevel(0);
  ASSERT_TRUE(ui->canvasGameplay->IsOpen());
  player->WearClothes(HatType::None);
  // Only the hat slot stays open, so its tile is always among those shown.
  const GameConfig* c = GameManager::Config();
  OwnAdItems(c->scriptableShoe->listShoe);
  OwnAdItems(c->scriptableHair->listHair);
  OwnAdItems(c->scriptableBag->listBag);
  OwnAdItems(c->scriptableWing->listWing);
  OwnAdItems(c->scriptableGlass->listGlass);
  OwnAdItems(c->scriptableNeck->listNeck);
  ui->OpenCanvas(CanvasID::CanvasOfferItem);
  CanvasOfferItem* offer = ui->canvasOfferItem.get();
  ASSERT_TRUE(app->RunUntil([&] { return !offer->IsOpen() || !offer->loadingIcon->activeSelf(); }, 3));
  ASSERT_TRUE(offer->IsOpen()) << "a bare player in the Modern theme always has a hat to be offered";
  EXPECT_EQ(vesk::Time::timeScale, 0);
  OfferItem* hat = nullptr;
  for (OfferItem* t : offer->Tiles()) {
    EXPECT_TRUE(t->icon->sprite) << t->TypeName() << " has no picture";
    if (t->itemType == ToInt(ItemType::Hat)) hat = t;
  }
  ASSERT_TRUE(hat);
  EXPECT_EQ(offer->Tiles().size(), 1u);
  VeskAdController::Instance()->grantRewardedAtOnce = true;
  ASSERT_TRUE(vesk::ui::Click(hat->rwBtn.get()));
  // Worn as soon as its model is there (asked for when the offer opened), even with the clock stopped.
  EXPECT_TRUE(app->RunUntil([&] { return ToInt(player->hatType) == hat->hatType; }, 2)) << "the claimed hat is not worn";
  ASSERT_TRUE(vesk::ui::Click(ButtonNamed(offer, "CloseButton")));
  EXPECT_EQ(vesk::Time::timeScale, 1);
  EXPECT_TRUE(ui->moveJoystick->activeSelf());
}

}  // namespace
