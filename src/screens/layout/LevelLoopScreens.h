#pragma once
// Widget trees of the level-loop screens: start, shopping HUD, cabin, salons, rating, settings,
// tutorial, leaderboard and end screen, laid out for the portrait 1080 x 1920 canvas.

#include "screens/layout/LevelLoopKit.h"

class UIManager;
class CanvasStart;
class CanvasGameplay;
class CanvasCabin;
class CanvasHairSalon;
class CanvasSkinSalon;
class CanvasRatePerformance;
class CanvasSetting;
class CanvasTutorial;
class CanvasLeaderBoard;
class CanvasEnd;

namespace layout {

/// Builds the ten level-loop screens under `uiRoot` (a screen-space canvas) and wires them into `manager`.
/// Call it after BuildCommonScreens and before BuildOverlays, so the toast and the fade stay on top.
/// World objects the screens point at (the end screen's podium stands, the tutorial shelf marker) are
/// the scene's: the scene builder sets `CanvasEnd::standList`; the tutorial marker is placed at the map's
/// first skirt shelf when the map exists.
void BuildLevelLoopScreens(UIManager* manager, vesk::Transform* uiRoot);

/// One screen each (the level-loop builder calls them in drawing order).
CanvasStart* BuildStart(const Kit& kit, vesk::Transform* uiRoot);
CanvasGameplay* BuildGameplay(const Kit& kit, vesk::Transform* uiRoot);
CanvasCabin* BuildCabin(const Kit& kit, vesk::Transform* uiRoot);
CanvasHairSalon* BuildHairSalon(const Kit& kit, vesk::Transform* uiRoot);
CanvasSkinSalon* BuildSkinSalon(const Kit& kit, vesk::Transform* uiRoot);
CanvasRatePerformance* BuildRatePerformance(const Kit& kit, vesk::Transform* uiRoot);
CanvasLeaderBoard* BuildLeaderBoard(const Kit& kit, vesk::Transform* uiRoot);
CanvasEnd* BuildEnd(const Kit& kit, vesk::Transform* uiRoot);
CanvasTutorial* BuildTutorial(const Kit& kit, vesk::Transform* uiRoot);
CanvasSetting* BuildSetting(const Kit& kit, vesk::Transform* uiRoot);

/// Rows of the leaderboard (at least the player and the scene's rivals).
inline constexpr int kLeaderBoardRows = 8;
/// Hair and skin colours offered by the salons.
inline constexpr const char* kHairColours[] = {"#2B1B17", "#6F4E37", "#C68642", "#F3D27A", "#E8E8E8",
                                               "#E85D9A", "#7B5CD6", "#3FA7D6", "#4CB944", "#E4572E"};
inline constexpr const char* kSkinColours[] = {"#FFE0C8", "#F5C9A6", "#E0A98A", "#C68863", "#A0673F",
                                               "#7A4A2A", "#A59897", "#B8E0F6", "#C9B6F2", "#BFF0D4"};
/// Pose buttons of the rating screen (animator states of the body).
inline constexpr const char* kPoses[] = {"Dance", "Excited", "Jump", "Cheer", "Cute"};

}  // namespace layout
