#include "engagement/MobileNotificationManager.h"

#include <nlohmann/json.hpp>

#include "engine/storage/PlayerPrefs.h"
#include "foundation/GameHelper.h"
#include "engagement/Record.h"

namespace {

// The typographic apostrophe of the texts.
#define APOS "\xE2\x80\x99"

sdk::LocalNotifications& Service() { return sdk::LocalNotifications::Get(); }

}  // namespace

const std::vector<NotificationText>& MobileNotificationManagerAndroid::WelcomeSeries() {
  static const std::vector<NotificationText> series = {
      {"Are you a FASHIONISTA?", "Prepare for the coming fashion show now", 10},
      {"Aww, So attractive", "Open now or you" APOS "re gonna miss this reward", 20},
      {"Heyy hot hot hot", "Claim new items and become a queen", 30},
      {"Oh, a fashion queen", "Did you claim rewards today? Do it now", 40},
      {"Wonderful", "Let" APOS "s play to get more rewards", 50},
      {"Woww Greattt", "Many beautiful items. Open to claim now", 60},
  };
  return series;
}

const std::vector<NotificationText>& MobileNotificationManagerAndroid::ReminderSeries() {
  static const std::vector<NotificationText> series = {
      {"Victory is yours!", "Let" APOS "s play and increase your winnings", 10},
      {"Are you a FASHIONISTA? ", "Prepare for the coming fashion show now", 20},
      {"I know you" APOS "re a fashion queen", "Show us your gorgeous outfit", 40},
      {"Do you wanna be famous?", "Open app  and become a celebrity in this game", 60},
      {"Hey, YOU. Don" APOS "t give up", "I know you" APOS "re a potential fashion icon. Prove yourself now!", 80},
      {"You" APOS "re so close!", "Time" APOS "s running out! Finish your dream of being a fashion icon", 100},
      {"A winner never stops trying", "Open app and beat other players. Ready?", 120},
      {"Your friends are playing now", "Open app and beat them all to become the first fashion queen.", 150},
      {"You" APOS "ve received challenges from other users", "Play now and become the Fashion champion", 180},
      {"Enjoy your day with perfect outfits", "Are you ready to become a Fashion pro?", 220},
      {"OMG, you have good fashion sense", "Show us your favorite outfits now", 260},
      {"Hey Long time no see", "Let" APOS "s play and show us your upgraded skills.", 300},
  };
  return series;
}

#undef APOS

void MobileNotificationManagerAndroid::Start() { StartCoroutine(ie_Start()); }

vesk::Task MobileNotificationManagerAndroid::ie_Start() {
  co_await vesk::WaitForSecondsRealtime{kStartDelay};
  RegisterChannel();
  ScheduleWelcome();
  // The series of the last run is over once the player is back; a new one is scheduled when they leave.
  CancelReminders();
}

void MobileNotificationManagerAndroid::RegisterChannel() {
  if (channelRegistered_) return;
  Service().RegisterNotificationChannel(defaultNotificationChannel);
  channelRegistered_ = true;
}

std::vector<int> MobileNotificationManagerAndroid::WelcomeIds() {
  std::vector<int> ids;
  const std::string text = vesk::PlayerPrefs::GetString(kWelcomeKey);
  if (text.empty()) return ids;
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_array()) return ids;
  for (const auto& v : j)
    if (v.is_number_integer()) ids.push_back(v.get<int>());
  return ids;
}

void MobileNotificationManagerAndroid::ScheduleWelcome() {
  DataManager* d = engagement::Record(data);
  if (!d) return;
  if (d->playerData.playTime != 0) return;
  // Once is enough: a player who opens the game again without playing must not get the burst again.
  if (vesk::PlayerPrefs::HasKey(kWelcomeKey)) {
    welcomePending_ = !WelcomeIds().empty();
    return;
  }
  const std::int64_t now = GameHelper::CurrentTimeInSecond();
  nlohmann::json ids = nlohmann::json::array();
  for (const auto& n : WelcomeSeries()) {
    const int id = Service().SendNotification({n.title, n.text, "default", "default", now + n.delaySeconds},
                                              defaultNotificationChannel.id);
    if (id >= 0) ids.push_back(id);
  }
  vesk::PlayerPrefs::SetString(kWelcomeKey, ids.dump());
  vesk::PlayerPrefs::Save();
  welcomePending_ = !ids.empty();
}

void MobileNotificationManagerAndroid::CancelWelcome() {
  for (int id : WelcomeIds()) Service().CancelNotification(id);
  vesk::PlayerPrefs::SetString(kWelcomeKey, "[]");
  vesk::PlayerPrefs::Save();
  welcomePending_ = false;
}

void MobileNotificationManagerAndroid::Update() {
  if (!welcomePending_) return;
  DataManager* d = engagement::Record(data);
  if (d && d->playerData.playTime > 0) CancelWelcome();
}

void MobileNotificationManagerAndroid::ScheduleReminders() {
  DataManager* d = engagement::Record(data);
  if (!d) return;
  RegisterChannel();
  auto& ids = d->playerData.listRemindNoti;
  for (int id : ids) Service().CancelNotification(id);
  ids.clear();
  const std::int64_t now = GameHelper::CurrentTimeInSecond();
  for (const auto& n : ReminderSeries()) {
    const int id = Service().SendNotification({n.title, n.text, "default", "default", now + n.delaySeconds},
                                              defaultNotificationChannel.id);
    if (id >= 0) ids.push_back(id);
  }
  // Saved at once: ids that only lived in memory could never be cancelled after a crash.
  d->SaveData();
}

void MobileNotificationManagerAndroid::CancelReminders() {
  DataManager* d = engagement::Record(data);
  if (!d) return;
  auto& ids = d->playerData.listRemindNoti;
  if (ids.empty()) return;
  for (int id : ids) Service().CancelNotification(id);
  ids.clear();
  d->SaveData();
}

void MobileNotificationManagerAndroid::OnApplicationPause(bool paused) {
  if (paused)
    ScheduleReminders();
  else
    CancelReminders();
}

void MobileNotificationManagerAndroid::OnApplicationQuit() { ScheduleReminders(); }
