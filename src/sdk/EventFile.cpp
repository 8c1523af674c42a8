#include "sdk/EventFile.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace sdk {

EventFile::EventFile(vesk::Application& app) : app_(app) {}

bool EventFile::Open() {
  if (out_.is_open()) return true;
  if (failed_ || app_.DataDir().empty()) return false;
  path_ = app_.DataDir() / kFileName;
  std::error_code ec;
  size_ = std::filesystem::exists(path_, ec) ? std::filesystem::file_size(path_, ec) : 0;
  out_.open(path_, std::ios::app | std::ios::binary);
  if (!out_) {
    failed_ = true;
    vesk::Debug::LogError("EventFile: cannot write " + path_.string() + "; events are not recorded");
    return false;
  }
  return true;
}

bool EventFile::Append(const std::string& service, const std::string& name, const nlohmann::ordered_json& parameters) {
  if (!Open()) return false;
  nlohmann::ordered_json j;
  j["time"] = std::round(app_.deviceClock().NowUtcSeconds() * 1000.0) / 1000.0;
  j["service"] = service;
  j["name"] = name;
  j["parameters"] = parameters.is_null() ? nlohmann::ordered_json::object() : parameters;
  const std::string line = j.dump() + "\n";
  if (size_ > 0 && size_ + line.size() > sizeLimit) {
    out_.close();
    std::error_code ec;
    std::filesystem::rename(path_, app_.DataDir() / kRotatedName, ec);
    if (ec) vesk::Debug::LogWarning("EventFile: cannot rotate " + path_.string() + ": " + ec.message());
    if (!Open()) return false;
    size_ = std::filesystem::file_size(path_, ec);
  }
  out_ << line;
  out_.flush();
  if (!out_) {
    failed_ = true;
    out_.close();
    vesk::Debug::LogError("EventFile: writing " + path_.string() + " failed; events are not recorded");
    return false;
  }
  size_ += line.size();
  return true;
}

bool EventFile::Read(const std::filesystem::path& dataDir, const std::function<void(const nlohmann::json&)>& line,
                     std::string& error) {
  for (const char* name : {kRotatedName, kFileName}) {
    std::ifstream in(dataDir / name, std::ios::binary);
    if (!in) continue;
    int n = 0;
    for (std::string text; std::getline(in, text);) {
      ++n;
      if (text.empty()) continue;
      nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
      if (j.is_discarded() || !j.is_object() || !j.contains("name") || !j["name"].is_string()) {
        error = (dataDir / name).string() + ":" + std::to_string(n) + ": not an event";
        return false;
      }
      line(j);
    }
  }
  return true;
}

}  // namespace sdk
