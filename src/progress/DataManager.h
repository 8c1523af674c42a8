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
  /// copy; false (with an error in the log) when either did not reach disk. A failed save stays
  /// pending: the next change saves again, and so do pause and quit.
  bool SaveData();
  /// Whether the last save failed (or the save database could not be opened) and no save has
  /// succeeded since.
  bool SavePending() const { return savePending_; }
  /// Why saving fails, short enough for a toast (empty while saves succeed).
  const std::string& SaveProblem() const { return saveProblem_; }
  /// Grows by one each time saving starts failing or fails for a new reason, so a screen can
  /// tell the player once instead of every frame.
  int SaveFailureNotices() const { return saveFailureNotices_; }
  /// Failed saves in this process, across every run of the game (simulate's exit code).
  static int FailedSavesInProcess();

  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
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
  /// Replaces the live record with `record` (already validated; `text` its saved form): the
  /// current save (record and backup copy) is first kept aside byte for byte as
  /// player_data.before-import-<time>*.json, then the new one is saved. `message` says where the
  /// old save went, or why nothing changed (false); a save failure leaves the import pending.
  bool ImportRecord(const PlayerData& record, std::string& message);
  /// Removes the temporary files an interrupted write left in the persistent-data folder.
  static void RemoveStaleTemps();

 private:
  void SetUpNewPlayer();
  void FixLoadedRecord();
  void ReportMissingKeys(const std::vector<std::string>& missing, const std::string& where);
  bool SaveFailed(const std::string& reason, const std::string& detail);

  bool savePending_ = false;
  std::string saveProblem_;
  int saveFailureNotices_ = 0;
};
