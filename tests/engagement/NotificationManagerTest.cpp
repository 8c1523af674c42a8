// The game's notifications over the stand-in service: the channel, the welcome burst (once, and cancelled
// when a level starts), the reminder series for when the player is away (ids saved at once, cancelled by
// id in a later run), and the leave times RewardManager saves.

#include <gtest/gtest.h>

#include "engagement/MobileNotificationManager.h"
#include "engagement/RewardManager.h"
#include "engine/core/Core.h"
#include "engine/core/DeviceClock.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/GameHelper.h"
#include "progress/DataManager.h"
#include "sdk/LocalNotifications.h"
#include "support/TestApp.h"

namespace {

using namespace vesk;

class NotificationManager : public test::AppTest {
 protected:
  NotificationManager() { Boot(); }
  /// The game scene's record owner, the notification manager and RewardManager, as at every start.
  void Boot(int playTime = -1) {
    GameObject* go = GameObject::Create("GameManager");
    data = go->AddComponent<DataManager>();
    data->LoadData();
    if (playTime >= 0) data->playerData.playTime = playTime;
    manager = go->AddComponent<MobileNotificationManagerAndroid>();
    manager->data = data;
    rewards = go->AddComponent<RewardManager>();
    rewards->data = data;
  }
  void RestartGame(int playTime = -1) {
    Restart();
    Boot(playTime);
  }
  sdk::LocalNotifications& Service() { return sdk::LocalNotifications::Get(); }
  void Advance(double s) { dynamic_cast<SimulatedDeviceClock&>(app->deviceClock()).Advance(s); }
  std::vector<sdk::ScheduledNotification> Titled(const char* title) {
    std::vector<sdk::ScheduledNotification> out;
    for (const auto& s : Service().Scheduled())
      if (s.notification.title == title) out.push_back(s);
    return out;
  }
  PlayerData Stored() {
    auto* other = GameObject::Create("Reader")->AddComponent<DataManager>();
    other->LoadData();
    return other->playerData;
  }

  DataManager* data = nullptr;
  MobileNotificationManagerAndroid* manager = nullptr;
  RewardManager* rewards = nullptr;
};

TEST_F(NotificationManager, ANewPlayerGetsTheWelcomeBurstAfterFourSeconds) {
  app->RunFor(3.9f);
  EXPECT_TRUE(Service().Channels().empty()) << "nothing is touched before four seconds";
  const std::int64_t start = GameHelper::CurrentTimeInSecond();
  app->RunFor(0.2f);
  ASSERT_EQ(Service().Channels().size(), 1u);
  const sdk::NotificationChannel& ch = Service().Channels()[0];
  EXPECT_EQ(ch.id, "default_channel");
  EXPECT_EQ(ch.name, "Default Channel");
  EXPECT_EQ(ch.description, "For Generic notifications");
  EXPECT_EQ(ch.importance, 3);
  EXPECT_FALSE(ch.canBypassDnd || ch.canShowBadge || ch.enableLights || ch.enableVibration);
  const auto& scheduled = Service().Scheduled();
  ASSERT_EQ(scheduled.size(), 6u) << "the welcome burst only: reminders wait for the player to leave";
  const auto& welcome = MobileNotificationManagerAndroid::WelcomeSeries();
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(scheduled[i].notification.title, welcome[i].title);
    EXPECT_EQ(scheduled[i].notification.smallIcon, "default");
    EXPECT_EQ(scheduled[i].channel, "default_channel");
    EXPECT_NEAR(static_cast<double>(scheduled[i].notification.fireTime), start + 10.0 * (i + 1), 1.0);
  }
  EXPECT_EQ(scheduled[1].notification.text, "Open now or you\xE2\x80\x99re gonna miss this reward");
  EXPECT_TRUE(data->playerData.listRemindNoti.empty());
}

TEST_F(NotificationManager, LeavingSchedulesTheRemindersAndSavesTheirIdsAtOnce) {
  app->RunFor(4.5f);
  const std::int64_t now = GameHelper::CurrentTimeInSecond();
  app->SetPaused(true);
  const auto& ids = data->playerData.listRemindNoti;
  ASSERT_EQ(ids.size(), 12u);
  EXPECT_EQ(Stored().listRemindNoti, ids) << "saved right after scheduling";
  const int steps[12] = {1, 2, 4, 6, 8, 10, 12, 15, 18, 22, 26, 30};
  const auto& texts = MobileNotificationManagerAndroid::ReminderSeries();
  for (size_t i = 0; i < 12; ++i) {
    const auto found = std::find_if(Service().Scheduled().begin(), Service().Scheduled().end(),
                                    [&](const auto& s) { return s.id == ids[i]; });
    ASSERT_NE(found, Service().Scheduled().end());
    EXPECT_EQ(found->notification.title, texts[i].title);
    EXPECT_EQ(found->notification.fireTime, now + 10 * steps[i]);
  }
  EXPECT_EQ(texts[1].title, std::string("Are you a FASHIONISTA? "));
  EXPECT_EQ(texts[3].text, std::string("Open app  and become a celebrity in this game"));

  // Back in the game: the series is not for play time.
  app->SetPaused(false);
  EXPECT_TRUE(data->playerData.listRemindNoti.empty());
  EXPECT_TRUE(Titled("Victory is yours!").empty());
}

TEST_F(NotificationManager, AReminderFiresAtItsTimeWhileTheGameIsAway) {
  app->RunFor(4.5f);
  app->SetPaused(true);
  Advance(10);
  app->Step(0.01f);
  sdk::NotificationState state;
  std::string error;
  ASSERT_TRUE(sdk::LocalNotifications::ReadState(dir.path(), state, error)) << error;
  std::vector<std::string> fired;
  for (const auto& f : state.fired) fired.push_back(f.title);
  EXPECT_NE(std::find(fired.begin(), fired.end(), "Victory is yours!"), fired.end());
  EXPECT_EQ(std::find(fired.begin(), fired.end(), "Are you a FASHIONISTA? "), fired.end()) << "due at 20 s";
}

TEST_F(NotificationManager, TheNextStartCancelsTheOldSeriesByIdAndSendsNoSecondBurst) {
  app->RunFor(4.5f);
  app->Quit();
  const std::vector<int> old = Stored().listRemindNoti;
  ASSERT_EQ(old.size(), 12u) << "quitting schedules the series";
  RestartGame();
  EXPECT_EQ(Service().Scheduled().size(), 18u) << "6 welcome and 12 reminders wait in the schedule";
  app->RunFor(4.5f);
  for (int id : old)
    for (const auto& s : Service().Scheduled()) EXPECT_NE(s.id, id);
  EXPECT_TRUE(data->playerData.listRemindNoti.empty());
  EXPECT_TRUE(Stored().listRemindNoti.empty());
  EXPECT_EQ(Service().Scheduled().size(), 6u) << "the welcome burst is not sent again";
}

TEST_F(NotificationManager, StartingALevelCancelsTheWelcomeBurst) {
  app->RunFor(4.5f);
  ASSERT_EQ(Service().Scheduled().size(), 6u);
  data->playerData.playTime = 1;
  app->Step(1.0f / 60);
  EXPECT_TRUE(Service().Scheduled().empty());
  EXPECT_TRUE(MobileNotificationManagerAndroid::WelcomeIds().empty());
}

TEST_F(NotificationManager, APlayerWhoHasPlayedGetsNoWelcome) {
  RestartGame(1);
  app->RunFor(4.5f);
  EXPECT_TRUE(Service().Scheduled().empty());
  app->SetPaused(true);
  EXPECT_EQ(Service().Scheduled().size(), 12u);
}

TEST_F(NotificationManager, PauseAndQuitSaveTheLeaveTime) {
  app->RunFor(1.0f);
  const std::int32_t paused = GameHelper::CurrentTimeInSecond();
  app->SetPaused(true);
  EXPECT_EQ(data->playerData.onlineQuitTrack, paused);
  EXPECT_EQ(Stored().onlineQuitTrack, paused);
  EXPECT_TRUE(rewards->lastSaveOk);
  app->SetPaused(false);
  EXPECT_EQ(Stored().onlineQuitTrack, paused) << "resuming records nothing";
  Advance(300);
  const std::int32_t quit = GameHelper::CurrentTimeInSecond();
  app->Quit();
  RestartGame();
  EXPECT_EQ(data->playerData.onlineQuitTrack, quit);
}

}  // namespace
