#pragma once
// Owner of the player record: loading at game-scene start, saving whole after changes, and the
// one way coins change.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "progress/PlayerData.h"

/// Holds the live player record for the whole process and persists it under "PLAYER_DATA".
///
/// Every successful save is also copied to player_data.json in the persistent-data folder. A
/// stored text that cannot be read is kept aside (player_data.corrupt-<time>.txt) and the last
/// good save is restored from that copy, so neither a damaged value nor a damaged preference
/// database costs the player their progress.
class DataManager : public vesk::Component {
 public:
  /// Preference key of the saved record.
  static constexpr std::string_view kPlayerDataKey = "PLAYER_DATA";
  /// File name of the copy of the last good save, in the persistent-data folder.
  static constexpr std::string_view kBackupFileName = "player_data.json";

  /// The live record.
  PlayerData playerData;

  /// Loads the saved record, or sets up a new player from the settings when there is none.
  /// Called once per process, after the catalogues are prepared.
  void LoadData();
  /// Writes the whole record under "PLAYER_DATA", commits it durably and refreshes the backup
  /// copy; false (with an error in the log) when the record did not reach disk.
  bool SaveData();
  /// Adds `value` to the coins; a balance below 0 becomes 0 (and one beyond 32 bits stays at the
  /// maximum). Does not save; the caller does.
  void ChangeGold(std::int32_t value);
  /// Refreshes the stored outfit and effect from the authored style list by `styleId` (their
  /// picture and template keys may have changed since the save). A style the list no longer has,
  /// or has under another type, keeps its stored copy; unset slots stay unset.
  void RestoreStyles(const std::vector<StyleData>& styleList);

  /// Where the last good save is copied to.
  static std::filesystem::path BackupPath();
  /// Forgets the player entirely: the preference key and the backup copy (for a save reset).
  static bool DeleteSave();

 private:
  void SetUpNewPlayer();
  void FixLoadedRecord();
};
