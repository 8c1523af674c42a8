#pragma once
// A fresh Application per test, with its own data folder, quiet console and deterministic clock.

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Core.h"

namespace vesk::test {

/// A temporary folder removed when the object goes away.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

/// Options for a test run: a seed, a temp data folder, a simulated clock at 2026-01-01, console quiet.
ApplicationOptions TestOptions(const std::filesystem::path& dataDir, uint64_t seed = 1);

/// Fixture owning one Application (`app`) and its temp data folder (`dir`).
class AppTest : public ::testing::Test {
 protected:
  AppTest();
  ~AppTest() override;
  /// Tears the run down and starts a new one on the same data folder (a "restart" of the game).
  void Restart(uint64_t seed = 1);
  Application& App() { return *app; }

  TempDir dir;
  std::unique_ptr<Application> app;
};

}  // namespace vesk::test
