#include "services/RemoteConfigManager.h"

// Sections: conversion of one remote value; start and fetch; ParseData and the real-time handler; the
// commit of a checked batch.

#include <algorithm>
#include <ctime>
#include <limits>
#include <optional>
#include <type_traits>

#include <fmt/format.h>

#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/TextGuard.h"
#include "foundation/MainThreadDispatcher.h"
#include "sdk/CloudServices.h"
#include "services/BuildSettings.h"

namespace Tolvar {

using sdk::cloud::ConfigUpdate;
using sdk::cloud::ConfigValue;
using sdk::cloud::FailureReason;
using sdk::cloud::FetchStatus;
using sdk::cloud::RemoteConfigService;
using sdk::cloud::TaskResult;
using sdk::cloud::ValueSource;
using vesk::Debug;

namespace {

// The stand-in answers on the main thread; a real SDK may not, and the record is only written there.
void OnMain(std::function<void()> fn) {
  if (vesk::Application::IsMainThread())
    fn();
  else
    Utilities::MainThreadDispatcher::RunOnMainThread(std::move(fn));
}

std::string Stamp(double seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[40];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S UTC", &tm);
  return buf;
}

std::string Join(const std::vector<std::string>& parts, const char* sep) {
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : sep) + p;
  return out;
}

// Calls f(field) for the field named `name`; false when the record has none.
template <class F>
bool WithField(const std::string& name, F&& f) {
  bool found = false;
  std::apply(
      [&](const auto&... field) {
        (
            [&] {
              if (!found && name == field.name) {
                found = true;
                f(field);
              }
            }(),
            ...);
      },
      GameSettings::Fields());
  return found;
}

// The value as the field's type, or nothing with the reason in `why`.
template <class M>
std::optional<M> Convert(const ConfigValue& v, const std::string& field, std::string& why) {
  const std::string shown = vesk::Excerpt(v.AsString());
  if constexpr (std::is_same_v<M, std::string>) {
    return v.AsString();
  } else if constexpr (std::is_same_v<M, bool>) {
    auto b = v.AsBool();
    if (!b) why = "\"" + shown + "\" is not true or false";
    return b;
  } else if constexpr (std::is_integral_v<M>) {
    auto l = v.AsLong();
    if (!l) {
      why = "\"" + shown + "\" is not a whole number within 64 bits";
      return std::nullopt;
    }
    if constexpr (std::is_same_v<M, std::int32_t>) {
      // Narrowing would turn 2147483648 into a negative reward; such a value is refused instead.
      why = GameSettings::RefuseReason(field, *l);
      if (!why.empty()) return std::nullopt;
    }
    return static_cast<M>(*l);
  } else if constexpr (std::is_floating_point_v<M>) {
    auto d = v.AsDouble();
    if (!d || (std::is_same_v<M, float> && std::abs(*d) > std::numeric_limits<float>::max())) {
      why = "\"" + shown + "\" is not a number for this field";
      return std::nullopt;
    }
    return static_cast<M>(*d);
  } else {
    try {
      return vesk::Json::parse(v.AsString()).template get<M>();
    } catch (const std::exception& e) {
      why = "\"" + shown + "\" does not read as this field: " + vesk::Excerpt(e.what(), 120);
      return std::nullopt;
    }
  }
}

}  // namespace

// ---- start and fetch ----

void RemoteConfigManager::OnRemoteConfigUpdated(std::function<void()> callback) {
  Instance()->AddOnInitSucceedListener(std::move(callback));
}

void RemoteConfigManager::OnRemoteConfigUnavailable(std::function<void()> callback) {
  Instance()->AddOnInitFailedListener(std::move(callback));
}

void RemoteConfigManager::OnCloudServicesAvailable() { gameObject()->SetActive(true); }

void RemoteConfigManager::OnCloudServicesUnavailable() { OnInitFailedHandler(); }

void RemoteConfigManager::OnEnable() { _gameSettings = GameSettings::Instance(); }

void RemoteConfigManager::OnDestroy() {
  if (listenerId_)
    if (auto* app = vesk::Application::Current())
      if (auto* svc = app->FindService<RemoteConfigService>()) svc->RemoveUpdateListener(listenerId_);
  listenerId_ = 0;
  SingletonServiceManager::OnDestroy();
}

std::string RemoteConfigManager::KeyPrefix() const {
  return BuildSettings::Instance()->runtimeEnvironment == RuntimeEnvironment::Development ? devPrefixKey
                                                                                          : std::string();
}

vesk::Task RemoteConfigManager::StartTask() {
  OnInitStartHandler();
  Debug::Log("RemoteConfigManager: InitializeRemoteConfig");
  if (!_gameSettings) _gameSettings = GameSettings::Instance();
  RemoteConfigService& svc = RemoteConfigService::Get();
  vesk::Ref<RemoteConfigManager> self(this);
  // Removed first so a restarted manager is subscribed exactly once.
  if (listenerId_) svc.RemoveUpdateListener(listenerId_);
  listenerId_ = svc.AddUpdateListener([self](const ConfigUpdate& u) {
    if (self) self->ConfigUpdateListenerEventHandler(u);
  });
  std::map<std::string, nlohmann::json> defaults;
  const vesk::Json record = *_gameSettings;
  for (auto it = record.begin(); it != record.end(); ++it)
    defaults[it.key()] = it->is_object() ? nlohmann::json(it->dump()) : nlohmann::json(*it);
  svc.SetDefaults(std::move(defaults), [self](const TaskResult&) {
    Debug::Log("RemoteConfigManager: RemoteConfig configured and ready!");
    if (self) self->Fetch();
  });
  co_return;
}

void RemoteConfigManager::Fetch() {
  Debug::Log("RemoteConfigManager: Fetching data...");
  vesk::Ref<RemoteConfigManager> self(this);
  RemoteConfigService::Get().Fetch(0, [self](const TaskResult& t) {
    if (self) self->FetchComplete(t);
  });
}

void RemoteConfigManager::FetchComplete(const TaskResult& task) {
  if (task.canceled)
    Debug::Log("RemoteConfigManager:FetchComplete: Fetch canceled.");
  else if (task.faulted)
    Debug::Log("RemoteConfigManager:FetchComplete: Fetch encountered an error.");
  else
    Debug::Log("RemoteConfigManager:FetchComplete: Fetch completed successfully!");
  RemoteConfigService& svc = RemoteConfigService::Get();
  const sdk::cloud::FetchInfo info = svc.Info();
  vesk::Ref<RemoteConfigManager> self(this);
  switch (info.lastStatus) {
    case FetchStatus::Success:
      svc.Activate([self, info](const TaskResult& activation, bool) {
        OnMain([self, info, activation] {
          if (!self) return;
          if (!activation.ok()) {
            Debug::Log("RemoteConfigManager:FetchComplete: Update GameSettings values failed");
            self->OnInitFailedHandler();
            return;
          }
          Debug::Log(fmt::format("RemoteConfigManager:FetchComplete: Remote data loaded and ready (last fetch time {0}).",
                                 Stamp(info.fetchTime)));
          if (!self->ParseData()) {
            Debug::Log("RemoteConfigManager:FetchComplete: Update GameSettings values failed");
            self->OnInitFailedHandler();
            return;
          }
          Debug::Log("RemoteConfigManager:FetchComplete: Update GameSettings values successfully");
          ++self->fetchApplies;
          self->OnInitSucceedHandler();
        });
      });
      break;
    case FetchStatus::Failure:
      OnInitFailedHandler();
      if (info.lastFailureReason == FailureReason::Throttled)
        Debug::Log("RemoteConfigManager: Fetch throttled until " + Stamp(info.throttledUntil));
      else if (info.lastFailureReason == FailureReason::Error)
        Debug::Log("RemoteConfigManager: Fetch failed for unknown reason" +
                   (task.error.empty() ? std::string() : " (" + vesk::Excerpt(task.error, 200) + ")"));
      break;
    case FetchStatus::Pending:
      Debug::Log("RemoteConfigManager: Latest Fetch call still pending.");
      OnInitFailedHandler();
      break;
    default:
      OnInitFailedHandler();
  }
}

// ---- ParseData and real-time updates ----

bool RemoteConfigManager::UpdateFieldValue(GameSettings& next, const std::string& field, const std::string& key,
                                           std::vector<std::string>& remoteFields, std::vector<std::string>& refused) {
  const ConfigValue value = RemoteConfigService::Get().GetValue(key);
  Debug::Log(fmt::format("RemoteConfigManager:UpdateFieldValue: {0} \n {1}", key, field) + " - " +
             sdk::cloud::ToString(value.source));
  auto tracked = std::find(remoteFields.begin(), remoteFields.end(), field);
  if (value.source != ValueSource::Remote) {
    // A default or missing key never overwrites a field, but a field the server set before goes back to the
    // shipped value once the server stops setting it, instead of keeping that old remote value for ever.
    if (tracked != remoteFields.end()) {
      const GameSettings shipped = GameSettings::Shipped();
      WithField(field, [&](const auto& f) { next.*(f.member) = shipped.*(f.member); });
      remoteFields.erase(tracked);
      Debug::Log("RemoteConfigManager:UpdateFieldValue: " + key + " is no longer remote; " + field +
                 " is back to its default");
    }
    return true;
  }
  bool ok = true;
  WithField(field, [&](const auto& f) {
    using M = std::remove_cvref_t<decltype(next.*(f.member))>;
    std::string why;
    std::optional<M> converted = Convert<M>(value, field, why);
    if (!converted) {
      refused.push_back(key + ": " + why);
      ok = false;
      return;
    }
    next.*(f.member) = std::move(*converted);
    if (tracked == remoteFields.end()) remoteFields.push_back(field);
  });
  return ok;
}

bool RemoteConfigManager::ParseData() {
  Debug::Log("RemoteConfigManager:ParseData");
  GameSettings next;
  next = *_gameSettings;
  std::vector<std::string> remoteFields = LoadRemoteFields(), refused;
  const std::string prefix = KeyPrefix();
  std::apply([&](const auto&... f) { (UpdateFieldValue(next, f.name, prefix + f.name, remoteFields, refused), ...); },
             GameSettings::Fields());
  return Commit(next, remoteFields, refused, "ParseData");
}

void RemoteConfigManager::ConfigUpdateListenerEventHandler(const ConfigUpdate& update) {
  Debug::Log("RemoteConfigManager:ConfigUpdateListenerEventHandler");
  if (update.errorCode != 0) {
    Debug::Log(fmt::format("RemoteConfigManager:ConfigUpdateListenerEventHandler: Error occurred while listening: {0}",
                           update.errorCode) +
               (update.error.empty() ? std::string() : " (" + vesk::Excerpt(update.error, 200) + ")"));
    return;
  }
  Debug::Log("RemoteConfigManager:ConfigUpdateListenerEventHandler: Updated keys: " + Join(update.keys, ", "));
  vesk::Ref<RemoteConfigManager> self(this);
  std::vector<std::string> keys = update.keys;
  RemoteConfigService::Get().Activate([self, keys](const TaskResult& activation, bool) {
    OnMain([self, keys, activation] {
      if (!self) return;
      if (!activation.ok()) {
        Debug::Log("RemoteConfigManager:ConfigUpdateListenerEventHandler: Update GameSettings values failed");
        return;
      }
      GameSettings next;
      next = *self->_gameSettings;
      std::vector<std::string> remoteFields = self->LoadRemoteFields(), refused;
      const std::string prefix = self->KeyPrefix();
      for (const std::string& key : keys) {
        // Only keys of this build's kind: a development build ignores the production keys and the other way round.
        if (key.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string field = key.substr(prefix.size());
        if (!WithField(field, [](const auto&) {})) continue;
        self->UpdateFieldValue(next, field, key, remoteFields, refused);
      }
      if (!self->Commit(next, remoteFields, refused, "ConfigUpdateListenerEventHandler")) {
        Debug::Log("RemoteConfigManager:ConfigUpdateListenerEventHandler: Update GameSettings values failed");
        return;
      }
      ++self->realtimeApplies;
      Debug::Log("RemoteConfigManager:ConfigUpdateListenerEventHandler: Update GameSettings values successfully");
    });
  });
}

// ---- commit ----

std::vector<std::string> RemoteConfigManager::LoadRemoteFields() const {
  std::vector<std::string> fields;
  const vesk::Json j = vesk::Json::parse(vesk::PlayerPrefs::GetString(kRemoteFieldsKey, "[]"), nullptr, false);
  if (j.is_array())
    for (const auto& e : j)
      if (e.is_string() && WithField(e.get<std::string>(), [](const auto&) {})) fields.push_back(e.get<std::string>());
  return fields;
}

bool RemoteConfigManager::Commit(const GameSettings& next, const std::vector<std::string>& remoteFields,
                                 const std::vector<std::string>& refused, const char* where) {
  if (!refused.empty()) {
    // All or nothing: half a tuning (a new countdown with the old rewards) is worse than the old one whole.
    lastRefusal = refused;
    ++refusedBatches;
    Debug::LogError(std::string("RemoteConfigManager:") + where + ": remote values refused, none applied (" +
                    Join(refused, "; ") + ")");
    return false;
  }
  *_gameSettings = next;
  vesk::PlayerPrefs::SetString(kRemoteFieldsKey, vesk::Json(remoteFields).dump());
  vesk::PlayerPrefs::Save();
  // A failed save is logged by the file utility; the values still hold for this run.
  _gameSettings->SaveToPersistentData();
  return true;
}

}  // namespace Tolvar
