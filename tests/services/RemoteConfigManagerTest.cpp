// The remote overlay of GameSettings: keys by build kind, checked batches, real-time updates, fields that stop
// being remote, throttling and the cloud-services check in front of it all.

#include "services/RemoteConfigManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/StorageTestUtil.h"
#include "sdk/CloudServices.h"
#include "services/BuildSettings.h"
#include "services/CloudServicesManager.h"
#include "support/TestApp.h"

using Tolvar::BuildSettings;
using Tolvar::CloudServicesManager;
using Tolvar::GameSettings;
using Tolvar::RemoteConfigManager;
using Tolvar::RuntimeEnvironment;
using Tolvar::Utilities::ManagerStatus;
using vesk::Json;
using vesk::testing::ReadAll;
using vesk::testing::WriteAll;

namespace {

class RemoteConfigManagerTest : public vesk::test::AppTest {
 protected:
  std::filesystem::path Server() const { return dir.path() / "server.json"; }
  std::filesystem::path SavedFile() const { return dir.path() / "GameSettings.json"; }

  void Serve(const std::string& text, int throttleFetches = 5) {
    WriteAll(Server(), text);
    sdk::cloud::RemoteConfigBehaviour b;
    b.server = Server().string();
    b.fetchSeconds = 0.1;
    b.throttleFetches = throttleFetches;
    b.throttleWindowSeconds = 600;
    b.watchSeconds = 1;
    app->Service<sdk::cloud::RemoteConfigService>().Configure(b);
  }
  // A later write within the same clock tick and of the same size would look unchanged to the poll.
  void Rewrite(const std::string& text) {
    WriteAll(Server(), text);
    std::filesystem::last_write_time(Server(), std::filesystem::file_time_type::clock::now() + std::chrono::seconds(1));
  }

  RemoteConfigManager* MakeManager() {
    vesk::GameObject* go = vesk::GameObject::Create("RemoteConfigManager");
    go->SetActive(false);
    auto* m = go->AddComponent<RemoteConfigManager>();
    RemoteConfigManager::OnRemoteConfigUpdated([this] { ++updated; });
    RemoteConfigManager::OnRemoteConfigUnavailable([this] { ++unavailable; });
    return m;
  }
  RemoteConfigManager* Start(RuntimeEnvironment env = RuntimeEnvironment::Production) {
    BuildSettings::Instance()->runtimeEnvironment = env;
    updated = unavailable = 0;
    RemoteConfigManager* m = MakeManager();
    m->OnCloudServicesAvailable();
    EXPECT_TRUE(app->RunUntil([&] { return m->GetManagerStatus() == ManagerStatus::Finished; }, 5));
    return m;
  }

  bool Logged(vesk::LogLevel level, const std::string& fragment) {
    for (const auto& e : app->log().Entries())
      if (e.level == level && e.text.find(fragment) != std::string::npos) return true;
    return false;
  }

  GameSettings& S() { return *GameSettings::Instance(); }
  int updated = 0, unavailable = 0;
};

}  // namespace

TEST_F(RemoteConfigManagerTest, ProductionReadsPlainKeysAndDevelopmentOnlyPrefixedOnes) {
  const std::string server = R"({"inter_ad_countdown": 20, "dev_inter_ad_countdown": 30, "top1_reward": 300,
                                 "dev_open_ad_id": "dev-unit"})";
  struct Case {
    RuntimeEnvironment env;
    int countdown, top1;
    const char* openAd;
  };
  const Case cases[] = {{RuntimeEnvironment::Production, 20, 300, ""}, {RuntimeEnvironment::Development, 30, 150, "dev-unit"}};
  for (const Case& c : cases) {
    Restart();
    std::filesystem::remove(SavedFile());
    Serve(server);
    RemoteConfigManager* m = Start(c.env);
    ASSERT_TRUE(m->IsInitialized());
    EXPECT_EQ(S().inter_ad_countdown, c.countdown);
    EXPECT_EQ(S().top1_reward, c.top1);
    EXPECT_EQ(S().open_ad_id, c.openAd);
    EXPECT_EQ(S().gameplay_countdown, 150) << "a key present only as a default leaves the field";
    EXPECT_EQ(updated, 1);
    EXPECT_EQ(unavailable, 0);
    const Json saved = Json::parse(ReadAll(SavedFile()));
    EXPECT_EQ(saved["inter_ad_countdown"], c.countdown);
    EXPECT_TRUE(app->log().Contains("RemoteConfigManager:FetchComplete: Update GameSettings values successfully"));
    const std::string prefix = c.env == RuntimeEnvironment::Development ? "dev_" : "";
    EXPECT_TRUE(app->log().Contains("RemoteConfigManager:UpdateFieldValue: " + prefix +
                                    "inter_ad_countdown \n inter_ad_countdown - Remote"));
    // The defaults carry no prefix, so a development build's keys are either remote or nowhere.
    EXPECT_TRUE(app->log().Contains("RemoteConfigManager:UpdateFieldValue: " + prefix + "gameplay_countdown \n gameplay_countdown - " +
                                    (prefix.empty() ? "Default" : "Static")));
    EXPECT_TRUE(app->log().ContainsFragment("RemoteConfigManager:FetchComplete: Remote data loaded and ready (last fetch time 2026-01-01 00:00:"));
  }
}

TEST_F(RemoteConfigManagerTest, ABatchWithOneBadValueIsRefusedWholeAndReported) {
  struct Case {
    const char* bad;
    const char* reason;
  };
  const Case cases[] = {
      {R"("top1_reward": 2147483648)", "2147483648 is outside the 32-bit range"},
      {R"("gameplay_countdown": 0)", "at least 1 second"},
      {R"("top2_reward": -5)", "negative value (-5)"},
      {R"("appopen_ad_countdown": -1)", "negative value (-1)"},
      {R"("offer_gold_reward": "lots")", "\"lots\" is not a whole number"},
      {R"("top3_reward": 7.5)", "\"7.5\" is not a whole number"},
      {R"("enable_inter_ad": "maybe")", "\"maybe\" is not true or false"},
  };
  for (const Case& c : cases) {
    Restart();
    Serve(std::string(R"({"inter_ad_countdown": 30, )") + c.bad + "}");
    RemoteConfigManager* m = Start();
    EXPECT_FALSE(m->IsInitialized()) << c.bad;
    EXPECT_EQ(vesk::ToJsonText(S()), vesk::ToJsonText(GameSettings{})) << c.bad << ": nothing applied";
    EXPECT_FALSE(std::filesystem::exists(SavedFile())) << c.bad;
    EXPECT_EQ(updated, 0) << c.bad;
    EXPECT_EQ(unavailable, 1) << c.bad;
    EXPECT_EQ(m->refusedBatches, 1);
    EXPECT_TRUE(Logged(vesk::LogLevel::Error, c.reason)) << c.bad;
    EXPECT_TRUE(app->log().Contains("RemoteConfigManager:FetchComplete: Update GameSettings values failed")) << c.bad;
  }
}

TEST_F(RemoteConfigManagerTest, RealTimeUpdatesOfPrefixedKeysReachTheRecordWithoutAnAnnouncement) {
  Serve(R"({"dev_enable_inter_ad": true, "dev_top1_reward": 200})");
  RemoteConfigManager* m = Start(RuntimeEnvironment::Development);
  ASSERT_TRUE(m->IsInitialized());
  ASSERT_EQ(S().top1_reward, 200);

  Rewrite(R"({"dev_enable_inter_ad": false, "dev_top1_reward": 200, "enable_banner_ad": false})");
  ASSERT_TRUE(app->RunUntil([&] { return m->realtimeApplies == 1; }, 3));
  EXPECT_FALSE(S().enable_inter_ad);
  EXPECT_TRUE(S().enable_banner_ad) << "a development build ignores the production key";
  EXPECT_EQ(Json::parse(ReadAll(SavedFile()))["enable_inter_ad"], false);
  EXPECT_EQ(updated, 1) << "real-time updates are not announced";
  EXPECT_TRUE(app->log().Contains(
      "RemoteConfigManager:ConfigUpdateListenerEventHandler: Updated keys: dev_enable_inter_ad, enable_banner_ad"));

  // A bad value in a later update keeps the previous values, the good one of that update too.
  Rewrite(R"({"dev_enable_inter_ad": true, "dev_top1_reward": 200, "dev_gameplay_countdown": -3})");
  ASSERT_TRUE(app->RunUntil([&] { return m->refusedBatches == 1; }, 3));
  EXPECT_FALSE(S().enable_inter_ad);
  EXPECT_EQ(S().gameplay_countdown, 150);
  EXPECT_TRUE(app->log().Contains("RemoteConfigManager:ConfigUpdateListenerEventHandler: Update GameSettings values failed"));

  Rewrite(R"({"dev_enable_inter_ad": )");
  ASSERT_TRUE(app->RunUntil(
      [&] { return app->log().ContainsFragment("ConfigUpdateListenerEventHandler: Error occurred while listening: 1"); }, 3));
  EXPECT_FALSE(S().enable_inter_ad);
}

TEST_F(RemoteConfigManagerTest, AFieldThatStopsBeingRemoteGoesBackToItsDefault) {
  Serve(R"({"top1_reward": 300, "top2_reward": 500})");
  RemoteConfigManager* m = Start();
  ASSERT_EQ(S().top1_reward, 300);
  ASSERT_EQ(S().top2_reward, 500);

  // Within the run: the server drops one key.
  Rewrite(R"({"top2_reward": 500})");
  ASSERT_TRUE(app->RunUntil([&] { return m->realtimeApplies == 1; }, 3));
  EXPECT_EQ(S().top1_reward, 150);
  EXPECT_EQ(S().top2_reward, 500);

  // Across runs: the saved file still holds 500, and the next fetch no longer serves it.
  Restart();
  ASSERT_EQ(S().top2_reward, 500) << "the saved value is read at start";
  Serve("{}");
  Start();
  EXPECT_EQ(S().top2_reward, 115);
  EXPECT_EQ(Json::parse(ReadAll(SavedFile()))["top2_reward"], 115);

  // A value that never came from the server is not touched by a fetch that lacks it.
  Restart();
  WriteAll(SavedFile(), R"({"top3_reward": 80})");
  Restart();
  Serve("{}");
  Start();
  EXPECT_EQ(S().top3_reward, 80);
}

TEST_F(RemoteConfigManagerTest, AThrottledFetchLogsItsEndAndLeavesTheSettings) {
  Serve(R"({"top1_reward": 300})", 1);
  bool fetched = false;
  app->Service<sdk::cloud::RemoteConfigService>().Fetch(0, [&](const sdk::cloud::TaskResult&) { fetched = true; });
  ASSERT_TRUE(app->RunUntil([&] { return fetched; }, 2));
  RemoteConfigManager* m = Start();
  EXPECT_FALSE(m->IsInitialized());
  EXPECT_EQ(S().top1_reward, 150);
  EXPECT_EQ(unavailable, 1);
  EXPECT_TRUE(app->log().Contains("RemoteConfigManager:FetchComplete: Fetch encountered an error."));
  EXPECT_TRUE(app->log().ContainsFragment("RemoteConfigManager: Fetch throttled until 2026-01-01 00:10:00 UTC"));
}

TEST_F(RemoteConfigManagerTest, TheCloudServicesCheckDecidesWhetherRemoteConfigStarts) {
  struct Case {
    sdk::cloud::DependencyStatus status;
    bool remoteRuns;
  };
  const Case cases[] = {{sdk::cloud::DependencyStatus::Available, true},
                        {sdk::cloud::DependencyStatus::Missing, false}};
  for (const Case& c : cases) {
    Restart();
    std::filesystem::remove(SavedFile());  // the settings the first case saved
    Serve(R"({"top1_reward": 300})");
    BuildSettings::Instance()->runtimeEnvironment = RuntimeEnvironment::Production;
    sdk::cloud::CloudServices::Get().status = c.status;
    updated = unavailable = 0;
    vesk::Ref<RemoteConfigManager> rc(MakeManager());
    auto* cs = vesk::GameObject::Create("CloudServicesManager")->AddComponent<CloudServicesManager>();
    cs->AddOnInitSucceedListener([rc] { if (rc) rc->OnCloudServicesAvailable(); });
    cs->AddOnInitFailedListener([rc] { if (rc) rc->OnCloudServicesUnavailable(); });
    ASSERT_TRUE(app->RunUntil([&] { return rc->GetManagerStatus() == ManagerStatus::Finished; }, 5));
    EXPECT_EQ(cs->IsInitialized(), c.remoteRuns);
    EXPECT_EQ(rc->IsInitialized(), c.remoteRuns);
    EXPECT_EQ(S().top1_reward, c.remoteRuns ? 300 : 150);
    EXPECT_EQ(updated, c.remoteRuns ? 1 : 0);
    EXPECT_EQ(unavailable, c.remoteRuns ? 0 : 1);
    EXPECT_TRUE(app->log().Contains("CloudServicesManager: CloudServices dependencies checking starting..."));
    if (c.remoteRuns)
      EXPECT_TRUE(app->log().Contains("CloudServicesManager: CloudServices dependencies checking done"));
    else
      EXPECT_TRUE(Logged(vesk::LogLevel::Error,
                         "CloudServicesManager: Could not resolve all CloudServices dependencies: Missing"));
  }
}
