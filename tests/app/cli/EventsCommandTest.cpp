// `vesk-runway events`: filtering by name, following the file as it grows and rotates, and its errors.

#include "cli/Events.h"

#include <chrono>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "sdk/EventFile.h"
#include "support/TestApp.h"

namespace {

using Clock = std::chrono::steady_clock;

class EventsCommandTest : public vesk::test::AppTest {
 protected:
  sdk::EventFile& File() { return app->Service<sdk::EventFile>(); }
  void Add(const std::string& name) { ASSERT_TRUE(File().Append("analytics", name, {{"n", name}})); }
  static int Lines(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }

  /// Follows the folder; `step` runs at each poll with the poll count and answers whether to stop. Gives up
  /// after two seconds so a missed line fails the test instead of hanging it.
  int Follow(const std::function<bool(int)>& step, std::ostringstream& out, std::ostringstream& err,
             const std::string& prefix = "") {
    vesk::cli::EventsOptions o;
    o.dataDir = app->DataDir();
    o.prefix = prefix;
    o.follow = true;
    o.pollInterval = std::chrono::milliseconds(1);
    const auto deadline = Clock::now() + std::chrono::seconds(2);
    int polls = 0;
    timedOut = false;
    o.stop = [&] {
      if (Clock::now() > deadline) return timedOut = true;
      return step(polls++);
    };
    return vesk::cli::RunEvents(o, out, err);
  }
  bool timedOut = false;
};

TEST_F(EventsCommandTest, NameSelectsEventsByPrefix) {
  for (const char* n : {"checkpoint_01_01", "checkpoint_01_12", "level_start", "ad_inter_call", "checkpoint_02_01"}) Add(n);
  const std::vector<std::pair<std::string, int>> cases = {
      {"", 5}, {"checkpoint_", 3}, {"checkpoint_01", 2}, {"level_start", 1}, {"level_start_x", 0}, {"start", 0}};
  for (const auto& [prefix, count] : cases) {
    SCOPED_TRACE(prefix);
    std::ostringstream out, err;
    EXPECT_EQ(vesk::cli::RunEvents(app->DataDir(), prefix, out, err), 0) << err.str();
    EXPECT_EQ(Lines(out.str()), count) << out.str();
  }
}

TEST_F(EventsCommandTest, FollowPrintsWhatWasThereAndEveryLineAppendedAfterwards) {
  Add("before");
  std::ostringstream out, err;
  const int rc = Follow([&](int poll) {
    if (poll == 0) Add("after");
    return out.str().find("after") != std::string::npos;
  }, out, err);
  EXPECT_EQ(rc, 0) << err.str();
  EXPECT_FALSE(timedOut) << out.str();
  EXPECT_EQ(Lines(out.str()), 2) << out.str();
  EXPECT_LT(out.str().find("before"), out.str().find("after"));
}

TEST_F(EventsCommandTest, FollowWaitsForTheFirstEventOfAFreshFolderAndFilters) {
  std::ostringstream out, err;
  const int rc = Follow([&](int poll) {
    if (poll == 2) {
      Add("ad_inter_call");
      Add("level_start");
    }
    return out.str().find("level_start") != std::string::npos;
  }, out, err, "level_");
  EXPECT_EQ(rc, 0) << err.str();
  EXPECT_FALSE(timedOut);
  EXPECT_EQ(Lines(out.str()), 1) << out.str();
}

TEST_F(EventsCommandTest, FollowReadsThroughRotationsWithoutLosingOrRepeatingALine) {
  // Lines appended per poll: one rotation at most between polls, or two (the middle file never opened).
  for (int perPoll : {2, 5}) {
    SCOPED_TRACE(perPoll);
    Restart();
    std::filesystem::remove(app->DataDir() / sdk::EventFile::kFileName);
    std::filesystem::remove(app->DataDir() / sdk::EventFile::kRotatedName);
    File().sizeLimit = 300;  // three lines a file
    Add("e0");
    std::ostringstream out, err;
    int next = 1;
    const int rc = Follow([&](int) {
      for (int k = 0; k < perPoll && next < 40; ++k) Add("e" + std::to_string(next++));
      return next >= 40 && out.str().find("\"e39\"") != std::string::npos;
    }, out, err);
    EXPECT_EQ(rc, 0) << err.str();
    EXPECT_FALSE(timedOut) << out.str();
    EXPECT_TRUE(std::filesystem::exists(app->DataDir() / sdk::EventFile::kRotatedName));
    std::istringstream lines(out.str());
    int expected = 0;
    for (std::string line; std::getline(lines, line); ++expected)
      ASSERT_NE(line.find("  e" + std::to_string(expected) + "  "), std::string::npos) << line;
    EXPECT_EQ(expected, 40);
  }
}

TEST_F(EventsCommandTest, FollowPrintsALineOnlyOnceItIsComplete) {
  Add("first");
  const auto path = app->DataDir() / sdk::EventFile::kFileName;
  std::ostringstream out, err;
  const int rc = Follow([&](int poll) {
    if (poll == 0) std::ofstream(path, std::ios::app) << R"({"time":1,"service":"analytics","name":"sec)";
    if (poll == 3) {
      EXPECT_EQ(Lines(out.str()), 1) << "half a line is not printed";
      std::ofstream(path, std::ios::app) << R"(ond","parameters":{}})" << "\n";
    }
    return out.str().find("second") != std::string::npos;
  }, out, err);
  EXPECT_EQ(rc, 0) << err.str();
  EXPECT_FALSE(timedOut);
  EXPECT_EQ(Lines(out.str()), 2);
}

TEST_F(EventsCommandTest, ABadLineOrAMissingFolderIsAnErrorWithoutAndWithFollow) {
  std::ostringstream out, err;
  vesk::cli::EventsOptions missing;
  missing.dataDir = app->DataDir() / "nope";
  missing.follow = true;
  EXPECT_EQ(vesk::cli::RunEvents(missing, out, err), 1);
  EXPECT_NE(err.str().find("no such folder"), std::string::npos) << err.str();

  Add("fine");
  std::ofstream(app->DataDir() / sdk::EventFile::kFileName, std::ios::app) << "[1,2]\n";
  std::ostringstream out2, err2;
  EXPECT_EQ(vesk::cli::RunEvents(app->DataDir(), "", out2, err2), 1);
  EXPECT_NE(err2.str().find("events.jsonl:2: not an event"), std::string::npos) << err2.str();
  std::ostringstream out3, err3;
  EXPECT_EQ(Follow([](int) { return false; }, out3, err3), 1);
  EXPECT_FALSE(timedOut) << "the bad line ends the follow at once";
  EXPECT_NE(err3.str().find("events.jsonl:2: not an event"), std::string::npos) << err3.str();
}

}  // namespace
