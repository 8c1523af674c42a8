#include "cli/Events.h"

#include <iomanip>

#include <nlohmann/json.hpp>

#include "engine/storage/DataFolder.h"
#include "sdk/EventFile.h"

namespace vesk::cli {

int RunEvents(const std::optional<std::filesystem::path>& dataDir, const std::string& prefix, std::ostream& out,
              std::ostream& err) {
  const std::filesystem::path dir = ResolveDataDir(dataDir);
  std::error_code ec;
  if (!std::filesystem::exists(dir / sdk::EventFile::kFileName, ec) &&
      !std::filesystem::exists(dir / sdk::EventFile::kRotatedName, ec)) {
    err << "events: no events recorded in " << dir << "\n";
    return 1;
  }
  std::string error;
  const bool ok = sdk::EventFile::Read(dir, [&](const nlohmann::json& e) {
    const std::string name = e["name"].get<std::string>();
    if (name.rfind(prefix, 0) != 0) return;
    out << std::fixed << std::setprecision(3) << e.value("time", 0.0) << "  " << e.value("service", std::string("?")) << "  " << name;
    if (e.contains("parameters") && !e["parameters"].empty()) out << "  " << e["parameters"].dump();
    out << "\n";
  }, error);
  if (!ok) {
    err << "events: " << error << "\n";
    return 1;
  }
  return 0;
}

}  // namespace vesk::cli
