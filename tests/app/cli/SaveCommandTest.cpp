// `vesk-runway save export|import|check` on real data folders.
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli/SaveCommand.h"
#include "cli/Simulate.h"
#include "engine/storage/DataFolderLock.h"
#include "progress/SaveArchive.h"
#include "support/TestApp.h"

namespace {

using vesk::cli::RunSaveCommand;
using vesk::cli::SaveCommandOptions;

std::string Read(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void Write(const std::filesystem::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

struct Result {
  int code;
  std::string out, err;
};

Result RunSave(const std::string& command, const std::filesystem::path& dir, const std::filesystem::path& file = {},
           bool json = false) {
  SaveCommandOptions o;
  o.command = command;
  o.dataDir = dir;
  o.file = file;
  o.json = json;
  std::ostringstream out, err;
  const int code = RunSaveCommand(o, out, err);
  return {code, out.str(), err.str()};
}

nlohmann::json Check(const std::filesystem::path& dir) {
  return nlohmann::json::parse(RunSave("check", dir, {}, true).out);
}

class SaveCommand : public ::testing::Test {
 protected:
  // A folder with two levels of progress.
  void Play(const std::filesystem::path& dir, int levels, uint64_t seed) {
    vesk::cli::SimulateOptions o;
    o.levels = levels;
    o.seed = seed;
    o.dataDir = dir;
    o.startTime = 1767225600.0;
    o.progress = false;
    std::ostringstream out, err;
    ASSERT_EQ(vesk::cli::RunSimulate(o, out, err), 0) << err.str();
  }
  vesk::test::TempDir from, to, files;
};

TEST_F(SaveCommand, ExportThenImportCarriesTheRecordAndKeepsTheOldSaveAside) {
  Play(from.path(), 2, 3);
  Play(to.path(), 1, 4);
  const auto file = files.path() / "save.json";
  const Result exported = RunSave("export", from.path(), file);
  ASSERT_EQ(exported.code, 0) << exported.err;
  const auto exportJson = nlohmann::json::parse(Read(file));
  EXPECT_EQ(exportJson["format"], "vesk-runway-save");
  EXPECT_EQ(exportJson["version"], 1);
  EXPECT_EQ(exportJson["checksum"], SaveArchive::Checksum(exportJson["record"].get<std::string>()));

  const std::string before = Read(to.path() / "player_data.json");
  const Result imported = RunSave("import", to.path(), file);
  ASSERT_EQ(imported.code, 0) << imported.err;
  const auto state = Check(to.path());
  EXPECT_EQ(state["database"]["playTime"], 2);
  EXPECT_EQ(state["copiesAgree"], true);
  EXPECT_EQ(state["database"], Check(from.path())["database"]);
  bool kept = false;
  for (const auto& e : std::filesystem::directory_iterator(to.path()))
    if (e.path().filename().string().rfind("player_data.before-import-", 0) == 0)
      kept = kept || Read(e.path()) == before;
  EXPECT_TRUE(kept) << "the replaced save is kept byte for byte";
}

struct BadExport {
  const char* name;
  std::function<void(nlohmann::ordered_json&)> spoil;
  const char* fragment;
};

class SaveImportRefuses : public SaveCommand, public ::testing::WithParamInterface<BadExport> {};

TEST_P(SaveImportRefuses, AndChangesNothing) {
  Play(from.path(), 1, 5);
  Play(to.path(), 1, 6);
  const auto file = files.path() / "save.json";
  ASSERT_EQ(RunSave("export", from.path(), file).code, 0);
  auto j = nlohmann::ordered_json::parse(Read(file));
  GetParam().spoil(j);
  Write(file, j.dump());
  const std::string db = Read(to.path() / "prefs.sqlite"), backup = Read(to.path() / "player_data.json");
  const Result r = RunSave("import", to.path(), file);
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find(GetParam().fragment), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("nothing was changed"), std::string::npos) << r.err;
  EXPECT_EQ(Read(to.path() / "prefs.sqlite"), db);
  EXPECT_EQ(Read(to.path() / "player_data.json"), backup);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveImportRefuses,
    ::testing::Values(
        BadExport{"FlippedByte",
                  [](auto& j) {
                    std::string r = j["record"];
                    r[8] = r[8] == '1' ? '2' : '1';
                    j["record"] = r;
                  },
                  "checksum"},
        BadExport{"NewerVersion", [](auto& j) { j["version"] = 2; }, "format version 2"},
        BadExport{"NotAnExport", [](auto& j) { j = {{"coin", 5}}; }, "not an exported save"},
        BadExport{"BadRecordWithRightChecksum",
                  [](auto& j) {
                    const std::string r = R"({"coin":-1,"isFirstPlay":3})";
                    j["record"] = r;
                    j["checksum"] = SaveArchive::Checksum(r);
                  },
                  "isFirstPlay: expected true or false"},
        BadExport{"DeeplyNested",
                  [](auto& j) {
                    j["extra"] = nlohmann::ordered_json::parse(std::string(600, '[') + std::string(600, ']'));
                  },
                  "nested deeper than 512"}),
    [](const ::testing::TestParamInfo<BadExport>& info) { return std::string(info.param.name); });

TEST_F(SaveCommand, ImportIntoAFolderInUseIsRefused) {
  Play(from.path(), 1, 7);
  const auto file = files.path() / "save.json";
  ASSERT_EQ(RunSave("export", from.path(), file).code, 0);
  std::string error;
  auto lock = vesk::DataFolderLock::Acquire(to.path(), error);
  ASSERT_TRUE(lock) << error;
  const Result r = RunSave("import", to.path(), file);
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("in use by another running game"), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(to.path() / "player_data.json"));
}

TEST_F(SaveCommand, CheckReportsADamagedBackupWithoutTouchingIt) {
  Play(from.path(), 1, 8);
  Write(from.path() / "player_data.json", "{\"coin\": 1");
  const Result r = RunSave("check", from.path());
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.out.find("backup copy (player_data.json): damaged"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("record in the database (prefs.sqlite): readable: 1 level(s) started"), std::string::npos)
      << r.out;
  EXPECT_EQ(Read(from.path() / "player_data.json"), "{\"coin\": 1");
  const Result none = RunSave("check", to.path());
  EXPECT_EQ(none.code, 0);
  EXPECT_NE(none.out.find("absent"), std::string::npos);
  EXPECT_EQ(RunSave("export", to.path(), files.path() / "x.json").code, 1);
}

}  // namespace
