// The wardrobe screens on the real catalogues: tile states per currency and ownership, buying with
// coins, unlocking through a rewarded ad (granted only by the reward callback), one icon-table load
// per tab, the centring padding, and the customize screen's order, default tiles and choices.

#include <algorithm>

#include "catalogue/CatalogueAssets.h"
#include "catalogue/CustomStyleManager.h"
#include "engine/net/Reachability.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "progress/PlayerDataCodec.h"
#include "screens/CanvasCustomize.h"
#include "screens/CanvasInventory.h"
#include "screens/CanvasOfferGold.h"
#include "screens/LoopFixture.h"

namespace {

using screens_test::LoopTest;
using Tolvar::Analytics::GAManager;
using namespace vesk;

template <class R>
typename ItemCategory<R>::Container* Catalogue() {
  auto* text = dynamic_cast<TextAsset*>(
      AssetDatabase::Get().LoadNow("catalogue/" + std::string(ItemCategory<R>::catalogueName)));
  return CatalogueAssets::ToContainer<R>(text);
}

/// The record as the next launch would read it.
PlayerData Saved() {
  PlayerData out;
  std::string error;
  EXPECT_TRUE(PlayerDataCodec::Parse(PlayerPrefs::GetString(DataManager::kPlayerDataKey), out, error)) << error;
  return out;
}

class Wardrobe : public LoopTest {
 protected:
  Wardrobe() {
    config->scriptableHat = Catalogue<HatData>();
    config->scriptableHair = Catalogue<HairData>();
    config->scriptableShirt = Catalogue<ShirtData>();
    config->scriptableSkirt = Catalogue<SkirtData>();
    config->scriptableFullDress = Catalogue<DressData>();
    config->scriptableShoe = Catalogue<ShoeData>();
    config->scriptableWing = Catalogue<WingData>();
    config->scriptableGlass = Catalogue<GlassData>();
    config->scriptableNeck = Catalogue<NeckData>();
    config->scriptableBag = Catalogue<BagData>();
    config->scriptableEmotion = Catalogue<EmotionData>();
  }
  CanvasInventory* inv() { return ui->canvasInventory.get(); }
  CanvasCustomize* custom() { return ui->canvasCustomize.get(); }

  /// The start screen's opening prepares the hat tab; then the shop opens.
  void OpenShop() {
    ui->OpenCanvas(CanvasID::CanvasStart);
    ASSERT_TRUE(app->RunUntil([&] { return inv()->isInitHat; }, 2)) << "the hat tab never loaded";
    ui->OpenCanvas(CanvasID::CanvasInventory);
    app->Step(1.0f / 60);
  }
  ShopItem* Tile(std::int32_t itemId) {
    for (auto& t : inv()->allShopItem)
      if (t && t->itemId == itemId) return t.get();
    return nullptr;
  }
  /// A fresh tile from the template, outside any grid.
  ShopItem* LooseTile() {
    GameObject* go = Instantiate(inv()->itemPrefab->gameObject(), inv()->transform());
    go->SetActive(true);
    return go->GetComponent<ShopItem>();
  }
  int TilesUnder(int tab) {
    return static_cast<int>(inv()->listItemGroup[tab]->contentHolder->GetComponentsInChildren<ShopItem>(true).size());
  }
};

TEST_F(Wardrobe, TileStateFollowsCurrencyAndOwnership) {
  struct Case {
    Currency cur;
    bool owned;
    bool ownedMark, buy, ad, event, blur;
  };
  const Case cases[] = {
      {Currency::FREE, false, true, false, false, false, false},  // free: owned without being in the list
      {Currency::COIN, false, false, true, false, false, true},
      {Currency::COIN, true, true, false, false, false, false},  // an owned coin item shows no price
      {Currency::ADS, false, false, false, true, false, true},
      {Currency::ADS, true, true, false, false, false, false},
      {Currency::Event, false, false, false, false, true, true},
      {Currency::AchievementEvent, false, false, false, false, false, true},
      {Currency::XMasEvent, false, false, false, false, false, true},
  };
  ShopItem* tile = LooseTile();
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.cur) + (c.owned ? " owned" : ""));
    P().listItemOwned = c.owned ? std::vector<int>{777} : std::vector<int>{};
    tile->Setup(ToInt(c.cur), 150, nullptr, 777);
    EXPECT_EQ(tile->ownedImg->activeSelf(), c.ownedMark);
    EXPECT_EQ(tile->buyBtn->gameObject()->activeSelf(), c.buy);
    EXPECT_EQ(tile->adBtn->gameObject()->activeSelf(), c.ad);
    EXPECT_EQ(tile->eventImg->activeSelf(), c.event);
    EXPECT_EQ(tile->blurImg->activeSelf(), c.blur);
    if (c.buy) EXPECT_EQ(tile->priceTxt->text, "150");
  }
}

TEST_F(Wardrobe, BuyingWithExactlyEnoughSavesFirstAndOneCoinShortOpensTheOffer) {
  OpenShop();
  auto& hats = config->scriptableHat->listHat;
  auto coinHat =
      std::find_if(hats.begin() + 1, hats.end(), [](const HatData& h) { return h.currency == Currency::COIN; });
  ASSERT_NE(coinHat, hats.end());
  ShopItem* tile = Tile(coinHat->itemId);
  ASSERT_TRUE(tile);

  P().coin = coinHat->price - 1;
  EXPECT_TRUE(Click(tile->buyBtn));
  EXPECT_EQ(P().coin, coinHat->price - 1) << "nothing is deducted";
  EXPECT_TRUE(ui->canvasOfferGold->IsOpen());
  EXPECT_TRUE(tile->buyBtn->gameObject()->activeSelf());
  ui->CloseCanvas(CanvasID::CanvasOfferGold);

  P().coin = coinHat->price;
  const int spent = GAManager::Count("buy_item");
  EXPECT_TRUE(Click(tile->buyBtn));
  EXPECT_EQ(P().coin, 0);
  EXPECT_TRUE(std::count(P().listItemOwned.begin(), P().listItemOwned.end(), coinHat->itemId) == 1);
  const PlayerData saved = Saved();
  EXPECT_EQ(saved.coin, 0);
  EXPECT_TRUE(std::count(saved.listItemOwned.begin(), saved.listItemOwned.end(), coinHat->itemId) == 1);
  EXPECT_EQ(GAManager::Count("buy_item") - spent, 1);
  EXPECT_EQ(ui->canvasStart->goldTxt->text, "0");
  EXPECT_TRUE(tile->ownedImg->activeSelf());
  EXPECT_FALSE(tile->buyBtn->gameObject()->activeSelf());
}

TEST_F(Wardrobe, AdUnlockIsGrantedOnlyByTheRewardCallback) {
  OpenShop();
  auto& hats = config->scriptableHat->listHat;
  auto adHat = std::find_if(hats.begin() + 1, hats.end(), [](const HatData& h) { return h.currency == Currency::ADS; });
  ASSERT_NE(adHat, hats.end());
  ShopItem* tile = Tile(adHat->itemId);
  ASSERT_TRUE(tile);
  auto owned = [&] { return std::count(P().listItemOwned.begin(), P().listItemOwned.end(), adHat->itemId); };

  app->Service<Reachability>().SetMode(Reachability::Mode::ForceOffline);
  ads->rewardedRequests.clear();
  EXPECT_TRUE(Click(tile->adBtn));
  EXPECT_EQ(Toast(), "No internet connection");
  EXPECT_TRUE(ads->rewardedRequests.empty()) << "no ad is asked for offline";

  app->Service<Reachability>().SetMode(Reachability::Mode::ForceOnline);
  ads->grantRewardedAtOnce = false;  // no ad ready: refused
  EXPECT_TRUE(Click(tile->adBtn));
  EXPECT_EQ(ads->rewardedRequests, std::vector<std::string>{"unlock_item"});
  EXPECT_EQ(owned(), 0);
  EXPECT_TRUE(tile->adBtn->gameObject()->activeSelf());

  ads->grantRewardedAtOnce = true;  // watched to the end: the reward callback runs
  const int unlocks = GAManager::Count("unlock_item");
  EXPECT_TRUE(Click(tile->adBtn));
  EXPECT_EQ(owned(), 1);
  EXPECT_EQ(GAManager::Count("unlock_item") - unlocks, 1);
  const PlayerData saved = Saved();
  EXPECT_EQ(std::count(saved.listItemOwned.begin(), saved.listItemOwned.end(), adHat->itemId), 1);
  EXPECT_TRUE(tile->ownedImg->activeSelf());
}

TEST_F(Wardrobe, EachTabLoadsItsTableOnceAndBuildsOneGrid) {
  OpenShop();
  EXPECT_EQ(TilesUnder(0), static_cast<int>(config->scriptableHat->listHat.size()) - 1);
  // Two presses on the skirt tab before its table has arrived.
  inv()->OnClickGroup(3);
  EXPECT_TRUE(inv()->loading->activeSelf());
  inv()->OnClickGroup(3);
  EXPECT_EQ(inv()->LoadsStarted(3), 1);
  ASSERT_TRUE(app->RunUntil([&] { return inv()->isInitSkirt; }, 2));
  app->RunFor(0.2f);
  EXPECT_EQ(TilesUnder(3), static_cast<int>(config->scriptableSkirt->listSkirt.size()) - 1);
  EXPECT_FALSE(inv()->loading->activeSelf());
  inv()->OnClickGroup(3);  // built: no new load
  EXPECT_EQ(inv()->LoadsStarted(3), 1);
  for (auto& t : inv()->allShopItem) EXPECT_FLOAT_EQ(t->transform()->localScale().x, 0.9f);
  // Every tab, then the whole catalogue is in the shop once.
  for (int i = 0; i < CanvasInventory::kTabs; ++i) inv()->OnClickGroup(i);
  ASSERT_TRUE(app->RunUntil(
      [&] {
        for (int i = 0; i < CanvasInventory::kTabs; ++i)
          if (!inv()->IsTabBuilt(i)) return false;
        return true;
      },
      3));
  std::size_t items = 0;
  for (auto n : {config->scriptableHat->listHat.size(), config->scriptableHair->listHair.size(),
                 config->scriptableShirt->listShirt.size(), config->scriptableSkirt->listSkirt.size(),
                 config->scriptableFullDress->listDress.size(), config->scriptableShoe->listShoe.size(),
                 config->scriptableWing->listWing.size(), config->scriptableGlass->listGlass.size(),
                 config->scriptableNeck->listNeck.size(), config->scriptableBag->listBag.size(),
                 config->scriptableEmotion->listEmotion.size()})
    items += n - 1;
  EXPECT_EQ(inv()->allShopItem.size(), items);
  for (int i = 0; i < CanvasInventory::kTabs; ++i) EXPECT_EQ(inv()->LoadsStarted(i), 1) << i;
  // Every tile found its picture in the icon table.
  for (auto& t : inv()->allShopItem) EXPECT_TRUE(t->icon->sprite) << t->itemId;
}

TEST_F(Wardrobe, OpeningShowsTheHatTabWhateverWasOpenBefore) {
  OpenShop();
  inv()->OnClickGroup(5);
  EXPECT_TRUE(inv()->listItemGroup[5]->gameObject()->activeSelf());
  ui->CloseCanvas(CanvasID::CanvasInventory);
  ui->OpenCanvas(CanvasID::CanvasInventory);
  for (int i = 0; i < CanvasInventory::kTabs; ++i) {
    EXPECT_EQ(inv()->listItemGroup[i]->gameObject()->activeSelf(), i == 0) << i;
    EXPECT_EQ(inv()->listRedBg[i]->activeSelf(), i == 0) << i;
  }
  EXPECT_TRUE(ads->bannerShown);
  EXPECT_FALSE(ads->bannerCollapsibleAllowed);
  inv()->OnClickCLose();
  EXPECT_FALSE(inv()->IsOpen());
  EXPECT_EQ(ads->interRequests.back(), "click_close_inventory");
  EXPECT_TRUE(ads->bannerCollapsibleAllowed);
}

TEST_F(Wardrobe, GridPaddingCentresAWideViewAndLeavesANarrowOne) {
  EXPECT_EQ(CanvasInventory::CentrePadding(800, CanvasInventory::kGridWidth), 75);
  EXPECT_EQ(CanvasInventory::CentrePadding(650, CanvasInventory::kGridWidth), std::nullopt);
  EXPECT_EQ(CanvasInventory::CentrePadding(600, CanvasInventory::kGridWidth), std::nullopt);
  EXPECT_EQ(CanvasInventory::CentrePadding(651, CanvasInventory::kGridWidth), 1) << "rounded up";
  // Built grids: the hat view at 800 units, the hair view at 650.
  auto view = [&](int tab) { return ui::RectOf(inv()->listItemGroup[tab]->gameObject()); };
  auto grid = [&](int tab) {
    return inv()->listItemGroup[tab]->contentHolder->gameObject()->GetComponent<GridLayoutGroup>();
  };
  view(0)->SetSizeDelta({800, 1240});
  view(1)->SetSizeDelta({650, 1240});
  grid(1)->padding.left = 7;
  OpenShop();
  inv()->OnClickGroup(1);
  ASSERT_TRUE(app->RunUntil([&] { return inv()->isInitHair; }, 2));
  EXPECT_EQ(grid(0)->padding.left, 75);
  EXPECT_EQ(grid(1)->padding.left, 7);
}

TEST_F(Wardrobe, RefreshShowsItemsWonDuringALevelAsOwned) {
  OpenShop();
  auto& hats = config->scriptableHat->listHat;
  auto coinHat =
      std::find_if(hats.begin() + 1, hats.end(), [](const HatData& h) { return h.currency == Currency::COIN; });
  ShopItem* tile = Tile(coinHat->itemId);
  ASSERT_TRUE(tile);
  EXPECT_FALSE(tile->ownedImg->activeSelf());
  P().listItemOwned.push_back(coinHat->itemId);  // bought on a shelf
  inv()->ResetupUI();
  EXPECT_TRUE(tile->ownedImg->activeSelf());
}

// ---- what a player sees ----

/// Visible buttons of `screen` inside the screen (and wholly in their scroll view when in one): big enough
/// to tap and apart from each other; visible labels readable (at least 24 units) and inside their rect.
void CheckTappableAndReadable(Component* screen) {
  Canvas::ForceUpdateCanvases();
  std::vector<std::pair<std::string, Rect>> shown;
  for (Button* b : screen->GetComponentsInChildren<Button>()) {
    if (!b->gameObject()->activeInHierarchy()) continue;
    const Rect r = ui::RectOf(b->gameObject())->CanvasRect();
    // In a scroll view only a button wholly in the view counts; the rest is pressed where it shows.
    if (Mask* mask = b->GetComponentInParent<Mask>()) {
      const Rect o = Rect::Intersect(r, ui::RectOf(mask->gameObject())->CanvasRect());
      if (o.width < r.width - 0.5f || o.height < r.height - 0.5f) continue;
    }
    if (r.width >= 1080 && r.height >= 1920) continue;
    EXPECT_GE(std::min(r.width, r.height), 84.0f) << b->gameObject()->name << " is too small to tap";
    EXPECT_GE(r.xMin(), -0.5f) << b->gameObject()->name;
    EXPECT_LE(r.xMax(), 1080.5f) << b->gameObject()->name;
    EXPECT_GE(r.yMin(), -0.5f) << b->gameObject()->name;
    EXPECT_LE(r.yMax(), 1920.5f) << b->gameObject()->name;
    shown.push_back({b->gameObject()->name, r});
  }
  ASSERT_GT(shown.size(), 3u);
  for (size_t i = 0; i < shown.size(); ++i)
    for (size_t j = i + 1; j < shown.size(); ++j) {
      const Rect o = Rect::Intersect(shown[i].second, shown[j].second);
      EXPECT_TRUE(o.width <= 0.5f || o.height <= 0.5f) << shown[i].first << " overlaps " << shown[j].first << " at "
                                                       << o.x << "," << o.y << " " << o.width << "x" << o.height;
    }
  for (Text* t : screen->GetComponentsInChildren<Text>()) {
    if (t->text.empty()) continue;
    const int size = t->ResolvedFontSize();
    const float scale = t->transform()->lossyScale().x;
    EXPECT_GE(size * scale, 24.0f) << t->gameObject()->name << " '" << t->text << "' is too small to read";
    EXPECT_LE(t->EstimateWidth(size), ui::RectOf(t->gameObject())->rect().width + 1) << t->text;
  }
}

TEST_F(Wardrobe, ShopTilesAreTappableAndTheirPricesReadable) {
  P().listItemOwned = {};
  OpenShop();
  inv()->OnClickGroup(2);
  ASSERT_TRUE(app->RunUntil([&] { return inv()->isInitShirt; }, 2));
  app->Step(1.0f / 60);
  CheckTappableAndReadable(inv());
  // The grid is taller than its view and scrolls by the wheel.
  auto* scroll = inv()->listItemGroup[2]->gameObject()->GetComponent<ScrollRect>();
  ASSERT_GT(scroll->ScrollRange().y, 0);
  const float before = inv()->listItemGroup[2]->contentHolder->anchoredPosition().y;
  scroll->Scroll(-3);
  app->Step(1.0f / 60);
  const float wheeled = inv()->listItemGroup[2]->contentHolder->anchoredPosition().y;
  EXPECT_GT(wheeled, before);
  // And by a finger: dragging up over the tiles shows the rows further down.
  const Rect view = ui::RectOf(inv()->listItemGroup[2]->gameObject())->CanvasRect();
  ui::Drag(view.center() - Vector2{0, 200}, view.center() + Vector2{0, 200}, 8);
  app->Step(1.0f / 60);
  EXPECT_GT(inv()->listItemGroup[2]->contentHolder->anchoredPosition().y, wheeled + 100);
}

// ---- customize ----

class Customize : public Wardrobe {
 protected:
  Customize() {
    styles = GameObject::Create("Styles")->AddComponent<CustomStyleManager>();
    custom()->styleData = styles;
    auto style = [](StyleType type, int id, Currency cur) {
      StyleData s;
      s.type = type;
      s.styleId = id;
      s.currency = cur;
      s.name = "Style" + std::to_string(id);
      if (type == StyleType::OutfitPack) {
        s.skinColorCode = "#F5D0C5";
        s.hairType = 3;
      }
      if (type == StyleType::Effect) s.effectTemplate = "models/effects/Sparkles";
      return s;
    };
    styles->styleList = {style(StyleType::Title, 1, Currency::Event),
                         style(StyleType::OutfitPack, 2, Currency::Event),
                         style(StyleType::OutfitPack, 3, Currency::ADS),
                         style(StyleType::Effect, 4, Currency::ADS),
                         style(StyleType::OutfitPack, 5, Currency::XMasEvent),
                         style(StyleType::Effect, 6, Currency::Event),
                         style(StyleType::OutfitPack, 7, Currency::AchievementEvent)};
  }
  void Open() {
    ui->OpenCanvas(CanvasID::CanvasCustomize);
    app->Step(1.0f / 60);
  }
  CustomizeItem* TileOf(int id) {
    for (auto* list : {&custom()->customModelList, &custom()->customEffectList})
      for (auto& t : *list)
        if (t && t->kind == CustomizeItem::Kind::Style && t->thisStyle.styleId == id) return t.get();
    return nullptr;
  }
  /// Style ids of a grid in sibling order (0: a default tile).
  std::vector<int> Order(bool model) {
    std::vector<int> out;
    RectTransform* holder = model ? custom()->modelHolder.get() : custom()->effectHolder.get();
    for (int i = 0; i < holder->childCount(); ++i)
      if (auto* t = holder->GetChild(i)->gameObject()->GetComponent<CustomizeItem>())
        out.push_back(t->kind == CustomizeItem::Kind::Style ? t->thisStyle.styleId : 0);
    return out;
  }
  CustomStyleManager* styles = nullptr;
};

TEST_F(Customize, OwnedStylesComeFirstAfterTheDefaultTileAtEveryOpening) {
  P().listStyleOwned = {5};
  Open();
  EXPECT_EQ(Order(true), (std::vector<int>{0, 5, 2, 3, 7})) << "titles get no tile";
  EXPECT_EQ(Order(false), (std::vector<int>{0, 4, 6}));
  ui->CloseCanvas(CanvasID::CanvasCustomize);
  P().listStyleOwned = {5, 7, 6};
  Open();
  EXPECT_EQ(Order(true), (std::vector<int>{0, 5, 7, 2, 3}));
  EXPECT_EQ(Order(false), (std::vector<int>{0, 6, 4}));
}

TEST_F(Customize, WithNoChosenStyleTheDefaultTilesAreChecked) {
  Open();
  EXPECT_TRUE(custom()->customModelList[0]->Checked());
  EXPECT_TRUE(custom()->customEffectList[0]->Checked());
  for (int id : {2, 3, 5, 7, 4, 6}) EXPECT_FALSE(TileOf(id)->Checked()) << id;
  EXPECT_TRUE(Shown(custom()->modelScrollView));
  EXPECT_FALSE(Shown(custom()->effectScrollView));
  EXPECT_FLOAT_EQ(custom()->modelTab->localScale().y, 1.2f);
}

TEST_F(Customize, HintsAndAdButtonsFollowTheCurrency) {
  Open();
  EXPECT_TRUE(TileOf(5)->unlockXMasTxt->activeSelf());
  EXPECT_FALSE(TileOf(5)->rwBtn->gameObject()->activeSelf());
  EXPECT_TRUE(TileOf(2)->unlockTxt->activeSelf());
  EXPECT_TRUE(TileOf(7)->unlockAchieTxt->activeSelf());
  EXPECT_TRUE(TileOf(3)->rwBtn->gameObject()->activeSelf());
  for (int id : {2, 3, 5, 7}) EXPECT_TRUE(TileOf(id)->lockIcon->activeSelf()) << id;
  // A locked style does nothing but the click.
  EXPECT_TRUE(Click(TileOf(2)->iconBtn));
  EXPECT_FALSE(TileOf(2)->Checked());
  EXPECT_EQ(P().curOutfit, StyleData{});
}

TEST_F(Customize, ChoosingAnOwnedPackAfterTheDefaultClearsTheDefaultAndSaves) {
  P().listStyleOwned = {2, 5};
  P().isDefaultPreset = true;
  P().curOutfit = styles->styleList[4];  // pack 5 was chosen before the default tile
  Open();
  EXPECT_TRUE(custom()->customModelList[0]->Checked());
  EXPECT_FALSE(TileOf(5)->Checked());
  EXPECT_TRUE(Click(TileOf(2)->iconBtn));
  EXPECT_FALSE(P().isDefaultPreset);
  EXPECT_EQ(P().curOutfit.styleId, 2);
  EXPECT_EQ(Saved().curOutfit.styleId, 2);
  EXPECT_FALSE(Saved().isDefaultPreset);
  for (auto& t : custom()->customModelList) EXPECT_EQ(t->Checked(), t.get() == TileOf(2)) << t->gameObject()->name;
  // Back to the default outfit: checked alone, and the pack stays recorded for later.
  EXPECT_TRUE(Click(custom()->customModelList[0]->iconBtn));
  EXPECT_TRUE(P().isDefaultPreset);
  EXPECT_TRUE(Saved().isDefaultPreset);
  EXPECT_EQ(P().curOutfit.styleId, 2);
  for (auto& t : custom()->customModelList) EXPECT_EQ(t->Checked(), t.get() == custom()->customModelList[0].get());
}

TEST_F(Customize, TheDefaultEffectClearsTheRecordedEffect) {
  P().listStyleOwned = {6};
  P().curEffect = styles->styleList[5];
  Open();
  EXPECT_TRUE(TileOf(6)->Checked());
  EXPECT_FALSE(custom()->customEffectList[0]->Checked());
  custom()->OnChangeTab(false);
  EXPECT_TRUE(Click(custom()->customEffectList[0]->iconBtn));
  EXPECT_EQ(P().curEffect, StyleData{});
  EXPECT_EQ(Saved().curEffect, StyleData{}) << "the removed effect must not come back next level";
  EXPECT_FALSE(TileOf(6)->Checked());
  EXPECT_TRUE(custom()->customEffectList[0]->Checked());
}

TEST_F(Customize, AnAdPricedEffectIsUnlockedOnlyWhenTheAdRewards) {
  Open();
  custom()->OnChangeTab(false);
  ads->rewardedRequests.clear();
  ads->grantRewardedAtOnce = false;
  EXPECT_TRUE(Click(TileOf(4)->rwBtn));
  EXPECT_EQ(ads->rewardedRequests, std::vector<std::string>{"custom_click_ads_reward"});
  EXPECT_TRUE(P().listStyleOwned.empty());
  EXPECT_FALSE(TileOf(4)->Checked());

  ads->grantRewardedAtOnce = true;
  const int logged = GAManager::Count("custom_effect_click_ads_reward");
  EXPECT_TRUE(Click(TileOf(4)->rwBtn));
  EXPECT_EQ(P().listStyleOwned, std::vector<int>{4});
  EXPECT_EQ(P().curEffect.styleId, 4);
  EXPECT_EQ(Saved().curEffect.styleId, 4);
  EXPECT_TRUE(TileOf(4)->Checked());
  EXPECT_FALSE(TileOf(4)->rwBtn->gameObject()->activeSelf());
  EXPECT_FALSE(custom()->customEffectList[0]->Checked());
  EXPECT_EQ(GAManager::Count("custom_effect_click_ads_reward") - logged, 1);
  EXPECT_EQ(Order(false), (std::vector<int>{0, 4, 6}));
}

TEST_F(Customize, TilesAreTappableAndHintsReadable) {
  Open();
  CheckTappableAndReadable(custom());
}

TEST_F(Customize, CloseAsksForTheInterstitialAndThePlayerFacesFrontAgain) {
  Open();
  app->RunFor(1.0f);
  EXPECT_GT(std::abs(player->model->localRotation().y), 0.05f) << "the player turns while the screen is open";
  custom()->OnClickClose();
  EXPECT_FALSE(custom()->IsOpen());
  EXPECT_EQ(ads->interRequests.back(), "click_close_customize");
  EXPECT_EQ(player->model->localRotation(), Quaternion::identity());
}

}  // namespace
