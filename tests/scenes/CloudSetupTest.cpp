// The boot scene's cloud services: the dependency check starts the remote configuration, whose update reaches
// the ads manager and the ad policy; the environment label shows in development builds only.
#include "scenes/CloudSetup.h"

#include <gtest/gtest.h>

#include "ads/AdsManager.h"
#include "ads/VeskAdController.h"
#include "engine/storage/StorageTestUtil.h"
#include "engine/ui/Text.h"
#include "scenes/Scenes.h"
#include "sdk/CloudServices.h"
#include "services/BuildSettings.h"
#include "services/CloudServicesManager.h"
#include "services/EnvironmentDebug.h"
#include "services/RemoteConfigManager.h"
#include "support/TestApp.h"

namespace {

using Tolvar::AdsManager::AdsManager;
using Tolvar::RemoteConfigManager;

class CloudSetupTest : public vesk::test::AppTest {
 protected:
  void Serve(const std::string& text) {
    vesk::testing::WriteAll(dir.path() / "server.json", text);
    app->Service<sdk::cloud::RemoteConfigService>().SetServer((dir.path() / "server.json").string());
  }
  bool WaitForRemote() {
    return app->RunUntil([] { return RemoteConfigManager::HasInstance() && RemoteConfigManager::Instance()->IsInitialized(); },
                         10);
  }
};

TEST_F(CloudSetupTest, ARemoteUpdateRegistersTheRemoteUnitsWithTheAdsManager) {
  Serve(R"({"mrec_ad_id": "remote-mrec", "open_ad_id": "remote-app-open"})");
  scenes::StartGame();
  ASSERT_TRUE(WaitForRemote());
  EXPECT_TRUE(Tolvar::CloudServicesManager::Instance()->IsInitialized());
  EXPECT_EQ(Tolvar::GameSettings::Instance()->mrec_ad_id, "remote-mrec");
  AdsManager* m = AdsManager::Instance();
  EXPECT_TRUE(m->mRecAdUnitList.ContainsKey("remote-mrec"));
  EXPECT_TRUE(m->appOpenAdUnitList.ContainsKey("remote-app-open"));
  EXPECT_EQ(VeskAdController::Instance()->DefaultMRecAdUnitId, "remote-mrec");
  EXPECT_EQ(VeskAdController::Instance()->DefaultAppOpenAdUnitId, "remote-app-open");
}

TEST_F(CloudSetupTest, TheEnvironmentLabelShowsOnlyInDevelopmentBuilds) {
  struct Case {
    Tolvar::RuntimeEnvironment env;
    bool shown;
  };
  for (const Case& c : {Case{Tolvar::RuntimeEnvironment::Production, false},
                        Case{Tolvar::RuntimeEnvironment::Development, true}}) {
    Restart();
    Tolvar::BuildSettings::Instance()->runtimeEnvironment = c.env;
    scenes::StartGame();
    vesk::GameObject* label = vesk::GameObject::Find("EnvironmentDebug");
    ASSERT_NE(label, nullptr);
    app->RunFor(0.1f);
    EXPECT_EQ(label->activeSelf(), c.shown);
    if (c.shown)
      EXPECT_EQ(label->GetComponent<vesk::Text>()->text, std::string("Linux_") + VESK_VERSION + "_Development");
  }
}

}  // namespace
