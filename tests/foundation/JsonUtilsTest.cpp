#include "foundation/JsonUtils.h"

#include <gtest/gtest.h>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/StorageTestUtil.h"

using vesk::Application;
using vesk::testing::QuietOptions;
using vesk::testing::ReadAll;
using vesk::testing::TempDir;
using vesk::testing::WriteAll;

namespace {

// Nested record whose own defaults differ from the {4, "pack"} that Settings gives it. That
// difference shows whether a load merged into the existing object or replaced it.
struct Style {
  int styleId = 0;
  std::string styleName;
  static constexpr auto Fields() {
    return std::tuple{vesk::Field("styleId", &Style::styleId), vesk::Field("styleName", &Style::styleName)};
  }
};

// Covers the value kinds under test: integer, float, bool, list, nested record and string. The
// order in Fields() is also the order expected in the saved text, so moving an entry there changes
// the file layout.
struct Settings {
  int gameplay_countdown = 150;
  float inter_capping = 30.5f;
  bool is_require_internet = false;
  std::vector<int> levels{1, 2, 3};
  Style style{4, "pack"};
  std::string privacy_url = "https://example.test/privacy";
  static constexpr auto Fields() {
    return std::tuple{vesk::Field("gameplay_countdown", &Settings::gameplay_countdown),
                      vesk::Field("inter_capping", &Settings::inter_capping),
                      vesk::Field("is_require_internet", &Settings::is_require_internet),
                      vesk::Field("levels", &Settings::levels),
                      vesk::Field("style", &Settings::style),
                      vesk::Field("privacy_url", &Settings::privacy_url)};
  }
};

class JsonUtilsTest : public ::testing::Test {
 protected:
  // Must stay ahead of app and file, since both are initialised from its path. Members are
  // destroyed in reverse order, so the Application also goes before the folder object.
  TempDir tmp;
  Application app{QuietOptions(tmp.path())};
  std::filesystem::path file = tmp / "GameSettings.json";

  // Matches part of a message at an exact level, so an error text logged as a plain message does
  // not count.
  bool Logged(vesk::LogLevel level, const std::string& fragment) {
    for (const auto& e : app.log().Entries())
      if (e.level == level && e.text.find(fragment) != std::string::npos) return true;
    return false;
  }
};

TEST_F(JsonUtilsTest, PartialFileChangesOnlyItsKeysAndReplacesLists) {
  const std::string text = R"({"gameplay_countdown": 90, "levels": [7], "style": {"styleId": 9}})";
  WriteAll(file, text);
  Settings s;
  // Moved away from the default 30.5 so that a kept value can be told apart from a reset one.
  s.inter_capping = 12.0f;
  ASSERT_TRUE(JsonUtils::LoadFromPersistentData(s, "GameSettings.json"));
  EXPECT_EQ(s.gameplay_countdown, 90);
  // The file's list takes the place of the default {1, 2, 3}; merging would have left more than
  // the single 7.
  EXPECT_EQ(s.levels, std::vector<int>{7});
  EXPECT_EQ(s.style.styleId, 9);
  EXPECT_EQ(s.style.styleName, "") << "an object in the file replaces the nested record";
  EXPECT_EQ(s.inter_capping, 12.0f) << "absent keys keep the current value, not the default";
  EXPECT_FALSE(s.is_require_internet);
  EXPECT_EQ(s.privacy_url, "https://example.test/privacy");
  EXPECT_TRUE(app.log().Contains("LoadFromPersistentData: Load file \"" + file.string() + "\""));
  EXPECT_TRUE(app.log().Contains("LoadFromPersistentData: File content: " + text));
}

TEST_F(JsonUtilsTest, MissingFileLeavesRecordAndSaysFileNotFound) {
  Settings s;
  s.gameplay_countdown = 77;
  EXPECT_FALSE(JsonUtils::LoadFromPersistentData(s, "GameSettings.json"));
  EXPECT_EQ(s.gameplay_countdown, 77);
  EXPECT_TRUE(app.log().Contains("LoadFromPersistentData: Load file \"" + file.string() + "\""));
  EXPECT_TRUE(Logged(vesk::LogLevel::Log, "LoadFromPersistentData: File not found "));
}

struct BrokenCase {
  const char* name;
  const char* text;
};

class JsonUtilsBroken : public JsonUtilsTest, public ::testing::WithParamInterface<BrokenCase> {};

// A load is all or nothing. In the WrongType row gameplay_countdown is a valid 90 and comes before
// the bad levels value, yet the record must still hold 33. Values therefore can't be written into
// the caller's record before the whole text has been accepted.
TEST_P(JsonUtilsBroken, UnreadableTextLeavesTheRecordAndNamesTheFile) {
  WriteAll(file, GetParam().text);
  Settings s;
  s.gameplay_countdown = 33;
  EXPECT_FALSE(JsonUtils::LoadFromPersistentData(s, "GameSettings.json"));
  EXPECT_EQ(s.gameplay_countdown, 33);
  EXPECT_EQ(s.levels, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(Logged(vesk::LogLevel::Error, "\"" + file.string() + "\" could not be read"));
}

INSTANTIATE_TEST_SUITE_P(Cases, JsonUtilsBroken,
                         ::testing::Values(BrokenCase{"Truncated", R"({"gameplay_countdown": 90, "lev)"},
                                           BrokenCase{"Garbage", "\x01\x02 not json"},
                                           BrokenCase{"WrongType", R"({"gameplay_countdown": 90, "levels": "x"})"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(JsonUtilsTest, SaveWritesAllFieldsInOrderAndLoadsBack) {
  Settings s;
  s.gameplay_countdown = 120;
  // Emptied because the default is {1, 2, 3}: the reloaded record starts with three entries, so an
  // empty result proves that the saved empty list was applied.
  s.levels = {};
  ASSERT_TRUE(JsonUtils::SaveToPersistentData(s, "GameSettings.json"));
  std::string text = ReadAll(file);
  EXPECT_LT(text.find("gameplay_countdown"), text.find("inter_capping"));
  EXPECT_LT(text.find("style"), text.find("privacy_url"));
  // 30.5 has an exact binary form, so its text shows no rounding digits.
  EXPECT_NE(text.find("30.5"), std::string::npos);
  EXPECT_TRUE(app.log().Contains("SaveToPersistentData: Save to file \"" + file.string() + "\""));
  EXPECT_TRUE(app.log().Contains("SaveToPersistentData: File content: " + text));

  Settings loaded;
  ASSERT_TRUE(JsonUtils::LoadFromPersistentData(loaded, "GameSettings.json"));
  EXPECT_EQ(loaded.gameplay_countdown, 120);
  EXPECT_TRUE(loaded.levels.empty());
  EXPECT_EQ(loaded.style.styleName, "pack");
}

TEST_F(JsonUtilsTest, FailedSaveKeepsTheOldFileAndReportsIt) {
  WriteAll(file, R"({"gameplay_countdown": 1})");
  // Returning ENOSPC makes the data-writing step fail as on a full disk, while 0 lets the other
  // steps proceed. The fault stays active until the end of the test.
  vesk::ScopedFileFault fault([](vesk::AtomicFile::Step s) { return s == vesk::AtomicFile::Step::WriteData ? ENOSPC : 0; });
  EXPECT_FALSE(JsonUtils::SaveToPersistentData(Settings{}, "GameSettings.json"));
  // The old content has to survive a failed write, so the target can't be truncated before the new
  // data is complete.
  EXPECT_EQ(ReadAll(file), R"({"gameplay_countdown": 1})");
  EXPECT_TRUE(Logged(vesk::LogLevel::Error, "disk full"));
}

TEST_F(JsonUtilsTest, RefusesNamesOutsideTheDataFolder) {
  Settings s;
  // These names cover a parent path, an absolute path, a subfolder, a bare parent reference and an
  // empty name. Saving and loading must both refuse each one.
  for (const char* name : {"../escape.json", "/etc/passwd", "sub/file.json", "..", ""}) {
    EXPECT_FALSE(JsonUtils::SaveToPersistentData(s, name)) << name;
    EXPECT_FALSE(JsonUtils::LoadFromPersistentData(s, name)) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(tmp.path().parent_path() / "escape.json"));
  EXPECT_TRUE(Logged(vesk::LogLevel::Error, "is not a plain file name"));
}

}  // namespace

namespace {

// A hostile settings file: terminal escapes and 10 MB of one field. Nothing long or raw reaches
// the log, the nesting is refused, and the record keeps its values.
TEST_F(JsonUtilsTest, HostileFileIsQuotedShortAndEscaped) {
  const std::string escapes = "{\"privacy_url\": \"\x1b]0;owned\x07\x1b[2J\"";
  struct Case {
    std::string text;
    const char* reason;
  };
  const Case cases[] = {
      {escapes + std::string(10 << 20, 'A') + "\"", nullptr},
      {"{\"levels\": " + std::string(100000, '[') + std::string(100000, ']') + "}", "nested deeper than 512"},
      {"{\"gameplay_countdown\": \"" + std::string(10 << 20, 'B') + "\"}", "gameplay_countdown"},
  };
  for (const auto& c : cases) {
    app.log().Clear();
    WriteAll(file, c.text);
    Settings s;
    JsonUtils::LoadFromPersistentData(s, "GameSettings.json");
    for (const auto& e : app.log().Entries()) {
      EXPECT_LT(e.text.size(), 1000u) << e.text.substr(0, 200);
      EXPECT_EQ(e.text.find('\x1b'), std::string::npos) << e.text.substr(0, 200);
    }
    if (c.reason) {
      EXPECT_TRUE(Logged(vesk::LogLevel::Error, c.reason));
      EXPECT_EQ(s.gameplay_countdown, 150);
    }
  }
}

}  // namespace
