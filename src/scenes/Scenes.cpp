/*
 * Registers the boot and game scenes, then loads the boot scene at once by its build index.
 */
#include "scenes/Scenes.h"

#include "scenes/BootSceneBuilder.h"
#include "scenes/GameSceneBuilder.h"

namespace scenes {

void RegisterAll() {
  BootSceneBuilder::Register();
  GameSceneBuilder::Register();
}

void StartGame() {
  RegisterAll();
  vesk::SceneManager::LoadSceneImmediate(BootSceneBuilder::kBuildIndex);
}

}  // namespace scenes
