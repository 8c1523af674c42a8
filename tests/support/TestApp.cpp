/*
 * Gives each test an application on a throwaway data folder with a fixed clock start and seed, so
 * that runs are repeatable.
 */
#include "support/TestApp.h"

#include <atomic>
#include <random>
#include <unistd.h>

namespace vesk::test {

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  auto base = std::filesystem::temp_directory_path();
  std::random_device rd;
  path_ = base / ("vesk-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                  std::to_string(rd()));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  // The error code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

ApplicationOptions TestOptions(const std::filesystem::path& dataDir, uint64_t seed) {
  ApplicationOptions o;
  o.seed = seed;
  o.dataDir = dataDir;
  o.simulatedClockStart = 1767225600.0;  // 2026-01-01 00:00 UTC
  o.consoleLevel = LogLevel::Error;
  return o;
}

AppTest::AppTest() { app = std::make_unique<Application>(TestOptions(dir.path())); }

AppTest::~AppTest() { app.reset(); }

void AppTest::Restart(uint64_t seed) {
  // The old run must end first, so that two applications never share the folder.
  app.reset();
  app = std::make_unique<Application>(TestOptions(dir.path(), seed));
}

}  // namespace vesk::test
