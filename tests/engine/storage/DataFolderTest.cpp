/*
 * Checks how the data folder is chosen and how it is created. A table of cases drives one
 * parameterised test of ResolveDataDir, with HOME and XDG_DATA_HOME replaced by ScopedEnv so that
 * the result does not depend on the machine. The two plain tests work inside a TempDir and touch
 * the real file system.
 */
#include "engine/storage/DataFolder.h"

#include <gtest/gtest.h>

#include "engine/storage/StorageTestUtil.h"

using vesk::ResolveDataDir;
using vesk::testing::ScopedEnv;

namespace {

struct DirCase {
  const char* name;
  std::optional<std::string> override;
  std::optional<std::string> xdg;
  std::string expected;
};

class DataFolderResolve : public ::testing::TestWithParam<DirCase> {};

TEST_P(DataFolderResolve, FollowsOverrideThenXdgThenHome) {
  const DirCase& c = GetParam();
  ScopedEnv home("HOME", std::string("/home/tester"));
  ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
  std::optional<std::filesystem::path> override;
  // An empty string in a case becomes an engaged optional holding an empty path, which is a
  // different input from nullopt.
  if (c.override) override = *c.override;
  EXPECT_EQ(ResolveDataDir(override), std::filesystem::path(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DataFolderResolve,
    ::testing::Values(DirCase{"OverrideWins", "/tmp/mine", "/xdg", "/tmp/mine"},
                      DirCase{"XdgWhenNoOverride", std::nullopt, "/xdg", "/xdg/vesk-runway"},
                      DirCase{"EmptyOverrideIgnored", "", "/xdg", "/xdg/vesk-runway"},
                      DirCase{"HomeWhenNoXdg", std::nullopt, std::nullopt, "/home/tester/.local/share/vesk-runway"},
                      DirCase{"EmptyXdgIgnored", std::nullopt, "", "/home/tester/.local/share/vesk-runway"},
                      DirCase{"RelativeXdgIgnored", std::nullopt, "rel/data", "/home/tester/.local/share/vesk-runway"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DataFolder, EnsureDirectoryCreatesNestedAndRefusesAFile) {
  vesk::testing::TempDir tmp;
  // An empty string means success; on failure the returned text is the error message.
  EXPECT_EQ(vesk::EnsureDirectory(tmp / "a/b/c"), "");
  EXPECT_TRUE(std::filesystem::is_directory(tmp / "a/b/c"));
  vesk::testing::WriteAll(tmp / "file", "x");
  std::string err = vesk::EnsureDirectory(tmp / "file");
  EXPECT_NE(err.find("not a folder"), std::string::npos) << err;
}

TEST(DataFolder, ApplicationWithoutFolderGetsTheResolvedOne) {
  vesk::testing::TempDir tmp;
  // Must come before the Application, which is given no folder. Destruction runs in reverse, so
  // the Application ends before the variable is restored and the folder removed.
  ScopedEnv xdg("XDG_DATA_HOME", tmp.path().string());
  vesk::ApplicationOptions o;
  o.consoleLog = false;
  vesk::Application app(o);
  EXPECT_EQ(vesk::DataDirOf(app), tmp / "vesk-runway");
  EXPECT_EQ(app.DataDir(), tmp / "vesk-runway");
}

}  // namespace
