// Shelves in the real shop: markers, ring colours, the 1.4-second purchase, coins, walking and the gates.

#include <gtest/gtest.h>

#include "ads/VeskAdController.h"
#include "engine/net/Reachability.h"
#include "gameplay/GameSceneFixture.h"
#include "gameplay/ShelfFilter.h"
#include "gameplay/Wall.h"
#include "screens/CanvasOfferGold.h"
#include "screens/MessagePopup.h"

namespace {

using gameplay_test::GameSceneTest;
using vesk::Color;
using vesk::GameObject;
using vesk::Reachability;

// Every test starts on level 0 with shopping under way and works on the first skirt shelf. Both
// pointers are borrowed from handles the map holds, so the tests never free them, and they are
// only as good as the shelf's current offer.
class ShopTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    // A fatal failure in the base SetUp returns only from that function. Without this check the
    // lines below would go on to use an app and a map that may not have been built.
    if (HasFatalFailure()) return;
    StartLevel(0);
    app->RunFor(2.5f);  // door open, rivals shopping, rings checked
    shelf = map->skirtShelfList[0].get();
    item = shelf->offeredItem.get();
    // A shelf can stand without an item. Failing here makes gtest skip the test body, so the tests
    // can use item without checking it again.
    ASSERT_NE(item, nullptr);
  }
  // The record behind the skirt shelf's item, to set its score for the level's theme.
  SkirtData* Record() { return Config()->GetSkirtData(item->skirtType); }

  Shelf* shelf = nullptr;
  Item* item = nullptr;
};

// The gold marker and the price belong to COIN items not yet owned, and the ad marker to ADS items
// not yet owned. FREE, Event and owned items show neither. All cases reuse one shelf, so each also
// checks that Setup clears what the case before left: the owned COIN case must wipe the "120".
TEST_F(ShopTest, MarkersFollowCurrencyAndOwnership) {
  GameObject* deco = Record()->GetDeco();
  struct Case {
    Currency currency;
    bool owned, ad, gold;
    const char* price;
  } cases[] = {{Currency::FREE, false, false, false, ""},   {Currency::COIN, false, false, true, "120"},
               {Currency::COIN, true, false, false, ""},    {Currency::ADS, false, true, false, ""},
               {Currency::ADS, true, false, false, ""},     {Currency::Event, false, false, false, ""}};
  for (const auto& c : cases) {
    auto& owned = Player().listItemOwned;
    // Removes every copy of the id, so ownership comes from this case alone and not from an
    // earlier push_back.
    owned.erase(std::remove(owned.begin(), owned.end(), item->itemId), owned.end());
    if (c.owned) owned.push_back(item->itemId);
    shelf->Setup(item, deco, c.currency, 120);
    EXPECT_EQ(shelf->adIcon->activeSelf(), c.ad) << ToString(c.currency) << " owned " << c.owned;
    EXPECT_EQ(shelf->goldIcon->activeSelf(), c.gold) << ToString(c.currency) << " owned " << c.owned;
    EXPECT_EQ(shelf->priceTxt->text, c.price);
  }
}

TEST_F(ShopTest, RingTurnsPinkAtThePerfectThreshold) {
  const ThemePool theme = map->currentTheme.theme;
  // A shirt is pink from 3; a dress (whose points count 5 less) from 8.
  Item* shirt = map->shirtShelfList[0]->offeredItem.get();
  Item* dress = map->dressShelfList[0]->offeredItem.get();
  ASSERT_TRUE(shirt && dress);
  struct Case {
    Item* item;
    int score;
    bool pink;
  } cases[] = {{shirt, 2, false}, {shirt, 3, true}, {dress, 7, false}, {dress, 8, true}};
  // The score must be in the shared record before Setup runs, because the ring is checked straight
  // after that call with no frame in between. A dress at 7 counts as 7 - 5 = 2 and stays white. At
  // 8 it counts as 3, the same as the lowest pink shirt.
  for (const auto& c : cases) {
    if (c.item == shirt) Config()->GetShirtData(shirt->shirtType)->mappingDict[theme] = c.score;
    else Config()->GetDressData(dress->dressType)->mappingDict[theme] = c.score;
    Shelf* s = c.item == shirt ? map->shirtShelfList[0].get() : map->dressShelfList[0].get();
    s->Setup(c.item, nullptr, Currency::FREE, 0);
    EXPECT_EQ(s->isPinkCir, c.pink) << c.score;
    EXPECT_EQ(s->backupCircle->sprite.get(), (c.pink ? s->pinkCircle : s->whiteCircle).get());
    // The two circles don't share a plain colour: when the ring isn't pink, the backup circle
    // takes the white sprite while the active one is tinted #4FFF00.
    EXPECT_EQ(s->activeCircle->color, *Color::ParseHtmlString(c.pink ? "#FA38D1" : "#4FFF00"));
  }
}

// An ad item makes purchases countable, since each one leaves an entry in rewardedRequests.
// Reachability is forced online because an offline purchase ends in a toast and adds no entry.
TEST_F(ShopTest, StandingAtAShelfBuysOncePerStay) {
  app->Service<Reachability>().SetMode(Reachability::Mode::ForceOnline);
  shelf->Setup(item, Record()->GetDeco(), Currency::ADS, 0);
  auto& requests = VeskAdController::Instance()->rewardedRequests;
  // The list lives in a shared controller instance, so earlier requests have to go before counting
  // starts.
  requests.clear();
  ASSERT_TRUE(WalkToShelf(shelf));
  ASSERT_TRUE(WalkTo(shelf->steppingStone->position(), 0.1f));
  // The two waits bracket the 1.4 s limit: 1.2 s is still short of it, and 1.2 + 0.4 = 1.6 s is
  // past it. The 0.2 s on each side leaves room for frame steps and for time counted while the
  // player arrives.
  app->RunFor(1.2f);
  EXPECT_TRUE(requests.empty()) << "bought before 1.4 s";
  app->RunFor(0.4f);
  EXPECT_EQ(requests.size(), 1u);
  app->RunFor(3.0f);
  EXPECT_EQ(requests.size(), 1u) << "staying on must not buy again";
  // A purchase leaves stayTime far below zero, so counting on from there can't reach the limit
  // again during the same stay. Only leaving sets it back to 0.
  EXPECT_LT(player->stayTime, -90000);
  // Leaving resets the count; coming back buys (asks) again.
  WalkTo(shelf->steppingStone->position() - vesk::Vector3{0, 0, 1.6f});
  EXPECT_EQ(player->stayTime, 0);
  WalkTo(shelf->steppingStone->position(), 0.1f);
  app->RunFor(1.6f);
  EXPECT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests.back(), "get_RW_item");
}

// The price comparison includes equality: with a price of 100, a balance of 99 changes nothing and
// opens the offer, while 100 buys the item and leaves 0. Calling ProcessBuyClothes directly skips
// the standing time, so only the payment rules are tested.
TEST_F(ShopTest, CoinsBuyAtExactlyThePriceAndOpenTheOfferBelowIt) {
  shelf->Setup(item, Record()->GetDeco(), Currency::COIN, 100);
  Player().coin = 99;
  player->ProcessBuyClothes(shelf);
  EXPECT_EQ(Player().coin, 99);
  EXPECT_TRUE(ui->canvasOfferGold->IsOpen());
  EXPECT_NE(player->skirtType, item->skirtType);
  // The refused purchase left the offer open, so it is closed before the second attempt.
  ui->CloseCanvas(CanvasID::CanvasOfferGold);

  Player().coin = 100;
  player->ProcessBuyClothes(shelf);
  EXPECT_EQ(Player().coin, 0);
  EXPECT_EQ(player->skirtType, item->skirtType);
  EXPECT_NE(std::find(Player().listItemOwned.begin(), Player().listItemOwned.end(), item->itemId),
            Player().listItemOwned.end());
  // No frame has run since the purchase, so the label must be updated within the call itself.
  EXPECT_EQ(ui->canvasGameplay->goldTxt->text, "0");
  // Owned now: the next level offers it with no marker and no charge.
  shelf->Setup(item, Record()->GetDeco(), Currency::COIN, 100);
  EXPECT_FALSE(shelf->goldIcon->activeSelf());
  // Takes the skirt off again, otherwise the last check would pass because of the first purchase.
  // The balance is 0 by now, so wearing it again for a price of 100 works only if an owned item
  // costs nothing.
  player->WearClothes(SkirtType::None, nullptr);
  player->ProcessBuyClothes(shelf);
  EXPECT_EQ(Player().coin, 0);
  EXPECT_EQ(player->skirtType, item->skirtType);
}

// The FREE price of 75 is above the balance of 40 on purpose: if the price counted at all, the
// purchase would be refused or the coins would change. A free item is worn but doesn't enter the
// owned list.
TEST_F(ShopTest, FreeItemsWearWithoutCoinsAndEventItemsDoNothing) {
  Player().coin = 40;
  shelf->Setup(item, Record()->GetDeco(), Currency::FREE, 75);
  player->WearClothes(SkirtType::None, nullptr);
  player->ProcessBuyClothes(shelf);
  EXPECT_EQ(Player().coin, 40);
  EXPECT_EQ(player->skirtType, item->skirtType);
  EXPECT_EQ(std::find(Player().listItemOwned.begin(), Player().listItemOwned.end(), item->itemId),
            Player().listItemOwned.end());

  // The skirt from the free purchase must come off first, so that None at the end shows the Event
  // item was not put on.
  player->WearClothes(SkirtType::None, nullptr);
  shelf->Setup(item, Record()->GetDeco(), Currency::Event, 0);
  player->ProcessBuyClothes(shelf);
  EXPECT_EQ(player->skirtType, SkirtType::None);
}

// The connection is checked before the ad is asked for, so no request is recorded, the player sees
// the message and the item is not worn.
TEST_F(ShopTest, AnAdItemWithoutInternetFailsWithAToast) {
  app->Service<Reachability>().SetMode(Reachability::Mode::ForceOffline);
  shelf->Setup(item, Record()->GetDeco(), Currency::ADS, 0);
  VeskAdController::Instance()->rewardedRequests.clear();
  player->ProcessBuyClothes(shelf);
  EXPECT_TRUE(VeskAdController::Instance()->rewardedRequests.empty());
  EXPECT_EQ(ui->msg->popupTxt->text, "No internet connection");
  EXPECT_NE(player->skirtType, item->skirtType);
}

TEST_F(ShopTest, FullDeflectionWalksFiveUnitsPerSecondWhateverThePitch) {
  // Movement must not shrink as the camera tilts. If the tilted direction were used without being
  // flattened and brought back to full length, a pitch of 70 degrees would leave only about a
  // third of the 5 units on the ground.
  for (float pitch : {0.0f, 35.0f, 70.0f}) {
    // Each pitch starts from the same place, so the three walks of 5 units don't add up and carry
    // the player out of the open area.
    player->transform()->SetPosition(map->initPos->position());
    camera->camHolder->SetLocalRotation(vesk::Quaternion::Euler(pitch, 0, 0));
    app->RunFor(0.1f);
    const vesk::Vector3 from = player->transform()->position();
    player->joystick->SetInput(0, -1);  // backwards, into the open start area
    app->RunFor(1.0f);
    player->joystick->SetInput(0, 0);
    vesk::Vector3 moved = player->transform()->position() - from;
    // Height is dropped so that only distance along the ground counts.
    moved.y = 0;
    EXPECT_NEAR(moved.magnitude(), 5.0f, 0.15f) << "pitch " << pitch;
    EXPECT_NEAR(moved.x, 0.0f, 0.05f);
  }
}

TEST_F(ShopTest, GatesShowWhileTheDoorLiesAhead) {
  player->transform()->SetPosition(map->initPos->position());
  // The position was set directly, so a few frames must run before the gates reflect it.
  app->RunFor(0.1f);
  EXPECT_TRUE(map->gate1Render->gameObject()->activeSelf());
  EXPECT_TRUE(map->gate2Render->gameObject()->activeSelf());
  ASSERT_TRUE(WalkTo({0, 0, 1.5f}));
  app->RunFor(0.1f);
  EXPECT_FALSE(map->gate1Render->gameObject()->activeSelf());
  EXPECT_FALSE(map->gate2Render->gameObject()->activeSelf());
}

TEST_F(ShopTest, WhatTheCameraRayHitsStepsOutOfTheWayUntilTheRayLetsGo) {
  auto* rig = vesk::FindObjectOfType<CameraController>();
  ASSERT_NE(rig, nullptr);
  rig->SetEnabled(false);  // the ray is set by hand here
  Wall* wall = vesk::FindObjectOfType<Wall>();
  ASSERT_NE(wall, nullptr);
  Shelf* other = map->skirtShelfList[1].get();
  // A shelf counts as shown only when both its deco cube and its item holder are visible, because
  // the ray hides both.
  auto shown = [](Shelf* s) { return s->cubeDeco->enabled() && s->itemHold->gameObject()->activeSelf(); };
  rig->hit = shelf->transform();
  app->Step(1.0f / 60);
  EXPECT_FALSE(shelf->cubeDeco->enabled());
  EXPECT_FALSE(shelf->itemHold->gameObject()->activeSelf());
  EXPECT_TRUE(shown(other));
  EXPECT_TRUE(wall->render->enabled());
  // Moving the hit from the shelf to the wall must do two things in a single frame: bring the
  // shelf back and hide the wall.
  rig->hit = wall->transform();
  app->Step(1.0f / 60);
  EXPECT_TRUE(shown(shelf));
  EXPECT_FALSE(wall->render->enabled());
  // A hit object destroyed meanwhile lets go as well.
  GameObject* gone = GameObject::Create("Gone");
  rig->hit = gone->transform();
  vesk::Destroy(gone);
  app->Step(1.0f / 60);
  EXPECT_TRUE(wall->render->enabled());
  EXPECT_TRUE(shown(shelf));
}

TEST_F(ShopTest, RingCheckOfHatsCoversAllThreeHatKinds) {
  // The two items come from different shelf lists, yet one Hat check updates both: the ring under
  // the worn item goes off and the other stays on.
  Shelf* headphone = map->headphoneShelfList[0].get();
  Shelf* hat = map->muShelfList[0].get();
  ASSERT_TRUE(headphone->offeredItem && hat->offeredItem);
  player->ChooseClothesType(headphone->offeredItem.get());
  map->CheckShelfCircle(ItemType::Hat);
  EXPECT_FALSE(headphone->steppingStone->gameObject()->activeSelf());
  EXPECT_TRUE(hat->steppingStone->gameObject()->activeSelf());
  // A full dress takes shirt and skirt off, but the dress check leaves the skirt shelves alone.
  Shelf* skirt = map->skirtShelfList[0].get();
  player->ChooseClothesType(skirt->offeredItem.get());
  map->CheckShelfCircle(ItemType::Skirt);
  // This must hold before the dress goes on. The final check shows that the ring stays off, which
  // means something only if it was off already.
  ASSERT_FALSE(skirt->steppingStone->gameObject()->activeSelf());
  player->ChooseClothesType(map->dressShelfList[0]->offeredItem.get());
  map->CheckShelfCircle(ItemType::FullDress);
  EXPECT_FALSE(skirt->steppingStone->gameObject()->activeSelf());
}

TEST_F(ShopTest, ShelvesOfferOnlyItemsThatSuitTheTheme) {
  const ThemePool theme = map->currentTheme.theme;
  // Shelves without an item are skipped. The list a shelf belongs to fixes its item's typeGroup: 1
  // for the headphone list, 2 for muShelfList and 3 for what remains.
  for (auto* list : map->ShelfListsOf(ItemType::Hat))
    for (auto& s : *list)
      if (Item* it = s->offeredItem.get()) {
        EXPECT_GT(ThemeScoreOf(*Config()->GetHatData(it->hatType), theme), 0);
        EXPECT_EQ(it->typeGroup, list == &map->headphoneShelfList ? 1 : list == &map->muShelfList ? 2 : 3);
      }
  // Hair is checked only against Hair2, which must never be on offer. No theme score is looked at
  // here.
  for (auto& s : map->hairShelfList)
    if (Item* it = s->offeredItem.get()) EXPECT_NE(it->hairType, HairType::Hair2);
}

TEST_F(ShopTest, ANewSetupReplacesAWaitingRunSoNoShelfKeepsTheOldTheme) {
  // Two theme draws back to back: the first run is still waiting for its objects.
  map->currentTheme = map->listTheme.at(3);
  map->StartCoroutine(map->Setup());
  map->currentTheme = map->listTheme.at(6);
  map->StartCoroutine(map->Setup());
  app->RunFor(3.0f);
  // The theme is read after both runs, so it is the second draw. A dress placed by the first run
  // would be scored against the wrong theme here.
  const ThemePool theme = map->currentTheme.theme;
  // Empty shelves are skipped, so without this count the test would also pass if no dress had been
  // offered at all.
  int checked = 0;
  for (auto& s : map->dressShelfList)
    if (Item* it = s->offeredItem.get()) {
      EXPECT_GT(ThemeScoreOf(*Config()->GetDressData(it->dressType), theme), 0) << s->gameObject()->name;
      ++checked;
    }
  EXPECT_GT(checked, 0);
}

}  // namespace
