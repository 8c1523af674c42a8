#include "sdk/LocalNotifications.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"

namespace sdk {

namespace {

using Json = nlohmann::ordered_json;

// After the game's own per-frame work, so a notification scheduled this frame for "now" goes out at once.
constexpr int kPollOrder = 900;

Json ChannelJson(const NotificationChannel& c) {
  return {{"id", c.id},
          {"name", c.name},
          {"description", c.description},
          {"importance", c.importance},
          {"canBypassDnd", c.canBypassDnd},
          {"canShowBadge", c.canShowBadge},
          {"enableLights", c.enableLights},
          {"enableVibration", c.enableVibration},
          {"vibrationPattern", c.vibrationPattern}};
}

NotificationChannel ChannelFrom(const Json& j) {
  NotificationChannel c;
  c.id = j.at("id").get<std::string>();
  c.name = j.value("name", "");
  c.description = j.value("description", "");
  c.importance = j.value("importance", 3);
  c.canBypassDnd = j.value("canBypassDnd", false);
  c.canShowBadge = j.value("canShowBadge", false);
  c.enableLights = j.value("enableLights", false);
  c.enableVibration = j.value("enableVibration", false);
  if (j.contains("vibrationPattern")) c.vibrationPattern = j.at("vibrationPattern").get<std::vector<std::int64_t>>();
  return c;
}

Json ScheduledJson(const ScheduledNotification& s) {
  return {{"id", s.id},
          {"channel", s.channel},
          {"title", s.notification.title},
          {"text", s.notification.text},
          {"smallIcon", s.notification.smallIcon},
          {"largeIcon", s.notification.largeIcon},
          {"fireTime", s.notification.fireTime}};
}

ScheduledNotification ScheduledFrom(const Json& j) {
  ScheduledNotification s;
  s.id = j.at("id").get<int>();
  s.channel = j.at("channel").get<std::string>();
  s.notification.title = j.at("title").get<std::string>();
  s.notification.text = j.at("text").get<std::string>();
  s.notification.smallIcon = j.value("smallIcon", "default");
  s.notification.largeIcon = j.value("largeIcon", "default");
  s.notification.fireTime = j.at("fireTime").get<std::int64_t>();
  return s;
}

Json FiredJson(const FiredNotification& f) {
  return {{"id", f.id},         {"channel", f.channel},         {"title", f.title},
          {"text", f.text},     {"fireTime", f.fireTime},       {"deliveredAt", f.deliveredAt},
          {"whileAway", f.whileAway}, {"shown", f.shown},       {"note", f.note}};
}

FiredNotification FiredFrom(const Json& j) {
  FiredNotification f;
  f.id = j.at("id").get<int>();
  f.channel = j.value("channel", "");
  f.title = j.value("title", "");
  f.text = j.value("text", "");
  f.fireTime = j.at("fireTime").get<std::int64_t>();
  f.deliveredAt = j.value("deliveredAt", f.fireTime);
  f.whileAway = j.value("whileAway", false);
  f.shown = j.value("shown", false);
  f.note = j.value("note", "");
  return f;
}

}  // namespace

LocalNotifications::LocalNotifications(vesk::Application& app) : app_(app), dir_(vesk::DataDirOf(app)) {
  std::string error;
  NotificationState loaded;
  if (ReadState(dir_, loaded, error)) {
    state_.channels = std::move(loaded.channels);
    state_.scheduled = std::move(loaded.scheduled);
    state_.nextId = loaded.nextId;
  } else {
    // A damaged schedule must not stop the game: keep it aside for a look and start empty, with ids
    // well past any the damaged file may have handed out.
    const auto aside = dir_ / (std::string(kScheduleFile) + ".corrupt");
    std::error_code ec;
    std::filesystem::rename(dir_ / kScheduleFile, aside, ec);
    vesk::Debug::LogError("LocalNotifications: " + error + "; starting with an empty schedule (old file kept as " +
                          aside.string() + ")");
    state_.nextId = 1000000;
  }
  startedAt_ = Now();
  app.AddHook(vesk::Phase::PostLateUpdate, kPollOrder, [this](float) { Poll(); });
}

LocalNotifications& LocalNotifications::Get() {
  vesk::Application* app = vesk::Application::Current();
  if (!app) throw std::logic_error("LocalNotifications::Get needs a running Application");
  return app->Service<LocalNotifications>();
}

std::int64_t LocalNotifications::Now() const {
  return static_cast<std::int64_t>(std::floor(app_.deviceClock().NowLocalSeconds()));
}

void LocalNotifications::RegisterNotificationChannel(const NotificationChannel& channel) {
  auto it = std::find_if(state_.channels.begin(), state_.channels.end(),
                         [&](const NotificationChannel& c) { return c.id == channel.id; });
  if (it != state_.channels.end())
    *it = channel;
  else
    state_.channels.push_back(channel);
  Save();
}

int LocalNotifications::SendNotification(const LocalNotification& n, const std::string& channelId) {
  const bool known = std::any_of(state_.channels.begin(), state_.channels.end(),
                                 [&](const NotificationChannel& c) { return c.id == channelId; });
  if (!known) {
    vesk::Debug::LogError("LocalNotifications: channel \"" + channelId + "\" is not registered; \"" + n.title +
                          "\" is not scheduled");
    return -1;
  }
  ScheduledNotification s{state_.nextId++, channelId, n};
  state_.scheduled.push_back(s);
  Save();
  return s.id;
}

bool LocalNotifications::CancelNotification(int id) {
  auto it = std::find_if(state_.scheduled.begin(), state_.scheduled.end(),
                         [&](const ScheduledNotification& s) { return s.id == id; });
  if (it == state_.scheduled.end()) return false;
  state_.scheduled.erase(it);
  Save();
  return true;
}

void LocalNotifications::Poll() {
  if (state_.scheduled.empty()) return;
  const std::int64_t now = Now();
  std::vector<ScheduledNotification> due;
  for (const auto& s : state_.scheduled)
    if (s.notification.fireTime <= now) due.push_back(s);
  if (due.empty()) return;
  std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
    return a.notification.fireTime < b.notification.fireTime;
  });
  for (const auto& s : due) {
    FiredNotification f{s.id, s.channel, s.notification.title, s.notification.text, s.notification.fireTime, now};
    f.whileAway = s.notification.fireTime < startedAt_;
    if (f.whileAway) {
      f.note = "fell due while the game was closed";
    } else if (!presenter_) {
      f.note = "no desktop notification service";
    } else {
      std::string error;
      f.shown = presenter_(s, error);
      if (!f.shown) f.note = error.empty() ? "not shown" : error;
    }
    // Logged before it leaves the schedule: a crash in between repeats a line rather than losing one.
    AppendFired(f);
    state_.fired.push_back(f);
  }
  std::erase_if(state_.scheduled, [now](const ScheduledNotification& s) { return s.notification.fireTime <= now; });
  Save();
}

void LocalNotifications::Save() {
  Json j;
  j["nextId"] = state_.nextId;
  j["channels"] = Json::array();
  for (const auto& c : state_.channels) j["channels"].push_back(ChannelJson(c));
  j["scheduled"] = Json::array();
  for (const auto& s : state_.scheduled) j["scheduled"].push_back(ScheduledJson(s));
  std::string why = vesk::EnsureDirectory(dir_);
  vesk::FileResult r;
  if (why.empty()) {
    r = vesk::AtomicFile::Write(dir_ / kScheduleFile, j.dump(2) + "\n");
    why = r.error;
  }
  persisted_ = why.empty() && r.ok;
  if (!persisted_)
    vesk::Debug::LogError("LocalNotifications: the schedule could not be saved to " + (dir_ / kScheduleFile).string() +
                          ": " + why + " (it holds for this run only)");
}

bool LocalNotifications::AppendFired(const FiredNotification& f) {
  const auto path = dir_ / kFiredLogFile;
  std::ofstream out(path, std::ios::app | std::ios::binary);
  if (out) out << FiredJson(f).dump() << "\n";
  out.flush();
  if (!out) {
    vesk::Debug::LogError("LocalNotifications: cannot append to " + path.string());
    return false;
  }
  return true;
}

bool LocalNotifications::ReadState(const std::filesystem::path& dir, NotificationState& out, std::string& error) {
  out = NotificationState{};
  std::string text;
  vesk::FileResult r = vesk::AtomicFile::Read(dir / kScheduleFile, text);
  if (!r && !r.notFound) {
    error = "cannot read " + (dir / kScheduleFile).string() + ": " + r.error;
    return false;
  }
  if (r) {
    try {
      const Json j = Json::parse(text);
      out.nextId = j.value("nextId", 1);
      for (const auto& c : j.value("channels", Json::array())) out.channels.push_back(ChannelFrom(c));
      for (const auto& s : j.value("scheduled", Json::array())) {
        out.scheduled.push_back(ScheduledFrom(s));
        out.nextId = std::max(out.nextId, out.scheduled.back().id + 1);
      }
    } catch (const std::exception& e) {
      error = (dir / kScheduleFile).string() + " is not a valid schedule: " + e.what();
      return false;
    }
  }
  std::ifstream log(dir / kFiredLogFile);
  std::string line;
  int lineNo = 0;
  while (std::getline(log, line)) {
    ++lineNo;
    if (line.empty()) continue;
    try {
      out.fired.push_back(FiredFrom(Json::parse(line)));
    } catch (const std::exception& e) {
      // A line cut short by a crash ends the log; what came before still counts.
      vesk::Debug::LogWarning("LocalNotifications: " + (dir / kFiredLogFile).string() + " line " +
                              std::to_string(lineNo) + " skipped: " + e.what());
    }
  }
  return true;
}

}  // namespace sdk
