#pragma once
// A record to and from a JSON file in the persistent-data folder (the settings record uses it).

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/storage/JsonRecord.h"

/// Loads and saves records as JSON files in the Application's persistent-data folder. Records
/// describe their fields with `static constexpr auto Fields()` (see engine/storage/JsonRecord.h)
/// or bring their own to_json/from_json.
class JsonUtils {
 public:
  /// Fills the existing `record` from the file `fileName`: keys present overwrite (lists and
  /// nested records are replaced whole), absent keys keep their values. A missing file or text
  /// that does not parse leaves `record` unchanged (the latter logged as an error naming the
  /// file). Returns whether the record was filled.
  template <class T>
  static bool LoadFromPersistentData(T& record, std::string_view fileName);

  /// Writes all fields of `record` to `fileName`, replacing the file atomically. On failure the
  /// old file is kept, the reason logged, and false returned.
  template <class T>
  static bool SaveToPersistentData(const T& record, std::string_view fileName);

  /// The data folder joined with `fileName`; empty (and `error` set) when the name is not a
  /// plain file name (empty, a folder part, "." or "..").
  static std::filesystem::path PersistentPath(std::string_view fileName, std::string& error);

 private:
  // The non-template halves: path, logging and file access. Read returns false when the caller should stop.
  static bool BeginLoad(std::string_view fileName, std::filesystem::path& path, std::string& text);
  static void LoadFailed(const std::filesystem::path& path, const std::string& why);
  static bool FinishSave(std::string_view fileName, const std::string& text);
};

template <class T>
bool JsonUtils::LoadFromPersistentData(T& record, std::string_view fileName) {
  std::filesystem::path path;
  std::string text;
  if (!BeginLoad(fileName, path, text)) return false;
  std::string error;
  if (!vesk::FillFromJsonText(record, text, error)) {
    LoadFailed(path, error);
    return false;
  }
  return true;
}

template <class T>
bool JsonUtils::SaveToPersistentData(const T& record, std::string_view fileName) {
  return FinishSave(fileName, vesk::ToJsonText(record, 2));
}
