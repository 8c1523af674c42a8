#pragma once
// The authored layout of the game scene, read and checked from data/scenes/game_scene.json before a
// single object is made: a file that does not parse, a missing or mistyped field, or an asset key that
// is not in the index stops the build with an error naming the file and the field.

#include <array>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "catalogue/StageBackdrops.h"
#include "engine/core/Math.h"
#include "gameplay/RivalStart.h"

/// Raised when the scene file cannot be built; the message names the file and the field.
struct SceneBuildError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// Everything the game scene is built from.
struct GameSceneLayout {
  struct Box {
    vesk::Vector3 center, size;
    std::string name;
  };
  struct Rect {
    vesk::Vector3 center;
    vesk::Vector2 size;
  };
  struct Placement {
    vesk::Vector3 pos;
    float yaw = 0;
    vesk::Vector3 trigger{1.6f, 1.2f, 1.6f};
  };
  struct Pose {
    vesk::Vector3 pos, rot;
  };
  struct Sound {
    std::string recipe;
    float length = 0.2f;
    float volume = 1.0f;
  };
  struct Rival {
    std::string name;
    std::string skin;
  };
  /// A preview character of a collection screen: where it stands (far from the shop) and its skin.
  struct Preview {
    vesk::Vector3 pos;
    std::string skin;
  };

  std::filesystem::path file;
  std::string assetIndex;
  std::string themeList;
  std::string randomThemeImg;
  std::string hair2Sample;
  // Shop.
  Rect shopFloor, startArea;
  std::vector<Box> walls;
  vesk::Vector3 shelfSize;
  Box shelfTrigger;
  vesk::Vector3 steppingStone;
  /// Shelf kind ("skirt", "shoe", ...) -> shelf spots (x, z), in list order.
  std::map<std::string, std::vector<vesk::Vector2>> shelves;
  Placement hairSalon, skinSalon, spawn;
  vesk::Vector3 doorFrame, doorFrameScale, doorClosed;
  std::vector<vesk::Vector3> gates;
  vesk::Vector3 doorCheckPos;
  // Stage and ceremony.
  vesk::Vector3 stageOrigin, ceremonyOrigin;
  Rect stageFloor, ceremonyFloor;
  vesk::Vector3 startCatwalkPos, performPos, endCatwalkPos;
  /// Asset keys of the backdrops, by StageBackdrop.
  std::array<std::string, kBackdropCount> backdropRefs;
  std::vector<vesk::Vector3> stands;
  // Camera.
  int wallLayer = 64;
  std::map<std::string, Pose> poses;
  // Navigation and characters.
  float agentRadius = 0.3f, agentHeight = 1.8f, cellSize = 0.1f, playerSpeed = 5.0f, rivalSpeed = 3.2f;
  std::string playerSkin;
  std::vector<Rival> rivals;
  /// "rivalStart" and "rivalStartFirstLevel": item type names per slot; a slot left out keeps its pool.
  RivalStart rivalStart;
  vesk::Vector2 joystickSize, joystickPos;
  std::map<std::string, Sound> sounds;
  // Preview characters of the achievement and holiday screens, each seen by its own camera drawn over
  // the screen's picture area; they and their cameras live on `previewLayer`, which the main camera skips.
  int previewLayer = 9;
  vesk::Vector3 previewCamOffset{0, 0.92f, 4.1f};  // from the character's feet
  float previewCamPitch = 3, previewFieldOfView = 30;
  Preview achievementPreview;
  std::vector<Preview> holidayPreviews;  // one per holiday pack

  /// The shelf kinds in filling order, with the number of shelves each needs at least.
  static const std::vector<std::pair<std::string, int>>& ShelfKinds();
  /// The ten camera poses by field name.
  static const std::vector<std::string>& PoseNames();
  /// The eleven sound entries by field name.
  static const std::vector<std::string>& SoundNames();

  /// Reads and checks `file`; throws SceneBuildError naming the file and the field on any fault.
  static GameSceneLayout Load(const std::filesystem::path& file);
  /// Throws SceneBuildError when an asset key named by the layout is not in the asset index.
  void CheckAssetKeys() const;
};
