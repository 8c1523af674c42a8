#pragma once
// A player record carried outside the game: export to a file, validate and install one, and the
// state of the two stored copies.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "progress/PlayerData.h"

/// The exported-save format: one JSON object {"format", "version", "checksum", "record"} where
/// "record" is the saved text of the player record, byte for byte, and "checksum" its CRC-32.
class SaveArchive {
 public:
  static constexpr std::string_view kFormat = "vesk-runway-save";
  static constexpr int kVersion = 1;
  /// Exported files beyond this size are refused unread.
  static constexpr std::uintmax_t kMaxFileBytes = 4u << 20;
  /// The fixed file of the settings screen's export and import, in the data folder.
  static constexpr std::string_view kDefaultFileName = "save-export.json";

  /// The export text of a stored record text.
  static std::string Wrap(std::string_view recordText);
  /// Checks an export text whole (format, version, checksum, then the record with the same
  /// strictness as a stored one) and gives its record and record text; false with `error` else.
  static bool Unwrap(std::string_view exportText, PlayerData& record, std::string& recordText, std::string& error);
  /// CRC-32 (IEEE) of `bytes`, as 8 lower-case hex digits.
  static std::string Checksum(std::string_view bytes);

  /// The state of one stored copy of the record.
  struct CopyState {
    enum class Kind { Absent, Readable, Damaged } kind = Kind::Absent;
    std::string detail;  ///< why it is damaged, or which keys it lacks
    std::string text;    ///< the stored text (readable or not)
    PlayerData record;   ///< when readable
  };
  /// Both copies in `dataDir`, read without changing anything there (no database is moved aside).
  struct Report {
    CopyState database;  ///< "PLAYER_DATA" in prefs.sqlite
    CopyState backup;    ///< player_data.json
  };
  static Report Inspect(const std::filesystem::path& dataDir);

  /// Writes the export of the record the game would load from `dataDir` to `file`.
  static bool ExportFrom(const std::filesystem::path& dataDir, const std::filesystem::path& file, std::string& error);
  /// Reads and validates `file`; its record and record text.
  static bool ReadExport(const std::filesystem::path& file, PlayerData& record, std::string& recordText,
                         std::string& error);
};
