#pragma once
// Key-value preferences kept in an SQLite database in the data folder.

#include <cstdint>
#include <filesystem>
#include <functional>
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
/// A damaged database (corrupt, or one that opens but cannot be written) is moved aside to
/// prefs.sqlite.corrupt-<timestamp>, never deleted, and every key still readable in it is carried
/// into the new one. Opening is retried with a short back-off; a store that could not open keeps
/// its changes in memory and tries again at each Save.
class PrefsStore {
 public:
  /// The operations a test can make fail.
  enum class Step { Open, Commit };
  /// Called before each step; returning an SQLite result code other than 0 makes it fail with it.
  using FaultHook = std::function<int(Step)>;
  /// Installs a fault hook for tests (empty function to remove); returns the previous one.
  static FaultHook SetFaultHook(FaultHook hook);

  /// What Peek found.
  enum class PeekResult { NoDatabase, NoKey, Found, Failed };
  /// Reads the string of `key` from `databaseFile` read-only, changing nothing on disk (for
  /// checks from outside the game); `error` says why on Failed.
  static PeekResult Peek(const std::filesystem::path& databaseFile, std::string_view key, std::string& out,
                         std::string& error);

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
  /// The same in a few words for the player ("database or disk is full"), empty when none.
  const std::string& LastReason() const { return lastReason_; }
  /// How many keys were carried over from a database that was moved aside.
  std::size_t CarriedKeys() const { return carried_; }

 private:
  void Open();
  // One open; returns false when it failed for a reason worth retrying (I/O error, busy).
  bool OpenOnce();
  // Returns "" when the database is usable, else the reason; `damaged` tells whether that reason
  // is damage (corruption, unsupported header, not writable) rather than a passing fault.
  std::string TryOpen(bool readOnly, bool& damaged, bool& transient);
  // Whether the open database accepts a write (rolled back at once).
  std::string ProbeWrite(bool& damaged, bool& transient);
  void MoveAside(const std::string& reason);
  // Every key still readable in the moved-aside database, for the new one.
  std::map<std::string, PrefValue, std::less<>> Salvage(const std::filesystem::path& file);
  void CloseDb();

  std::filesystem::path file_;
  std::filesystem::path movedAside_;
  sqlite3* db_ = nullptr;
  std::map<std::string, PrefValue, std::less<>> values_;
  std::set<std::string, std::less<>> dirty_;  // keys set or deleted since the last Save
  bool clearAll_ = false;                     // DeleteAll since the last Save
  std::string lastError_;
  std::string lastReason_;
  std::size_t carried_ = 0;
  int readOnlyStrikes_ = 0;  // write probes in a row that met a read-only database
};

}  // namespace vesk
