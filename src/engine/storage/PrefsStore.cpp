#include "engine/storage/PrefsStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <chrono>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>
#include <thread>
#include <vector>

#include "engine/core/Application.h"
#include "engine/storage/DataFolder.h"

namespace vesk {

namespace {

// These numbers are stored in the type column, so changing one would make rows already on disk
// load as another type.
constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;
constexpr int kTypeString = 2;

PrefsStore::FaultHook& Hook() {
  static PrefsStore::FaultHook hook;
  return hook;
}

int Injected(PrefsStore::Step step) {
  const auto& hook = Hook();
  return hook ? hook(step) : 0;
}

// Damage: the file will not get better by trying again, so it is kept aside and replaced.
bool IsDamageCode(int rc, std::string_view message) {
  int primary = rc & 0xff;
  if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) return true;
  // A header byte beyond what this SQLite knows: a write version makes the file read-only.
  if (rc == SQLITE_READONLY || rc == SQLITE_READONLY_DBMOVED || rc == SQLITE_READONLY_RECOVERY) return true;
  return primary == SQLITE_ERROR && message.find("unsupported file format") != std::string_view::npos;
}

// Faults that may pass (a busy lock, an I/O error of the moment): worth another try.
bool IsTransientCode(int rc) {
  switch (rc & 0xff) {
    case SQLITE_IOERR:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_CANTOPEN:
    case SQLITE_FULL:
    case SQLITE_NOMEM:
    case SQLITE_PROTOCOL: return true;
    default: return false;
  }
}

constexpr int kOpenAttempts = 4;
constexpr int kFirstBackoffMs = 20;

// Runs `sql`, collecting the first column of every row. Returns the SQLite result code.
int Query(sqlite3* db, const char* sql, std::vector<std::string>* rows, std::string& error) {
  // Rows are appended to whatever the vector already holds, so a caller that reuses one must clear
  // it first. A null `rows` still steps the statement to its end, and `error` is written only on
  // failure.
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) {
    error = sqlite3_errmsg(db);
    return rc;
  }
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    if (rows) {
      const unsigned char* text = sqlite3_column_text(stmt, 0);
      rows->emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
  }
  // The message has to be copied before the statement is finalized, since later calls on the
  // connection may replace it.
  if (rc != SQLITE_DONE) error = sqlite3_errmsg(db);
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The result is in UTC with a resolution of one second, so two calls close together can return the
// same text; MoveAside handles that clash with a counter.
std::string Timestamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%SZ", &tm);
  return buf;
}

// RAII for one prepared statement.
struct Statement {
  sqlite3_stmt* stmt = nullptr;
  // Finalizing a null statement does nothing, so this also holds when preparing failed or was not
  // reached.
  ~Statement() { sqlite3_finalize(stmt); }
};

}  // namespace

PrefsStore::PrefsStore(Application& app) : PrefsStore(DataDirOf(app) / "prefs.sqlite") {}

// Open reports no result to the caller: after construction, IsPersistent and LastError tell
// whether the file is in use.
PrefsStore::PrefsStore(std::filesystem::path databaseFile) : file_(std::move(databaseFile)) { Open(); }

PrefsStore::~PrefsStore() {
  // The `db_` test keeps a memory-only store from logging a save error at shutdown.
  if (db_ && HasUnsavedChanges()) Save();
  CloseDb();
}

void PrefsStore::CloseDb() {
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

PrefsStore::FaultHook PrefsStore::SetFaultHook(FaultHook hook) { return std::exchange(Hook(), std::move(hook)); }

void PrefsStore::Open() {
  if (std::string err = EnsureDirectory(file_.parent_path().empty() ? "." : file_.parent_path()); !err.empty()) {
    lastError_ = "PrefsStore: " + err + "; preferences are kept in memory only for now and every save tries again";
    lastReason_ = "the data folder cannot be made";
    Debug::LogError(lastError_);
    return;
  }
  for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
    if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(kFirstBackoffMs << (attempt - 1)));
    if (OpenOnce()) break;
  }
  if (!db_) Debug::LogError(lastError_);
}

bool PrefsStore::OpenOnce() {
  const std::filesystem::path asideBefore = movedAside_;
  bool damaged = false, transient = false;
  std::string reason;
  std::error_code ec;
  if (std::filesystem::exists(file_, ec)) {
    // Check on a read-only connection first: closing a writable one would checkpoint the journal
    // into the damaged file and delete it, destroying what we mean to keep.
    reason = TryOpen(/*readOnly=*/true, damaged, transient);
    CloseDb();
  }
  auto memoryOnly = [&](const std::string& why) {
    lastError_ = "PrefsStore: cannot open \"" + file_.string() + "\": " + why +
                 "; preferences are kept in memory only for now and every save tries again";
    return !transient;
  };
  if (!damaged && transient) return memoryOnly(reason);
  if (damaged) {
    movedAside_.clear();
    MoveAside(reason);
    if (movedAside_.empty()) return true;  // never overwrite what may still be recoverable
  }
  reason = TryOpen(/*readOnly=*/false, damaged, transient);
  if (reason.empty()) reason = ProbeWrite(damaged, transient);
  if (!reason.empty() && damaged && movedAside_ == asideBefore) {
    movedAside_.clear();
    MoveAside(reason);
    if (movedAside_.empty()) return true;
    reason = TryOpen(/*readOnly=*/false, damaged, transient);
    if (reason.empty()) reason = ProbeWrite(damaged, transient);
  }
  if (!reason.empty()) {
    CloseDb();
    return memoryOnly(reason);
  }
  if (!movedAside_.empty() && movedAside_ != asideBefore) {
    // First-time flags, settings and counters come along, not only what has a backup elsewhere.
    auto salvaged = Salvage(movedAside_);
    for (auto& [key, value] : salvaged)
      if (values_.emplace(key, std::move(value)).second) dirty_.insert(key);
    carried_ = salvaged.size();
    if (!dirty_.empty() && !Save()) return true;
    Debug::LogWarning("PrefsStore: carried " + std::to_string(carried_) + " key(s) over from \"" +
                      movedAside_.string() + "\"");
  }
  lastError_.clear();
  lastReason_.clear();
  return true;
}

std::string PrefsStore::ProbeWrite(bool& damaged, bool& transient) {
  damaged = transient = false;
  std::string error;
  int rc = Query(db_, "BEGIN IMMEDIATE", nullptr, error);
  if (rc == SQLITE_OK)
    rc = Query(db_, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (' write probe ', 0, 0)", nullptr, error);
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) {
    readOnlyStrikes_ = 0;
    return {};
  }
  damaged = IsDamageCode(rc, error);
  transient = IsTransientCode(rc);
  // SQLite opens read-only when opening for writing failed, which may have been a passing fault;
  // read-only twice in a row is the file itself.
  if ((rc & 0xff) == SQLITE_READONLY && ++readOnlyStrikes_ < 2) {
    damaged = false;
    transient = true;
  }
  lastReason_ = sqlite3_errstr(rc);
  CloseDb();
  return "it opens but cannot be written: " + error;
}

std::string PrefsStore::TryOpen(bool readOnly, bool& damaged, bool& transient) {
  damaged = transient = false;
  values_.clear();
  int flags = readOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  int rc = Injected(Step::Open);
  if (rc == SQLITE_OK) rc = sqlite3_open_v2(file_.c_str(), &db_, flags, nullptr);
  std::string error;
  auto fail = [&](int code, std::string why) {
    if (why.empty()) why = sqlite3_errstr(code);
    damaged = IsDamageCode(code, why);
    transient = !damaged && IsTransientCode(code);
    if ((code & 0xff) == SQLITE_READONLY && ++readOnlyStrikes_ < 2) {  // as in ProbeWrite
      damaged = false;
      transient = true;
    }
    lastReason_ = sqlite3_errstr(code);
    CloseDb();
    return why;
  };
  if (rc != SQLITE_OK) return fail(rc, db_ ? sqlite3_errmsg(db_) : "");
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, 2000);

  std::vector<std::string> rows;
  if (!readOnly) {
    // The first statement reads the header: a file that is not a database fails here.
    if ((rc = Query(db_, "PRAGMA journal_mode=WAL", &rows, error)) != SQLITE_OK) return fail(rc, error);
    if ((rc = Query(db_, "PRAGMA synchronous=FULL", nullptr, error)) != SQLITE_OK) return fail(rc, error);
  }
  rows.clear();
  if ((rc = Query(db_, "PRAGMA integrity_check", &rows, error)) != SQLITE_OK) return fail(rc, error);
  if (rows.empty() || rows.front() != "ok") {
    std::string why = "integrity check failed:";
    for (size_t i = 0; i < rows.size() && i < 3; ++i) why += " " + rows[i] + ";";
    // A page the disk failed to deliver is an I/O error of the moment, not damage in the file.
    for (const std::string& row : rows) {
      const size_t at = row.find("error code=");
      if (at != std::string::npos && (std::atoi(row.c_str() + at + 11) & 0xff) == SQLITE_IOERR) {
        transient = true;
        lastReason_ = sqlite3_errstr(SQLITE_IOERR);
        CloseDb();
        return why;
      }
    }
    damaged = true;
    lastReason_ = "the save database is damaged";
    CloseDb();
    return why;
  }
  if (readOnly) {
    rows.clear();
    rc = Query(db_, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", &rows, error);
    if (rc != SQLITE_OK) return fail(rc, error);
    if (rows.empty()) return {};  // an empty database: the writable open creates the table
  } else {
    rc = Query(db_,
               "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)",
               nullptr, error);
    if (rc != SQLITE_OK) return fail(rc, error);
  }

  Statement st;
  rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &st.stmt, nullptr);
  if (rc != SQLITE_OK) {
    // A database of the right kind but with a table we cannot read is as unusable as a corrupt one.
    std::string why = std::string("unexpected table layout: ") + sqlite3_errmsg(db_);
    damaged = true;
    lastReason_ = "the save database is damaged";
    CloseDb();
    return why;
  }
  while ((rc = sqlite3_step(st.stmt)) == SQLITE_ROW) {
    const char* k = reinterpret_cast<const char*>(sqlite3_column_text(st.stmt, 0));
    std::string key(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(st.stmt, 0)));
    switch (sqlite3_column_int(st.stmt, 1)) {
      case kTypeInt: {
        auto v = std::clamp<sqlite3_int64>(sqlite3_column_int64(st.stmt, 2), std::numeric_limits<std::int32_t>::min(),
                                           std::numeric_limits<std::int32_t>::max());
        values_[key] = static_cast<std::int32_t>(v);
        break;
      }
      case kTypeFloat: values_[key] = static_cast<float>(sqlite3_column_double(st.stmt, 2)); break;
      default: {
        const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st.stmt, 2));
        values_[key] = std::string(t ? t : "", static_cast<size_t>(sqlite3_column_bytes(st.stmt, 2)));
      }
    }
  }
  if (rc != SQLITE_DONE) {
    std::string why = sqlite3_errmsg(db_);
    sqlite3_finalize(st.stmt);
    st.stmt = nullptr;
    return fail(rc, why);
  }
  return {};
}

namespace {

// Reads rows until the first one that cannot be read; what came before is kept.
void ReadRows(sqlite3* db, std::map<std::string, PrefValue, std::less<>>& out) {
  Statement st;
  if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &st.stmt, nullptr) != SQLITE_OK) return;
  while (sqlite3_step(st.stmt) == SQLITE_ROW) {
    const char* k = reinterpret_cast<const char*>(sqlite3_column_text(st.stmt, 0));
    if (!k) continue;
    std::string key(k, static_cast<size_t>(sqlite3_column_bytes(st.stmt, 0)));
    if (out.count(key)) continue;
    switch (sqlite3_column_int(st.stmt, 1)) {
      case kTypeInt: {
        auto v = std::clamp<sqlite3_int64>(sqlite3_column_int64(st.stmt, 2), std::numeric_limits<std::int32_t>::min(),
                                           std::numeric_limits<std::int32_t>::max());
        out[key] = static_cast<std::int32_t>(v);
        break;
      }
      case kTypeFloat: out[key] = static_cast<float>(sqlite3_column_double(st.stmt, 2)); break;
      case kTypeString: {
        const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st.stmt, 2));
        out[key] = std::string(t ? t : "", static_cast<size_t>(sqlite3_column_bytes(st.stmt, 2)));
        break;
      }
      default: break;  // a damaged row: skipped
    }
  }
}

}  // namespace

std::map<std::string, PrefValue, std::less<>> PrefsStore::Salvage(const std::filesystem::path& file) {
  std::map<std::string, PrefValue, std::less<>> out;
  // As it lies (with its journal, which was moved along with it)...
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) ReadRows(db, out);
  sqlite3_close_v2(db);
  // ...and from a copy in memory whose version and format bytes are put back in range, for a file
  // that SQLite refuses over its header alone.
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  if (ec || size < 100 || size > (std::uintmax_t{1} << 30)) return out;
  std::string bytes;
  {
    FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return out;
    bytes.resize(static_cast<size_t>(size));
    const size_t n = std::fread(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    bytes.resize(n);
  }
  if (bytes.size() < 100) return out;
  bytes[18] = bytes[19] = 1;  // legacy journal: the memory copy has no WAL beside it
  // The schema format number: a big-endian 32-bit value from 1 to 4.
  if (bytes[44] != 0 || bytes[45] != 0 || bytes[46] != 0 || bytes[47] < 1 || bytes[47] > 4) {
    bytes[44] = bytes[45] = bytes[46] = 0;
    bytes[47] = 4;
  }
  db = nullptr;
  if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    auto* image = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
    if (image) {
      std::memcpy(image, bytes.data(), bytes.size());
      if (sqlite3_deserialize(db, "main", image, static_cast<sqlite3_int64>(bytes.size()),
                              static_cast<sqlite3_int64>(bytes.size()),
                              SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) == SQLITE_OK)
        ReadRows(db, out);
    }
  }
  sqlite3_close_v2(db);
  return out;
}

PrefsStore::PeekResult PrefsStore::Peek(const std::filesystem::path& databaseFile, std::string_view key,
                                        std::string& out, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::exists(databaseFile, ec)) return PeekResult::NoDatabase;
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(databaseFile.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  auto failed = [&](int code) {
    error = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    sqlite3_close_v2(db);
    return PeekResult::Failed;
  };
  if (rc != SQLITE_OK) return failed(rc);
  Statement st;
  rc = sqlite3_prepare_v2(db, "SELECT type, value FROM prefs WHERE key = ?1", -1, &st.stmt, nullptr);
  if (rc != SQLITE_OK) return failed(rc);
  sqlite3_bind_text(st.stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  rc = sqlite3_step(st.stmt);
  if (rc == SQLITE_DONE) {
    sqlite3_finalize(st.stmt);
    st.stmt = nullptr;
    sqlite3_close_v2(db);
    return PeekResult::NoKey;
  }
  if (rc != SQLITE_ROW) return failed(rc);
  if (sqlite3_column_int(st.stmt, 0) != kTypeString) {
    error = "the key holds a number, not a text";
    sqlite3_finalize(st.stmt);
    st.stmt = nullptr;
    sqlite3_close_v2(db);
    return PeekResult::Failed;
  }
  const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st.stmt, 1));
  out.assign(t ? t : "", static_cast<size_t>(sqlite3_column_bytes(st.stmt, 1)));
  sqlite3_finalize(st.stmt);
  st.stmt = nullptr;
  sqlite3_close_v2(db);
  return PeekResult::Found;
}

// Success is signalled through `movedAside_`, which stays empty if the rename fails; Open tests it
// before creating a new database. The connection is closed first so that SQLite no longer holds
// the file being renamed.
void PrefsStore::MoveAside(const std::string& reason) {
  CloseDb();
  std::filesystem::path target = file_;
  target += ".corrupt-" + Timestamp();
  // If the name is taken, the suffixes -2, -3 and so on are tried until one is free, so an earlier
  // rescued file is not overwritten.
  for (int n = 2; std::filesystem::exists(target); ++n) {
    target = file_;
    target += ".corrupt-" + Timestamp() + "-" + std::to_string(n);
  }
  std::error_code ec;
  std::filesystem::rename(file_, target, ec);
  if (ec) {
    lastError_ = "PrefsStore: the preferences database \"" + file_.string() + "\" is corrupt (" + reason +
                 ") and could not be moved aside (" + ec.message() +
                 "); preferences are kept in memory only for this run. Move the file away by hand.";
    Debug::LogError(lastError_);
    return;
  }
  // The journal files belong to the old database; left behind they would be replayed into the new one.
  for (const char* suffix : {"-wal", "-shm"}) {
    std::filesystem::path side = file_;
    side += suffix;
    if (std::filesystem::exists(side, ec)) {
      std::filesystem::path sideTarget = target;
      sideTarget += suffix;
      std::filesystem::rename(side, sideTarget, ec);
    }
  }
  movedAside_ = target;
  Debug::LogError("PrefsStore: the preferences database \"" + file_.string() + "\" is corrupt (" + reason +
                  "); it was moved to \"" + target.string() + "\" and new, empty preferences were started");
}

bool PrefsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::optional<PrefValue> PrefsStore::Get(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

// A type mismatch counts as missing, with no conversion: after SetFloat("x", 1.5f), GetInt("x", 7)
// returns 7.
std::int32_t PrefsStore::GetInt(std::string_view key, std::int32_t fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const auto* v = std::get_if<std::int32_t>(&it->second);
  return v ? *v : fallback;
}

float PrefsStore::GetFloat(std::string_view key, float fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const auto* v = std::get_if<float>(&it->second);
  return v ? *v : fallback;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(fallback);
  const auto* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string(fallback);
}

// The single path for all setters. The key is marked even if the value is unchanged, and since
// `dirty_` is a set, three writes to one key cost one row at Save.
void PrefsStore::Set(std::string_view key, PrefValue value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
  dirty_.emplace(key);
}

void PrefsStore::SetInt(std::string_view key, std::int32_t value) { Set(key, value); }
void PrefsStore::SetFloat(std::string_view key, float value) { Set(key, value); }
void PrefsStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

// A key that is in `dirty_` but absent from `values_` is how Save recognises a deletion. Deleting
// an unknown key leaves nothing pending.
void PrefsStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_.emplace(key);
}

void PrefsStore::DeleteAll() {
  values_.clear();
  // Individual marks are no longer needed, because with `clearAll_` set Save empties the table and
  // writes the entire map.
  dirty_.clear();
  clearAll_ = true;
}

bool PrefsStore::Save() {
  if (!HasUnsavedChanges()) return true;
  if (!db_) {
    // The open failed earlier: try again, keeping what was written in memory meanwhile.
    auto memory = std::move(values_);
    auto dirty = dirty_;
    const bool clearAll = clearAll_;
    OpenOnce();
    if (db_) {
      if (clearAll) {
        values_ = std::move(memory);
      } else {
        for (const auto& key : dirty) {
          auto it = memory.find(key);
          if (it == memory.end()) values_.erase(key);
          else values_[key] = it->second;
        }
      }
      dirty_ = std::move(dirty);
      clearAll_ = clearAll;
    } else {
      values_ = std::move(memory);
      lastError_ = "PrefsStore:Save: no database could be opened (" + lastError_ + "); the changes stay in memory";
      Debug::LogError(lastError_);
      return false;
    }
  }
  std::string error;
  auto failed = [&](const char* what) {
    if (error.empty()) error = sqlite3_errmsg(db_);
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    lastReason_ = error;
    lastError_ = std::string("PrefsStore:Save: ") + what + " in \"" + file_.string() + "\" failed: " + error +
                 "; the changes stay in memory and the next Save retries them";
    Debug::LogError(lastError_);
    return false;
  };

  if (Query(db_, "BEGIN IMMEDIATE", nullptr, error) != SQLITE_OK) return failed("starting the transaction");
  if (clearAll_ && Query(db_, "DELETE FROM prefs", nullptr, error) != SQLITE_OK) return failed("clearing");

  Statement upsert, remove;
  if (sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", -1,
                         &upsert.stmt, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &remove.stmt, nullptr) != SQLITE_OK)
    return failed("preparing");

  auto writeKey = [&](const std::string& key) -> bool {
    auto it = values_.find(key);
    sqlite3_stmt* s = it == values_.end() ? remove.stmt : upsert.stmt;
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (it != values_.end()) {
      const PrefValue& v = it->second;
      if (const auto* i = std::get_if<std::int32_t>(&v)) {
        sqlite3_bind_int(s, 2, kTypeInt);
        sqlite3_bind_int64(s, 3, *i);
      } else if (const auto* f = std::get_if<float>(&v)) {
        sqlite3_bind_int(s, 2, kTypeFloat);
        sqlite3_bind_double(s, 3, *f);
      } else {
        const auto& str = std::get<std::string>(v);
        sqlite3_bind_int(s, 2, kTypeString);
        sqlite3_bind_text(s, 3, str.data(), static_cast<int>(str.size()), SQLITE_TRANSIENT);
      }
    }
    return sqlite3_step(s) == SQLITE_DONE;
  };

  if (clearAll_) {
    for (const auto& [key, value] : values_)
      if (!writeKey(key)) return failed("writing");
  } else {
    for (const auto& key : dirty_)
      if (!writeKey(key)) return failed("writing");
  }
  if (int rc = Injected(Step::Commit); rc != SQLITE_OK) {
    error = sqlite3_errstr(rc);
    return failed("committing");
  }
  if (Query(db_, "COMMIT", nullptr, error) != SQLITE_OK) return failed("committing");
  dirty_.clear();
  clearAll_ = false;
  lastError_.clear();
  lastReason_.clear();
  return true;
}

}  // namespace vesk
