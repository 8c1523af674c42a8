#include "progress/DataManager.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <system_error>

#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PrefsStore.h"
#include "foundation/JsonUtils.h"
#include "progress/PlayerDataCodec.h"
#include "services/GameSettings.h"

using vesk::Debug;

namespace {

std::string Quoted(const std::filesystem::path& p) { return "\"" + p.string() + "\""; }

std::filesystem::path DataFile(std::string_view name) {
  std::string error;
  std::filesystem::path path = JsonUtils::PersistentPath(name, error);
  // KeepAside catches this and falls back to a preference key; ReadBackup, SaveData and DeleteSave
  // let it pass to their callers.
  if (path.empty()) throw std::logic_error("DataManager: " + error);
  return path;
}

// Seconds on the device's local clock, the time base of every stored time.
long long NowSeconds() {
  vesk::Application* app = vesk::Application::Current();
  return app ? static_cast<long long>(std::floor(app->deviceClock().NowLocalSeconds())) : 0;
}

// Missing and Unreadable are kept apart because only a missing backup together with an empty key
// counts as a first start.
enum class BackupState { Missing, Unreadable, Read };

std::atomic<int> gFailedSaves{0};

// The copy of the last good save; `why` explains a missing or unreadable one.
BackupState ReadBackup(PlayerData& out, std::string& text, std::string& why, std::vector<std::string>& missing) {
  const std::filesystem::path path = DataManager::BackupPath();
  vesk::FileResult read = vesk::AtomicFile::Read(path, text);
  if (read.notFound) {
    why = "there is no backup copy " + Quoted(path);
    return BackupState::Missing;
  }
  if (!read.ok) {
    why = "the backup copy could not be read: " + read.error;
    return BackupState::Unreadable;
  }
  std::string error;
  if (!PlayerDataCodec::Parse(text, out, error, &missing)) {
    why = "the backup copy " + Quoted(path) + " is unreadable too (" + error + ")";
    return BackupState::Unreadable;
  }
  return BackupState::Read;
}

// Moves the damaged backup file aside unchanged, so the next save cannot overwrite it. Returns
// where it went, or an empty path when it could not be moved.
std::filesystem::path MoveBackupAside(std::string& error) {
  const std::filesystem::path from = DataManager::BackupPath();
  std::error_code ec;
  for (int n = 1; n < 100; ++n) {
    std::filesystem::path to = from.parent_path() / ("player_data.corrupt-" + std::to_string(NowSeconds()) +
                                                     "-backup" + (n > 1 ? "-" + std::to_string(n) : "") + ".json");
    if (std::filesystem::exists(to, ec)) continue;
    std::filesystem::rename(from, to, ec);
    if (ec) {
      error = ec.message();
      return {};
    }
    return to;
  }
  error = "too many kept copies";
  return {};
}

// Keeps a text that could not be read where support can find it: a file next to the database
// (exact bytes, and safe from a database that may itself be the problem), else a preference key.
// Returns a description of where it went.
std::string KeepAside(const std::string& text) {
  const long long now = NowSeconds();
  const std::string stamp = std::to_string(now);
  std::string fileError;
  try {
    std::filesystem::path path;
    std::error_code ec;
    // A second text kept within the same second gets "-2" before ".txt" instead of replacing the
    // first.
    for (int n = 1; n < 100; ++n) {
      std::string name = "player_data.corrupt-" + stamp + (n > 1 ? "-" + std::to_string(n) : "") + ".txt";
      path = DataFile(name);
      if (!std::filesystem::exists(path, ec)) break;
    }
    if (std::string err = vesk::EnsureDirectory(path.parent_path()); !err.empty()) {
      fileError = err;
    } else if (vesk::FileResult written = vesk::AtomicFile::Write(path, text); written.ok) {
      return "file " + Quoted(path);
    } else {
      fileError = written.error;
    }
  } catch (const std::exception& e) {
    fileError = e.what();
  }
  const std::string key = "PLAYER_DATA_CORRUPT_" + stamp;
  // No commit happens here; both paths of LoadData that call KeepAside go on to SaveData, whose
  // PlayerPrefs::Save follows.
  vesk::PlayerPrefs::SetString(key, text);
  return "preference key \"" + key + "\" (no file: " + fileError + ")";
}

}  // namespace

std::filesystem::path DataManager::BackupPath() { return DataFile(kBackupFileName); }

void DataManager::SetUpNewPlayer() {
  playerData = PlayerData{};
  const Tolvar::GameSettings& settings = *Tolvar::GameSettings::Instance();
  playerData.coin = settings.player_default_gold;
  playerData.ratePopupTime = settings.level_show_rate;
  playerData.onlineRwCount = 2;
}

void DataManager::FixLoadedRecord() {
  // Zero is taken as "not set", so a record saved with 0 comes back with 2, the value new players
  // start with.
  if (playerData.onlineRwCount == 0) {
    Debug::Log("rwrwrwrwr");
    playerData.onlineRwCount = 2;
  }
}

void DataManager::ReportMissingKeys(const std::vector<std::string>& missing, const std::string& where) {
  if (missing.empty()) return;
  std::string keys;
  for (size_t i = 0; i < missing.size() && i < 8; ++i) keys += (i ? ", " : "") + missing[i];
  if (missing.size() > 8) keys += " and " + std::to_string(missing.size() - 8) + " more";
  Debug::LogWarning("DataManager:LoadData: " + where + " has no " + keys +
                    " (saved by an older build?); the default is used and written at the next save");
}

void DataManager::LoadData() {
  RemoveStaleTemps();
  vesk::PrefsStore& store = vesk::PlayerPrefs::Store();
  if (!store.IsPersistent()) {
    // The player record may still be in the database that would not open: the backup copy
    // brings it back below, and every save tries the database again.
    savePending_ = true;
    saveProblem_ = store.LastReason().empty() ? "the save database could not be opened" : store.LastReason();
    ++saveFailureNotices_;
  }
  const std::string text = vesk::PlayerPrefs::GetString(kPlayerDataKey, "");
  std::string error;
  if (!text.empty()) {
    PlayerData loaded;
    std::vector<std::string> missing;
    if (PlayerDataCodec::Parse(text, loaded, error, &missing)) {
      playerData = std::move(loaded);
      ReportMissingKeys(missing, "the saved player record");
      FixLoadedRecord();
      return;
    }
  }

  // Nothing usable under the key: either a new player, or the value (or the whole database) was
  // lost or damaged, in which case the backup copy of the last good save brings the player back.
  PlayerData backup;
  std::string backupText, why;
  std::vector<std::string> missing;
  const BackupState state = ReadBackup(backup, backupText, why, missing);

  // An unreadable backup is moved aside unchanged before any save can replace it.
  std::string backupKept;
  if (state == BackupState::Unreadable) {
    std::string moveError;
    std::filesystem::path to = MoveBackupAside(moveError);
    if (!to.empty()) {
      backupKept = "file " + Quoted(to);
    } else if (!backupText.empty()) {
      backupKept = KeepAside(backupText) + " (the file itself could not be moved: " + moveError + ")";
    } else {
      backupKept = "nowhere (it could not be read or moved: " + moveError + ")";
    }
  }

  if (text.empty()) {
    if (state == BackupState::Missing) {
      SetUpNewPlayer();  // first start; nothing is saved until the first change
      return;
    }
    if (state == BackupState::Read) {
      playerData = std::move(backup);
      ReportMissingKeys(missing, "the backup copy");
      FixLoadedRecord();
      Debug::LogWarning("DataManager:LoadData: no player record in the preferences; restored the last good save from " +
                        Quoted(BackupPath()));
      SaveData();
      return;
    }
    Debug::LogError("DataManager:LoadData: no player record in the preferences and " + why +
                    "; starting a new record. The unreadable copy is kept in " + backupKept + ".");
    SetUpNewPlayer();
    SaveData();
    return;
  }

  const std::string kept = KeepAside(text);
  if (state == BackupState::Read) {
    playerData = std::move(backup);
    ReportMissingKeys(missing, "the backup copy");
    FixLoadedRecord();
    Debug::LogError("DataManager:LoadData: the saved player record is unreadable (" + error + "); it is kept in " +
                    kept + " and the last good save was restored from " + Quoted(BackupPath()) + ".");
  } else {
    SetUpNewPlayer();
    Debug::LogError("DataManager:LoadData: the saved player record is unreadable (" + error + ") and " + why +
                    "; starting a new record. The unreadable text is kept in " + kept +
                    (backupKept.empty() ? std::string() : ", the backup copy in " + backupKept) + ".");
  }
  // Replace the damaged value now, so the next start does not go through this again.
  SaveData();
}

bool DataManager::SaveFailed(const std::string& reason, const std::string& detail) {
  gFailedSaves.fetch_add(1);
  Debug::LogError("DataManager:SaveData: " + detail);
  if (!savePending_ || reason != saveProblem_) ++saveFailureNotices_;
  savePending_ = true;
  saveProblem_ = reason;
  return false;
}

int DataManager::FailedSavesInProcess() { return gFailedSaves.load(); }

bool DataManager::SaveData() {
  const std::string text = PlayerDataCodec::ToJson(playerData);
  vesk::PlayerPrefs::SetString(kPlayerDataKey, text);
  if (!vesk::PlayerPrefs::Save()) {
    const vesk::PrefsStore& store = vesk::PlayerPrefs::Store();
    return SaveFailed(store.LastReason().empty() ? "the save database failed" : store.LastReason(),
                      "the player record could not be committed (" + store.LastError() +
                          "); it stays in memory and the next save retries");
  }
  // The copy outside the database is what survives a damaged database.
  const std::filesystem::path backup = BackupPath();
  if (std::string err = vesk::EnsureDirectory(backup.parent_path()); !err.empty()) {
    return SaveFailed("the data folder cannot be made",
                      "the backup copy could not be written: " + err + "; the next save retries");
  }
  if (vesk::FileResult written = vesk::AtomicFile::Write(backup, text); !written.ok) {
    return SaveFailed(vesk::AtomicFile::ShortReason(written.code),
                      "the backup copy could not be written: " + written.error + "; the next save retries");
  }
  if (savePending_) Debug::Log("DataManager:SaveData: saved again after the earlier failure");
  savePending_ = false;
  saveProblem_.clear();
  return true;
}

void DataManager::OnApplicationPause(bool paused) {
  if (paused && savePending_) SaveData();
}

void DataManager::OnApplicationQuit() {
  if (savePending_) SaveData();
}

bool DataManager::ImportRecord(const PlayerData& record, std::string& message) {
  const std::string stamp = std::to_string(NowSeconds());
  std::string current = vesk::PlayerPrefs::GetString(kPlayerDataKey, "");
  if (current.empty()) current = PlayerDataCodec::ToJson(playerData);
  std::string backupText;
  const bool haveBackup = vesk::AtomicFile::Read(BackupPath(), backupText).ok && backupText != current;
  std::vector<std::pair<std::filesystem::path, const std::string*>> keep = {
      {DataFile("player_data.before-import-" + stamp + ".json"), &current}};
  if (haveBackup) keep.push_back({DataFile("player_data.before-import-" + stamp + "-backup.json"), &backupText});
  for (const auto& [path, text] : keep) {
    if (vesk::FileResult w = vesk::AtomicFile::Write(path, *text); !w.ok) {
      message = "the current save could not be kept aside (" + w.error + "); nothing was changed";
      Debug::LogError("DataManager:ImportRecord: " + message);
      return false;
    }
  }
  playerData = record;
  FixLoadedRecord();
  if (!SaveData()) {
    message = "the imported save could not be written (" + saveProblem_ +
              "); it stays in memory and the next save retries. The previous save is kept in " +
              Quoted(keep.front().first);
    return false;
  }
  message = "the previous save is kept in " + Quoted(keep.front().first);
  Debug::Log("DataManager:ImportRecord: imported a save; " + message);
  return true;
}

void DataManager::RemoveStaleTemps() {
  const std::filesystem::path folder = BackupPath().parent_path();
  if (int n = vesk::AtomicFile::RemoveStaleTemps(folder); n > 0)
    Debug::Log("DataManager: removed " + std::to_string(n) + " temporary file(s) of an interrupted save");
}

void DataManager::ChangeGold(std::int32_t value) {
  // Added in 64 bits so that the sum cannot wrap before clamping: 50 coins and -80 give -30,
  // stored as 0.
  const long long sum = static_cast<long long>(playerData.coin) + value;
  playerData.coin = static_cast<std::int32_t>(
      std::clamp<long long>(sum, 0, std::numeric_limits<std::int32_t>::max()));
}

void DataManager::RestoreStyles(const std::vector<StyleData>& styleList) {
  for (StyleData* slot : {&playerData.curOutfit, &playerData.curEffect}) {
    if (*slot == StyleData{}) continue;  // no style chosen
    // The first entry with the id wins; if its type matches too, the whole entry replaces the
    // stored copy.
    auto it = std::find_if(styleList.begin(), styleList.end(),
                           [&](const StyleData& s) { return s.styleId == slot->styleId; });
    if (it == styleList.end()) {
      Debug::LogWarning("DataManager:RestoreStyles: style " + std::to_string(slot->styleId) +
                        " is not in the style list; the stored copy is kept");
    } else if (it->type != slot->type) {
      Debug::LogWarning("DataManager:RestoreStyles: style " + std::to_string(slot->styleId) + " is now of type " +
                        ToString(it->type) + ", not " + ToString(slot->type) + "; the stored copy is kept");
    } else {
      *slot = *it;
    }
  }
}

bool DataManager::DeleteSave() {
  vesk::PlayerPrefs::DeleteKey(kPlayerDataKey);
  const bool committed = vesk::PlayerPrefs::Save();
  std::error_code ec;
  // The backup has to go as well, since LoadData would restore it on finding the key empty. A file
  // that does not exist sets no error here. The live playerData is not cleared, so a later
  // SaveData would store it again.
  std::filesystem::remove(BackupPath(), ec);
  if (ec) {
    Debug::LogError("DataManager:DeleteSave: could not remove " + Quoted(BackupPath()) + ": " + ec.message() +
                    "; delete it by hand or the old progress comes back at the next start");
    return false;
  }
  return committed;
}
