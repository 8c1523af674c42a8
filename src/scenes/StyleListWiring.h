#pragma once
// The game scene's style list: one CustomStyleManager every screen that shows styles and the level
// start read, loaded from the style list asset while the scene is built.

#include <string>

class GameManager;
class UIManager;
class CustomStyleManager;

namespace scenes {

/// Asset key of the authored style list.
inline constexpr const char* kStyleListKey = "styles/StyleList";

/// Loads the style list into a "CustomStyleManager" object and hands it to the game manager (which
/// refreshes the stored styles from it) and to the stylish and customize screens. Throws
/// SceneBuildError (after logging it) when the list does not load.
CustomStyleManager* WireStyleList(GameManager* game, UIManager* ui, const std::string& key = kStyleListKey);

}  // namespace scenes
