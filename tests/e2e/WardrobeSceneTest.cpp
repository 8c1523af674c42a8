// The wardrobe in the real game scene: the style list is loaded with the scene, a pack and an effect
// chosen on the customize screen are worn at once, at the next level set-up and after a restart, and a
// removed effect stays removed.

#include <gtest/gtest.h>

#include "catalogue/CustomStyleManager.h"
#include "engine/ui/UI.h"
#include "gameplay/GameSceneFixture.h"
#include "screens/CanvasCustomize.h"
#include "screens/CanvasInventory.h"
#include "screens/CanvasStart.h"
#include "screens/CanvasStylish.h"
#include "screens/MessagePopup.h"

namespace {

using gameplay_test::GameSceneTest;

class WardrobeScene : public GameSceneTest {
 protected:
  CanvasCustomize* custom() { return ui->canvasCustomize.get(); }
  CustomizeItem* TileOf(int id) {
    for (auto* list : {&custom()->customModelList, &custom()->customEffectList})
      for (auto& t : *list)
        if (t && t->kind == CustomizeItem::Kind::Style && t->thisStyle.styleId == id) return t.get();
    return nullptr;
  }
  int EffectsWorn() { return player->effectTopHold->childCount() + player->effectBackHold->childCount(); }
  const StyleData* Style(int id) { return GameManager::ins->styleData->GetStyleData(id); }
  /// Wears the pack's five items (they load asynchronously).
  bool WearsPack(const StyleData& s) {
    return app->RunUntil(
        [&] {
          return ToInt(player->hairType) == s.hairType && ToInt(player->shirtType) == s.shirtType &&
                 ToInt(player->skirtType) == s.skirtType && ToInt(player->shoeType) == s.shoeType &&
                 ToInt(player->emotionType) == s.emoType;
        },
        3);
  }
};

TEST_F(WardrobeScene, TheStyleListIsInTheSceneForEveryScreenThatShowsStyles) {
  ASSERT_TRUE(GameManager::ins->styleData);
  EXPECT_GT(GameManager::ins->styleData->styleList.size(), 30u);
  EXPECT_EQ(ui->canvasStylish->styleData.get(), GameManager::ins->styleData.get());
  EXPECT_EQ(custom()->styleData.get(), GameManager::ins->styleData.get());
}

TEST_F(WardrobeScene, AChosenPackAndEffectAreWornAtOnceAtTheNextLevelAndAfterARestart) {
  PlayerData& p = GameManager::Data()->playerData;
  p.listStyleOwned = {2, 4};
  const StyleData pack = *Style(2);
  ASSERT_EQ(pack.type, StyleType::OutfitPack);
  ui->OpenCanvas(CanvasID::CanvasCustomize);
  app->Step(1.0f / 60);
  ASSERT_TRUE(TileOf(2) && TileOf(4));
  EXPECT_TRUE(vesk::ui::Click(TileOf(2)->iconBtn.get()));
  EXPECT_TRUE(WearsPack(pack)) << "the player behind the screen wears the pack at once";
  custom()->OnChangeTab(false);
  EXPECT_TRUE(vesk::ui::Click(TileOf(4)->iconBtn.get()));
  EXPECT_TRUE(app->RunUntil([&] { return EffectsWorn() == 1; }, 3));
  custom()->OnClickClose();

  // The next level's set-up.
  GameManager::ins->ReloadLevel();
  app->RunFor(0.5f);
  EXPECT_TRUE(WearsPack(pack));
  EXPECT_EQ(EffectsWorn(), 1);

  // A new launch on the same save.
  Restart();
  Boot();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(GameManager::Data()->playerData.curOutfit.styleId, 2);
  EXPECT_TRUE(WearsPack(pack));
  EXPECT_TRUE(app->RunUntil([&] { return EffectsWorn() == 1; }, 3));
}

TEST_F(WardrobeScene, TheDefaultEffectStaysRemovedAtTheNextLevel) {
  PlayerData& p = GameManager::Data()->playerData;
  p.listStyleOwned = {4};
  p.curEffect = *Style(4);
  GameManager::ins->ReloadLevel();
  ASSERT_TRUE(app->RunUntil([&] { return EffectsWorn() == 1; }, 3));
  ui->OpenCanvas(CanvasID::CanvasCustomize);
  app->Step(1.0f / 60);
  custom()->OnChangeTab(false);
  EXPECT_TRUE(vesk::ui::Click(custom()->customEffectList[0]->iconBtn.get()));
  app->RunFor(0.1f);
  EXPECT_EQ(EffectsWorn(), 0);
  custom()->OnClickClose();
  GameManager::ins->ReloadLevel();
  app->RunFor(1.0f);
  EXPECT_EQ(EffectsWorn(), 0);
}

TEST_F(WardrobeScene, EveryShopTabBuildsFromTheRealTablesWithAPicturePerTile) {
  ui->OpenCanvas(CanvasID::CanvasInventory);
  CanvasInventory* inv = ui->canvasInventory.get();
  for (int i = 0; i < CanvasInventory::kTabs; ++i) inv->OnClickGroup(i);
  ASSERT_TRUE(app->RunUntil(
      [&] {
        for (int i = 0; i < CanvasInventory::kTabs; ++i)
          if (!inv->IsTabBuilt(i)) return false;
        return true;
      },
      5));
  EXPECT_GT(inv->allShopItem.size(), 300u);
  for (auto& t : inv->allShopItem) {
    ASSERT_TRUE(t->icon->sprite) << t->itemId;
    EXPECT_FALSE(t->icon->sprite->picture.empty()) << t->itemId << ": the desktop draws the item from its model";
  }
}

TEST_F(WardrobeScene, TheStylishDotLightsForAClaimableLadderStyle) {
  PlayerData& p = GameManager::Data()->playerData;
  p.playTime = 2;
  p.starEarn = 0;
  ui->canvasStart->CheckStylishClaim();
  EXPECT_FALSE(ui->canvasStart->stylishDot->activeSelf());
  p.starEarn = 30;  // the ladder's second rung is the pack "Campus Crush"
  ui->canvasStart->CheckStylishClaim();
  EXPECT_TRUE(ui->canvasStart->stylishDot->activeSelf());
}

}  // namespace

namespace {

// A purchase that cannot reach disk is not reported as bought: the coins come back and the tile keeps its
// price. The preference database is unusable here (a folder stands where its file should be).
TEST_F(WardrobeScene, APurchaseThatCannotBeSavedIsGivenBack) {
  Restart();
  std::filesystem::remove_all(dir.path() / "prefs.sqlite");
  std::filesystem::create_directories(dir.path() / "prefs.sqlite" / "not-a-database");
  Boot();
  ASSERT_FALSE(HasFatalFailure());
  DataManager* data = GameManager::Data();
  ASSERT_FALSE(data->SaveData()) << "the database should be unusable in this test";
  ui->OpenCanvas(CanvasID::CanvasStart);
  CanvasInventory* inv = ui->canvasInventory.get();
  ASSERT_TRUE(app->RunUntil([&] { return inv->isInitHat; }, 3));
  ui->OpenCanvas(CanvasID::CanvasInventory);
  app->Step(1.0f / 60);
  ShopItem* tile = nullptr;
  for (auto& t : inv->allShopItem)
    if (t && t->cur == ToInt(Currency::COIN) && !t->IsOwned()) {
      tile = t.get();
      break;
    }
  ASSERT_TRUE(tile);
  data->playerData.coin = tile->price + 5;
  tile->OnClickBuy();
  EXPECT_EQ(data->playerData.coin, tile->price + 5);
  EXPECT_FALSE(tile->IsOwned());
  EXPECT_TRUE(tile->buyBtn->gameObject()->activeSelf());
  ASSERT_TRUE(ui->msg && ui->msg->popupTxt);
  EXPECT_EQ(ui->msg->popupTxt->text, "Could not save your purchase");
}

}  // namespace
