#pragma once
// The stage backdrops in one table: the field naming each one's asset, when shopping loads it ahead of the
// stage, how it sits under the stage zone, and the rotation the stage shows them in.

#include <array>
#include <string>

#include "engine/core/Math.h"

class GameConfig;

/// The five stage backdrops, in the order GameConfig names their keys.
enum class StageBackdrop { Classroom, Beach, DreamWorld, City, Noel };
inline constexpr StageBackdrop kAllBackdrops[] = {StageBackdrop::Classroom, StageBackdrop::Beach,
                                                  StageBackdrop::DreamWorld, StageBackdrop::City, StageBackdrop::Noel};

struct StageBackdropInfo {
  StageBackdrop which;
  /// The map's name for it, as reports show it.
  const char* name;
  /// The GameConfig field holding its asset key, and that field's name (also its name in the scene file).
  std::string GameConfig::*key;
  const char* keyField;
  /// Seconds into shopping when it is loaded ahead of the stage.
  float preloadAfter;
  /// Placement under the stage zone.
  float scale;
  vesk::Vector3 euler, position;
};

/// Rotation positions: level after level the stage shows position 0, 1, ... 4 and starts over.
constexpr int kBackdropCount = 5;

/// The backdrop at a rotation position; a position outside 0..4 gives the last one.
const StageBackdropInfo& BackdropAtRotation(int rotation);
/// A backdrop's entry and rotation position.
const StageBackdropInfo& BackdropInfo(StageBackdrop which);
int BackdropRotation(StageBackdrop which);
