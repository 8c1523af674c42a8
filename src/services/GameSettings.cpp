#include "services/GameSettings.h"

namespace Tolvar {

GameSettings& GameSettings::operator=(const GameSettings& other) {
  std::apply([&](const auto&... field) { ((this->*(field.member) = other.*(field.member)), ...); }, Fields());
  return *this;
}

std::string GameSettings::FileName() const { return "GameSettings.json"; }

void GameSettings::OnEnable() {
  vesk::Debug::Log("GameSettings: OnEnable");
  LoadFromPersistentData();
}

}  // namespace Tolvar
