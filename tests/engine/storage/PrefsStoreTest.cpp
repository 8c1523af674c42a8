#include "engine/storage/PrefsStore.h"

#include <sqlite3.h>

#include <gtest/gtest.h>
#include <unistd.h>
#include <stdexcept>

#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/StorageTestUtil.h"

using vesk::Application;
using vesk::PlayerPrefs;
using vesk::PrefsStore;
using vesk::testing::QuietOptions;
using vesk::testing::ReadAll;
using vesk::testing::TempDir;
using vesk::testing::WriteAll;

namespace {

// Looks for the fragment in entries logged at Error level only; the same text logged as a warning
// would not count.
bool HasError(Application& app, const std::string& fragment) {
  for (const auto& e : app.log().Entries())
    if (e.level == vesk::LogLevel::Error && e.text.find(fragment) != std::string::npos) return true;
  return false;
}

// Lists the databases that were moved aside. The rfind call with position 0 is a "starts with"
// test, and the -wal and -shm companions are left out so that one moved database counts once.
std::vector<std::filesystem::path> CorruptCopies(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> out;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    auto name = e.path().filename().string();
    if (name.rfind("prefs.sqlite.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos &&
        name.find("-shm") == std::string::npos)
      out.push_back(e.path());
  }
  return out;
}

TEST(PlayerPrefs, RoundTripSurvivesANewApplicationOnTheSameFolder) {
  TempDir tmp;
  {
    // The inner scope ends this Application before the next one opens the folder, so the values
    // checked below must come from disk.
    Application app(QuietOptions(tmp.path()));
    PlayerPrefs::SetInt("IsUsingUbiasedTime", 2);
    // -12.25 is exact in binary, so storing it as a float or a double loses nothing.
    PlayerPrefs::SetFloat("DefferTimeGoogleVsUnbiasedTime", -12.25f);
    PlayerPrefs::SetString("PLAYER_DATA", R"({"coin":100,"name":"é ✓"})");
    // The lowest 32-bit value catches a store that drops the sign or narrows the number wrongly.
    PlayerPrefs::SetInt("MinInt", std::numeric_limits<int32_t>::min());
    ASSERT_TRUE(PlayerPrefs::Save());
  }
  EXPECT_TRUE(std::filesystem::exists(tmp / "prefs.sqlite"));
  Application app(QuietOptions(tmp.path()));
  EXPECT_TRUE(PlayerPrefs::HasKey("IsUsingUbiasedTime"));
  EXPECT_EQ(PlayerPrefs::GetInt("IsUsingUbiasedTime"), 2);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("DefferTimeGoogleVsUnbiasedTime"), -12.25f);
  EXPECT_EQ(PlayerPrefs::GetString("PLAYER_DATA"), R"({"coin":100,"name":"é ✓"})");
  EXPECT_EQ(PlayerPrefs::GetInt("MinInt"), std::numeric_limits<int32_t>::min());
  EXPECT_FALSE(PlayerPrefs::HasKey("never set"));
}

TEST(PlayerPrefs, DefaultsForMissingKeysAndForAnotherType) {
  TempDir tmp;
  Application app(QuietOptions(tmp.path()));
  EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("missing", 7), 7);
  EXPECT_EQ(PlayerPrefs::GetFloat("missing", 1.5f), 1.5f);
  EXPECT_EQ(PlayerPrefs::GetString("missing", "dflt"), "dflt");
  // From here one key is used with two types. A read with the wrong type gives the caller's
  // default, and a later set replaces the old value along with its type, so the text is gone
  // afterwards.
  PlayerPrefs::SetString("k", "text");
  EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1) << "a string is not read as an int";
  PlayerPrefs::SetInt("k", 5);  // a key changes type when set with another one
  EXPECT_EQ(PlayerPrefs::GetInt("k"), 5);
  EXPECT_EQ(PlayerPrefs::GetString("k", "none"), "none");
}

TEST(PlayerPrefs, ReadsSeeUnsavedWritesAndSaveCommitsDeletes) {
  TempDir tmp;
  {
    Application app(QuietOptions(tmp.path()));
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::SetInt("c", 3);
    ASSERT_TRUE(PlayerPrefs::Save());
    // The second save has to carry both a removal and an overwrite, while c, which is not touched,
    // must survive it.
    PlayerPrefs::DeleteKey("a");
    PlayerPrefs::SetInt("b", 20);
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 20);
    EXPECT_TRUE(PlayerPrefs::Store().HasUnsavedChanges());
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(PlayerPrefs::Store().HasUnsavedChanges());
  }
  {
    Application app(QuietOptions(tmp.path()));
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 20);
    EXPECT_EQ(PlayerPrefs::GetInt("c"), 3);
    // The order of these calls must be kept when saving: if the clearing were applied after the
    // new value, "after" would be lost too.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("after", 9);  // set after DeleteAll in the same save
    EXPECT_FALSE(PlayerPrefs::HasKey("c"));
    ASSERT_TRUE(PlayerPrefs::Save());
  }
  Application app(QuietOptions(tmp.path()));
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  EXPECT_FALSE(PlayerPrefs::HasKey("c"));
  EXPECT_EQ(PlayerPrefs::GetInt("after"), 9);
}

TEST(PlayerPrefs, PendingWritesAreSavedAtShutdown) {
  TempDir tmp;
  {
    Application app(QuietOptions(tmp.path()));
    PlayerPrefs::SetString("PLAYER_DATA", "{}");  // no Save: the store flushes when the run ends
  }
  Application app(QuietOptions(tmp.path()));
  EXPECT_EQ(PlayerPrefs::GetString("PLAYER_DATA"), "{}");
}

TEST(PlayerPrefs, WithoutApplicationThrowsAClearError) {
  // An Application left over from another test would let the call below succeed, so its absence is
  // checked first.
  ASSERT_EQ(Application::Current(), nullptr);
  try {
    PlayerPrefs::SetInt("x", 1);
    // Reached only when nothing was thrown.
    FAIL() << "expected std::logic_error";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("create the Application"), std::string::npos);
  }
}

TEST(PrefsStore, FailedSaveKeepsChangesAndALaterSaveWritesThem) {
  TempDir tmp;
  auto file = tmp / "prefs.sqlite";
  Application app(QuietOptions(tmp.path()));
  PrefsStore& store = PlayerPrefs::Store();
  store.SetInt("coin", 10);
  // Puts 10 on disk before the lock is taken, so the failing save below is about the change to 25
  // alone.
  ASSERT_TRUE(store.Save());

  // Another process holding the write lock makes the commit impossible for now.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // The lock must come from a second connection, as a connection does not block itself.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  store.SetInt("coin", 25);
  EXPECT_FALSE(store.Save());
  EXPECT_TRUE(store.HasUnsavedChanges());
  EXPECT_EQ(store.GetInt("coin"), 25);
  EXPECT_TRUE(app.log().ContainsFragment("the changes stay in memory"));
  // Releases the write lock; while it is held, the save below would fail in the same way as the
  // first.
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  ASSERT_TRUE(store.Save()) << store.LastError();
  // A second store reads the file itself, so 25 here proves the retry reached the disk and not
  // just the memory of the first store.
  PrefsStore reopened(file);
  EXPECT_EQ(reopened.GetInt("coin"), 25);
}

TEST(PrefsStore, DatabaseIsInWriteAheadLogMode) {
  TempDir tmp;
  PrefsStore store(tmp / "prefs.sqlite");
  // Without this check a store that had fallen back to memory would leave no file, and
  // sqlite3_open would quietly work on a new, empty database.
  ASSERT_TRUE(store.IsPersistent());
  store.SetInt("x", 1);
  ASSERT_TRUE(store.Save());
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((tmp / "prefs.sqlite").c_str(), &other), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(other, "PRAGMA journal_mode", -1, &st, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "wal");
  // The statement has to go first: sqlite3_close refuses to close a connection that still has
  // unfinalized statements.
  sqlite3_finalize(st);
  sqlite3_close(other);
}

struct CorruptCase {
  const char* name;
  bool keepValidHeader;  // damage inside an otherwise valid database, or garbage from the first byte
};

class PrefsStoreCorrupt : public ::testing::TestWithParam<CorruptCase> {};

TEST_P(PrefsStoreCorrupt, CorruptDatabaseIsMovedAsideAndANewOneStarted) {
  TempDir tmp;
  auto file = tmp / "prefs.sqlite";
  if (GetParam().keepValidHeader) {
    {
      PrefsStore store(file);
      // 400 values of 100 characters make about 40,000 bytes, well over the three blocks of 4096
      // that the damage below needs. The letter cycles, so key27 holds "b" a hundred times.
      for (int i = 0; i < 400; ++i) store.SetString("key" + std::to_string(i), std::string(100, 'a' + i % 26));
      ASSERT_TRUE(store.Save());
    }  // closing checkpoints the WAL into the main file
    std::string bytes = ReadAll(file);
    // Keeps the loop below inside the string; its last index is 12287.
    ASSERT_GT(bytes.size(), 3u * 4096);
    // Overwrites bytes 4096 to 12287 and leaves the first 4096, with the header, intact. The cast
    // keeps the low byte of the pattern: i = 4096 gives 0xA5, i = 4097 gives 0xBA.
    for (size_t i = 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(0xA5 ^ (i * 31));
    WriteAll(file, bytes);
  } else {
    WriteAll(file, "this is certainly not an SQLite database, but it is long enough to have a header.......");
  }
  // Written after the store has closed, because SQLite manages this file itself while a database
  // is open.
  WriteAll(tmp / "prefs.sqlite-wal", "stale journal of the broken database");
  // Taken before the Application starts, since opening the store moves the damaged file away.
  const std::string damaged = ReadAll(file);

  {
    Application app(QuietOptions(tmp.path()));
    PrefsStore& store = PlayerPrefs::Store();
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_FALSE(store.HasKey("key1"));
    auto copies = CorruptCopies(tmp.path());
    // Stops the test here if the count is wrong, because copies[0] is used from now on.
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(store.MovedAsideTo(), copies[0]);
    EXPECT_EQ(ReadAll(copies[0]), damaged) << "the damaged file is kept byte for byte";
    auto wal = copies[0];
    // On a path, += appends to the file name, while / would add a child entry.
    wal += "-wal";
    EXPECT_EQ(ReadAll(wal), "stale journal of the broken database") << "its journal moves with it";
    EXPECT_TRUE(HasError(app, "moved to \"" + copies[0].string() + "\""))
        << "the log says where the old database went";
    PlayerPrefs::SetInt("fresh", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
  }
  // A second run on the same folder: had the replacement database been unreadable, it would have
  // been moved aside as well and the count below would be 2.
  Application app(QuietOptions(tmp.path()));
  EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
  EXPECT_EQ(CorruptCopies(tmp.path()).size(), 1u) << "the new database is healthy";
}

INSTANTIATE_TEST_SUITE_P(Kinds, PrefsStoreCorrupt,
                         ::testing::Values(CorruptCase{"NotADatabase", false}, CorruptCase{"DamagedPages", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrefsStore, UnopenableFolderFallsBackToMemoryAndSaysSo) {
  TempDir tmp;
  WriteAll(tmp / "blocker", "a file where the folder should be");
  PrefsStore store(tmp / "blocker" / "prefs.sqlite");
  EXPECT_FALSE(store.IsPersistent());
  store.SetInt("x", 3);
  EXPECT_EQ(store.GetInt("x"), 3);
  EXPECT_FALSE(store.Save());
  EXPECT_NE(store.LastError().find("no database could be opened"), std::string::npos) << store.LastError();
}

}  // namespace

namespace {

// A database with a few keys, closed cleanly (no journal beside it), then one header byte set.
void MakeDatabaseWithFlippedByte(const std::filesystem::path& dir, size_t offset, char value) {
  {
    PrefsStore store(dir / "prefs.sqlite");
    store.SetString("PLAYER_DATA", R"({"coin":9})");
    store.SetInt("IsFirstOpen", 1);
    store.SetFloat("volume", 0.5f);
    ASSERT_TRUE(store.Save());
  }
  ASSERT_FALSE(std::filesystem::exists(dir / "prefs.sqlite-wal"));
  std::string bytes = ReadAll(dir / "prefs.sqlite");
  ASSERT_GT(bytes.size(), offset);
  bytes[offset] = value;
  WriteAll(dir / "prefs.sqlite", bytes);
}

struct HeaderFlip {
  const char* name;
  size_t offset;
  char value;
};

class PrefsStoreHeader : public ::testing::TestWithParam<HeaderFlip> {};

}  // namespace

// One bad header byte used to leave the store read-only or "unsupported" for good: the damaged
// file is kept aside, every key in it comes along, and saves work again.
TEST_P(PrefsStoreHeader, DamagedHeaderIsMovedAsideKeysCarriedAndSavesWork) {
  TempDir tmp;
  MakeDatabaseWithFlippedByte(tmp.path(), GetParam().offset, GetParam().value);
  const std::string damaged = ReadAll(tmp / "prefs.sqlite");
  {
    Application app(QuietOptions(tmp.path()));
    PrefsStore& store = PlayerPrefs::Store();
    EXPECT_TRUE(store.IsPersistent()) << store.LastError();
    ASSERT_FALSE(store.MovedAsideTo().empty());
    EXPECT_EQ(ReadAll(store.MovedAsideTo()), damaged) << "kept byte for byte";
    EXPECT_EQ(store.CarriedKeys(), 3u);
    EXPECT_EQ(PlayerPrefs::GetString("PLAYER_DATA"), R"({"coin":9})");
    EXPECT_EQ(PlayerPrefs::GetInt("IsFirstOpen"), 1);
    PlayerPrefs::SetInt("later", 7);
    EXPECT_TRUE(PlayerPrefs::Save()) << store.LastError();
  }
  Application app(QuietOptions(tmp.path()));
  EXPECT_TRUE(PlayerPrefs::Store().MovedAsideTo().empty());
  EXPECT_EQ(PlayerPrefs::GetInt("later"), 7);
  EXPECT_EQ(PlayerPrefs::GetInt("IsFirstOpen"), 1);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume"), 0.5f);
  EXPECT_EQ(CorruptCopies(tmp.path()).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, PrefsStoreHeader,
                         ::testing::Values(HeaderFlip{"WriteVersion", 18, 3}, HeaderFlip{"SchemaFormat", 47, 9}),
                         [](const ::testing::TestParamInfo<HeaderFlip>& info) { return std::string(info.param.name); });

// A file the process may not write opens read-only; that is treated like damage too.
TEST(PrefsStore, ReadOnlyDatabaseFileIsReplacedWithItsKeys) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes read-only files";
  TempDir tmp;
  {
    PrefsStore store(tmp / "prefs.sqlite");
    store.SetInt("k", 4);
    ASSERT_TRUE(store.Save());
  }
  std::filesystem::permissions(tmp / "prefs.sqlite", std::filesystem::perms::owner_read);
  PrefsStore store(tmp / "prefs.sqlite");
  EXPECT_FALSE(store.MovedAsideTo().empty());
  EXPECT_EQ(store.GetInt("k"), 4);
  store.SetInt("k", 5);
  EXPECT_TRUE(store.Save()) << store.LastError();
}

// A passing fault at open costs a short wait, not the session.
TEST(PrefsStore, TransientOpenFailureIsRetried) {
  TempDir tmp;
  {
    PrefsStore store(tmp / "prefs.sqlite");
    store.SetInt("k", 4);
    ASSERT_TRUE(store.Save());
  }
  int calls = 0;
  auto previous = PrefsStore::SetFaultHook([&](PrefsStore::Step s) {
    return s == PrefsStore::Step::Open && ++calls <= 2 ? SQLITE_IOERR_READ : 0;
  });
  PrefsStore store(tmp / "prefs.sqlite");
  PrefsStore::SetFaultHook(previous);
  EXPECT_TRUE(store.IsPersistent()) << store.LastError();
  EXPECT_TRUE(store.MovedAsideTo().empty()) << "an I/O error is not damage";
  EXPECT_EQ(store.GetInt("k"), 4);
}

// When every try fails the store works in memory, and a later Save opens the database and keeps
// both what it held and what was written meanwhile.
TEST(PrefsStore, OpenThatKeepsFailingIsRetriedAtSave) {
  TempDir tmp;
  {
    PrefsStore store(tmp / "prefs.sqlite");
    store.SetInt("old", 1);
    store.SetInt("changed", 1);
    ASSERT_TRUE(store.Save());
  }
  bool failing = true;
  auto previous = PrefsStore::SetFaultHook(
      [&](PrefsStore::Step s) { return s == PrefsStore::Step::Open && failing ? SQLITE_IOERR : 0; });
  PrefsStore store(tmp / "prefs.sqlite");
  EXPECT_FALSE(store.IsPersistent());
  EXPECT_EQ(store.LastReason(), "disk I/O error");
  store.SetInt("changed", 2);
  EXPECT_FALSE(store.Save());
  failing = false;
  EXPECT_TRUE(store.Save()) << store.LastError();
  PrefsStore::SetFaultHook(previous);
  EXPECT_TRUE(store.IsPersistent());
  EXPECT_EQ(store.GetInt("old"), 1);
  EXPECT_EQ(store.GetInt("changed"), 2);
  EXPECT_TRUE(store.MovedAsideTo().empty());
}

// SQLite falls back to read-only when opening for writing fails for a moment; once is no damage.
TEST(PrefsStore, ReadOnlyOnceIsAPassingFaultNotDamage) {
  TempDir tmp;
  {
    PrefsStore store(tmp / "prefs.sqlite");
    store.SetInt("k", 4);
    ASSERT_TRUE(store.Save());
  }
  int calls = 0;
  auto previous = PrefsStore::SetFaultHook(
      [&](PrefsStore::Step s) { return s == PrefsStore::Step::Open && ++calls == 2 ? SQLITE_READONLY : 0; });
  PrefsStore store(tmp / "prefs.sqlite");
  PrefsStore::SetFaultHook(previous);
  EXPECT_TRUE(store.IsPersistent()) << store.LastError();
  EXPECT_TRUE(store.MovedAsideTo().empty());
  EXPECT_TRUE(CorruptCopies(tmp.path()).empty());
  EXPECT_EQ(store.GetInt("k"), 4);
}
