// `simulate` and the save: failures reach the exit code, one game per folder, options in range,
// whole lines only.
#include <cerrno>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "cli/Cli.h"
#include "cli/Simulate.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolderLock.h"
#include "support/TestApp.h"

namespace {

vesk::cli::SimulateOptions Options(const std::filesystem::path& dir, int levels = 1) {
  vesk::cli::SimulateOptions o;
  o.levels = levels;
  o.dataDir = dir;
  o.startTime = 1767225600.0;
  o.progress = false;
  return o;
}

bool Has(const std::string& text, const std::string& fragment) { return text.find(fragment) != std::string::npos; }

// A full disk under the backup copy: the levels are played and printed, but the run must not
// claim success.
TEST(SimulateSaves, FailedSavesMakeTheRunFail) {
  vesk::test::TempDir dir;
  vesk::ScopedFileFault fault(
      [](vesk::AtomicFile::Step s) { return s == vesk::AtomicFile::Step::WriteData ? ENOSPC : 0; });
  std::ostringstream out, err;
  const int code = vesk::cli::RunSimulate(Options(dir.path()), out, err);
  EXPECT_EQ(code, 1) << err.str();
  EXPECT_TRUE(Has(out.str(), "level 1:"));
  EXPECT_TRUE(Has(err.str(), "save(s) of the player record failed during the run")) << err.str();
}

TEST(SimulateSaves, ASecondGameOnTheSameFolderIsRefusedWithTheHoldersPid) {
  vesk::test::TempDir dir;
  std::string error;
  auto held = vesk::DataFolderLock::Acquire(dir.path(), error);
  ASSERT_TRUE(held) << error;
  std::ostringstream out, err;
  EXPECT_EQ(vesk::cli::RunSimulate(Options(dir.path()), out, err), 2);
  EXPECT_TRUE(Has(err.str(), "in use by another running game (process " + std::to_string(::getpid()) + ")"))
      << err.str();
  EXPECT_EQ(out.str(), "");
  held.reset();
  std::ostringstream out2, err2;
  EXPECT_EQ(vesk::cli::RunSimulate(Options(dir.path()), out2, err2), 0) << err2.str();
}

TEST(SimulateSaves, StartTimesBeyondThe32BitRecordAreRefused) {
  vesk::test::TempDir dir;
  for (double t : {1e300, 2147483647.0, 2147483000.0, -1.0, std::numeric_limits<double>::quiet_NaN(),
                   std::numeric_limits<double>::infinity()}) {
    SCOPED_TRACE(t);
    auto o = Options(dir.path());
    o.startTime = t;
    std::ostringstream out, err;
    EXPECT_EQ(vesk::cli::RunSimulate(o, out, err), 2);
    EXPECT_TRUE(Has(err.str(), "--start-time must be between 0 and")) << err.str();
    EXPECT_EQ(out.str(), "");
  }
}

TEST(SimulateSaves, SeedsOutOfRangeAreRefusedNotClamped) {
  for (const char* seed : {"-1", "18446744073709551616", "99999999999999999999999", "12abc", ""}) {
    SCOPED_TRACE(seed);
    std::vector<std::string> args = {"vesk-runway", "simulate", "--levels", "1", "--seed", seed};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    testing::internal::CaptureStderr();
    const int code = vesk::cli::Main(static_cast<int>(argv.size()), argv.data());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(code, 0);
    EXPECT_TRUE(Has(err, "--seed")) << err;
  }
}

// Counts the flushes of a stream and what was written when each came.
class FlushLog : public std::stringbuf {
 public:
  std::vector<std::string> atFlush;

 protected:
  int sync() override {
    atFlush.push_back(str());
    return 0;
  }
};

TEST(SimulateSaves, EachLineIsFlushedWhole) {
  vesk::test::TempDir dir;
  FlushLog buf;
  std::ostream out(&buf);
  std::ostringstream err;
  ASSERT_EQ(vesk::cli::RunSimulate(Options(dir.path(), 2), out, err), 0) << err.str();
  // Two level lines and the summary, each flushed as soon as it ends.
  ASSERT_GE(buf.atFlush.size(), 3u);
  for (const std::string& s : buf.atFlush) EXPECT_TRUE(s.empty() || s.back() == '\n') << s;
  EXPECT_TRUE(Has(buf.atFlush[0], "level 1:"));
  EXPECT_FALSE(Has(buf.atFlush[0], "level 2:"));
}

}  // namespace
