// A rewarded request that cannot be served tells the player instead of doing nothing, and pays nothing.

#include "screens/LoopFixture.h"

namespace {

using screens_test::LoopTest;

class RefusedReward : public LoopTest {};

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

}  // namespace
