#include "progress/DataManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <system_error>

#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "progress/PlayerDataCodec.h"
#include "services/GameSettings.h"

using vesk::Debug;

namespace {

std::string Quoted(const std::filesystem::path& p) { return "\"" + p.string() + "\""; }

std::filesystem::path DataFile(std::string_view name) {
  std::string error;
  std::filesystem::path path = JsonUtils::PersistentPath(name, error);
  if (path.empty()) throw std::logic_error("DataManager: " + error);
  return path;
}

// Seconds on the device's local clock, the time base of every stored time.
long long NowSeconds() {
  vesk::Application* app = vesk::Application::Current();
  return app ? static_cast<long long>(std::floor(app->deviceClock().NowLocalSeconds())) : 0;
}

enum class BackupState { Missing, Unreadable, Read };

// The copy of the last good save; `why` explains a missing or unreadable one.
BackupState ReadBackup(PlayerData& out, std::string& text, std::string& why) {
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
  if (!PlayerDataCodec::Parse(text, out, error)) {
    why = "the backup copy " + Quoted(path) + " is unreadable too (" + error + ")";
    return BackupState::Unreadable;
  }
  return BackupState::Read;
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
  if (playerData.onlineRwCount == 0) {
    Debug::Log("rwrwrwrwr");
    playerData.onlineRwCount = 2;
  }
}

void DataManager::LoadData() {
  const std::string text = vesk::PlayerPrefs::GetString(kPlayerDataKey, "");
  std::string error;
  if (!text.empty()) {
    PlayerData loaded;
    if (PlayerDataCodec::Parse(text, loaded, error)) {
      playerData = std::move(loaded);
      FixLoadedRecord();
      return;
    }
  }

  // Nothing usable under the key: either a new player, or the value (or the whole database) was
  // lost or damaged, in which case the backup copy of the last good save brings the player back.
  PlayerData backup;
  std::string backupText, why;
  const BackupState state = ReadBackup(backup, backupText, why);

  if (text.empty()) {
    if (state == BackupState::Missing) {
      SetUpNewPlayer();  // first start; nothing is saved until the first change
      return;
    }
    if (state == BackupState::Read) {
      playerData = std::move(backup);
      FixLoadedRecord();
      Debug::LogWarning("DataManager:LoadData: no player record in the preferences; restored the last good save from " +
                        Quoted(BackupPath()));
      SaveData();
      return;
    }
    const std::string kept = backupText.empty() ? std::string("nowhere (it was empty)") : KeepAside(backupText);
    Debug::LogError("DataManager:LoadData: no player record in the preferences and " + why +
                    "; starting a new record. The unreadable copy is kept in " + kept + ".");
    SetUpNewPlayer();
    SaveData();
    return;
  }

  const std::string kept = KeepAside(text);
  if (state == BackupState::Read) {
    playerData = std::move(backup);
    FixLoadedRecord();
    Debug::LogError("DataManager:LoadData: the saved player record is unreadable (" + error + "); it is kept in " +
                    kept + " and the last good save was restored from " + Quoted(BackupPath()) + ".");
  } else {
    SetUpNewPlayer();
    Debug::LogError("DataManager:LoadData: the saved player record is unreadable (" + error + ") and " + why +
                    "; starting a new record. The unreadable text is kept in " + kept + ".");
  }
  // Replace the damaged value now, so the next start does not go through this again.
  SaveData();
}

bool DataManager::SaveData() {
  const std::string text = PlayerDataCodec::ToJson(playerData);
  vesk::PlayerPrefs::SetString(kPlayerDataKey, text);
  if (!vesk::PlayerPrefs::Save()) {
    Debug::LogError(
        "DataManager:SaveData: the player record could not be committed (see the previous error); it stays in "
        "memory and the next save retries");
    return false;
  }
  // The copy outside the database is what survives a damaged database.
  const std::filesystem::path backup = BackupPath();
  if (std::string err = vesk::EnsureDirectory(backup.parent_path()); !err.empty()) {
    Debug::LogWarning("DataManager:SaveData: the backup copy could not be written: " + err +
                      "; the record itself is saved");
  } else if (vesk::FileResult written = vesk::AtomicFile::Write(backup, text); !written.ok) {
    Debug::LogWarning("DataManager:SaveData: the backup copy could not be written: " + written.error +
                      "; the record itself is saved");
  }
  return true;
}

void DataManager::ChangeGold(std::int32_t value) {
  const long long sum = static_cast<long long>(playerData.coin) + value;
  playerData.coin = static_cast<std::int32_t>(
      std::clamp<long long>(sum, 0, std::numeric_limits<std::int32_t>::max()));
}

void DataManager::RestoreStyles(const std::vector<StyleData>& styleList) {
  for (StyleData* slot : {&playerData.curOutfit, &playerData.curEffect}) {
    if (*slot == StyleData{}) continue;  // no style chosen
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
  std::filesystem::remove(BackupPath(), ec);
  if (ec) {
    Debug::LogError("DataManager:DeleteSave: could not remove " + Quoted(BackupPath()) + ": " + ec.message() +
                    "; delete it by hand or the old progress comes back at the next start");
    return false;
  }
  return committed;
}
