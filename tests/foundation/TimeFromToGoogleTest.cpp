/*
 * Tests how TimeFromToGoogle chooses between the device clock and an unbiased one by comparing
 * against the Date header of an HTTP server. The fixture installs a simulated device clock, and a
 * local TinyHttpServer plays the time source. Requests run in real time while frames advance
 * simulated time, so network tests step frames until a condition holds. The outcome lives in
 * static fields and PlayerPrefs, where 1 selects unbiased time and 2 the device clock.
 */
#include "foundation/TimeFromToGoogle.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <thread>

#include "engine/net/TinyHttpServer.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/StorageTestUtil.h"
#include "foundation/GameHelper.h"
#include "foundation/UnbiasedTime.h"

using vesk::Application;
using vesk::GameObject;
using vesk::PlayerPrefs;
using vesk::testing::TinyHttpServer;

namespace {

constexpr double kStart = 1'700'000'000;  // device UTC at start
constexpr int64_t kOffset = 2 * 3600;     // device time zone

// Formats UTC seconds in the form the parser accepts; kStart gives "Tue, 14 Nov 2023 22:13:20
// GMT". Fractions of a second are cut off by the cast. The day and month names come from strftime
// and so depend on the C locale.
std::string HttpDate(double utc) {
  std::time_t t = static_cast<std::time_t>(utc);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[64];
  std::strftime(buf, sizeof buf, "%a, %d %b %Y %H:%M:%S GMT", &tm);
  return buf;
}

class TimeFromToGoogleTest : public ::testing::Test {
 protected:
  vesk::testing::TempDir tmp;
  Application app{vesk::testing::QuietOptions(tmp.path())};
  vesk::SimulatedDeviceClock* clock = nullptr;

  void SetUp() override {
    auto c = std::make_unique<vesk::SimulatedDeviceClock>(kStart, kOffset);
    // The raw pointer is taken before ownership moves to the Application. Tests use it to shift
    // the device date, and it is valid only while the Application keeps this clock.
    clock = c.get();
    app.SetDeviceClock(std::move(c));
  }

  TimeFromToGoogle* Spawn(const std::string& url) {
    GameObject* go = GameObject::Create("TimeFromToGoogle");
    auto* t = go->AddComponent<TimeFromToGoogle>();
    // Set after AddComponent but before a frame is stepped, so the component must not need the
    // address while it is being added.
    t->serverUrl = url;
    return t;
  }

  // Frames in simulated time while the request runs in real time.
  bool StepUntil(const std::function<bool()>& done) {
    // The limit uses the real clock because simulated time runs faster: 60 passes advance the game
    // by one second but sleep for only about 60 ms.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      app.Step(1.0f / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
};

TEST_F(TimeFromToGoogleTest, AgreeingServerMarksTheClockTrustedAndStoresTheDifference) {
  const std::string date = HttpDate(kStart);
  TinyHttpServer server([&](const std::string&) { return TinyHttpServer::Response(200, {"Date: " + date}, ""); });
  Spawn(server.Url("/"));
  ASSERT_TRUE(StepUntil([] { return TimeFromToGoogle::hasTimeGoogle; }));
  EXPECT_EQ(TimeFromToGoogle::GoogleTimeGMT, kStart);
  EXPECT_EQ(PlayerPrefs::GetInt("IsUsingUbiasedTime"), 1);
  EXPECT_TRUE(TimeFromToGoogle::isUsingUnbiasedTime);
  // The difference is the device's zone plus the few simulated seconds the request took.
  float difference = PlayerPrefs::GetFloat("DefferTimeGoogleVsUnbiasedTime");
  EXPECT_NEAR(difference, kOffset, 15.0);
  // The stored difference is the zone offset plus the simulated seconds that had passed when the
  // answer arrived. With 7203 stored, those are 3 s; at 5 s since startup, UtcNow() is kStart + 5
  // - 3 = kStart + 2.
  EXPECT_NEAR(TimeFromToGoogle::UtcNow(), kStart + vesk::Time::realtimeSinceStartup - (difference - kOffset), 0.01);
  EXPECT_NEAR(TimeFromToGoogle::TimeGoogle(), kStart, 15.0);
}

TEST_F(TimeFromToGoogleTest, DisagreeingServerMarksItUntrustedAndNowFollowsTheDevice) {
  const std::string date = HttpDate(kStart + 3600);  // an hour off: more than the 60 s allowed
  // The header name is lower case here and capitalised in the previous test, so the lookup has to
  // ignore case.
  TinyHttpServer server([&](const std::string&) { return TinyHttpServer::Response(200, {"date: " + date}, ""); });
  Spawn(server.Url("/"));
  ASSERT_TRUE(StepUntil([] { return TimeFromToGoogle::hasTimeGoogle; }));
  EXPECT_EQ(PlayerPrefs::GetInt("IsUsingUbiasedTime"), 2);
  EXPECT_FALSE(TimeFromToGoogle::isUsingUnbiasedTime);
  // Moving the device back a day separates the two clocks, so a match with the device's local time
  // shows which one Now() reads.
  clock->Advance(-86400);
  EXPECT_NEAR(TimeFromToGoogle::Now(), clock->NowLocalSeconds(), 1e-6);
}

TEST_F(TimeFromToGoogleTest, AnswerWithoutDateStoresNothingAndKeepsTheDefault) {
  TinyHttpServer server([](const std::string&) { return TinyHttpServer::Response(200, {}, "no date here"); });
  Spawn(server.Url("/"));
  // Waits on the log because hasTimeGoogle stays false when the answer carries no date.
  ASSERT_TRUE(StepUntil([&] { return app.log().ContainsFragment("has no date header"); }));
  EXPECT_FALSE(TimeFromToGoogle::hasTimeGoogle);
  EXPECT_TRUE(TimeFromToGoogle::isUsingUnbiasedTime);
  EXPECT_FALSE(PlayerPrefs::HasKey("IsUsingUbiasedTime"));
  EXPECT_FALSE(PlayerPrefs::HasKey("DefferTimeGoogleVsUnbiasedTime"));
  EXPECT_NEAR(TimeFromToGoogle::TimeGoogle(), clock->NowUtcSeconds(), 1e-6) << "falls back to the device's UTC";
}

TEST_F(TimeFromToGoogleTest, StoredDecisionSkipsTheNetwork) {
  TinyHttpServer server([](const std::string&) { return TinyHttpServer::Response(200, {"Date: x"}, ""); });
  // Stored before the component exists, as a decision left by an earlier run would be.
  PlayerPrefs::SetInt("IsUsingUbiasedTime", 2);
  Spawn(server.Url("/"));
  app.RunFor(1.0f);
  // Real time for a stray request to reach the server; without the pause an empty target list
  // would prove little.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_TRUE(server.Targets().empty());
  EXPECT_FALSE(TimeFromToGoogle::isUsingUnbiasedTime);
  clock->Advance(3600);
  EXPECT_NEAR(TimeFromToGoogle::Now(), clock->NowLocalSeconds(), 1e-6) << "device time, without any request";
}

TEST_F(TimeFromToGoogleTest, UnbiasedClockIgnoresDateChangesOnTheDevice) {
  Spawn("");  // no server configured: nothing is checked, the clock is still anchored
  app.RunFor(0.5f);
  double before = TimeFromToGoogle::Now();
  clock->Advance(-86400);  // the user sets the date back a day
  app.RunFor(1.0f);
  // One simulated second ran between the readings, so the difference is 1.0 despite the shift of
  // -86400. CurrentTimeInSecond() does follow the device, hence the 86400 subtracted in the next
  // check.
  EXPECT_NEAR(TimeFromToGoogle::Now() - before, 1.0, 0.05);
  EXPECT_NEAR(GameHelper::CurrentTimeInSecond(), kStart + kOffset - 86400 + 1.5, 1.0);
  EXPECT_TRUE(app.log().ContainsFragment("no time server address is set"));
}

TEST_F(TimeFromToGoogleTest, UtcNowWithoutStoredDifferenceUsesTheZoneOffset) {
  Spawn("");
  // With no difference in PlayerPrefs, UtcNow() must agree with the unbiased clock's own UTC
  // value, meaning the local offset of 7200 s is taken off.
  EXPECT_NEAR(TimeFromToGoogle::UtcNow(), UnbiasedTime::Current().UtcNowSeconds(), 1e-6);
}

struct DateCase {
  const char* text;
  std::optional<double> utc;
};

// Rejection is nullopt rather than 0, because 0 is the valid result for 1 January 1970. The
// weekday must agree with the date, and an impossible day such as 31 February is refused instead
// of rolling into March.
TEST(TimeFromToGoogleParse, AcceptsOnlyTheExactHttpDateForm) {
  const DateCase cases[] = {
      {"Tue, 14 Nov 2023 22:13:20 GMT", 1'700'000'000},
      {"Thu, 01 Jan 1970 00:00:00 GMT", 0},
      {"Wed, 14 Nov 2023 22:13:20 GMT", std::nullopt},  // wrong weekday
      {"Tue, 31 Feb 2023 22:13:20 GMT", std::nullopt},  // no such day
      {"Tue, 14 Nov 2023 22:13:20 UTC", std::nullopt},
      {"Tue, 14 Nov 2023 25:13:20 GMT", std::nullopt},
      {"Tue, 14 Foo 2023 22:13:20 GMT", std::nullopt},
      {"Tuesday, 14-Nov-23 22:13:20 GMT", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(TimeFromToGoogle::ParseHttpDate(c.text), c.utc) << c.text;
}

}  // namespace
