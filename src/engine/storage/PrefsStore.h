#pragma once
// Key-value preferences kept in an SQLite database in the data folder.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;

namespace vesk {

class Application;

/// A typed preference value; a key holds exactly one type at a time.
using PrefValue = std::variant<std::int32_t, float, std::string>;

/// The preference database behind PlayerPrefs: prefs.sqlite in the data folder (WAL,
/// synchronous=FULL, integrity check at open). Writes stay in memory until Save, which
/// commits them in one durable transaction; reads always see the unsaved writes.
/// A corrupt database is moved aside to prefs.sqlite.corrupt-<timestamp>, never deleted.
class PrefsStore {
 public:
  /// The store of `app`, in app.DataDir(); this is how Application::Service creates it.
  explicit PrefsStore(Application& app);
  /// A store in the given database file (its folder is created when missing).
  explicit PrefsStore(std::filesystem::path databaseFile);
  /// Saves what is still pending, so a clean shutdown loses nothing.
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  /// Whether `key` holds a value of any type.
  bool HasKey(std::string_view key) const;
  /// The value of `key`, or `fallback` when it is missing or holds another type.
  std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  /// The raw value of `key`, if any.
  std::optional<PrefValue> Get(std::string_view key) const;

  /// Set a value (replacing any type the key had before); kept in memory until Save.
  void SetInt(std::string_view key, std::int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void Set(std::string_view key, PrefValue value);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  /// Commits every pending change in one transaction. On failure logs the reason, keeps
  /// the changes pending (a later Save retries them) and returns false.
  bool Save();
  /// Whether changes are waiting for Save.
  bool HasUnsavedChanges() const { return clearAll_ || !dirty_.empty(); }
  /// False when no database could be opened; the store then works in memory only.
  bool IsPersistent() const { return db_ != nullptr; }
  /// The database file.
  const std::filesystem::path& File() const { return file_; }
  /// Where a corrupt database found at open was moved to (empty when none was).
  const std::filesystem::path& MovedAsideTo() const { return movedAside_; }
  /// The reason of the last failure (open or save), empty when none.
  const std::string& LastError() const { return lastError_; }

 private:
  void Open();
  // Returns "" when the database is usable, else the reason; `corrupt` tells whether that reason is corruption.
  std::string TryOpen(bool readOnly, bool& corrupt);
  void MoveAside(const std::string& reason);
  void CloseDb();

  std::filesystem::path file_;
  std::filesystem::path movedAside_;
  sqlite3* db_ = nullptr;
  std::map<std::string, PrefValue, std::less<>> values_;
  std::set<std::string, std::less<>> dirty_;  // keys set or deleted since the last Save
  bool clearAll_ = false;                     // DeleteAll since the last Save
  std::string lastError_;
};

}  // namespace vesk
