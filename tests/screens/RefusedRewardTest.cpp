// A rewarded request that cannot be served tells the player instead of doing nothing, and pays nothing.

#include "ads/AdsManager.h"
#include "catalogue/Item.h"
#include "screens/CanvasInventory.h"
#include "screens/CanvasOnlineRw.h"
#include "screens/LoopFixture.h"

namespace {

using screens_test::LoopTest;

class RefusedReward : public LoopTest {
 public:
  // The call sites below reach the scene through the fixture.
  using LoopTest::map;
  using LoopTest::player;
  using LoopTest::ui;
};

TEST_F(RefusedReward, NoReadyAdShowsTheToastAndGrantsNothing) {
  ads->grantRewardedAtOnce = false;
  settings->remove_ads_rewarded = false;
  int granted = 0;
  EXPECT_FALSE(ads->ShowRewardedAd("bonus_coin", [&] { ++granted; }, nullptr));
  app->Step(1.0f / 60);
  EXPECT_EQ(Toast(), "No internet connection");
  EXPECT_EQ(ads->attributionEvents.back(), "af_rewarded_call_show");
  EXPECT_EQ(granted, 0);
}

TEST_F(RefusedReward, WithRewardedAdsRemovedTheRewardComesWithoutAnAd) {
  ads->grantRewardedAtOnce = false;
  settings->remove_ads_rewarded = true;
  int granted = 0;
  EXPECT_TRUE(ads->ShowRewardedAd("click_switch_theme", [&] { ++granted; }, nullptr));
  app->Step(1.0f / 60);
  EXPECT_EQ(granted, 1);
  EXPECT_EQ(Toast(), "");
  settings->remove_ads_rewarded = false;
}

// Every place a reward costs an ad: pressed with no ad to show, the player hears of it through the
// not-available listeners (the toast) and is paid nothing.
struct RefusalSite {
  const char* placement;
  std::function<void(RefusedReward&)> press;
};

TEST_F(RefusedReward, EveryRewardThatCostsAnAdToldWhenRefused) {
  ads->grantRewardedAtOnce = false;
  settings->remove_ads_rewarded = false;
  int told = 0;
  Tolvar::AdsManager::AdsManager::AddRewardedAdNotAvailableListener([&](const std::string&) { ++told; });
  const RefusalSite sites[] = {
      {"get_RW_item",
       [](RefusedReward& t) {
         Shelf* shelf = t.map->skirtShelfList[0].get();
         Item* item = vesk::GameObject::Create("AdSkirt")->AddComponent<Item>();
         item->itemType = ItemType::Skirt;
         item->itemId = 987654;
         shelf->offeredItem = item;
         shelf->currency = Currency::ADS;
         t.player->ProcessBuyClothes(shelf);
       }},
      {"click_switch_theme", [](RefusedReward& t) { t.ui->canvasStart->OnClickSwitchTheme(); }},
      {"bonus_coin", [](RefusedReward& t) { t.ui->canvasEnd->OnClickBonus(); }},
      {"offer_gold_rw_click", [](RefusedReward& t) { t.ui->canvasOfferGold->OnClickReward(); }},
      {"offer_item_rw_click",
       [](RefusedReward&) { vesk::GameObject::Create("Offer")->AddComponent<OfferItem>()->OnClickReward(); }},
      {"suggestRW_click_ads_reward",
       [](RefusedReward&) { vesk::GameObject::Create("Suggest")->AddComponent<SuggestItem>()->OnClickReward(); }},
      {"custom_click_ads_reward",
       [](RefusedReward&) { vesk::GameObject::Create("Custom")->AddComponent<CustomizeItem>()->OnClickReward(); }},
      {"dailyRW_ad_click", [](RefusedReward& t) { t.ui->canvasDailyRw->OnClickClaim(0); }},
      {"onlineRW_ad_click", [](RefusedReward& t) { t.ui->canvasOnlineRw->OnClickReward(); }},
      {"unlock_item", [](RefusedReward&) { vesk::GameObject::Create("Shop")->AddComponent<ShopItem>()->OnClickAd(); }},
      {"xmas_rw_item", [](RefusedReward&) { vesk::GameObject::Create("XMas")->AddComponent<XMasItem>()->OnClickRw(); }},
  };
  for (const RefusalSite& site : sites) {
    SCOPED_TRACE(site.placement);
    if (MessagePopup* m = ui->msg.get()) m->gameObject()->SetActive(false);
    const int toldBefore = told;
    const std::int32_t coins = P().coin;
    const std::size_t owned = P().listItemOwned.size(), styles = P().listStyleOwned.size();
    site.press(*this);
    app->Step(1.0f / 60);
    ASSERT_FALSE(ads->rewardedRequests.empty());
    EXPECT_EQ(ads->rewardedRequests.back(), site.placement) << "the request goes through the ad policy";
    EXPECT_EQ(told, toldBefore + 1) << "the not-available listeners hear of it once";
    EXPECT_EQ(Toast(), "No internet connection");
    EXPECT_EQ(P().coin, coins);
    EXPECT_EQ(P().listItemOwned.size(), owned);
    EXPECT_EQ(P().listStyleOwned.size(), styles);
  }
}

}  // namespace
