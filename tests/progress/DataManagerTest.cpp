#include "progress/DataManager.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PrefsStore.h"
#include "engine/storage/StorageTestUtil.h"
#include "progress/PlayerDataCodec.h"
#include "services/GameSettings.h"
#include "support/TestApp.h"

using vesk::Application;
using vesk::PlayerPrefs;
using vesk::testing::ReadAll;
using vesk::testing::WriteAll;

namespace {

// One data folder across several runs of the game, so a test can quit and start again.
class DataManagerTest : public vesk::test::AppTest {
 protected:
  // Creates a new component on every call. Tests call it again after Restart() instead of reusing
  // a pointer from the earlier run.
  DataManager* Loaded() {
    auto* dm = vesk::GameObject::Create("DataManager")->AddComponent<DataManager>();
    dm->LoadData();
    return dm;
  }

  // A returning player with some progress, saved and committed.
  void SaveGoodRecord(int coin = 777) {
    // SaveData writes both the PlayerPrefs value and the backup file, which the recovery tests
    // rely on. A failed ASSERT here returns from this helper alone, so the calling test would
    // carry on.
    DataManager* dm = Loaded();
    dm->playerData.coin = coin;
    dm->playerData.listItemOwned = {3, 5, 8};
    dm->playerData.isFirstPlay = false;
    ASSERT_TRUE(dm->SaveData());
  }

  // Goes around SaveData, so the backup file stays as it was. That lets a test hold a bad stored
  // value next to a good backup, or next to none.
  void StoreRaw(const std::string& text) {
    PlayerPrefs::SetString(DataManager::kPlayerDataKey, text);
    ASSERT_TRUE(PlayerPrefs::Save());
  }

  // Looks at the top level of the data folder; rfind with position 0 works as a "starts with"
  // test. Directory order is unspecified, so callers check that there is one file before they use
  // index 0.
  std::vector<std::filesystem::path> AsideFiles() const {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      if (e.path().filename().string().rfind("player_data.corrupt-", 0) == 0) files.push_back(e.path());
    return files;
  }

  // Level and fragment must match in the same entry. The log belongs to the current application,
  // so after Restart() it no longer holds the messages of the run before.
  bool Logged(vesk::LogLevel level, const std::string& fragment) {
    for (const auto& e : app->log().Entries())
      if (e.level == level && e.text.find(fragment) != std::string::npos) return true;
    return false;
  }
};

}  // namespace

TEST_F(DataManagerTest, FirstStartTakesDefaultsFromSettingsAndSavesNothing) {
  // The settings are changed before the load, because LoadData copies them into the new record.
  Tolvar::GameSettings::Instance()->player_default_gold = 250;
  Tolvar::GameSettings::Instance()->level_show_rate = 7;
  DataManager* dm = Loaded();
  const PlayerData& d = dm->playerData;
  EXPECT_EQ(d.coin, 250);
  EXPECT_EQ(d.ratePopupTime, 7);
  EXPECT_EQ(d.onlineRwCount, 2);
  EXPECT_EQ(d.playerTitle, "BEGINNER");
  EXPECT_TRUE(d.isFirstPlay);
  EXPECT_EQ(d.playTime, 0);
  EXPECT_TRUE(d.listItemOwned.empty() && d.listStyleOwned.empty() && d.listRemindNoti.empty() &&
              d.listDailyReceived.empty() && d.listWinTrack.empty() && d.listXmasCount.empty());
  // Loading defaults must not write: a stored value or a backup would make the next start look
  // like that of a returning player.
  EXPECT_FALSE(PlayerPrefs::HasKey(DataManager::kPlayerDataKey));
  EXPECT_FALSE(std::filesystem::exists(DataManager::BackupPath()));
  EXPECT_TRUE(AsideFiles().empty());
}

TEST_F(DataManagerTest, StoredZeroOnlineRewardWaitLoadsAsTwo) {
  PlayerData stored;
  stored.onlineRwCount = 0;
  stored.coin = 12;
  // The zero is planted as raw text so that the correction from 0 to 2 has to happen during the
  // load. The coin value shows that the rest of the record is kept.
  StoreRaw(PlayerDataCodec::ToJson(stored));
  Restart();
  DataManager* dm = Loaded();
  EXPECT_EQ(dm->playerData.onlineRwCount, 2);
  EXPECT_EQ(dm->playerData.coin, 12);
  EXPECT_TRUE(app->log().Contains("rwrwrwrwr"));
}

TEST_F(DataManagerTest, ChangeGoldClampsAtZeroAndAtTheTop) {
  DataManager* dm = Loaded();
  dm->playerData.coin = 30;
  // 30 - 50 would be -20, so the result stops at 0.
  dm->ChangeGold(-50);
  EXPECT_EQ(dm->playerData.coin, 0);
  dm->ChangeGold(25);
  EXPECT_EQ(dm->playerData.coin, 25);
  dm->playerData.coin = INT32_MAX - 5;
  // The sum would be INT32_MAX + 95, which does not fit in 32 bits, so the addition has to be
  // bounded before it is stored.
  dm->ChangeGold(100);
  EXPECT_EQ(dm->playerData.coin, INT32_MAX);
  // INT32_MAX + INT32_MIN is -1, just below the lower bound, so the largest possible loss also
  // ends at 0.
  dm->ChangeGold(INT32_MIN);
  EXPECT_EQ(dm->playerData.coin, 0);
}

TEST_F(DataManagerTest, RecordSurvivesRestartWithUnsetAndSetStyles) {
  DataManager* dm = Loaded();
  dm->playerData.coin = 555;
  dm->playerData.listWinTrack.emplace_back(ThemePool::Sport, 2);
  dm->playerData.curEffect.type = StyleType::Effect;
  dm->playerData.curEffect.styleId = 30;
  dm->playerData.curEffect.effectTemplate = "effects/Hearts";
  // A copy by value, since the component that holds the record belongs to the run that Restart()
  // ends.
  const PlayerData saved = dm->playerData;
  ASSERT_TRUE(dm->SaveData());
  Restart();
  const PlayerData& loaded = Loaded()->playerData;
  EXPECT_EQ(loaded, saved);
  // An outfit that was never chosen comes back as the "no style" record.
  EXPECT_EQ(loaded.curOutfit, StyleData{});
  // Title is the zero value of StyleType, so the type alone cannot tell an unset slot from a
  // title.
  EXPECT_EQ(loaded.curOutfit.type, StyleType::Title);
  EXPECT_EQ(loaded.curEffect.effectTemplate, "effects/Hearts");
}

TEST_F(DataManagerTest, EachSaveRefreshesTheBackupCopy) {
  DataManager* dm = Loaded();
  ASSERT_TRUE(dm->SaveData());
  // The record must differ between the two saves; otherwise a backup left over from the first one
  // would pass.
  dm->ChangeGold(5);
  ASSERT_TRUE(dm->SaveData());
  EXPECT_EQ(ReadAll(DataManager::BackupPath()), PlayerPrefs::GetString(DataManager::kPlayerDataKey));
  EXPECT_EQ(ReadAll(DataManager::BackupPath()), PlayerDataCodec::ToJson(dm->playerData));
}

TEST_F(DataManagerTest, FailedBackupWriteKeepsOldCopyAndIsReportedAsAFailedSave) {
  DataManager* dm = Loaded();
  ASSERT_TRUE(dm->SaveData());
  const std::string before = ReadAll(DataManager::BackupPath());
  const int failedBefore = DataManager::FailedSavesInProcess();
  dm->ChangeGold(40);
  {
    vesk::ScopedFileFault fault([](vesk::AtomicFile::Step s) { return s == vesk::AtomicFile::Step::WriteData ? ENOSPC : 0; });
    EXPECT_FALSE(dm->SaveData());
  }
  EXPECT_EQ(ReadAll(DataManager::BackupPath()), before);
  EXPECT_TRUE(Logged(vesk::LogLevel::Error, "backup copy could not be written"));
  EXPECT_EQ(PlayerPrefs::GetString(DataManager::kPlayerDataKey), PlayerDataCodec::ToJson(dm->playerData));
  EXPECT_TRUE(dm->SavePending());
  EXPECT_EQ(dm->SaveProblem(), "the disk is full");
  EXPECT_EQ(DataManager::FailedSavesInProcess(), failedBefore + 1);
  // Retried at the next save once the disk has room again.
  EXPECT_TRUE(dm->SaveData());
  EXPECT_FALSE(dm->SavePending());
  EXPECT_EQ(ReadAll(DataManager::BackupPath()), PlayerDataCodec::ToJson(dm->playerData));
}

// The name becomes the suffix of the test name, so it must be unique and made of letters, digits
// or underscores. The text is a std::string because it may contain NUL bytes.
struct Damage {
  const char* name;
  std::string text;
};

// The base fixture is already a gtest Test, so the parameter comes in through WithParamInterface
// and not TestWithParam, which would add a second Test base.
class DataManagerCorruptTest : public DataManagerTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DataManagerCorruptTest, KeepsTextAsideAndRestoresLastGoodSave) {
  // The good save has to come first: it creates the backup that the load falls back on after
  // StoreRaw replaces the stored value.
  SaveGoodRecord(777);
  const std::string good = PlayerPrefs::GetString(DataManager::kPlayerDataKey);
  StoreRaw(GetParam().text);
  Restart();

  DataManager* dm = Loaded();
  EXPECT_EQ(dm->playerData.coin, 777);
  EXPECT_EQ(dm->playerData.listItemOwned, (std::vector<int>{3, 5, 8}));
  EXPECT_TRUE(Logged(vesk::LogLevel::Error, "the saved player record is unreadable"));
  const auto aside = AsideFiles();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadAll(aside[0]), GetParam().text);
  // The damaged value was replaced, so the next start is an ordinary one.
  EXPECT_EQ(PlayerPrefs::GetString(DataManager::kPlayerDataKey), good);
  // The second restart shows that the repair was stored: no new error is logged and no second file
  // is put aside.
  Restart();
  EXPECT_EQ(Loaded()->playerData.coin, 777);
  EXPECT_FALSE(Logged(vesk::LogLevel::Error, "unreadable"));
  EXPECT_EQ(AsideFiles().size(), 1u);
}

// An empty object is valid JSON but lacks the required keys, so it counts as unreadable too. The
// binary case passes its length, 23, because a plain C string would end at the first NUL.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataManagerCorruptTest,
    ::testing::Values(Damage{"TruncatedJson", R"({"coin":777,"listItemOwned":[3,5)"},
                      Damage{"WrongTypes", R"({"coin":"777","listItemOwned":"3,5,8"})"},
                      Damage{"EmptyObject", "{}"},
                      Damage{"BinaryGarbage", std::string("\x89PNG\r\n\x1a\n\0\0\xff\xfe\xfd garbage \x7f", 23)}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

TEST_F(DataManagerTest, CorruptRecordWithoutBackupStartsNewPlayerButKeepsTheText) {
  StoreRaw("{\"coin\": 12");
  Restart();
  DataManager* dm = Loaded();
  EXPECT_EQ(dm->playerData.coin, Tolvar::GameSettings::Instance()->player_default_gold);
  EXPECT_TRUE(dm->playerData.isFirstPlay);
  EXPECT_TRUE(Logged(vesk::LogLevel::Error, "starting a new record"));
  ASSERT_EQ(AsideFiles().size(), 1u);
  EXPECT_EQ(ReadAll(AsideFiles()[0]), "{\"coin\": 12");
  // Unlike a plain first start, this load also stores the new record, so the unreadable text is
  // not met again at the next start.
  PlayerData stored;
  std::string error;
  EXPECT_TRUE(PlayerDataCodec::Parse(PlayerPrefs::GetString(DataManager::kPlayerDataKey), stored, error)) << error;
}

TEST_F(DataManagerTest, DamagedDatabaseDoesNotTakeTheProgressWithIt) {
  SaveGoodRecord(4242);
  // The application is shut down before its database files are replaced, and a new one is then
  // opened on the same folder. The -wal and -shm files go as well, since SQLite could otherwise
  // still take committed pages from the log.
  app.reset();
  for (const char* name : {"prefs.sqlite-wal", "prefs.sqlite-shm"}) std::filesystem::remove(dir.path() / name);
  WriteAll(dir.path() / "prefs.sqlite", std::string(4096, '\x5a'));
  app = std::make_unique<Application>(vesk::test::TestOptions(dir.path()));

  DataManager* dm = Loaded();
  EXPECT_EQ(dm->playerData.coin, 4242);
  EXPECT_TRUE(Logged(vesk::LogLevel::Warning, "restored the last good save"));
  // Back in the (new) database, so the copy is no longer the only one.
  EXPECT_EQ(PlayerPrefs::GetString(DataManager::kPlayerDataKey), ReadAll(DataManager::BackupPath()));
}

TEST_F(DataManagerTest, DeleteSaveForgetsBothCopies) {
  SaveGoodRecord(900);
  ASSERT_TRUE(DataManager::DeleteSave());
  Restart();
  // A backup left behind would bring the 900 coins back here, so the default gold proves that both
  // copies are gone.
  EXPECT_EQ(Loaded()->playerData.coin, Tolvar::GameSettings::Instance()->player_default_gold);
  EXPECT_FALSE(std::filesystem::exists(DataManager::BackupPath()));
}

TEST_F(DataManagerTest, StoredStylesAreRefreshedFromTheStyleListById) {
  DataManager* dm = Loaded();
  dm->playerData.curOutfit.type = StyleType::OutfitPack;
  dm->playerData.curOutfit.styleId = 2;
  dm->playerData.curOutfit.icon = "icons/old/Style2";
  dm->playerData.curEffect.type = StyleType::Effect;
  dm->playerData.curEffect.styleId = 99;  // no longer authored
  dm->playerData.curEffect.effectTemplate = "effects/Retired";
  ASSERT_TRUE(dm->SaveData());
  Restart();

  StyleData pack;
  pack.type = StyleType::OutfitPack;
  pack.styleId = 2;
  pack.icon = "icons/styles/Style2";
  pack.skinColorCode = "#F5D0C5";
  // Its type stays at the default, Title, so picking this entry for id 2 would also change the
  // type of the outfit.
  StyleData title;  // same id later in the list must not win
  title.styleId = 2;
  dm = Loaded();
  dm->RestoreStyles({pack, title});
  EXPECT_EQ(dm->playerData.curOutfit, pack);
  EXPECT_EQ(dm->playerData.curEffect.effectTemplate, "effects/Retired");
  EXPECT_TRUE(Logged(vesk::LogLevel::Warning, "style 99 is not in the style list"));

  // A slot that was never set stays the "no style" record.
  DataManager* fresh = vesk::GameObject::Create("Other")->AddComponent<DataManager>();
  // This component loaded nothing, so its styles have id 0, which is not in the list.
  fresh->RestoreStyles({pack, title});
  EXPECT_EQ(fresh->playerData.curOutfit, StyleData{});
}

TEST_F(DataManagerTest, StyleIdNowOfAnotherTypeKeepsTheStoredCopy) {
  DataManager* dm = Loaded();
  dm->playerData.curEffect.type = StyleType::Effect;
  dm->playerData.curEffect.styleId = 3;
  dm->playerData.curEffect.effectTemplate = "effects/Hearts";
  StyleData title;
  title.styleId = 3;
  title.titTxt = "STYLISH";
  // Id 3 is found, but as a Title where the slot holds an Effect. Taking the entry over would lose
  // the effect template, so the stored style stays and a warning is logged.
  dm->RestoreStyles({title});
  EXPECT_EQ(dm->playerData.curEffect.effectTemplate, "effects/Hearts");
  EXPECT_TRUE(Logged(vesk::LogLevel::Warning, "style 3 is now of type Title, not Effect"));
}

// A save written before a field existed: both copies lack the key, and the player keeps everything.
TEST_F(DataManagerTest, RecordMissingAKeyInBothCopiesKeepsTheProgress) {
  SaveGoodRecord(321);
  vesk::Json j = vesk::Json::parse(PlayerPrefs::GetString(DataManager::kPlayerDataKey));
  j.erase("ratePopupTime");
  j["addedByANewerBuild"] = {{"x", 1}};
  StoreRaw(j.dump());
  WriteAll(DataManager::BackupPath(), j.dump());
  Restart();
  DataManager* dm = Loaded();
  EXPECT_EQ(dm->playerData.coin, 321);
  EXPECT_EQ(dm->playerData.listItemOwned, (std::vector<int>{3, 5, 8}));
  EXPECT_EQ(dm->playerData.ratePopupTime, PlayerData{}.ratePopupTime);
  EXPECT_TRUE(AsideFiles().empty());
  int warnings = 0;
  for (const auto& e : app->log().Entries())
    if (e.text.find("has no ratePopupTime") != std::string::npos) ++warnings;
  EXPECT_EQ(warnings, 1);
  ASSERT_TRUE(dm->SaveData());
  const vesk::Json saved = vesk::Json::parse(PlayerPrefs::GetString(DataManager::kPlayerDataKey));
  EXPECT_TRUE(saved.contains("ratePopupTime"));
  EXPECT_EQ(saved["addedByANewerBuild"]["x"], 1) << "a newer build's key survives an older build's save";
}

// The commit of the database fails (through the store's test seam): the caller hears it, the
// player is told once per reason, and pause retries it.
TEST_F(DataManagerTest, FailedCommitIsReportedNoticedOnceAndRetriedOnPause) {
  DataManager* dm = Loaded();
  ASSERT_TRUE(dm->SaveData());
  const int failedBefore = DataManager::FailedSavesInProcess();
  dm->ChangeGold(50);
  {
    auto previous = vesk::PrefsStore::SetFaultHook(
        [](vesk::PrefsStore::Step s) { return s == vesk::PrefsStore::Step::Commit ? SQLITE_FULL : 0; });
    EXPECT_FALSE(dm->SaveData());
    dm->ChangeGold(1);
    EXPECT_FALSE(dm->SaveData());
    vesk::PrefsStore::SetFaultHook(previous);
  }
  EXPECT_EQ(DataManager::FailedSavesInProcess(), failedBefore + 2);
  EXPECT_TRUE(dm->SavePending());
  EXPECT_EQ(dm->SaveProblem(), "database or disk is full");
  EXPECT_EQ(dm->SaveFailureNotices(), 1) << "the same reason twice is one notice";
  EXPECT_TRUE(Logged(vesk::LogLevel::Error, "could not be committed"));
  // Nothing of the failed saves reached the backup copy or the database.
  PlayerData onDisk;
  std::string error;
  ASSERT_TRUE(PlayerDataCodec::Parse(ReadAll(DataManager::BackupPath()), onDisk, error)) << error;
  EXPECT_EQ(onDisk.coin, dm->playerData.coin - 51);

  app->SetPaused(true);
  EXPECT_FALSE(dm->SavePending());
  const int coins = dm->playerData.coin;
  Restart();
  EXPECT_EQ(Loaded()->playerData.coin, coins);
}

// Both the stored record and the backup copy are damaged: both are kept byte for byte.
TEST_F(DataManagerTest, BothCopiesDamagedAreBothKeptAside) {
  SaveGoodRecord(55);
  const std::string recordBytes = std::string("{\"coin\":55,\x01\xff", 13);
  const std::string backupBytes = std::string("{\"coin\":\"lots\"}\n\x00\x02", 18);
  StoreRaw(recordBytes);
  WriteAll(DataManager::BackupPath(), backupBytes);
  Restart();
  DataManager* dm = Loaded();
  EXPECT_EQ(dm->playerData.coin, Tolvar::GameSettings::Instance()->player_default_gold);
  std::vector<std::string> kept;
  for (const auto& p : AsideFiles()) kept.push_back(ReadAll(p));
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_NE(std::find(kept.begin(), kept.end(), recordBytes), kept.end());
  EXPECT_NE(std::find(kept.begin(), kept.end(), backupBytes), kept.end());
  // The new record is in both places now.
  EXPECT_EQ(ReadAll(DataManager::BackupPath()), PlayerPrefs::GetString(DataManager::kPlayerDataKey));
}

// 100,000 levels of nesting in the stored record go down the damaged-record path (no crash).
TEST_F(DataManagerTest, DeeplyNestedRecordIsDamageNotACrash) {
  SaveGoodRecord(808);
  const std::string deep = "{\"coin\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
  StoreRaw(deep);
  Restart();
  DataManager* dm = Loaded();
  EXPECT_EQ(dm->playerData.coin, 808);
  EXPECT_TRUE(Logged(vesk::LogLevel::Error, "nested deeper than 512"));
  ASSERT_EQ(AsideFiles().size(), 1u);
  EXPECT_EQ(ReadAll(AsideFiles()[0]), deep);
}

TEST_F(DataManagerTest, StartRemovesTempFilesOfAnInterruptedWriteOnly) {
  // A dead writer's temp (pid far beyond pid_max), a live one's (ours) and a stranger's file.
  const auto stale = dir.path() / ".player_data.json.tmp-999999999-3";
  const auto live = dir.path() / (".player_data.json.tmp-" + std::to_string(::getpid()) + "-0");
  const auto other = dir.path() / ".notes.tmp-backup";
  for (const auto& p : {stale, live, other}) WriteAll(p, "partial");
  Loaded();
  EXPECT_FALSE(std::filesystem::exists(stale));
  EXPECT_TRUE(std::filesystem::exists(live));
  EXPECT_TRUE(std::filesystem::exists(other));
}

// The database will not open for the whole start (every retry fails): the player comes back from
// the backup copy, is told, and the first save after the fault clears puts the record back.
TEST_F(DataManagerTest, DatabaseThatWillNotOpenCostsNoProgressAndSavesKeepTrying) {
  SaveGoodRecord(640);
  app.reset();
  bool failing = true;
  auto previous = vesk::PrefsStore::SetFaultHook(
      [&](vesk::PrefsStore::Step s) { return s == vesk::PrefsStore::Step::Open && failing ? SQLITE_IOERR : 0; });
  app = std::make_unique<Application>(vesk::test::TestOptions(dir.path()));
  DataManager* dm = Loaded();
  EXPECT_EQ(dm->playerData.coin, 640) << "restored from the backup copy";
  EXPECT_TRUE(dm->SavePending());
  EXPECT_EQ(dm->SaveFailureNotices(), 1);
  EXPECT_EQ(dm->SaveProblem(), "disk I/O error");
  dm->ChangeGold(10);
  EXPECT_FALSE(dm->SaveData());
  failing = false;
  dm->ChangeGold(5);
  EXPECT_TRUE(dm->SaveData());
  vesk::PrefsStore::SetFaultHook(previous);
  EXPECT_FALSE(dm->SavePending());
  Restart();
  EXPECT_EQ(Loaded()->playerData.coin, 655);
}
