#pragma once
// Periodic connectivity check that blocks play with the no-internet screen while offline.

#include <functional>

#include "engine/core/Core.h"

/// Checks the connection 1 second after its first frame and then every `countdown` seconds, and
/// opens or closes the no-internet screen. The screen manager and the settings are reached
/// through Hooks (an Application service the scenes wire up).
class InternetCheck : public vesk::Component {
 public:
  /// How the check reaches the screens and settings; unset hooks count as absent / false.
  struct Hooks {
    std::function<bool()> screenManagerExists;
    std::function<void()> openNoInternetScreen;   ///< opens CanvasInternet
    std::function<void()> closeNoInternetScreen;  ///< closes CanvasInternet
    std::function<void()> hideMrec;               ///< hides the medium-rectangle advertisement
    std::function<bool()> isRequireInternet;      ///< GameSettings.is_require_internet
  };
  /// The hooks of the current Application.
  static Hooks& hooks();

  /// Seconds between checks.
  float countdown = 5.0f;
  /// Whether this component opened the no-internet screen.
  bool popupShowing = false;

  void Start() override;
  /// One check: close the screen when online; when offline log it and, if the settings require
  /// internet and the screen is not already ours, open it and hide the medium rectangle.
  void ConnectionCheck();

 private:
  vesk::Task Repeat();
};
