#include "sdk/CloudServices.h"

// Sections: value readers; configuration; dependency check; remote-config calls; the frame hook (answers,
// HTTP replies and the real-time poll).

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/Reachability.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/TextGuard.h"

namespace sdk::cloud {

using nlohmann::json;

namespace {

// A server file is a handful of settings; a bigger one is a mistake, not a configuration.
constexpr std::uintmax_t kMaxServerBytes = 1u << 20;

bool WholeText(const std::string& s, auto& value) {
  const char* first = s.data();
  const char* last = first + s.size();
  auto [ptr, ec] = std::from_chars(first, last, value);
  return !s.empty() && ec == std::errc() && ptr == last;
}

}  // namespace

std::string RemoteConfigService::ParseServerText(const std::string& text, std::map<std::string, json>& values) {
  if (text.size() > kMaxServerBytes) return "larger than 1 MiB";
  if (std::string e = vesk::JsonDepthError(text); !e.empty()) return e;
  json j;
  try {
    j = json::parse(text);
  } catch (const std::exception& e) {
    return "not JSON: " + vesk::Excerpt(e.what(), 200);
  }
  if (!j.is_object()) return std::string("expected a JSON object of keys to values, found ") + j.type_name();
  values.clear();
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (!it->is_primitive() || it->is_null())
      return "key \"" + vesk::Excerpt(it.key()) + "\": a value must be a number, true/false or a text, not " +
             it->type_name();
    values[it.key()] = *it;
  }
  return {};
}

const char* ToString(DependencyStatus s) {
  switch (s) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::Disabled: return "Disabled";
    case DependencyStatus::Invalid: return "Invalid";
    case DependencyStatus::Missing: return "Missing";
    case DependencyStatus::PermissionDenied: return "PermissionDenied";
    case DependencyStatus::UpdateRequired: return "UpdateRequired";
    case DependencyStatus::Updating: return "Updating";
    case DependencyStatus::Other: return "Other";
  }
  return "Unknown";
}

const char* ToString(ValueSource s) {
  switch (s) {
    case ValueSource::Static: return "Static";
    case ValueSource::Remote: return "Remote";
    case ValueSource::Default: return "Default";
  }
  return "Unknown";
}

// ---- value readers ----

std::string ConfigValue::AsString() const {
  if (raw.is_null()) return {};
  if (raw.is_string()) return raw.get<std::string>();
  return raw.dump();
}

std::optional<double> ConfigValue::AsDouble() const {
  if (raw.is_number()) return raw.get<double>();
  if (raw.is_string()) {
    double d = 0;
    if (WholeText(raw.get_ref<const std::string&>(), d) && std::isfinite(d)) return d;
  }
  return std::nullopt;
}

std::optional<std::int64_t> ConfigValue::AsLong() const {
  if (raw.is_number_unsigned()) {
    const auto u = raw.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
    return static_cast<std::int64_t>(u);
  }
  if (raw.is_number_integer()) return raw.get<std::int64_t>();
  if (raw.is_number_float()) {
    const double d = raw.get<double>();
    // 2^63 itself does not fit; every double below it that is whole does.
    if (std::isfinite(d) && d == std::trunc(d) && d >= -9223372036854775808.0 && d < 9223372036854775808.0)
      return static_cast<std::int64_t>(d);
    return std::nullopt;
  }
  if (raw.is_string()) {
    std::int64_t v = 0;
    if (WholeText(raw.get_ref<const std::string&>(), v)) return v;
  }
  return std::nullopt;
}

std::optional<bool> ConfigValue::AsBool() const {
  if (raw.is_boolean()) return raw.get<bool>();
  if (raw.is_string()) {
    const auto& s = raw.get_ref<const std::string&>();
    if (s == "true" || s == "1") return true;
    if (s == "false" || s == "0") return false;
  }
  if (raw.is_number_integer()) {
    const auto v = raw.get<std::int64_t>();
    if (v == 0 || v == 1) return v == 1;
  }
  return std::nullopt;
}

std::vector<std::uint8_t> ConfigValue::AsBytes() const {
  const std::string s = AsString();
  return {s.begin(), s.end()};
}

// ---- configuration ----

RemoteConfigBehaviour RemoteConfigBehaviour::Parse(const std::string& sdkJsonText) {
  RemoteConfigBehaviour b;
  json root = json::parse(sdkJsonText);
  if (!root.is_object() || !root.contains("remoteConfig")) return b;
  const json& j = root.at("remoteConfig");
  if (!j.is_object()) throw std::runtime_error("remoteConfig: expected an object");
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& k = it.key();
    auto number = [&](double lo, double hi) {
      if (!it->is_number() || it->get<double>() < lo || it->get<double>() > hi)
        throw std::runtime_error("remoteConfig." + k + ": expected a number from " + std::to_string(lo) + " to " +
                                 std::to_string(hi) + ", found " + it->dump());
      return it->get<double>();
    };
    if (k == "server") {
      if (!it->is_string()) throw std::runtime_error("remoteConfig.server: expected a file name or an http(s) address");
      b.server = it->get<std::string>();
    } else if (k == "fetchSeconds") {
      b.fetchSeconds = number(0, 600);
    } else if (k == "throttleFetches") {
      b.throttleFetches = static_cast<int>(number(1, 100000));
    } else if (k == "throttleWindowSeconds") {
      b.throttleWindowSeconds = number(0, 86400 * 30);
    } else if (k == "watchSeconds") {
      b.watchSeconds = number(0.05, 3600);
    } else if (k == "httpTimeoutSeconds") {
      b.httpTimeoutSeconds = number(0.1, 600);
    } else {
      throw std::runtime_error("remoteConfig: unknown key \"" + vesk::Excerpt(k) +
                               "\" (server, fetchSeconds, throttleFetches, throttleWindowSeconds, watchSeconds, "
                               "httpTimeoutSeconds)");
    }
  }
  return b;
}

// ---- dependency check ----

CloudServices::CloudServices(vesk::Application& app) : app_(app) {
  app.AddHook(vesk::Phase::PreUpdate, 49, [this](float) { Tick(); });
  std::string text;
  if (!vesk::AtomicFile::Read(app.ResourcePath("sdk.json"), text)) return;
  try {
    json root = json::parse(text);
    if (!root.is_object() || !root.contains("cloudServices")) return;
    const json& j = root.at("cloudServices");
    if (j.contains("checkSeconds")) checkSeconds = std::clamp(j.at("checkSeconds").get<double>(), 0.0, 600.0);
    if (j.contains("dependencyStatus")) {
      const std::string name = j.at("dependencyStatus").get<std::string>();
      bool found = false;
      for (int i = 0; i <= static_cast<int>(DependencyStatus::Other); ++i)
        if (name == ToString(static_cast<DependencyStatus>(i))) {
          status = static_cast<DependencyStatus>(i);
          found = true;
        }
      if (!found) throw std::runtime_error("cloudServices.dependencyStatus: unknown status \"" + name + "\"");
    }
  } catch (const std::exception& e) {
    vesk::Debug::LogError(std::string("CloudServices: sdk.json could not be read: ") + e.what());
  }
}

CloudServices& CloudServices::Get() { return vesk::Application::Current()->Service<CloudServices>(); }

void CloudServices::CheckDependencies(std::function<void(DependencyStatus)> done) {
  pending_.push_back({vesk::Time::unscaledTime + checkSeconds, status, std::move(done)});
}

void CloudServices::Tick() {
  if (pending_.empty()) return;
  std::vector<Check> all, due;
  all.swap(pending_);
  for (Check& c : all) (c.at <= vesk::Time::unscaledTime ? due : pending_).push_back(std::move(c));
  for (Check& c : due)
    if (c.done) c.done(c.status);
}

// ---- remote config ----

RemoteConfigService::RemoteConfigService(vesk::Application& app) : app_(app) {
  const std::filesystem::path file = app.ResourcePath("sdk.json");
  std::string text;
  if (vesk::AtomicFile::Read(file, text)) {
    try {
      behaviour_ = RemoteConfigBehaviour::Parse(text);
    } catch (const std::exception& e) {
      vesk::Debug::LogError("RemoteConfig: " + file.string() + ": " + e.what() + "; no server is used");
    }
  }
  app.AddHook(vesk::Phase::PreUpdate, 50, [this](float) { Tick(); });
}

RemoteConfigService::~RemoteConfigService() = default;

RemoteConfigService& RemoteConfigService::Get() {
  return vesk::Application::Current()->Service<RemoteConfigService>();
}

void RemoteConfigService::Configure(RemoteConfigBehaviour behaviour) {
  behaviour_ = std::move(behaviour);
  seen_.reset();
  seenSize_ = static_cast<std::uintmax_t>(-1);
}

void RemoteConfigService::ConfigureFromFile(const std::filesystem::path& sdkJson) {
  std::string text;
  vesk::FileResult r = vesk::AtomicFile::Read(sdkJson, text);
  if (!r) throw std::runtime_error(sdkJson.string() + ": " + r.error);
  try {
    // A configuration without the section (one written for the ad networks) keeps the current server.
    const json root = json::parse(text);
    if (!root.is_object() || !root.contains("remoteConfig")) return;
    Configure(RemoteConfigBehaviour::Parse(text));
  } catch (const std::exception& e) {
    throw std::runtime_error(sdkJson.string() + ": " + e.what());
  }
}

void RemoteConfigService::SetServer(std::string server) {
  RemoteConfigBehaviour b = behaviour_;
  b.server = std::move(server);
  Configure(std::move(b));
}

std::string RemoteConfigService::CheckServerFile(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return file.string() + ": no such file";
  if (std::filesystem::file_size(file, ec) > kMaxServerBytes) return file.string() + ": larger than 1 MiB";
  std::string text;
  vesk::FileResult r = vesk::AtomicFile::Read(file, text);
  if (!r) return file.string() + ": " + r.error;
  std::map<std::string, json> values;
  if (std::string e = ParseServerText(text, values); !e.empty()) return file.string() + ": " + e;
  return {};
}

bool RemoteConfigService::IsHttp() const {
  return behaviour_.server.rfind("http://", 0) == 0 || behaviour_.server.rfind("https://", 0) == 0;
}

std::filesystem::path RemoteConfigService::ServerPath() const {
  std::filesystem::path p(behaviour_.server);
  return p.is_absolute() ? p : app_.ResourcePath(p);
}

double RemoteConfigService::DeviceNow() const { return app_.deviceClock().NowUtcSeconds(); }

void RemoteConfigService::After(double seconds, std::function<void()> fn) {
  pending_.At(vesk::Time::unscaledTime + std::max(0.0, seconds), std::move(fn));
}

RemoteConfigService::Read RemoteConfigService::ParseServer(const std::string& text) const {
  Read r;
  r.error = ParseServerText(text, r.values);
  r.ok = r.error.empty();
  return r;
}

RemoteConfigService::Read RemoteConfigService::ReadFile() {
  ++serverReads;
  const std::filesystem::path path = ServerPath();
  std::error_code ec;
  seenTime_ = std::filesystem::last_write_time(path, ec);
  seenSize_ = ec ? static_cast<std::uintmax_t>(-1) : std::filesystem::file_size(path, ec);
  std::string text;
  vesk::FileResult fr = vesk::AtomicFile::Read(path, text);
  if (!fr) {
    Read r;
    r.error = path.string() + ": " + fr.error;
    return r;
  }
  Read r = ParseServer(text);
  if (!r.ok) r.error = path.string() + ": " + r.error;
  return r;
}

void RemoteConfigService::SetDefaults(std::map<std::string, json> defaults, std::function<void(TaskResult)> done) {
  After(0, [this, d = std::move(defaults), done = std::move(done)]() mutable {
    defaults_ = std::move(d);
    if (done) done({});
  });
}

void RemoteConfigService::Fetch(double cacheExpirationSeconds, std::function<void(TaskResult)> done) {
  After(behaviour_.fetchSeconds, [this, cacheExpirationSeconds, done = std::move(done)]() mutable {
    const double now = DeviceNow();
    if (hasFetched_ && cacheExpirationSeconds > 0 && now - info_.fetchTime < cacheExpirationSeconds) {
      info_.lastStatus = FetchStatus::Success;
      if (done) done({});
      return;
    }
    const double window = behaviour_.throttleWindowSeconds;
    std::erase_if(fetchTimes_, [&](double t) { return t <= now - window || t > now; });
    if (static_cast<int>(fetchTimes_.size()) >= behaviour_.throttleFetches) {
      info_.lastStatus = FetchStatus::Failure;
      info_.lastFailureReason = FailureReason::Throttled;
      info_.throttledUntil = fetchTimes_.front() + window;
      TaskResult r;
      r.faulted = true;
      r.error = "fetch throttled";
      if (done) done(r);
      return;
    }
    fetchTimes_.push_back(now);
    // The server stands for one on the internet: a device forced offline (simulate --offline) cannot reach it.
    // Otherwise the file or the loopback address is read whatever the interfaces say.
    const auto* reach = app_.FindService<vesk::Reachability>();
    if (reach && reach->GetMode() == vesk::Reachability::Mode::ForceOffline) {
      Read offline;
      offline.error = "the device is offline";
      FinishFetch(offline, std::move(done));
    } else if (behaviour_.server.empty()) {
      Read none;
      none.error = "no remote-config server is configured";
      FinishFetch(none, std::move(done));
    } else if (IsHttp()) {
      if (http_.Valid()) {  // one request at a time; the newer caller waits for the same answer
        TaskResult r;
        r.canceled = true;
        if (httpDone_) httpDone_(r);
      }
      ++serverReads;
      http_ = vesk::HttpClient::GetAsync(behaviour_.server,
                                         std::chrono::milliseconds(static_cast<long>(behaviour_.httpTimeoutSeconds * 1000)),
                                         kMaxServerBytes);
      httpDone_ = std::move(done);
      info_.lastStatus = FetchStatus::Pending;
    } else {
      FinishFetch(ReadFile(), std::move(done));
    }
  });
}

void RemoteConfigService::FinishFetch(const Read& r, std::function<void(TaskResult)> done) {
  TaskResult result;
  if (!r.ok) {
    info_.lastStatus = FetchStatus::Failure;
    info_.lastFailureReason = FailureReason::Error;
    result.faulted = true;
    result.error = r.error;
  } else {
    fetched_ = r.values;
    seen_ = r.values;
    hasFetched_ = true;
    fetchedIsNew_ = true;
    info_.lastStatus = FetchStatus::Success;
    info_.lastFailureReason = FailureReason::Unknown;
    info_.fetchTime = DeviceNow();
  }
  if (done) done(result);
}

void RemoteConfigService::Activate(std::function<void(TaskResult, bool)> done) {
  After(0, [this, done = std::move(done)] {
    bool activated = false;
    if (fetchedIsNew_) {
      activated = fetched_ != active_;
      active_ = fetched_;
      fetchedIsNew_ = false;
    }
    if (done) done({}, activated);
  });
}

ConfigValue RemoteConfigService::GetValue(const std::string& key) const {
  if (auto it = active_.find(key); it != active_.end()) return {ValueSource::Remote, it->second};
  if (auto it = defaults_.find(key); it != defaults_.end()) return {ValueSource::Default, it->second};
  return {};
}

std::vector<std::string> RemoteConfigService::Keys() const {
  std::vector<std::string> keys;
  for (const auto& [k, v] : active_) keys.push_back(k);
  for (const auto& [k, v] : defaults_)
    if (!active_.count(k)) keys.push_back(k);
  std::sort(keys.begin(), keys.end());
  return keys;
}

int RemoteConfigService::AddUpdateListener(UpdateListener listener) {
  const int id = nextListener_++;
  listeners_.emplace_back(id, std::move(listener));
  if (listeners_.size() == 1) nextPoll_ = vesk::Time::unscaledTime + behaviour_.watchSeconds;
  return id;
}

void RemoteConfigService::RemoveUpdateListener(int id) {
  std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

// ---- frame hook ----

void RemoteConfigService::Tick() {
  const double now = vesk::Time::unscaledTime;
  pending_.RunDue(now);
  if (http_.Valid() && http_.Ready()) {
    vesk::HttpResponse resp = http_.Take();
    http_ = {};
    Read r;
    if (!resp.IsOk()) {
      r.error = behaviour_.server + ": " + resp.error;
    } else if (resp.status != 200) {
      r.error = behaviour_.server + ": HTTP status " + std::to_string(resp.status);
    } else {
      r = ParseServer(resp.body);
      if (!r.ok) r.error = behaviour_.server + ": " + r.error;
    }
    auto done = std::move(httpDone_);
    httpDone_ = nullptr;
    FinishFetch(r, std::move(done));
  }
  if (!listeners_.empty() && now >= nextPoll_) {
    nextPoll_ = now + behaviour_.watchSeconds;
    Poll();
  }
}

void RemoteConfigService::Poll() {
  if (behaviour_.server.empty()) return;
  if (const auto* reach = app_.FindService<vesk::Reachability>();
      reach && reach->GetMode() == vesk::Reachability::Mode::ForceOffline)
    return;
  Read r;
  if (IsHttp()) {
    if (!httpPoll_.Valid()) {
      ++serverReads;
      httpPoll_ = vesk::HttpClient::GetAsync(
          behaviour_.server, std::chrono::milliseconds(static_cast<long>(behaviour_.httpTimeoutSeconds * 1000)),
          kMaxServerBytes);
      return;
    }
    if (!httpPoll_.Ready()) return;
    vesk::HttpResponse resp = httpPoll_.Take();
    httpPoll_ = {};
    if (!resp.IsOk() || resp.status != 200) {
      // A server that is down for a moment is not a change; the next poll asks again.
      return;
    }
    r = ParseServer(resp.body);
  } else {
    const std::filesystem::path path = ServerPath();
    std::error_code ec, ec2;
    const auto time = std::filesystem::last_write_time(path, ec);
    const auto size = std::filesystem::file_size(path, ec2);
    if (ec || ec2) return;  // a file being replaced may be missing for a moment
    if (seen_ && time == seenTime_ && size == seenSize_) return;
    r = ReadFile();
  }
  if (!r.ok) {
    ConfigUpdate u;
    u.errorCode = 1;
    u.error = r.error;
    auto copy = listeners_;
    for (auto& [id, fn] : copy) fn(u);
    return;
  }
  Changed(r);
}

void RemoteConfigService::Changed(const Read& r) {
  const std::map<std::string, json>* before = hasFetched_ ? &fetched_ : (seen_ ? &*seen_ : nullptr);
  if (!before) {
    seen_ = r.values;
    return;
  }
  ConfigUpdate u;
  for (const auto& [k, v] : r.values)
    if (auto it = before->find(k); it == before->end() || it->second != v) u.keys.push_back(k);
  for (const auto& [k, v] : *before)
    if (!r.values.count(k)) u.keys.push_back(k);
  seen_ = r.values;
  if (u.keys.empty()) return;
  std::sort(u.keys.begin(), u.keys.end());
  fetched_ = r.values;
  hasFetched_ = true;
  fetchedIsNew_ = true;
  info_.fetchTime = DeviceNow();
  auto copy = listeners_;
  for (auto& [id, fn] : copy) fn(u);
}

}  // namespace sdk::cloud
