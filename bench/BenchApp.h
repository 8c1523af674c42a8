#pragma once
// An application on a fresh data folder for one benchmark run, removed afterwards: under $VESK_BENCH_DIR
// when set (point it at the disk you care about), else under the system temp dir.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "engine/core/Core.h"

class BenchApp {
 public:
  explicit BenchApp(const std::string& name) {
    const char* env = std::getenv("VESK_BENCH_DIR");
    const std::filesystem::path base = env && *env ? std::filesystem::path(env) : std::filesystem::temp_directory_path();
    dir_ = base / ("vesk-bench-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    vesk::ApplicationOptions options;
    options.dataDir = dir_;
    options.consoleLog = false;
    app_ = std::make_unique<vesk::Application>(options);
  }
  ~BenchApp() {
    app_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  BenchApp(const BenchApp&) = delete;
  BenchApp& operator=(const BenchApp&) = delete;

  vesk::Application& app() { return *app_; }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<vesk::Application> app_;
};
