#pragma once
// The game scene's entry into the level logic: start-up, the first level and the reload between levels.

#include "foundation/SceneSingleton.h"
#include "progress/DataManager.h"

class GameConfig;
class CustomStyleManager;

/// Start-up and level (re)loading (scene singleton).
class GameManager : public SceneSingleton<GameManager> {
 public:
  GameManager() = default;
  GameManager(const GameManager&) = default;

  /// Catalogues and lookups.
  vesk::Ref<GameConfig> config;
  /// The player record.
  vesk::Ref<DataManager> data;
  /// The style list of the scene; the stored outfit and effect are refreshed from it after loading.
  vesk::Ref<CustomStyleManager> styleData;

  /// The start-up sequence, once per game scene.
  void Start() override;
  vesk::Task ie_StartUp();
  /// Prepares the first level after start-up.
  void LoadLevel();
  /// Prepares the next level (called when the end screen is left).
  void ReloadLevel();

  /// The scene's catalogue component, or null before the scene is built.
  static GameConfig* Config();
  /// The scene's player-record owner, or null.
  static DataManager* Data();
};
