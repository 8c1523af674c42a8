#include "services/GameSettings.h"

#include <limits>

#include "engine/core/Application.h"
#include "engine/storage/AtomicFile.h"

namespace Tolvar {

GameSettings& GameSettings::operator=(const GameSettings& other) {
  // Walks Fields(), so a setting missing from that list is not copied.
  std::apply([&](const auto&... field) { ((this->*(field.member) = other.*(field.member)), ...); }, Fields());
  return *this;
}

std::string GameSettings::FileName() const { return "GameSettings.json"; }

void GameSettings::OnEnable() {
  vesk::Debug::Log("GameSettings: OnEnable");
  if (!LoadFromPersistentData()) return;
  // Newer builds may add settings; an older build reads the rest and says what it skipped.
  std::string error, text;
  const std::filesystem::path path = JsonUtils::PersistentPath(FileName(), error);
  if (path.empty() || !vesk::AtomicFile::Read(path, text)) return;
  vesk::Json j = vesk::Json::parse(text, nullptr, false);
  if (!j.is_object()) return;
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool known = false;
    std::apply([&](const auto&... field) { ((known = known || it.key() == field.name), ...); }, Fields());
    if (!known)
      vesk::Debug::LogWarning("GameSettings: unknown key \"" + vesk::Excerpt(it.key()) + "\" in " + FileName() +
                              " ignored (a setting of another build?)");
  }
}

std::string GameSettings::RefuseReason(std::string_view field, std::int64_t value) {
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
    return std::to_string(value) + " is outside the 32-bit range";
  // Every whole-number setting is a count of seconds, plays or coins: none may be negative.
  if (value < 0) return "a negative value (" + std::to_string(value) + ") makes no sense";
  if (field == "gameplay_countdown" && value < 1) return "the shopping phase needs at least 1 second";
  return {};
}

GameSettings GameSettings::Shipped() {
  GameSettings s;
  auto* app = vesk::Application::Current();
  if (!app) return s;
  std::string text, error;
  if (vesk::AtomicFile::Read(app->ResourcePath("settings/GameSettings.json"), text))
    vesk::FillFromJsonText(s, text, error);
  return s;
}

}  // namespace Tolvar
