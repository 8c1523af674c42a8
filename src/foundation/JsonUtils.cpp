#include "foundation/JsonUtils.h"

#include <system_error>

#include "engine/core/Application.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/TextGuard.h"

using vesk::Debug;

std::filesystem::path JsonUtils::PersistentPath(std::string_view fileName, std::string& error) {
  vesk::Application* app = vesk::Application::Current();
  if (!app) {
    error = "no running Application, so there is no persistent-data folder; create the Application first";
    return {};
  }
  std::filesystem::path name(fileName);
  // A name from data must not climb out of the data folder.
  if (fileName.empty() || name.has_parent_path() || name.is_absolute() || name == "." || name == "..") {
    error = "\"" + std::string(fileName) + "\" is not a plain file name; pass a name such as \"GameSettings.json\"";
    return {};
  }
  // Joining with an absolute path would discard the data folder, so this line relies on the check
  // above.
  return vesk::DataDirOf(*app) / name;
}

bool JsonUtils::BeginLoad(std::string_view fileName, std::filesystem::path& path, std::string& text) {
  std::string error;
  path = PersistentPath(fileName, error);
  if (path.empty()) {
    Debug::LogError("LoadFromPersistentData: " + error);
    return false;
  }
  Debug::Log("LoadFromPersistentData: Load file \"" + path.string() + "\"");
  vesk::FileResult read = vesk::AtomicFile::Read(path, text);
  if (read.notFound) {
    Debug::Log("LoadFromPersistentData: File not found " + path.string());
    return false;
  }
  if (!read.ok) {
    Debug::LogError("LoadFromPersistentData: " + read.error + "; the current values were kept");
    return false;
  }
  // A damaged or hostile file must not pour control bytes or megabytes into the terminal.
  bool plain = text.size() <= 4096;
  for (unsigned char c : text) plain = plain && (c >= 0x20 || c == '\n' || c == '\r' || c == '\t') && c != 0x7f;
  Debug::Log("LoadFromPersistentData: File content: " + (plain ? text : vesk::Excerpt(text, 200)));
  return true;
}

void JsonUtils::LoadFailed(const std::filesystem::path& path, const std::string& why) {
  Debug::LogError("LoadFromPersistentData: \"" + path.string() + "\" could not be read into the record (" + why +
                  "); the current values were kept. Fix or delete the file.");
}

bool JsonUtils::FinishSave(std::string_view fileName, const std::string& text) {
  std::string error;
  std::filesystem::path path = PersistentPath(fileName, error);
  if (path.empty()) {
    Debug::LogError("SaveToPersistentData: " + error);
    return false;
  }
  Debug::Log("SaveToPersistentData: Save to file \"" + path.string() + "\"");
  Debug::Log("SaveToPersistentData: File content: " + text);
  // The folder has to exist before the write; a non-empty string from EnsureDirectory is the
  // failure reason.
  if (std::string err = vesk::EnsureDirectory(path.parent_path()); !err.empty()) {
    Debug::LogError("SaveToPersistentData: " + err);
    return false;
  }
  vesk::FileResult written = vesk::AtomicFile::Write(path, text);
  if (!written.ok) {
    Debug::LogError("SaveToPersistentData: " + written.error);
    return false;
  }
  return true;
}
