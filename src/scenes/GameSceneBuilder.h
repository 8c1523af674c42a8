#pragma once
// Builds the game scene from data/scenes/game_scene.json: the shop with its shelves, salons, walls and
// door, the stage and the ceremony podium, the navigation mesh, the player and the rivals, the camera
// rig, the screens and the sounds, all wired together.

#include <filesystem>

#include "engine/core/Scene.h"
#include "scenes/GameSceneLayout.h"

/// The game scene (build index 1).
class GameSceneBuilder {
 public:
  static constexpr int kBuildIndex = 1;
  static constexpr const char* kSceneFile = "scenes/game_scene.json";

  /// Registers the game scene with the current Application under build index 1.
  static void Register();
  /// Builds the game scene into the active scene from the resource folder's scene file. The file and
  /// every asset key it names are checked first: on a fault nothing is built, the error is logged and
  /// SceneBuildError is thrown.
  static void Build(vesk::Scene& scene);
  /// Builds from an explicit file (tests).
  static void BuildFrom(const std::filesystem::path& file);
};
