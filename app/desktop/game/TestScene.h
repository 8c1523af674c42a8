#pragma once
// A small scene built in code that exercises everything the desktop client draws and routes: a shop
// floor with shelves and a filling ring, two dressed figures (one walks, one follows the joystick),
// a screen-space canvas with a title, a progress bar, a start button and the joystick, and a
// world-space name label. Renderer and input checks run on it without the game's own scenes.

#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"

namespace vesk::desktop {

/// The test scene's screen: its start button makes the first figure dance.
class TestScreen : public vesk::Component {
 public:
  TestScreen() = default;
  TestScreen(const TestScreen&) = default;
  vesk::Ref<vesk::Button> startBtn;
  vesk::Ref<vesk::Text> status;
  vesk::Ref<vesk::Joystick> joystick;
  vesk::Ref<vesk::Transform> player;
  int presses = 0;
  void Update() override;
};

/// Builds the test scene into the active scene.
struct TestScene {
  static constexpr int kBuildIndex = 7;
  /// Registers the scene under kBuildIndex with the current Application.
  static void Register();
  /// Builds it now; returns the screen component.
  static TestScreen* Build();
};

}  // namespace vesk::desktop
