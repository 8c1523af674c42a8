#pragma once
// The game's two scenes, registered with the current Application.

namespace scenes {
/// Registers the boot scene (0) and the game scene (1).
void RegisterAll();
/// Registers both and loads the boot scene now (how every run of the game starts).
void StartGame();
}  // namespace scenes
