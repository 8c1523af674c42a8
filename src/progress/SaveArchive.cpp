#include "progress/SaveArchive.h"

#include <array>
#include <cstdio>
#include <system_error>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/PrefsStore.h"
#include "engine/storage/TextGuard.h"
#include "progress/DataManager.h"
#include "progress/PlayerDataCodec.h"

namespace {

std::array<std::uint32_t, 256> CrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}

SaveArchive::CopyState Classify(std::string text) {
  SaveArchive::CopyState state;
  std::string error;
  std::vector<std::string> missing;
  if (PlayerDataCodec::Parse(text, state.record, error, &missing)) {
    state.kind = SaveArchive::CopyState::Kind::Readable;
    for (size_t i = 0; i < missing.size(); ++i) state.detail += (i ? ", " : "lacks ") + missing[i];
  } else {
    state.kind = SaveArchive::CopyState::Kind::Damaged;
    state.detail = error;
  }
  state.text = std::move(text);
  return state;
}

}  // namespace

std::string SaveArchive::Checksum(std::string_view bytes) {
  static const auto table = CrcTable();
  std::uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
  char buf[9];
  std::snprintf(buf, sizeof buf, "%08x", c ^ 0xFFFFFFFFu);
  return buf;
}

std::string SaveArchive::Wrap(std::string_view recordText) {
  vesk::Json j = vesk::Json::object();
  j["format"] = kFormat;
  j["version"] = kVersion;
  j["checksum"] = Checksum(recordText);
  j["record"] = std::string(recordText);
  return j.dump(2, ' ', false, vesk::Json::error_handler_t::replace) + "\n";
}

bool SaveArchive::Unwrap(std::string_view exportText, PlayerData& record, std::string& recordText,
                         std::string& error) {
  if (std::string deep = vesk::JsonDepthError(exportText); !deep.empty()) {
    error = "not an exported save: " + deep;
    return false;
  }
  vesk::Json j;
  try {
    j = vesk::Json::parse(exportText.begin(), exportText.end());
  } catch (const std::exception& e) {
    error = "not an exported save (not valid JSON: " + vesk::Excerpt(e.what(), 120) + ")";
    return false;
  }
  if (!j.is_object() || !j.contains("format") || j["format"] != kFormat) {
    error = "not an exported save (no \"format\": \"" + std::string(kFormat) + "\")";
    return false;
  }
  if (!j.contains("version") || !j["version"].is_number_integer()) {
    error = "the exported save has no version number";
    return false;
  }
  if (j["version"].get<std::int64_t>() != kVersion) {
    error = "the exported save is of format version " + std::to_string(j["version"].get<std::int64_t>()) +
            "; this build reads version " + std::to_string(kVersion);
    return false;
  }
  if (!j.contains("record") || !j["record"].is_string() || !j.contains("checksum") || !j["checksum"].is_string()) {
    error = "the exported save lacks its \"record\" text or its \"checksum\"";
    return false;
  }
  std::string text = j["record"].get<std::string>();
  const std::string expected = j["checksum"].get<std::string>();
  if (Checksum(text) != expected) {
    error = "the exported save is damaged: its checksum is " + vesk::Excerpt(expected, 16) + " but the record's is " +
            Checksum(text);
    return false;
  }
  PlayerData parsed;
  std::string why;
  if (!PlayerDataCodec::Parse(text, parsed, why)) {
    error = "the exported record is not a valid player record: " + why;
    return false;
  }
  record = std::move(parsed);
  recordText = std::move(text);
  return true;
}

SaveArchive::Report SaveArchive::Inspect(const std::filesystem::path& dataDir) {
  Report report;
  std::string text, error;
  switch (vesk::PrefsStore::Peek(dataDir / "prefs.sqlite", DataManager::kPlayerDataKey, text, error)) {
    case vesk::PrefsStore::PeekResult::NoDatabase: report.database.detail = "no database"; break;
    case vesk::PrefsStore::PeekResult::NoKey: report.database.detail = "no record in the database"; break;
    case vesk::PrefsStore::PeekResult::Failed:
      report.database.kind = CopyState::Kind::Damaged;
      report.database.detail = "the database cannot be read: " + error;
      break;
    case vesk::PrefsStore::PeekResult::Found: report.database = Classify(std::move(text)); break;
  }
  std::string backup;
  vesk::FileResult read = vesk::AtomicFile::Read(dataDir / DataManager::kBackupFileName, backup);
  if (read.notFound) {
    report.backup.detail = "no backup file";
  } else if (!read.ok) {
    report.backup.kind = CopyState::Kind::Damaged;
    report.backup.detail = read.error;
  } else {
    report.backup = Classify(std::move(backup));
  }
  return report;
}

bool SaveArchive::ExportFrom(const std::filesystem::path& dataDir, const std::filesystem::path& file,
                             std::string& error) {
  const Report report = Inspect(dataDir);
  // The copy the game would load: the database's, else the backup.
  const CopyState* source = nullptr;
  if (report.database.kind == CopyState::Kind::Readable) source = &report.database;
  else if (report.backup.kind == CopyState::Kind::Readable) source = &report.backup;
  if (!source) {
    error = "there is no readable player record in \"" + dataDir.string() + "\" (database: " + report.database.detail +
            "; backup: " + report.backup.detail + ")";
    return false;
  }
  vesk::FileResult written = vesk::AtomicFile::Write(file, Wrap(source->text));
  if (!written.ok) {
    error = written.error;
    return false;
  }
  return true;
}

bool SaveArchive::ReadExport(const std::filesystem::path& file, PlayerData& record, std::string& recordText,
                             std::string& error) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  if (!ec && size > kMaxFileBytes) {
    error = "\"" + file.string() + "\" is " + std::to_string(size) + " bytes, far more than an exported save; refused";
    return false;
  }
  std::string text;
  vesk::FileResult read = vesk::AtomicFile::Read(file, text);
  if (!read.ok) {
    error = read.error;
    return false;
  }
  if (!Unwrap(text, record, recordText, error)) {
    error = "\"" + file.string() + "\": " + error;
    return false;
  }
  return true;
}
