/*
 * Implements stored preferences, time texts, angles, child-object walks and small value edits. The
 * functions keep no state of their own: preferences live in PlayerPrefs, and the time comes from
 * the current Application's clock when there is one. The time texts share TwoDigits for padding,
 * and the bulk child operations, apart from RemoveChildren, work on the list GetAllChilds copies,
 * so changing the objects does not disturb the walk.
 */
#include "foundation/GameHelper.h"

#include <cmath>

#include "engine/storage/PlayerPrefs.h"

using vesk::PlayerPrefs;

// --- Preferences ---

float GameHelper::PlayerPref_float(std::string_view key, float fallback) {
  // Because the first fallback is stored, a later call with another one does not see it: reading a
  // missing key with 5 and then with 9 gives 5 both times.
  if (!PlayerPrefs::HasKey(key)) PlayerPrefs::SetFloat(key, fallback);
  return PlayerPrefs::GetFloat(key);
}

int GameHelper::PlayerPref_int(std::string_view key, int fallback) {
  if (!PlayerPrefs::HasKey(key)) PlayerPrefs::SetInt(key, fallback);
  return PlayerPrefs::GetInt(key);
}

std::string GameHelper::PlayerPref_string(std::string_view key) {
  if (!PlayerPrefs::HasKey(key)) PlayerPrefs::SetString(key, "");
  return PlayerPrefs::GetString(key);
}

// --- Clock and time texts ---

std::int32_t GameHelper::CurrentTimeInSecond() {
  double local;
  if (vesk::Application* app = vesk::Application::Current()) {
    local = app->deviceClock().NowLocalSeconds();
  } else {
    // Without an Application the wall clock stands in, so the time can still be read.
    vesk::WallDeviceClock wall;
    local = wall.NowLocalSeconds();
  }
  return static_cast<std::int32_t>(std::trunc(local));
}

// Integer division of local seconds, so the number steps at local midnight: 86399 gives 0 and
// 86400 gives 1.
std::int32_t GameHelper::GetDayNow() { return CurrentTimeInSecond() / 86400; }

namespace {

std::string TwoDigits(int v, bool pad) { return (pad ? "0" : "") + std::to_string(v); }

}  // namespace

std::string GameHelper::FormatTimeMMSS(int seconds) {
  // A count-down that overshoots by a frame would otherwise print "00:0-1".
  if (seconds < 0) seconds = 0;
  int minutes = seconds / 60;
  int rest = seconds % 60;
  // Below 600 seconds the minutes have one digit and need the zero: 65 gives "01:05", while 600
  // gives "10:00".
  return TwoDigits(minutes, seconds < 600) + ":" + TwoDigits(rest, rest <= 9);
}

std::string GameHelper::FormatTimeHHMMSS(int seconds) {
  if (seconds < 0) seconds = 0;
  int hours = seconds / 3600;
  int remainder = seconds % 3600;
  int minutes = remainder / 60;
  int rest = seconds % 60;
  // 35999 is 9:59:59, the last value with one-digit hours. Minutes are padded by the remainder
  // after whole hours: 3725 leaves 125, so 2 becomes "02".
  return TwoDigits(hours, seconds <= 35999) + ":" + TwoDigits(minutes, remainder < 600) + ":" +
         TwoDigits(rest, rest <= 9);
}

// --- Geometry ---

namespace {
constexpr float kRadToDeg = 57.29578f;
}

float GameHelper::GetAngle(const vesk::Transform* from, vesk::Vector3 target) {
  return GetAngle(from->position(), target);
}

// The offset makes straight up zero: a target directly above gives 90 - 90 = 0, one to the right
// gives -90.
float GameHelper::GetAngle(vesk::Vector3 from, vesk::Vector3 target) {
  return std::atan2(target.y - from.y, target.x - from.x) * kRadToDeg - 90.0f;
}

// Here straight down is zero, half a turn away from GetAngle.
float GameHelper::GetAngleZero(vesk::Vector3 from, vesk::Vector3 target) {
  return std::atan2(target.y - from.y, target.x - from.x) * kRadToDeg + 90.0f;
}

float GameHelper::GetAngle(vesk::Vector2 v) { return GetAngle(v.x, v.y); }

float GameHelper::GetAngle(float x, float y) { return std::atan2(y, x) * kRadToDeg; }

// The step is an absolute amount, not a fraction: from 9 toward 10 by 3, 12 passes the target, so
// 10 is returned.
float GameHelper::Lerp(float current, float target, float step) {
  if (current < target) return current + step >= target ? target : current + step;
  if (current > target) return current - step <= target ? target : current - step;
  return target;
}

// --- Child objects ---

std::vector<vesk::GameObject*> GameHelper::GetAllChilds(const vesk::Transform* parent) {
  std::vector<vesk::GameObject*> out;
  if (!parent) return out;
  for (int i = 0; i < parent->childCount(); ++i) {
    vesk::GameObject* go = parent->GetChild(i)->gameObject();
    if (go->IsAlive()) out.push_back(go);
  }
  return out;
}

void GameHelper::RemoveAllChild(vesk::Transform* parent) {
  for (vesk::GameObject* go : GetAllChilds(parent)) vesk::Destroy(go);
}

void GameHelper::RemoveChildren(vesk::Transform* parent) {
  if (!parent) return;
  // Destroy is deferred, so walking the live child list while destroying is safe.
  for (int i = 0; i < parent->childCount(); ++i) vesk::Destroy(parent->GetChild(i)->gameObject());
}

void GameHelper::DisableAllChild(vesk::Transform* parent) {
  for (vesk::GameObject* go : GetAllChilds(parent)) go->SetActive(false);
}

void GameHelper::RemoveAllChildOnEditor(vesk::Transform* parent) {
  // DestroyImmediate acts at once, so this must loop over the copied list and not over live child
  // indices.
  for (vesk::GameObject* go : GetAllChilds(parent)) vesk::DestroyImmediate(go);
}

// --- Lists, colours, flips ---

std::vector<vesk::Vector3> GameHelper::FlipList(const std::vector<vesk::Vector3>& points) {
  std::vector<vesk::Vector3> out;
  out.reserve(points.size());
  for (const auto& p : points) out.push_back({-p.x, p.y, 0.0f});
  return out;
}

vesk::Color GameHelper::SetColorAlpha(vesk::Color color, float alpha) {
  color.a = alpha;
  return color;
}

void GameHelper::FlipX(vesk::Transform* t) {
  if (!t) return;
  vesk::Vector3 s = t->localScale();
  s.x = -s.x;
  t->SetLocalScale(s);
}

void GameHelper::FlipX(vesk::Transform* t, int direction) {
  if (!t) return;
  vesk::Vector3 s = t->localScale();
  // Starting from the magnitude makes repeated calls harmless: -2 with direction 1 becomes 2 and
  // stays 2.
  const float magnitude = std::fabs(s.x);
  s.x = direction < 0 ? -magnitude : magnitude;
  t->SetLocalScale(s);
}
