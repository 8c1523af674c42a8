// The boot scene's advertising services: consent first, then the adapters, and the settings screen's
// privacy options asking the consent flow.
#include "scenes/AdsSetup.h"

#include <gtest/gtest.h>

#include "ads/AdmobMediation.h"
#include "ads/AdsManager.h"
#include "ads/MaxMediation.h"
#include "scenes/Scenes.h"
#include "screens/CanvasSetting.h"
#include "sdk/AdsRuntime.h"
#include "services/ConsentFlow.h"
#include "services/GameSettings.h"
#include "support/TestApp.h"

namespace {

using Tolvar::AdsManager::AdsManager;

class AdsSetupTest : public vesk::test::AppTest {};

TEST_F(AdsSetupTest, TheBootSceneStartsTheAdSdksOnlyAfterConsent) {
  sdk::SdkConfig c = sdk::SdkConfig::Load(app->ResourcePath("sdk.json"));
  c.consent.formSeconds = 3;
  app->Service<sdk::AdsRuntime>().Configure(c);
  scenes::StartGame();
  ASSERT_TRUE(AdsManager::HasInstance());
  AdsManager* m = AdsManager::Instance();
  ASSERT_EQ(m->adsMediations.size(), 3u);
  EXPECT_TRUE(m->rewardedAdUnitList.ContainsKey(scenes::AdUnits::Rewarded));
  app->RunFor(2);
  EXPECT_FALSE(Tolvar::ConsentFlow::ConsentFlowCompleted());
  for (auto& a : m->adsMediations) EXPECT_FALSE(a->gameObject()->activeSelf()) << a->gameObject()->name;
  ASSERT_TRUE(app->RunUntil([&] { return m->adsMediations[0]->IsInitialized(); }, 10));
  EXPECT_TRUE(Tolvar::ConsentFlow::ConsentFlowCompleted());
  EXPECT_TRUE(m->adsMediations[1]->IsInitialized());
  // The settings screen offers the privacy options because the consent SDK says they are required.
  ASSERT_TRUE(CanvasSetting::consent().privacyOptionsRequired);
  EXPECT_TRUE(CanvasSetting::consent().privacyOptionsRequired());
}

TEST_F(AdsSetupTest, WithoutAFormRequirementNoPrivacyButtonIsOffered) {
  sdk::SdkConfig c = sdk::SdkConfig::Load(app->ResourcePath("sdk.json"));
  c.consent.formRequired = false;
  app->Service<sdk::AdsRuntime>().Configure(c);
  scenes::StartGame();
  ASSERT_TRUE(app->RunUntil([] { return Tolvar::ConsentFlow::ConsentFlowCompleted(); }, 5));
  EXPECT_FALSE(CanvasSetting::consent().privacyOptionsRequired());
  EXPECT_TRUE(Tolvar::ConsentFlow::AdsAllowed());
}

}  // namespace
