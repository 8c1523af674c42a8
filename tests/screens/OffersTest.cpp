// The offer and collection screens on the real catalogues and style table: which categories the item
// offer picks and where its tiles stand, the clock it holds and hands back, its time-out, the coin
// offer, suggestion layouts, the achievement track, the star ladder and the holiday counts. Ads pay only
// through the reward callback (the ad switch off refuses).

#include <algorithm>
#include <set>

#include "engine/storage/PlayerPrefs.h"
#include "progress/PlayerDataCodec.h"
#include "screens/CanvasAchievement.h"
#include "screens/CanvasOfferGold.h"
#include "screens/CanvasOfferItem.h"
#include "screens/CanvasStylish.h"
#include "screens/CanvasSuggest.h"
#include "screens/CanvasXMas.h"
#include "screens/LoopFixture.h"

namespace {

using screens_test::LoopTest;
using Tolvar::Analytics::GAManager;
using namespace vesk;

PlayerData Saved() {
  PlayerData out;
  std::string error;
  EXPECT_TRUE(PlayerDataCodec::Parse(PlayerPrefs::GetString(DataManager::kPlayerDataKey), out, error)) << error;
  return out;
}

int CountOf(const std::vector<int>& list, int v) { return static_cast<int>(std::count(list.begin(), list.end(), v)); }

// In the default theme (Modern) each category below has exactly one ad-priced item scoring 5 or more.
constexpr int kStrongHatId = 235, kStrongShoeId = 826, kStrongHairId = 502;

class Offers : public LoopTest {
 protected:
  Offers() {
    config->scriptableHat = LoadCatalogue<HatData>();
    config->scriptableShoe = LoadCatalogue<ShoeData>();
    config->scriptableHair = LoadCatalogue<HairData>();
    P().playTime = 2;
  }
  CanvasOfferItem* offer() { return ui->canvasOfferItem.get(); }
  /// Opens the item offer and waits until its tiles are placed (or it closed).
  void OpenOffer() {
    ui->OpenCanvas(CanvasID::CanvasOfferItem);
    app->RunUntil([&] { return !offer()->IsOpen() || !offer()->loadingIcon->activeSelf(); }, 3);
  }
  /// Leaves only `slots` open to an offer: the other categories get their strong item owned.
  void OnlySlots(std::set<int> slots) {
    P().listItemOwned.clear();
    if (!slots.count(CanvasOfferItem::kHat)) P().listItemOwned.push_back(kStrongHatId);
    if (!slots.count(CanvasOfferItem::kShoe)) P().listItemOwned.push_back(kStrongShoeId);
    if (!slots.count(CanvasOfferItem::kHair)) P().listItemOwned.push_back(kStrongHairId);
  }
};

TEST_F(Offers, ASlotIsOfferedOnlyWhenTheWornItemIsWeakAndAStrongAdItemIsUnowned) {
  struct Case {
    int wornHat;  // HatType value; Modern scores: 2 -> 3, 5 -> 1
    bool owned;
    bool offered;
  };
  const Case cases[] = {{0, false, true}, {5, false, true}, {2, false, false}, {0, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("hat " + std::to_string(c.wornHat) + (c.owned ? " strong hat owned" : ""));
    player->hatType = static_cast<HatType>(c.wornHat);
    P().listItemOwned = c.owned ? std::vector<int>{kStrongHatId} : std::vector<int>{};
    offer()->ChoosePossibleItem();
    const auto& slots = offer()->possibleType;
    EXPECT_EQ(std::count(slots.begin(), slots.end(), CanvasOfferItem::kHat), c.offered ? 1 : 0);
    if (!c.owned) EXPECT_EQ(offer()->possHat, std::vector<HatType>{static_cast<HatType>(35)});
  }
}

TEST_F(Offers, OneTwoAndThreeTilesStandAtTheirPlacesAndHoldTheClock) {
  struct Case {
    std::set<int> slots;
    std::vector<float> xs;
  };
  const Case cases[] = {
      {{CanvasOfferItem::kHat}, {0}},
      {{CanvasOfferItem::kHat, CanvasOfferItem::kShoe}, {-125, 125}},
      {{CanvasOfferItem::kHat, CanvasOfferItem::kShoe, CanvasOfferItem::kHair}, {-250, 0, 250}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.slots.size()) + " tiles");
    OnlySlots(c.slots);
    Time::timeScale = 1;
    OpenOffer();
    ASSERT_TRUE(offer()->IsOpen());
    EXPECT_EQ(Time::timeScale, 0) << "shopping stands still while the offer is open";
    EXPECT_TRUE(ads->mrecShown);
    EXPECT_FALSE(stick->gameObject()->activeSelf());
    const std::vector<OfferItem*> tiles = offer()->Tiles();
    ASSERT_EQ(tiles.size(), c.xs.size());
    std::set<int> categories;
    for (size_t i = 0; i < tiles.size(); ++i) {
      EXPECT_FLOAT_EQ(tiles[i]->transform()->localPosition().x, c.xs[i]);
      EXPECT_TRUE(tiles[i]->rwBtn->gameObject()->activeSelf());
      EXPECT_FALSE(tiles[i]->ownedImg->activeSelf());
      EXPECT_TRUE(tiles[i]->icon->sprite) << "icon of " << tiles[i]->TypeName();
      categories.insert(tiles[i]->itemType);
    }
    EXPECT_EQ(categories.size(), tiles.size()) << "one tile per category";
    ASSERT_TRUE(Click(ButtonNamed(offer(), "CloseButton")));
    EXPECT_FALSE(offer()->IsOpen());
    EXPECT_EQ(Time::timeScale, 1);
    EXPECT_EQ(ads->interRequests.back(), "click_close_offer");
    EXPECT_FALSE(ads->mrecShown);
    EXPECT_TRUE(ads->bannerShown);
  }
}

TEST_F(Offers, ClosingHandsBackAPauseThatWasAlreadyThere) {
  OnlySlots({CanvasOfferItem::kHat});
  Time::timeScale = 0;  // a tutorial hint holds the clock
  ui->OpenCanvas(CanvasID::CanvasOfferItem);
  app->RunUntil([&] { return !offer()->loadingIcon->activeSelf(); }, 3);
  ui->CloseCanvas(CanvasID::CanvasOfferItem);
  EXPECT_EQ(Time::timeScale, 0) << "the hint keeps its pause";
  Time::timeScale = 1;
}

TEST_F(Offers, NothingToOfferClosesAtOnceAndLeavesTheClock) {
  OnlySlots({});
  Time::timeScale = 1;
  OpenOffer();
  EXPECT_FALSE(offer()->IsOpen());
  EXPECT_EQ(Time::timeScale, 1);
  EXPECT_EQ(GAManager::Count("offer_item_rw"), 1);
}

TEST_F(Offers, AnIconTableThatNeverLoadsTimesOutOnRealTimeAndRestartsTheClock) {
  OnlySlots({CanvasOfferItem::kHat, CanvasOfferItem::kShoe});
  offer()->shoeReff = "catalogue/NoSuchIconTable";
  offer()->setupTimeout = 1.0f;
  Time::timeScale = 1;
  ui->OpenCanvas(CanvasID::CanvasOfferItem);
  app->Step(1.0f / 60);
  EXPECT_TRUE(offer()->IsOpen());
  EXPECT_EQ(Time::timeScale, 0);
  const double from = Time::unscaledTime;
  ASSERT_TRUE(app->RunUntil([&] { return !offer()->IsOpen(); }, 3)) << "the offer kept the game frozen";
  EXPECT_NEAR(Time::unscaledTime - from, 1.0, 0.1);
  EXPECT_EQ(Time::timeScale, 1);
  EXPECT_TRUE(offer()->Tiles().size() <= 1);
  EXPECT_EQ(Toast(), "The offer could not load");
}

TEST_F(Offers, ClaimingAnOfferedItemOwnsWearsAndSavesItOnlyAfterTheAd) {
  OnlySlots({CanvasOfferItem::kHat});
  OpenOffer();
  ASSERT_EQ(offer()->Tiles().size(), 1u);
  OfferItem* tile = offer()->Tiles()[0];
  EXPECT_EQ(tile->hatType, 35);
  ads->grantRewardedAtOnce = false;
  EXPECT_TRUE(Click(tile->rwBtn));
  EXPECT_EQ(CountOf(P().listItemOwned, kStrongHatId), 0) << "no ad, no item";
  EXPECT_TRUE(tile->rwBtn->gameObject()->activeSelf());
  ads->grantRewardedAtOnce = true;
  EXPECT_TRUE(Click(tile->rwBtn));
  EXPECT_EQ(ads->rewardedRequests.back(), "offer_item_rw_click");
  EXPECT_EQ(CountOf(P().listItemOwned, kStrongHatId), 1);
  EXPECT_EQ(CountOf(Saved().listItemOwned, kStrongHatId), 1) << "an ad reward is saved at once";
  // Wearing needs the item's model and the player's holders: shown in the game scene test.
  EXPECT_FALSE(tile->rwBtn->gameObject()->activeSelf());
  EXPECT_TRUE(tile->ownedImg->activeSelf());
  ASSERT_FALSE(GAManager::Events().empty());
  EXPECT_EQ(GAManager::Events().back().name, "offer_item_rw_click");
  EXPECT_EQ(GAManager::Events().back().Param("name"), ToString(static_cast<HatType>(35)));
}

TEST_F(Offers, TheCoinOfferPaysOnlyAfterTheAdAndRefreshesTheHud) {
  ui->OpenCanvas(CanvasID::CanvasGameplay);
  P().coin = 40;
  Time::timeScale = 1;
  ui->OpenCanvas(CanvasID::CanvasOfferGold);
  CanvasOfferGold* gold = ui->canvasOfferGold.get();
  EXPECT_EQ(Time::timeScale, 0);
  EXPECT_EQ(gold->goldTxt->text, "+100");
  EXPECT_EQ(GAManager::Count("offer_gold_rw"), 1);
  ads->grantRewardedAtOnce = false;
  EXPECT_TRUE(Click(ButtonNamed(gold, "RewardButton")));
  EXPECT_EQ(P().coin, 40);
  EXPECT_TRUE(gold->IsOpen()) << "no ad ready: the popup stays";
  ads->grantRewardedAtOnce = true;
  EXPECT_TRUE(Click(ButtonNamed(gold, "RewardButton")));
  EXPECT_EQ(P().coin, 140);
  EXPECT_EQ(Saved().coin, 140);
  EXPECT_EQ(ui->canvasGameplay->goldTxt->text, "140");
  EXPECT_FALSE(gold->IsOpen());
  EXPECT_EQ(Time::timeScale, 1);
  EXPECT_EQ(GAManager::Count("offer_gold_rw_click"), 1);
}

// ---- suggestions ----

class Suggest : public LoopTest {
 protected:
  CanvasSuggest* sug() { return ui->canvasSuggest.get(); }
  /// Owns every suggestable style except the first `left`.
  void Leave(int left) {
    P().listStyleOwned.clear();
    int kept = 0;
    for (const StyleData* s : CanvasSuggest::Candidates(*styles))
      if (kept++ >= left) P().listStyleOwned.push_back(s->styleId);
  }
};

TEST_F(Suggest, LayoutsForOneTwoAndManyCandidatesNeverRepeat) {
  ASSERT_GE(CanvasSuggest::Candidates(*styles).size(), 4u);
  for (const StyleData* s : CanvasSuggest::Candidates(*styles)) {
    EXPECT_NE(s->type, StyleType::Title);
    EXPECT_TRUE(s->currency != Currency::Event && s->currency != Currency::AchievementEvent &&
                s->currency != Currency::XMasEvent);
  }
  struct Case {
    int left;
    std::vector<float> xs;
  };
  const Case cases[] = {{1, {0}}, {2, {-150, 150}}, {4, {-310, 0, 310}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left);
    Leave(c.left);
    for (int round = 0; round < 20; ++round) {
      ui->OpenCanvas(CanvasID::CanvasSuggest);
      app->Step(1.0f / 60);
      const auto tiles = sug()->Tiles();
      ASSERT_EQ(tiles.size(), c.xs.size());
      std::set<int> ids;
      for (size_t i = 0; i < tiles.size(); ++i) {
        EXPECT_FLOAT_EQ(tiles[i]->transform()->localPosition().x, c.xs[i]);
        ids.insert(tiles[i]->thisStyle.styleId);
        EXPECT_FALSE(std::count(P().listStyleOwned.begin(), P().listStyleOwned.end(), tiles[i]->thisStyle.styleId));
      }
      EXPECT_EQ(ids.size(), tiles.size()) << "a style twice";
      ui->CloseCanvas(CanvasID::CanvasSuggest);
    }
  }
  Leave(0);
  ui->OpenCanvas(CanvasID::CanvasSuggest);
  EXPECT_FALSE(sug()->IsOpen()) << "no candidate: closed at once";
}

TEST_F(Suggest, AnUnlockedOutfitIsOwnedOnceWornAndTheCurrentOutfit) {
  Leave(1);
  ui->OpenCanvas(CanvasID::CanvasSuggest);
  ASSERT_EQ(sug()->Tiles().size(), 1u);
  SuggestItem* tile = sug()->Tiles()[0];
  const StyleData style = tile->thisStyle;
  ASSERT_EQ(style.type, StyleType::OutfitPack);
  ads->grantRewardedAtOnce = false;
  EXPECT_TRUE(Click(tile->rwBtn));
  EXPECT_EQ(CountOf(P().listStyleOwned, style.styleId), 0);
  ads->grantRewardedAtOnce = true;
  EXPECT_TRUE(Click(tile->rwBtn));
  EXPECT_EQ(CountOf(P().listStyleOwned, style.styleId), 1);
  EXPECT_EQ(P().curOutfit, style);
  EXPECT_FALSE(P().isDefaultPreset);
  EXPECT_EQ(ui->canvasCustomize->currentOutfit, style);
  EXPECT_EQ(Saved().curOutfit, style);
  EXPECT_TRUE(tile->ownedImg->activeSelf());
  EXPECT_FALSE(tile->rwBtn->gameObject()->activeSelf());
  EXPECT_EQ(GAManager::Count("popup_sugggest_reward"), 1) << "the screen was set up once";
  EXPECT_EQ(GAManager::Count("suggestRW_click_ads_reward"), 1) << "logged with the reward only";
}

// ---- achievements ----

class Achievements : public LoopTest {
 protected:
  CanvasAchievement* ach() { return ui->canvasAchievement.get(); }
  WinTrack* Track(ThemePool t) {
    for (auto& w : P().listWinTrack)
      if (w.theme == t) return &w;
    return nullptr;
  }
};

TEST_F(Achievements, TheTrackAtZeroTwoAndThreeWinsAndTheRewardOnce) {
  // Modern's reward is the first achievement style.
  ui->OpenCanvas(CanvasID::CanvasAchievement);
  ASSERT_TRUE(Track(ThemePool::Modern)) << "a theme never won gets its track";
  EXPECT_EQ(ach()->trackTxt->text, "0/3");
  EXPECT_EQ(ach()->themeTxt->text, "Modern");
  EXPECT_FALSE(ach()->btnReward->interactable);
  EXPECT_FLOAT_EQ(ach()->fillTrackImg->fillAmount(), 0);
  ui->CloseCanvas(CanvasID::CanvasAchievement);

  Track(ThemePool::Modern)->count = 2;
  ui->OpenCanvas(CanvasID::CanvasAchievement);
  EXPECT_EQ(ach()->trackTxt->text, "2/3");
  EXPECT_NEAR(ach()->fillTrackImg->fillAmount(), 2.0f / 3, 1e-5);
  EXPECT_FALSE(Click(ach()->btnReward)) << "not yet claimable";
  EXPECT_EQ(CountOf(P().listStyleOwned, 30), 0);
  ui->CloseCanvas(CanvasID::CanvasAchievement);

  Track(ThemePool::Modern)->count = 3;
  ui->OpenCanvas(CanvasID::CanvasAchievement);
  EXPECT_EQ(ach()->trackTxt->text, "3/3");
  EXPECT_TRUE(ach()->btnReward->interactable);
  EXPECT_TRUE(Click(ach()->btnReward));
  EXPECT_FALSE(ach()->IsOpen());
  EXPECT_EQ(Track(ThemePool::Modern)->count, 4);
  EXPECT_EQ(CountOf(P().listStyleOwned, 30), 1);
  EXPECT_EQ(P().curOutfit.styleId, 30);
  const PlayerData saved = Saved();
  EXPECT_EQ(CountOf(saved.listStyleOwned, 30), 1);
  EXPECT_EQ(GAManager::Count("Receive_achievement"), 1);
  EXPECT_EQ(GAManager::Events().back().Param("theme"), "Modern");

  ui->OpenCanvas(CanvasID::CanvasAchievement);
  EXPECT_EQ(ach()->trackTxt->text, "3/3");
  EXPECT_FALSE(ach()->btnReward->gameObject()->activeSelf());
  EXPECT_TRUE(ach()->btnTryIt->gameObject()->activeSelf());
  ach()->OnClickRewardButton();  // a stray call after the claim
  EXPECT_EQ(CountOf(P().listStyleOwned, 30), 1) << "the reward is given once";
  P().curOutfit = {};
  EXPECT_TRUE(Click(ach()->btnTryIt));
  EXPECT_EQ(P().curOutfit.styleId, 30);
  EXPECT_FALSE(ach()->IsOpen());
}

TEST_F(Achievements, TabsSelectTheirThemeAndATabNamingNoThemeIsIgnored) {
  ui->OpenCanvas(CanvasID::CanvasAchievement);
  auto& tabs = ach()->grupButtonTheme->tapButtons;
  ASSERT_EQ(tabs.size(), 8u);
  ASSERT_TRUE(Click(tabs[2]->gameObject()->GetComponent<Button>()));
  EXPECT_EQ(ach()->chosenTheme, ThemePool::Universe);
  EXPECT_EQ(ach()->grupButtonTheme->sellectTap.get(), tabs[2].get());
  EXPECT_EQ(tabs[2]->img->color, ach()->grupButtonTheme->btnSelected);
  EXPECT_EQ(tabs[0]->img->color, ach()->grupButtonTheme->btnUnselected);
  const size_t tracks = P().listWinTrack.size();
  tabs[3]->idButton = "Moon";
  EXPECT_TRUE(Click(tabs[3]->gameObject()->GetComponent<Button>()));
  EXPECT_EQ(ach()->chosenTheme, ThemePool::Universe) << "the bad tab changes nothing";
  EXPECT_EQ(ach()->grupButtonTheme->sellectTap.get(), tabs[2].get());
  EXPECT_EQ(P().listWinTrack.size(), tracks);
  EXPECT_TRUE(app->log().ContainsFragment("\"Moon\" names no theme")) << "the bad tab is not logged";
}

// ---- star ladder ----

class Stylish : public LoopTest {
 protected:
  CanvasStylish* sty() { return ui->canvasStylish.get(); }
  StylishItem* Row(int styleId) {
    for (auto& r : sty()->listItem)
      if (r && r->thisData.styleId == styleId) return r.get();
    return nullptr;
  }
};

TEST(StylishLine, FillAroundTheRequirementAndOffTheLadder) {
  struct Case {
    int required, stars;
    float fill;
  };
  const Case cases[] = {
      {50, 60, 0.9f}, {50, 45, 0.25f}, {50, 39, 0}, {50, 40, 0}, {50, 50, 0.5f}, {50, 63, 1},
      {5, 0, 0.5f * (0 - 0) / (5 - 0)}, {5, -1, 0}, {500, 499, 0.5f * (499 - 475) / (500 - 475)}, {500, 500, 1}, {500, 9999, 1},
      {51, 60, 0.9f},  // off the ladder: drawn as the nearest rung
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.required) + " at " + std::to_string(c.stars));
    EXPECT_NEAR(StylishItem::LineFill(c.required, c.stars), c.fill, 1e-5);
  }
  EXPECT_FLOAT_EQ(CanvasStylish::ScrollY(0), 4323);
  EXPECT_FLOAT_EQ(CanvasStylish::ScrollY(600), -477);
  EXPECT_EQ(StylishItem::TitleColour(175), "#ED88FD");
  EXPECT_EQ(StylishItem::TitleColour(500), "#F8D04F");
}

TEST_F(Stylish, RowsInReverseTableOrderAndClaimsAtTheRequirementNotBelow) {
  P().starEarn = 29;  // one short of the first outfit pack (30 stars)
  ui->OpenCanvas(CanvasID::CanvasStylish);
  ASSERT_EQ(sty()->listItem.size(), 16u);
  EXPECT_EQ(sty()->contentHolder->GetChild(0)->gameObject()->GetComponent<StylishItem>()->thisData.styleId, 16)
      << "the last style at the top";
  EXPECT_FLOAT_EQ(sty()->contentHolder->anchoredPosition().y, CanvasStylish::ScrollY(29));
  EXPECT_EQ(sty()->starTxt->text, "29");
  StylishItem* row = Row(2);
  ASSERT_TRUE(row);
  EXPECT_FALSE(row->claimBtn->gameObject()->activeSelf());
  EXPECT_TRUE(row->iconShadow->activeSelf());
  StylishItem* title = Row(1);
  EXPECT_FALSE(title->claimBtn->gameObject()->activeSelf()) << "titles are never claimed";
  EXPECT_TRUE(title->titBg->activeSelf());
  EXPECT_EQ(title->titTxt->text, "AMATEUR");
  ui->CloseCanvas(CanvasID::CanvasStylish);

  P().starEarn = 30;
  ui->OpenCanvas(CanvasID::CanvasStylish);
  EXPECT_TRUE(row->claimBtn->gameObject()->activeSelf());
  EXPECT_FALSE(row->iconShadow->activeSelf());
  EXPECT_TRUE(Click(row->claimBtn));
  EXPECT_EQ(CountOf(P().listStyleOwned, 2), 1);
  EXPECT_EQ(CountOf(Saved().listStyleOwned, 2), 1);
  EXPECT_EQ(P().curOutfit.styleId, 2);
  EXPECT_EQ(Toast(), "Reward received successfully");
  EXPECT_TRUE(sty()->popupRw->activeSelf());
  EXPECT_TRUE(row->check->activeSelf());
  EXPECT_FALSE(row->claimBtn->gameObject()->activeSelf());
  EXPECT_EQ(GAManager::Events().back().Param("star_required"), "30");
  row->OnClickClaim();
  EXPECT_EQ(CountOf(P().listStyleOwned, 2), 1) << "claimed once";
  ASSERT_TRUE(Click(ButtonNamed(sty(), "YesButton")));
  EXPECT_FALSE(sty()->popupRw->activeSelf());
}

TEST_F(Stylish, ClosingRefreshesTheStartScreensDot) {
  ui->OpenCanvas(CanvasID::CanvasStart);
  P().starEarn = 0;
  ui->canvasStart->CheckStylishClaim();
  EXPECT_FALSE(ui->canvasStart->stylishDot->activeSelf());
  P().starEarn = 75;
  ui->OpenCanvas(CanvasID::CanvasStylish);
  ASSERT_TRUE(Click(ButtonNamed(sty(), "CloseButton")));
  EXPECT_TRUE(ui->canvasStart->stylishDot->activeSelf()) << "packs at 30 and 75 stars are claimable";
  EXPECT_EQ(ads->interRequests.back(), "click_close_stylish");
}

// ---- holiday ----

class Holiday : public LoopTest {
 protected:
  CanvasXMas* ev() { return ui->canvasEvent.get(); }
  XmasCount* Count(int id) {
    for (auto& c : P().listXmasCount)
      if (c.id == id) return &c;
    return nullptr;
  }
};

TEST_F(Holiday, TwoAdsUnlockAStyleAndAnOwnedOneIsNotAddedAgain) {
  P().listStyleOwned = {39};
  P().listXmasCount = {{39, 1}};
  ui->OpenCanvas(CanvasID::CanvasEvent);
  ASSERT_EQ(ev()->listXmasItem.size(), 4u);
  XMasItem* first = ev()->listXmasItem[0].get();
  XMasItem* second = ev()->listXmasItem[1].get();
  EXPECT_EQ(first->thisId, 38);
  ASSERT_TRUE(Count(38)) << "a count is started for every holiday style";
  EXPECT_EQ(first->countTxt->text, "0/2");
  EXPECT_EQ(second->countTxt->text, "1/2");

  ads->grantRewardedAtOnce = false;
  EXPECT_TRUE(Click(first->rwBtn));
  EXPECT_EQ(Count(38)->count, 0);
  ads->grantRewardedAtOnce = true;
  EXPECT_TRUE(Click(first->rwBtn));
  EXPECT_EQ(first->countTxt->text, "1/2");
  EXPECT_EQ(CountOf(P().listStyleOwned, 38), 0) << "one ad does not unlock";
  EXPECT_TRUE(first->rwBtn->gameObject()->activeSelf());
  EXPECT_EQ(Saved().listXmasCount.size(), 4u);
  EXPECT_TRUE(Click(first->rwBtn));
  EXPECT_EQ(CountOf(P().listStyleOwned, 38), 1);
  EXPECT_EQ(CountOf(Saved().listStyleOwned, 38), 1);
  EXPECT_TRUE(first->tryitBtn->gameObject()->activeSelf());
  EXPECT_FALSE(first->rwBtn->gameObject()->activeSelf());
  EXPECT_EQ(GAManager::Events().back().Param("id"), "38");

  EXPECT_TRUE(Click(second->rwBtn));
  EXPECT_EQ(CountOf(P().listStyleOwned, 39), 1) << "already owned: not added twice";

  EXPECT_TRUE(Click(first->tryitBtn));
  EXPECT_EQ(P().curOutfit.styleId, 38);
  EXPECT_FALSE(ev()->IsOpen());
}

// ---- tutorial hand-over ----

TEST_F(Holiday, ClosingTheDailyRewardAfterTheFirstLevelStartsTheStyleHints) {
  P().playTime = 1;
  ui->OpenCanvas(CanvasID::CanvasDailyReward);
  ASSERT_TRUE(Click(ButtonNamed(ui->canvasDailyRw.get(), "CloseButton")));
  ASSERT_TRUE(ui->canvasTutorial->IsOpen());
  EXPECT_EQ(ui->canvasTutorial->currentStep, 5);
  ui->CloseCanvas(CanvasID::CanvasTutorial);
  ui->OpenCanvas(CanvasID::CanvasDailyReward);
  ASSERT_TRUE(Click(ButtonNamed(ui->canvasDailyRw.get(), "CloseButton")));
  EXPECT_FALSE(ui->canvasTutorial->IsOpen()) << "the hints run once";
}

}  // namespace
