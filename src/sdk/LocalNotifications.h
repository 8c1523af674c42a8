#pragma once
// The device's local-notification service: channels, notifications scheduled for a fire time on the
// device's local clock, cancellation by id. The schedule lives in the data folder, so ids stay valid
// across runs (a new run can cancel what an old one scheduled). Each frame the notifications that fell
// due are delivered: appended to the fired log in the data folder and, when a presenter is set (the
// desktop's notification service), shown. Headless runs see the simulated device clock.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vesk {
class Application;
}

namespace sdk {

/// A notification channel as the game registers it.
struct NotificationChannel {
  std::string id, name, description;
  int importance = 3;
  bool canBypassDnd = false, canShowBadge = false, enableLights = false, enableVibration = false;
  std::vector<std::int64_t> vibrationPattern;
};

/// What the game asks to post.
struct LocalNotification {
  std::string title, text;
  std::string smallIcon = "default", largeIcon = "default";
  /// Seconds since 1970 on the device's local clock.
  std::int64_t fireTime = 0;
};

/// A notification waiting for its time.
struct ScheduledNotification {
  int id = 0;
  std::string channel;
  LocalNotification notification;
};

/// One line of the fired log.
struct FiredNotification {
  int id = 0;
  std::string channel, title, text;
  std::int64_t fireTime = 0;
  /// Device local time at which this run delivered it.
  std::int64_t deliveredAt = 0;
  /// It fell due while the game was not running (delivered at the next start, not shown).
  bool whileAway = false;
  /// The desktop's notification service showed it.
  bool shown = false;
  /// Why it was not shown (no service, an error); empty when shown.
  std::string note;
};

/// The schedule and the fired log as stored in a data folder (what `vesk-runway notifications` reads).
struct NotificationState {
  std::vector<NotificationChannel> channels;
  std::vector<ScheduledNotification> scheduled;
  std::vector<FiredNotification> fired;
  int nextId = 1;
};

/// The local-notification stand-in; an Application service (made on first use).
class LocalNotifications {
 public:
  static constexpr const char* kScheduleFile = "notifications.json";
  static constexpr const char* kFiredLogFile = "notifications_fired.jsonl";

  /// Loads the schedule of the run's data folder and delivers on every frame from now on.
  explicit LocalNotifications(vesk::Application& app);
  /// The current run's service.
  static LocalNotifications& Get();

  /// Shows a due notification; false with `error` when it could not be shown.
  using Presenter = std::function<bool(const ScheduledNotification&, std::string& error)>;
  /// The desktop's display (empty: deliveries are only logged).
  void SetPresenter(Presenter presenter) { presenter_ = std::move(presenter); }

  /// Registers (or updates) a channel; it is kept with the schedule.
  void RegisterNotificationChannel(const NotificationChannel& channel);
  /// Schedules `n` on `channelId` and returns its id (ids are never reused, also across runs); -1 when
  /// the channel was never registered (the notification would not be posted on the device either).
  int SendNotification(const LocalNotification& n, const std::string& channelId);
  /// Cancels a scheduled notification; false when no notification with that id is waiting.
  bool CancelNotification(int id);

  /// Delivers every notification whose fire time has come (called each frame).
  void Poll();

  const std::vector<ScheduledNotification>& Scheduled() const { return state_.scheduled; }
  const std::vector<NotificationChannel>& Channels() const { return state_.channels; }
  /// Whether the last change of the schedule reached the data folder.
  bool persisted() const { return persisted_; }

  /// Reads what a data folder holds. Missing files are an empty state; false (with `error`) when a file
  /// exists but cannot be read or parsed.
  static bool ReadState(const std::filesystem::path& dir, NotificationState& out, std::string& error);

 private:
  void Save();
  bool AppendFired(const FiredNotification& f);
  std::int64_t Now() const;

  vesk::Application& app_;
  std::filesystem::path dir_;
  NotificationState state_;
  Presenter presenter_;
  /// Device time when this run started delivering: due times before it fell while the game was closed.
  std::int64_t startedAt_ = 0;
  bool persisted_ = true;
};

}  // namespace sdk
