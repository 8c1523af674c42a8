#include "ads/AdController.h"

#include <gtest/gtest.h>

#include "ads/AdsFixture.h"

namespace ads_test {
namespace {

/// A policy that records what the framework tells it.
class RecordingController : public AdController<RecordingController> {
 public:
  RecordingController() = default;
  RecordingController(const RecordingController&) = default;
  std::vector<std::string> seen;
  void OnAdsMediationReadyHandler(AdsMediation* m) override { seen.push_back(std::string("ready ") + std::string(m->typeName())); }
  bool CanShowAppOpenAd(const std::string&) override { return true; }
  bool ShowAppOpenAd(const std::string&) override { return false; }
  void OnAppOpenAdClose(const AdReportInfo& r) override { seen.push_back("app-open closed " + r.adUnitId); }
  bool CanShowInterAd(const std::string&) override { return true; }
  bool ShowInterAd(const std::string& placement, const std::string& id, Action pre) override {
    return AdsManager::ShowInterAd(placement, id, pre);
  }
  void OnInterAdClosed(const AdReportInfo& r) override { seen.push_back("inter closed " + r.adUnitId); }
  bool CanShowRewardedAd(const std::string&) override { return true; }
  bool ShowRewardedAd(const std::string& placement, const std::string& id, Action success, Action pre) override {
    return AdsManager::ShowRewardedAd(placement, id, success, pre);
  }
  void OnRewardedAdReceivedReward(const AdReportInfo& r) override { seen.push_back("reward " + r.adUnitId); }
};

class AdControllerTest : public AdsFixture {};

TEST_F(AdControllerTest, TheFirstFrameTakesTheAndroidIdsAndWiresTheHandlers) {
  vesk::GameObject* go = vesk::GameObject::Create("Policy");
  auto* c = go->AddComponent<RecordingController>();
  c->androidDefaultInterAdUnitId = kInterMax;
  c->androidDefaultRewardedAdUnitId = kRewarded;
  c->iosDefaultInterAdUnitId = "ios-only";
  EXPECT_EQ(c->_defaultAdUnitId, "Default ad unit id.");
  StartReady();
  EXPECT_EQ(c->DefaultInterAdUnitId, kInterMax);
  EXPECT_EQ(c->DefaultRewardedAdUnitId, kRewarded);
  EXPECT_EQ(c->seen, (std::vector<std::string>{"ready MaxMediation", "ready AdmobMediation"}));
  AdsManager::LoadInterAd(kInterMax);
  AdsManager::LoadRewardedAd(kRewarded);
  ASSERT_TRUE(app->RunUntil([&] { return AdsManager::IsInterAdReady(kInterMax) && AdsManager::IsRewardedAdReady(kRewarded); }, 5));
  ASSERT_TRUE(c->ShowInterAd("p", c->DefaultInterAdUnitId, nullptr));
  ASSERT_TRUE(app->RunUntil([&] { return c->seen.size() == 3; }, 10));
  EXPECT_EQ(c->seen.back(), "inter closed " + kInterMax);
  ASSERT_TRUE(c->ShowRewardedAd("p", c->DefaultRewardedAdUnitId, nullptr, nullptr));
  ASSERT_TRUE(app->RunUntil([&] { return c->seen.size() == 4; }, 10));
  EXPECT_EQ(c->seen.back(), "reward " + kRewarded);
}

}  // namespace
}  // namespace ads_test
