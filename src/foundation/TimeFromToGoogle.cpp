/*
 * Compares the device's clocks with the Date header of a web server and decides which clock Now
 * reads. Start reuses a saved verdict or runs CheckTimeGoogle, which stores the verdict and the
 * measured difference in PlayerPrefs. A failed check stores nothing, so the next start tries
 * again. Times are seconds held as doubles: Now gives local time, UtcNow and TimeGoogle give UTC.
 */
#include "foundation/TimeFromToGoogle.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/net/HttpClient.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/UnbiasedTime.h"

using vesk::Debug;
using vesk::PlayerPrefs;

namespace {

constexpr const char* kUsingKey = "IsUsingUbiasedTime";
constexpr const char* kDifferenceKey = "DefferTimeGoogleVsUnbiasedTime";

const vesk::DeviceClock& Device() {
  // Static, so the returned reference stays valid when there is no Application.
  static vesk::WallDeviceClock wall;
  if (vesk::Application* app = vesk::Application::Current()) return app->deviceClock();
  return wall;
}

double UnbiasedLocal() {
  if (vesk::Application::Current()) return UnbiasedTime::Current().LocalNowSeconds();
  return Device().NowLocalSeconds();
}

}  // namespace

void TimeFromToGoogle::Awake() {
  SceneSingleton<TimeFromToGoogle>::Awake();
  // A duplicate destroyed by the base Awake stops here and registers no second reset.
  if (!IsAlive()) return;
  // Anchor the tamper-resistant clock as early as possible in the run.
  if (vesk::Application* app = vesk::Application::Current()) {
    (void)app->Service<UnbiasedTime>();
    // These values are shared by the whole process, so they are put back for the next run.
    app->OnTeardown([] {
      GoogleTimeGMT = 0;
      isUsingUnbiasedTime = true;
      hasTimeGoogle = false;
      googleReceivedAt_ = 0;
    });
  }
}

void TimeFromToGoogle::Start() {
  // 0 means undecided, 1 the unbiased clock and 2 the device clock.
  int decided = PlayerPrefs::GetInt(kUsingKey, 0);
  if (decided == 0) {
    StartCoroutine(CheckTimeGoogle());
  } else {
    isUsingUnbiasedTime = decided == 1;
  }
}

vesk::Task TimeFromToGoogle::CheckTimeGoogle() {
  if (serverUrl.empty()) {
    Debug::LogWarning("TimeFromToGoogle:CheckTimeGoogle: no time server address is set; the clock stays unchecked");
    hasTimeGoogle = false;
    co_return;
  }
  // The floor turns a zero or negative setting into 1 ms; 2.5 seconds become 2500 ms.
  auto timeout = std::chrono::milliseconds(static_cast<long long>(std::max(0.001f, requestTimeoutSeconds) * 1000));
  vesk::HttpPending pending = vesk::HttpClient::GetAsync(serverUrl, timeout);
  // Polls without blocking the frame. The lambda may refer to pending because the coroutine keeps
  // it across the wait.
  co_await vesk::WaitUntil{[&pending] { return pending.Ready(); }};
  vesk::HttpResponse response = pending.Take();
  // A failed request and a missing header both give an empty date, so one branch handles them.
  std::string date = response.IsOk() ? response.headers.Get("date").value_or("") : "";
  if (date.empty()) {
    Debug::LogWarning("TimeFromToGoogle:CheckTimeGoogle: " +
                      (response.IsOk() ? "the answer of " + serverUrl + " has no date header" : response.error) +
                      "; checking again on the next start");
    hasTimeGoogle = false;
    co_return;
  }
  std::optional<double> google = ParseHttpDate(date);
  if (!google) {
    Debug::LogWarning("TimeFromToGoogle:CheckTimeGoogle: cannot read the date header \"" + date +
                      "\"; checking again on the next start");
    hasTimeGoogle = false;
    co_return;
  }
  GoogleTimeGMT = *google;
  // Marks the moment of arrival, from which TimeGoogle counts on.
  googleReceivedAt_ = vesk::Time::realtimeSinceStartup;

  double unbiasedLocal = UnbiasedTime::Current().LocalNowSeconds();
  // Local time minus UTC, so the zone offset is part of it: two hours ahead with a clock 3 seconds
  // fast gives 7203.
  PlayerPrefs::SetFloat(kDifferenceKey, static_cast<float>(unbiasedLocal - GoogleTimeGMT));
  const vesk::DeviceClock& device = Device();
  // Taking UTC minus local from the same device clock leaves just the zone offset. Two hours
  // ahead, that is -7200, so an unbiased 10:00:30 becomes 08:00:30; against a server time of
  // 08:00:00 the gap is 30 seconds and the clock passes. A gap of 90 would save 2.
  double unbiasedUtc = unbiasedLocal + (device.NowUtcSeconds() - device.NowLocalSeconds());
  bool trusted = std::fabs(unbiasedUtc - GoogleTimeGMT) <= 60.0;
  PlayerPrefs::SetInt(kUsingKey, trusted ? 1 : 2);
  PlayerPrefs::Save();
  isUsingUnbiasedTime = trusted;
  hasTimeGoogle = true;
}

double TimeFromToGoogle::Now() { return isUsingUnbiasedTime ? UnbiasedLocal() : Device().NowLocalSeconds(); }

double TimeFromToGoogle::UtcNow() {
  float difference = vesk::Application::Current() ? PlayerPrefs::GetFloat(kDifferenceKey, 0.0f) : 0.0f;
  // The saved difference already contains the zone offset, so subtracting it gives UTC directly.
  // Zero counts as not measured and leads to the device's offset below.
  if (difference != 0.0f) return UnbiasedLocal() - difference;
  return UnbiasedLocal() - static_cast<double>(Device().UtcOffsetSeconds());
}

double TimeFromToGoogle::TimeGoogle() {
  // Counted from the answer's arrival in real time: a paused game (time scale 0) must not stop it.
  if (hasTimeGoogle) return GoogleTimeGMT + (vesk::Time::realtimeSinceStartup - googleReceivedAt_);
  return Device().NowUtcSeconds();
}

// Reads fixed character positions and returns seconds since 1970 in UTC: "Thu, 01 Jan 1970
// 00:01:00 GMT" gives 60. Names are case-sensitive, and a leap second written as 60 is refused.
std::optional<double> TimeFromToGoogle::ParseHttpDate(std::string_view text) {
  static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // Exactly "Www, DD Mmm YYYY HH:MM:SS GMT".
  if (text.size() != 29 || text.substr(3, 2) != ", " || text[7] != ' ' || text[11] != ' ' || text[16] != ' ' ||
      text[19] != ':' || text[22] != ':' || text.substr(25) != " GMT")
    return std::nullopt;
  // Returns -1 at the first non-digit, which the range checks below reject for each field.
  auto number = [&](size_t pos, size_t len) -> int {
    int v = 0;
    for (size_t i = pos; i < pos + len; ++i) {
      if (text[i] < '0' || text[i] > '9') return -1;
      v = v * 10 + (text[i] - '0');
    }
    return v;
  };
  int weekday = -1, month = -1;
  for (int i = 0; i < 7; ++i)
    if (text.substr(0, 3) == kDays[i]) weekday = i;
  for (int i = 0; i < 12; ++i)
    if (text.substr(8, 3) == kMonths[i]) month = i;
  int day = number(5, 2), year = number(12, 4), hour = number(17, 2), minute = number(20, 2), second = number(23, 2);
  if (weekday < 0 || month < 0 || day < 1 || year < 1970 || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
      second < 0 || second > 59)
    return std::nullopt;
  std::tm tm{};
  // tm_year counts from 1900, so 2024 is stored as 124; month is already zero-based.
  tm.tm_year = year - 1900;
  tm.tm_mon = month;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  // timegm reads the fields as UTC, so the device's zone cannot shift the result. It also rewrites
  // tm in normalised form, which the comparison below relies on.
  std::time_t t = timegm(&tm);
  if (t == static_cast<std::time_t>(-1)) return std::nullopt;
  // timegm normalises 31 Feb into March; such a date is invalid, as is a weekday that does not match.
  if (tm.tm_mday != day || tm.tm_mon != month || tm.tm_wday != weekday) return std::nullopt;
  return static_cast<double>(t);
}
