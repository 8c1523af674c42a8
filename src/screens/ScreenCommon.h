#pragma once
// Small pieces every level-loop screen shares: the click sound, the player record, theme names and
// pictures, the ad policy, and the shopping count-down the cabin and salons run while the HUD is hidden.

#include <string>

#include "catalogue/ThemeData.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/CanvasID.h"
#include "progress/PlayerData.h"

class VeskAdController;
class DataManager;

namespace screens {

/// Plays the click sound every button handler starts with (nothing without a sound manager).
void PlayClick();
/// The scene's record owner, or null before the game scene has one.
DataManager* Data();
/// The live player record, or null.
PlayerData* Player();
/// Saves the whole record when there is one; false when it did not reach disk or there is no record.
bool Save();
/// Levels started so far (0 without a record).
int PlayTime();
/// The ad policy object (made on first use).
VeskAdController* Ads();
/// Shows or hides the screen manager's movement joystick object.
void ShowMoveJoystick(bool show);

/// A loaded or loadable picture by asset key; null for an empty or unknown key (no error logged for those).
vesk::Sprite* SpriteOf(const std::string& key);
/// Puts the theme's picture on `image` (keeps the old one when the key has no picture).
void SetThemeIcon(vesk::Image* image, const ThemeData& theme);
/// The ThemePool name as it stands ("Modern").
std::string ThemeName(ThemePool theme);
/// The name with a space wherever a lower-case letter meets an upper-case one ("DreamWorld" -> "Dream World").
std::string SpacedName(const std::string& name);
/// The level's theme (Modern when there is no map).
ThemeData CurrentTheme();

/// Sets a text element when it exists.
void SetText(vesk::Text* text, const std::string& value);
/// Whole seconds of a count-down value, truncated towards zero and never below 0, as text.
std::string SecondsText(float seconds);

/// Grants `value` coins (saved at once, reported as an "End_Reward" earning), waits a second, then counts
/// `goldTxt` up from the old balance in 50 steps of 0.01 s (value / 50 each, the add-coin sound every
/// fifth step) and finally shows the real balance. Start it on the screen that owns `goldTxt`.
vesk::Task GrantAndCountGold(vesk::Ref<vesk::Text> goldTxt, int value);
/// The count-up alone, for coins already granted: waits a second, then counts `goldTxt` from `from` in 50
/// steps of value / 50 and ends on the real balance.
vesk::Task CountGoldUp(vesk::Ref<vesk::Text> goldTxt, int from, int value);

/// One frame of the shopping count-down run by a screen that covers the HUD (cabin, salons): lowers the
/// HUD's `currentTime`, shows it in `timerText`, and on running out plays the time-up sound, stops the
/// music, ends shopping and leaves `currentTime` at 0. No toast, and the HUD's offers keep their course.
void AwayCountdown(vesk::Text* timerText);

}  // namespace screens
