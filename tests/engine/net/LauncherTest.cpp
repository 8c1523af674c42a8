/*
 * Checks how Launcher opens addresses and starts programs. In the OpenUrl tests a ScopedLaunchHook
 * receives the argument list in place of a real launch, and its return value and error text become
 * the result of OpenUrl. The Spawn tests have no hook, so the one that succeeds really runs a
 * program, and its effect is looked for in a temporary directory.
 */
#include "engine/net/Launcher.h"

#include <sys/wait.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/storage/StorageTestUtil.h"

using vesk::Launcher;
using vesk::ScopedLaunchHook;

namespace {

TEST(Launcher, OpenUrlPassesTheAddressAsOneArgumentToXdgOpen) {
  std::vector<std::vector<std::string>> calls;
  ScopedLaunchHook hook([&](const std::vector<std::string>& argv, std::string&) {
    calls.push_back(argv);
    return true;
  });
  const std::string url = "https://example.test/privacy?a=1&b=$(id);touch%20x|cat";
  EXPECT_TRUE(Launcher::OpenUrl(url));
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], (std::vector<std::string>{"xdg-open", url}));
}

TEST(Launcher, RefusesUnsafeAddressesWithoutLaunching) {
  int launches = 0;
  // The comma counts the call and then returns true, so a launch that slipped through would show
  // in both checks.
  ScopedLaunchHook hook([&](const std::vector<std::string>&, std::string&) { return ++launches, true; });
  for (const char* url : {"", "--help", "file:///etc/passwd", "javascript:alert(1)", "https://a b", "nocolon",
                          "https://x\n.test"}) {
    std::string error;
    EXPECT_FALSE(Launcher::OpenUrl(url, &error)) << url;
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
  }
  EXPECT_EQ(launches, 0);
  EXPECT_TRUE(Launcher::IsOpenableUrl("MAILTO:someone@example.test"));
}

TEST(Launcher, HookFailureIsReported) {
  ScopedLaunchHook hook([](const std::vector<std::string>&, std::string& e) { return e = "no browser", false; });
  std::string error;
  EXPECT_FALSE(Launcher::OpenUrl("https://example.test", &error));
  EXPECT_EQ(error, "no browser");
}

TEST(Launcher, SpawnRunsTheProgramWithoutAShellAndLeavesNoZombie) {
  vesk::testing::TempDir tmp;
  // A name a shell would split and chain; without a shell it is one file name.
  auto target = tmp / "a b;touch c";
  std::string error;
  ASSERT_TRUE(Launcher::Spawn({"touch", target.string()}, &error)) << error;
  // Spawn may return before the program has made the file, so look for up to 5 s.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!std::filesystem::exists(target) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_TRUE(std::filesystem::exists(target));
  EXPECT_FALSE(std::filesystem::exists(tmp / "c"));
  EXPECT_FALSE(std::filesystem::exists("c"));
  int status;
  // With WNOHANG, waitpid gives 0 for a child still running and a pid for a finished one not yet
  // collected; -1 means there is no child at all.
  EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1) << "the launched program is not our child";
}

TEST(Launcher, SpawnOfMissingOrNonExecutableProgramFails) {
  std::string error;
  EXPECT_FALSE(Launcher::Spawn({"vesk-no-such-program-xyz"}, &error));
  EXPECT_NE(error.find("not found on PATH"), std::string::npos) << error;

  vesk::testing::TempDir tmp;
  vesk::testing::WriteAll(tmp / "script", "not executable");
  // Cleared so that the message from the first failure cannot satisfy the check below.
  error.clear();
  EXPECT_FALSE(Launcher::Spawn({(tmp / "script").string()}, &error));
  EXPECT_FALSE(error.empty());

  EXPECT_FALSE(Launcher::Spawn({}, &error));
}

}  // namespace
