#pragma once
// Local notifications of the game: the channel, a burst of welcome notifications for a player who has
// never started a level, and the reminder series for when the player is away. The reminder ids live in
// the player record so a later run can cancel the old series.

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "sdk/LocalNotifications.h"

class DataManager;

/// One notification of a series: title, text and its delay in seconds.
struct NotificationText {
  const char* title;
  const char* text;
  int delaySeconds;
};

/// The Android notification manager (component of the game scene).
class MobileNotificationManagerAndroid : public vesk::Component {
 public:
  MobileNotificationManagerAndroid() = default;
  MobileNotificationManagerAndroid(const MobileNotificationManagerAndroid&) = default;

  /// The channel every notification goes to.
  sdk::NotificationChannel defaultNotificationChannel{"default_channel", "Default Channel", "For Generic notifications",
                                                      3,  false, false, false, false, {}};
  vesk::Ref<DataManager> data;

  /// Seconds after the scene starts before the service is touched.
  static constexpr float kStartDelay = 4.0f;
  /// Preference key of the welcome notifications' ids (scheduled once; "[]" once they are over).
  static constexpr const char* kWelcomeKey = "WELCOME_NOTI_IDS";
  static const std::vector<NotificationText>& WelcomeSeries();
  static const std::vector<NotificationText>& ReminderSeries();

  void Start() override;
  /// Welcome notifications still waiting are cancelled once a level has been started.
  void Update() override;
  /// Away: the reminder series is scheduled from now. Back: it is cancelled.
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  vesk::Task ie_Start();
  /// Cancels the series in `listRemindNoti` and schedules a new one from now; the ids are saved at once.
  void ScheduleReminders();
  /// Cancels the series in `listRemindNoti` and saves the emptied list.
  void CancelReminders();
  /// The welcome ids still scheduled by an earlier start (empty when none).
  static std::vector<int> WelcomeIds();

 private:
  void RegisterChannel();
  void ScheduleWelcome();
  void CancelWelcome();
  bool channelRegistered_ = false;
  bool welcomePending_ = false;
};

/// The iOS notification manager: schedules nothing.
class MobileNotificationManagerIOS : public vesk::Component {
 public:
  void Start() override {}
  void Update() override {}
};
