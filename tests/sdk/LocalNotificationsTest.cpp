// The local-notification stand-in: a schedule in the data folder that outlives the run, cancel by id in a
// later run, delivery at the fire time on the device clock into the fired log, and the desktop display.

#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/DeviceClock.h"
#include "sdk/DesktopNotifier.h"
#include "sdk/LocalNotifications.h"
#include "support/TestApp.h"

namespace {

using sdk::LocalNotifications;
using namespace vesk;

class Notifications : public test::AppTest {
 protected:
  LocalNotifications& Service() { return LocalNotifications::Get(); }
  void Advance(double s) { dynamic_cast<SimulatedDeviceClock&>(app->deviceClock()).Advance(s); }
  std::int64_t Now() { return static_cast<std::int64_t>(app->deviceClock().NowLocalSeconds()); }
  int Send(const std::string& title, std::int64_t in) {
    return Service().SendNotification({title, "text of " + title, "default", "default", Now() + in}, "default_channel");
  }
  sdk::NotificationState Stored() {
    sdk::NotificationState s;
    std::string error;
    EXPECT_TRUE(LocalNotifications::ReadState(dir.path(), s, error)) << error;
    return s;
  }
  void Channel() { Service().RegisterNotificationChannel({"default_channel", "Default Channel", "For Generic notifications"}); }
};

TEST_F(Notifications, AnUnregisteredChannelSchedulesNothing) {
  EXPECT_EQ(Send("lost", 10), -1);
  EXPECT_TRUE(Service().Scheduled().empty());
}

TEST_F(Notifications, FiresAtItsTimeIntoTheLogAndLeavesTheSchedule) {
  Channel();
  std::vector<std::string> shown;
  Service().SetPresenter([&](const sdk::ScheduledNotification& n, std::string&) {
    shown.push_back(n.notification.title);
    return true;
  });
  const int a = Send("ten", 10);
  const int b = Send("twenty", 20);
  EXPECT_NE(a, b);
  Advance(9);
  app->Step(0.01f);
  EXPECT_TRUE(shown.empty());
  Advance(1);
  app->Step(0.01f);
  EXPECT_EQ(shown, std::vector<std::string>{"ten"});
  ASSERT_EQ(Service().Scheduled().size(), 1u);
  EXPECT_EQ(Service().Scheduled()[0].id, b);
  const auto stored = Stored();
  ASSERT_EQ(stored.fired.size(), 1u);
  EXPECT_EQ(stored.fired[0].title, "ten");
  EXPECT_TRUE(stored.fired[0].shown);
  EXPECT_FALSE(stored.fired[0].whileAway);
  EXPECT_EQ(stored.fired[0].deliveredAt, stored.fired[0].fireTime);
  EXPECT_EQ(stored.scheduled.size(), 1u);
}

TEST_F(Notifications, ARestartCancelsByTheIdsOfTheEarlierRun) {
  Channel();
  const int keep = Send("keep", 600);
  const int drop = Send("drop", 600);
  Restart();
  EXPECT_EQ(Service().Scheduled().size(), 2u) << "the schedule survived the restart";
  EXPECT_TRUE(Service().CancelNotification(drop));
  EXPECT_FALSE(Service().CancelNotification(drop)) << "a second cancel finds nothing";
  const int next = Send("next", 600);
  EXPECT_GT(next, keep) << "ids are never reused across runs";
  EXPECT_GT(next, drop);
  Restart();
  ASSERT_EQ(Service().Scheduled().size(), 2u);
  EXPECT_EQ(Service().Scheduled()[0].id, keep);
  EXPECT_EQ(Service().Channels().size(), 1u) << "channels are kept with the schedule";
}

TEST_F(Notifications, WhatFellDueWhileTheGameWasClosedIsLoggedNotShown) {
  Channel();
  Send("while away", 30);
  Restart();
  Advance(60);  // the game is started again a minute later
  int shown = 0;
  Service().SetPresenter([&](const sdk::ScheduledNotification&, std::string&) { return ++shown > 0; });
  app->Step(0.01f);
  EXPECT_EQ(shown, 0);
  const auto stored = Stored();
  ASSERT_EQ(stored.fired.size(), 1u);
  EXPECT_TRUE(stored.fired[0].whileAway);
  EXPECT_TRUE(stored.scheduled.empty());
}

TEST_F(Notifications, ADisplayThatFailsIsLoggedWithItsReason) {
  Channel();
  Service().SetPresenter([](const sdk::ScheduledNotification&, std::string& error) {
    error = "no notification service on the session bus";
    return false;
  });
  Send("quiet", 1);
  Advance(1);
  app->Step(0.01f);
  const auto fired = Stored().fired;
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_FALSE(fired[0].shown);
  EXPECT_EQ(fired[0].note, "no notification service on the session bus");
}

TEST_F(Notifications, ADamagedScheduleIsSetAsideAndIdsMoveOnPastIt) {
  {
    std::ofstream out(dir.path() / LocalNotifications::kScheduleFile);
    out << "{\"nextId\": 5, \"scheduled\": [ {\"id\": 3";
  }
  std::string error;
  sdk::NotificationState s;
  EXPECT_FALSE(LocalNotifications::ReadState(dir.path(), s, error));
  EXPECT_NE(error.find("not a valid schedule"), std::string::npos) << error;
  Channel();
  EXPECT_TRUE(Service().Scheduled().empty());
  EXPECT_GE(Send("fresh", 10), 5);
  EXPECT_TRUE(std::filesystem::exists(dir.path() / (std::string(LocalNotifications::kScheduleFile) + ".corrupt")));
  EXPECT_TRUE(LocalNotifications::ReadState(dir.path(), s, error)) << "the new schedule replaced it";
}

TEST_F(Notifications, ATruncatedLastLogLineIsSkipped) {
  Channel();
  Send("one", 1);
  Advance(1);
  app->Step(0.01f);
  {
    std::ofstream out(dir.path() / LocalNotifications::kFiredLogFile, std::ios::app);
    out << "{\"id\": 9, \"fireT";
  }
  EXPECT_EQ(Stored().fired.size(), 1u);
}

TEST(DesktopNotifier, WithoutASessionBusItSaysWhyAndShowsNothing) {
  const char* saved = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  const std::string keep = saved ? saved : "";
  const struct {
    const char* address;
    const char* why;
  } cases[] = {{"unix:path=/nonexistent/vesk-bus", "cannot reach the session bus"},
               {"", "no session bus"}};
  for (const auto& c : cases) {
    setenv("DBUS_SESSION_BUS_ADDRESS", c.address, 1);
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string runtimeKeep = runtime ? runtime : "";
    setenv("XDG_RUNTIME_DIR", "/nonexistent", 1);
    std::string why;
    EXPECT_EQ(sdk::DesktopNotifier::Connect(&why), nullptr);
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
    if (runtime) setenv("XDG_RUNTIME_DIR", runtimeKeep.c_str(), 1); else unsetenv("XDG_RUNTIME_DIR");
  }
  if (saved)
    setenv("DBUS_SESSION_BUS_ADDRESS", keep.c_str(), 1);
  else
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

}  // namespace
