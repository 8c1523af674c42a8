#pragma once
// Advertisements as widgets a person sees: a full-screen test advertisement with the network's name, a
// count-down and then a close button (a rewarded ad also offers an early skip, which pays nothing); banners
// and MRECs as rectangles of their formats' sizes; the consent form as a dialog with its two buttons. The
// widgets live on their own top-most canvas, so the desktop client draws them and presses reach them through
// the same pointer path as every other button; headless runs can use them too.

#include <functional>
#include <map>
#include <string>

#include "engine/core/Core.h"
#include "sdk/AdPresenter.h"

namespace vesk {
class Canvas;
class Text;
class Button;
}  // namespace vesk

namespace sdk {

/// The count-down of a full-screen advertisement on screen.
class AdOverlay : public vesk::Component {
 public:
  AdOverlay() = default;
  AdOverlay(const AdOverlay&) = default;
  double remaining = 5;
  bool rewarded = false;
  vesk::Ref<vesk::Text> countdown;
  vesk::Ref<vesk::GameObject> closeButton, skipButton;
  std::function<void(bool)> closed;
  /// Real time: the game's clock stands still under the advertisement.
  void Update() override;
  /// Closes the advertisement (`watched`: the count-down had ended).
  void Close(bool watched);
  /// Holds the game's time until the advertisement closes or goes away.
  void HoldGameTime();
  void OnDestroy() override { ReleaseGameTime(); }

 private:
  void ReleaseGameTime();
  /// Whether this overlay holds the game's time; a copy holds nothing.
  struct HoldFlag {
    bool up = false;
    HoldFlag() = default;
    HoldFlag(const HoldFlag&) {}
    HoldFlag& operator=(const HoldFlag&) { return *this; }
  } hold_;
};

/// The presenters drawn as widgets.
class WidgetPresenter : public FullScreenPresenter, public PlacementPresenter, public ConsentFormPresenter {
 public:
  WidgetPresenter() = default;
  explicit WidgetPresenter(vesk::Application&) {}
  /// Makes this run's widget presenter the one the stand-ins use (the consent dialog too when asked).
  static WidgetPresenter& Install(bool consentDialog);

  void Present(const FullScreenAd& ad, std::function<void(bool)> closed) override;
  void Update(const Placement& placement) override;
  void Remove(const std::string& network, const std::string& format, const std::string& unitId) override;
  void ShowConsentForm(bool privacyOptions, std::function<void(bool)> answered) override;

  /// The open full-screen advertisement, the consent dialog, a placement's rectangle (or null).
  AdOverlay* overlay() const { return overlay_.get(); }
  vesk::GameObject* consentDialog() const { return consent_.get(); }
  vesk::GameObject* placement(const std::string& key) const;
  /// Canvas units per density-independent pixel (a 360 dp wide phone on the 1080-unit canvas).
  static constexpr float kUnitsPerDp = 3.0f;

 private:
  vesk::Canvas* Canvas();
  vesk::Ref<vesk::Canvas> canvas_;
  vesk::Ref<AdOverlay> overlay_;
  vesk::Ref<vesk::GameObject> consent_;
  std::map<std::string, vesk::Ref<vesk::GameObject>> placements_;
};

}  // namespace sdk
