// The remote-config stand-in: typed readers, sources, fetch and activate, throttling, the real-time poll
// and an http server on loopback.

#include "sdk/CloudServices.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/core/Application.h"
#include "engine/net/Reachability.h"
#include "engine/net/TinyHttpServer.h"
#include "engine/storage/StorageTestUtil.h"
#include "support/TestApp.h"

using namespace sdk::cloud;
using nlohmann::json;
using vesk::testing::WriteAll;

namespace {

class RemoteConfigServiceTest : public vesk::test::AppTest {
 protected:
  std::filesystem::path Server() const { return dir.path() / "server.json"; }
  RemoteConfigService& Svc() { return app->Service<RemoteConfigService>(); }

  void Serve(const std::string& text, int throttleFetches = 5) {
    WriteAll(Server(), text);
    RemoteConfigBehaviour b;
    b.server = Server().string();
    b.fetchSeconds = 0.2;
    b.throttleFetches = throttleFetches;
    b.throttleWindowSeconds = 600;
    b.watchSeconds = 1;
    Svc().Configure(b);
  }

  // Fetches and activates; returns the fetch's outcome.
  TaskResult FetchAndActivate() {
    std::optional<TaskResult> fetched;
    Svc().Fetch(0, [&](const TaskResult& t) { fetched = t; });
    EXPECT_TRUE(app->RunUntil([&] { return fetched.has_value(); }, 5));
    if (fetched && fetched->ok()) {
      bool done = false;
      Svc().Activate([&](const TaskResult&, bool) { done = true; });
      EXPECT_TRUE(app->RunUntil([&] { return done; }, 5));
    }
    return fetched.value_or(TaskResult{});
  }

  void AdvanceDeviceClock(double seconds) {
    auto* clock = dynamic_cast<vesk::SimulatedDeviceClock*>(&app->deviceClock());
    ASSERT_NE(clock, nullptr);
    clock->Advance(seconds);
  }
};

struct ReaderCase {
  json raw;
  std::optional<std::int64_t> asLong;
  std::optional<double> asDouble;
  std::optional<bool> asBool;
  std::string asString;
};

}  // namespace

TEST(ConfigValueReaders, ReadOnlyWhatTheValueHolds) {
  const std::vector<ReaderCase> cases = {
      {12, 12, 12.0, std::nullopt, "12"},
      {2147483648LL, 2147483648LL, 2147483648.0, std::nullopt, "2147483648"},
      {-3, -3, -3.0, std::nullopt, "-3"},
      {7.5, std::nullopt, 7.5, std::nullopt, "7.5"},
      {1e20, std::nullopt, 1e20, std::nullopt, "1e+20"},
      {18446744073709551615ULL, std::nullopt, 18446744073709551615.0, std::nullopt, "18446744073709551615"},
      {"42", 42, 42.0, std::nullopt, "42"},
      {"abc", std::nullopt, std::nullopt, std::nullopt, "abc"},
      {"12abc", std::nullopt, std::nullopt, std::nullopt, "12abc"},
      {true, std::nullopt, std::nullopt, true, "true"},
      {"false", std::nullopt, std::nullopt, false, "false"},
      {1, 1, 1.0, true, "1"},
  };
  for (const ReaderCase& c : cases) {
    ConfigValue v{ValueSource::Remote, c.raw};
    EXPECT_EQ(v.AsLong(), c.asLong) << c.raw.dump();
    EXPECT_EQ(v.AsDouble(), c.asDouble) << c.raw.dump();
    EXPECT_EQ(v.AsBool(), c.asBool) << c.raw.dump();
    EXPECT_EQ(v.AsString(), c.asString) << c.raw.dump();
  }
}

TEST_F(RemoteConfigServiceTest, ServedValuesAreRemoteOnlyOnceActivatedAndDefaultsFillTheRest) {
  Serve(R"({"inter_ad_countdown": 20, "open_ad_id": "unit-9"})");
  bool defaultsSet = false;
  Svc().SetDefaults({{"inter_ad_countdown", 12}, {"top1_reward", 150}}, [&](const TaskResult& t) {
    defaultsSet = t.ok();
  });
  ASSERT_TRUE(app->RunUntil([&] { return defaultsSet; }, 1));

  std::optional<TaskResult> fetched;
  Svc().Fetch(0, [&](const TaskResult& t) { fetched = t; });
  ASSERT_TRUE(app->RunUntil([&] { return fetched.has_value(); }, 2));
  EXPECT_TRUE(fetched->ok());
  EXPECT_EQ(Svc().Info().lastStatus, FetchStatus::Success);
  EXPECT_EQ(Svc().GetValue("inter_ad_countdown").source, ValueSource::Default) << "fetched is not yet active";

  bool activated = false;
  Svc().Activate([&](const TaskResult&, bool a) { activated = a; });
  ASSERT_TRUE(app->RunUntil([&] { return activated; }, 1));
  EXPECT_EQ(Svc().GetValue("inter_ad_countdown").source, ValueSource::Remote);
  EXPECT_EQ(Svc().GetValue("inter_ad_countdown").AsLong(), 20);
  EXPECT_EQ(Svc().GetValue("open_ad_id").AsString(), "unit-9");
  EXPECT_EQ(Svc().GetValue("top1_reward").source, ValueSource::Default);
  EXPECT_EQ(Svc().GetValue("top1_reward").AsLong(), 150);
  EXPECT_EQ(Svc().GetValue("no_such_key").source, ValueSource::Static);
  EXPECT_EQ(Svc().GetValue("no_such_key").AsString(), "");
}

TEST_F(RemoteConfigServiceTest, FetchesBeyondTheWindowAreThrottledUntilTheFirstOneAges) {
  Serve(R"({"top1_reward": 200})", 2);
  const double first = app->deviceClock().NowUtcSeconds();
  EXPECT_TRUE(FetchAndActivate().ok());
  AdvanceDeviceClock(10);
  EXPECT_TRUE(FetchAndActivate().ok());
  const int reads = Svc().serverReads;

  const TaskResult throttled = FetchAndActivate();
  EXPECT_TRUE(throttled.faulted);
  const FetchInfo info = Svc().Info();
  EXPECT_EQ(info.lastStatus, FetchStatus::Failure);
  EXPECT_EQ(info.lastFailureReason, FailureReason::Throttled);
  EXPECT_NEAR(info.throttledUntil, first + 600, 1.0);
  EXPECT_EQ(Svc().serverReads, reads) << "a throttled fetch never reaches the server";
  EXPECT_EQ(Svc().GetValue("top1_reward").AsLong(), 200) << "the active values stay";

  AdvanceDeviceClock(600);
  EXPECT_TRUE(FetchAndActivate().ok());
  EXPECT_EQ(Svc().Info().lastStatus, FetchStatus::Success);
}

TEST_F(RemoteConfigServiceTest, AnUnreadableServerFailsTheFetchWithAnError) {
  const char* servers[] = {R"({"a": )", R"([1, 2])", R"({"a": {"b": 1}})"};
  for (const char* text : servers) {
    Serve(text);
    const TaskResult r = FetchAndActivate();
    EXPECT_TRUE(r.faulted) << text;
    EXPECT_EQ(Svc().Info().lastFailureReason, FailureReason::Error) << text;
  }
  RemoteConfigBehaviour none;
  Svc().Configure(none);
  EXPECT_TRUE(FetchAndActivate().faulted);
}

TEST_F(RemoteConfigServiceTest, TheRealTimeListenerHearsChangedAddedAndRemovedKeys) {
  Serve(R"({"a": 1, "b": true, "c": "x"})");
  ASSERT_TRUE(FetchAndActivate().ok());
  std::vector<ConfigUpdate> heard;
  const int id = Svc().AddUpdateListener([&](const ConfigUpdate& u) { heard.push_back(u); });
  app->RunFor(3);
  EXPECT_TRUE(heard.empty()) << "an unchanged server is no update";

  WriteAll(Server(), R"({"a": 2, "b": true, "d": 5})");
  ASSERT_TRUE(app->RunUntil([&] { return !heard.empty(); }, 3));
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].errorCode, 0);
  EXPECT_EQ(heard[0].keys, (std::vector<std::string>{"a", "c", "d"}));
  EXPECT_EQ(Svc().GetValue("a").AsLong(), 1) << "the listener activates, not the poll";
  bool done = false;
  Svc().Activate([&](const TaskResult&, bool) { done = true; });
  ASSERT_TRUE(app->RunUntil([&] { return done; }, 1));
  EXPECT_EQ(Svc().GetValue("a").AsLong(), 2);
  EXPECT_EQ(Svc().GetValue("c").source, ValueSource::Static);

  WriteAll(Server(), R"({"a": )");
  ASSERT_TRUE(app->RunUntil([&] { return heard.size() == 2; }, 3));
  EXPECT_EQ(heard[1].errorCode, 1);
  EXPECT_NE(heard[1].error.find("not JSON"), std::string::npos) << heard[1].error;

  Svc().RemoveUpdateListener(id);
  WriteAll(Server(), R"({"a": 3})");
  app->RunFor(3);
  EXPECT_EQ(heard.size(), 2u) << "a removed listener hears nothing";
}

TEST_F(RemoteConfigServiceTest, AnHttpServerOnLoopbackServesTheFetch) {
  std::atomic<int> requests{0};
  vesk::testing::TinyHttpServer server([&](const std::string&) {
    ++requests;
    return vesk::testing::TinyHttpServer::Response(200, {"Content-Type: application/json"},
                                                   R"({"gameplay_countdown": 90})");
  });
  RemoteConfigBehaviour b;
  b.server = server.Url("/config.json");
  b.fetchSeconds = 0;
  Svc().Configure(b);
  std::optional<TaskResult> fetched;
  Svc().Fetch(0, [&](const TaskResult& t) { fetched = t; });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!fetched && std::chrono::steady_clock::now() < deadline) {
    app->Step(1.0f / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(fetched.has_value());
  EXPECT_TRUE(fetched->ok()) << fetched->error;
  bool done = false;
  Svc().Activate([&](const TaskResult&, bool) { done = true; });
  ASSERT_TRUE(app->RunUntil([&] { return done; }, 1));
  EXPECT_EQ(Svc().GetValue("gameplay_countdown").AsLong(), 90);
  EXPECT_EQ(requests.load(), 1);
}

TEST_F(RemoteConfigServiceTest, CheckServerFileSaysWhatIsWrong) {
  struct Case {
    const char* text;
    const char* complaint;
  };
  const Case cases[] = {
      {R"({"inter_ad_countdown": 20, "open_ad_id": "x", "enable_inter_ad": false})", ""},
      {R"({"a": )", "not JSON"},
      {R"(["a"])", "expected a JSON object"},
      {R"({"a": [1]})", "key \"a\": a value must be"},
      {R"({"a": null})", "key \"a\": a value must be"},
  };
  for (const Case& c : cases) {
    WriteAll(Server(), c.text);
    const std::string e = RemoteConfigService::CheckServerFile(Server());
    if (*c.complaint == '\0')
      EXPECT_EQ(e, "") << c.text;
    else
      EXPECT_NE(e.find(c.complaint), std::string::npos) << c.text << " -> " << e;
  }
  EXPECT_NE(RemoteConfigService::CheckServerFile(dir.path() / "missing.json").find("no such file"), std::string::npos);
}

TEST(RemoteConfigBehaviourParse, ReadsTheSectionAndNamesABadKey) {
  const RemoteConfigBehaviour b = RemoteConfigBehaviour::Parse(
      R"({"remoteConfig": {"server": "http://127.0.0.1:9/c", "throttleFetches": 3, "watchSeconds": 2}})");
  EXPECT_EQ(b.server, "http://127.0.0.1:9/c");
  EXPECT_EQ(b.throttleFetches, 3);
  EXPECT_EQ(b.watchSeconds, 2);
  EXPECT_EQ(RemoteConfigBehaviour::Parse("{}").server, "");
  try {
    RemoteConfigBehaviour::Parse(R"({"remoteConfig": {"sever": "x"}})");
    ADD_FAILURE() << "a misspelt key was accepted";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("unknown key \"sever\""), std::string::npos) << e.what();
  }
  EXPECT_THROW(RemoteConfigBehaviour::Parse(R"({"remoteConfig": {"watchSeconds": -1}})"), std::runtime_error);
}

TEST_F(RemoteConfigServiceTest, AnSdkFileWithoutTheSectionKeepsTheServer) {
  Serve("{}");
  const auto sdkFile = dir.path() / "sdk.json";
  WriteAll(sdkFile, R"({"watchSeconds": 5})");
  Svc().ConfigureFromFile(sdkFile);
  EXPECT_EQ(Svc().behaviour().server, Server().string());
  WriteAll(sdkFile, R"({"remoteConfig": {"server": "http://127.0.0.1:9/x"}})");
  Svc().ConfigureFromFile(sdkFile);
  EXPECT_EQ(Svc().behaviour().server, "http://127.0.0.1:9/x");
  WriteAll(sdkFile, R"({"remoteConfig": {"server": 3}})");
  EXPECT_THROW(Svc().ConfigureFromFile(sdkFile), std::runtime_error);
}

TEST_F(RemoteConfigServiceTest, ADeviceForcedOfflineReachesNoServer) {
  Serve(R"({"a": 1})");
  app->Service<vesk::Reachability>().SetMode(vesk::Reachability::Mode::ForceOffline);
  const TaskResult r = FetchAndActivate();
  EXPECT_TRUE(r.faulted);
  EXPECT_NE(r.error.find("offline"), std::string::npos) << r.error;
  EXPECT_EQ(Svc().Info().lastFailureReason, FailureReason::Error);
  EXPECT_EQ(Svc().serverReads, 0);
  app->Service<vesk::Reachability>().SetMode(vesk::Reachability::Mode::ForceOnline);
  EXPECT_TRUE(FetchAndActivate().ok());
}
