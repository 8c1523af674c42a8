#pragma once
// The analytics and attribution services' stand-in: each event is appended as one JSON line (time, service,
// name, typed parameters) to events.jsonl in the data folder, which moves to events.1.jsonl at a size limit.
// Nothing leaves the machine.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace vesk {
class Application;
}

namespace sdk {

class EventFile {
 public:
  static constexpr const char* kFileName = "events.jsonl";
  static constexpr const char* kRotatedName = "events.1.jsonl";
  /// Bytes after which the file is rotated (one older file is kept).
  std::uintmax_t sizeLimit = 4u << 20;

  explicit EventFile(vesk::Application& app);

  /// Appends one event; false (logged once) when the file cannot be written.
  bool Append(const std::string& service, const std::string& name, const nlohmann::ordered_json& parameters);

  /// Calls `line` for each event of the folder, oldest first (the rotated file, then the current one).
  /// False when a line is not an event object (`error` says where).
  static bool Read(const std::filesystem::path& dataDir, const std::function<void(const nlohmann::json&)>& line,
                   std::string& error);

 private:
  bool Open();
  vesk::Application& app_;
  std::filesystem::path path_;
  std::ofstream out_;
  std::uintmax_t size_ = 0;
  bool failed_ = false;
};

}  // namespace sdk
