/*
 * Checks that a file is replaced whole or left as it was, and that a failed write says why. Tests
 * work in a temporary folder of their own and look at the result, the file's content and the
 * number of entries left behind. The fault cases make one chosen step of the write fail, then
 * write again without the fault to show that nothing lingers.
 */
#include "engine/storage/AtomicFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <gtest/gtest.h>

#include "engine/storage/StorageTestUtil.h"

using vesk::AtomicFile;
using vesk::ScopedFileFault;
using vesk::testing::ReadAll;
using vesk::testing::TempDir;
using vesk::testing::WriteAll;

namespace {

// Counts whatever lies directly in the folder, so a result of 1 means the target file is alone.
int CountEntries(const std::filesystem::path& dir) {
  int n = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++n;
  return n;
}

TEST(AtomicFile, WritesNewFileAndReplacesOldOne) {
  TempDir tmp;
  auto file = tmp / "GameSettings.json";
  ASSERT_TRUE(AtomicFile::Write(file, "first").ok);
  EXPECT_EQ(ReadAll(file), "first");
  // The length is given because a plain C string would end at the nul: 6 + 1 + 8 = 15 bytes.
  auto r = AtomicFile::Write(file, std::string("second\0with nul", 15));
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(ReadAll(file), std::string("second\0with nul", 15));
  EXPECT_EQ(CountEntries(tmp.path()), 1) << "temporary files must not be left behind";
}

TEST(AtomicFile, KeepsThePermissionsOfTheReplacedFile) {
  TempDir tmp;
  auto file = tmp / "private.json";
  WriteAll(file, "old");
  // Owner-only access has to survive the write, or replacing a private file would open it to other
  // users.
  ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
  ASSERT_TRUE(AtomicFile::Write(file, "new").ok);
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// One failing step, the errno value it reports and what must be seen afterwards. name becomes part
// of the test's name, so it must be unique and free of spaces.
struct FaultCase {
  AtomicFile::Step step;
  int err;
  const char* name;
  const char* expectedText;  // the file's content after the failed write
  const char* reasonFragment;
};

class AtomicFileFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(AtomicFileFault, FailureIsReportedAndLeavesOldOrNewFileWhole) {
  const FaultCase& c = GetParam();
  TempDir tmp;
  auto file = tmp / "data.json";
  WriteAll(file, "old contents");
  {
    // The callback is asked at each step and returns the error to inject, or 0 to let the step go
    // ahead. The enclosing block ends the fault before the later write.
    ScopedFileFault fault([&](AtomicFile::Step s) { return s == c.step ? c.err : 0; });
    auto r = AtomicFile::Write(file, "new contents");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find(c.reasonFragment), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(file.string()), std::string::npos) << "the error names the file: " << r.error;
  }
  EXPECT_EQ(ReadAll(file), c.expectedText);
  EXPECT_EQ(CountEntries(tmp.path()), 1) << "the temporary file must be removed";
  // With the fault gone the next write goes through.
  ASSERT_TRUE(AtomicFile::Write(file, "later").ok);
  EXPECT_EQ(ReadAll(file), "later");
}

INSTANTIATE_TEST_SUITE_P(
    Steps, AtomicFileFault,
    ::testing::Values(
        FaultCase{AtomicFile::Step::CreateTemp, EACCES, "CreateTemp", "old contents", "permissions"},
        FaultCase{AtomicFile::Step::WriteData, ENOSPC, "DiskFull", "old contents", "disk full"},
        FaultCase{AtomicFile::Step::SyncFile, EIO, "SyncFile", "old contents", "flush the file"},
        FaultCase{AtomicFile::Step::CloseFile, EIO, "CloseFile", "old contents", "close"},
        FaultCase{AtomicFile::Step::Rename, EXDEV, "Rename", "old contents", "replace the old file"},
        // After the rename the new text is in place; the missing folder sync is still a failure.
        FaultCase{AtomicFile::Step::SyncFolder, EIO, "SyncFolder", "new contents", "flush the folder"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AtomicFile, WriteIntoMissingFolderFailsWithReason) {
  TempDir tmp;
  // Write does not create missing parent folders; the system's own error text must reach the
  // caller.
  auto r = AtomicFile::Write(tmp / "no/such/dir/file.json", "x");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("No such file"), std::string::npos) << r.error;
}

TEST(AtomicFile, ReadDistinguishesMissingFromUnreadable) {
  TempDir tmp;
  std::string out = "untouched";
  auto missing = AtomicFile::Read(tmp / "absent.json", out);
  EXPECT_FALSE(missing.ok);
  EXPECT_TRUE(missing.notFound);
  // A missing file leaves the output as it was, so a caller can fill in defaults beforehand.
  EXPECT_EQ(out, "untouched");

  // A folder exists but cannot be read as a file, so this failure must not pass for a missing
  // file.
  auto folder = AtomicFile::Read(tmp.path(), out);
  EXPECT_FALSE(folder.ok);
  EXPECT_FALSE(folder.notFound);
  EXPECT_NE(folder.error.find("folder"), std::string::npos) << folder.error;

  // The whole text is compared, so a read that stopped early or appended to the old content would
  // fail.
  std::string big(200000, 'x');
  WriteAll(tmp / "big", big);
  auto ok = AtomicFile::Read(tmp / "big", out);
  ASSERT_TRUE(ok.ok);
  EXPECT_EQ(out, big);
}

}  // namespace
