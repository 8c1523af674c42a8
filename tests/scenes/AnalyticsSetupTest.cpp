// The boot scene's analytics services: both managers built once, attribution configured from data/sdk.json
// (a bad section is an error, never a silent start), and the ad events of a real boot reaching the file.
#include "scenes/AnalyticsSetup.h"

#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

#include "scenes/Scenes.h"
#include "sdk/EventFile.h"
#include "services/AttributionManager.h"
#include "services/GameSettings.h"
#include "services/GAManager.h"
#include "support/TestApp.h"

namespace {

using Tolvar::Analytics::AttributionManager;
using Tolvar::Analytics::GAManager;

class AnalyticsSetupTest : public vesk::test::AppTest {};

TEST_F(AnalyticsSetupTest, AttributionStartsOnlyWithAWellFormedSection) {
  struct Case {
    const char* sdkJson;
    const char* envKey;
    bool starts;
    const char* error;
  };
  const std::vector<Case> cases = {
      {R"({"attribution": {"devKey": "k", "isDebug": true}})", nullptr, true, nullptr},
      {R"({"networks": {}})", nullptr, false, "developer key is missing"},
      {R"({"networks": {}})", "key-from-the-environment", true, nullptr},
      {R"({"attribution": {"devKey": 5}})", nullptr, false, "\"attribution\" takes"},
      {R"({"attribution": "k"})", nullptr, false, "\"attribution\" takes"},
      {R"({"attribution": )", nullptr, false, "is not a JSON object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sdkJson);
    if (c.envKey)
      ::setenv("VESK_ATTRIBUTION_DEV_KEY", c.envKey, 1);
    else
      ::unsetenv("VESK_ATTRIBUTION_DEV_KEY");
    vesk::test::TempDir resources, data;
    std::ofstream(resources.path() / "sdk.json") << c.sdkJson;
    app.reset();
    vesk::ApplicationOptions o = vesk::test::TestOptions(data.path());
    o.resourceDir = resources.path();
    app = std::make_unique<vesk::Application>(o);
    scenes::BuildAnalyticsServices();
    scenes::BuildAnalyticsServices();  // once per run
    app->RunFor(1.0f);
    ASSERT_TRUE(AttributionManager::HasInstance());
    EXPECT_EQ(AttributionManager::Instance()->IsInitialized(), c.starts);
    if (c.error) EXPECT_TRUE(app->log().ContainsFragment(c.error));
    EXPECT_EQ(static_cast<int>(vesk::FindObjectsOfType<GAManager>(true).size()), 1);
    EXPECT_TRUE(GAManager::IsCloudServicesReady());
    EXPECT_FALSE(app->log().ContainsFragment("key-from-the-environment")) << "the key is never logged";
  }
  ::unsetenv("VESK_ATTRIBUTION_DEV_KEY");
}

TEST_F(AnalyticsSetupTest, ABootedGameReportsItsAdsToBothServices) {
  // Banners are off in the shipped settings; switched on, the loading screen's banner reports its impression.
  Tolvar::GameSettings::Instance()->remove_ads_banner = false;
  scenes::StartGame();
  ASSERT_TRUE(app->RunUntil([] { return AttributionManager::HasInstance() &&
                                        AttributionManager::Instance()->IsInitialized(); }, 5));
  // Consent, the adapters' start and the first loads take a few seconds.
  app->RunFor(15);
  std::map<std::string, int> seen;
  std::string error;
  ASSERT_TRUE(sdk::EventFile::Read(app->DataDir(), [&](const nlohmann::json& j) {
    ++seen[j["service"].get<std::string>() + " " + j["name"].get<std::string>()];
  }, error)) << error;
  EXPECT_GT(seen["analytics ad_rewarded_load_success"] + seen["analytics ad_rewarded_load_fail"], 0);
  EXPECT_GT(seen["analytics ad_banner_impression"], 0) << "the loading screen's banner";
  EXPECT_EQ(seen["attribution ad_revenue"], seen["analytics ad_banner_impression"]) << "its revenue, once each";
}

}  // namespace
