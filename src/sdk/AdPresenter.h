#pragma once
// What puts an advertisement in front of a person. The simulated networks decide what is shown and when its
// callbacks fire; a presenter only shows it. Headless runs use HeadlessPresenter (the viewer watches for the
// configured time on the simulated clock); the desktop client draws overlays through the same interfaces.

#include <functional>
#include <map>
#include <string>

namespace sdk {

/// A full-screen advertisement being shown (interstitial, rewarded, app-open).
struct FullScreenAd {
  std::string network;  ///< the network's display name, shown on the test advertisement
  std::string format;   ///< "interstitial", "rewarded" or "appOpen"
  std::string unitId;
  bool rewarded = false;
  /// Seconds before the close button appears (a rewarded ad pays only when watched this long).
  double watchSeconds = 5;
};

/// Shows full-screen advertisements.
class FullScreenPresenter {
 public:
  virtual ~FullScreenPresenter() = default;
  /// Puts `ad` on screen; calls `closed(watchedToEnd)` exactly once, on the main thread, when the viewer
  /// closes it. `watchedToEnd` is false when a rewarded ad was closed before its count-down ended.
  /// While the ad is up the game's time is held (Application::HoldGameTime): the ad covers the game as
  /// it would the whole app on a phone, and the ad's own count-down runs on real time.
  virtual void Present(const FullScreenAd& ad, std::function<void(bool watchedToEnd)> closed) = 0;
};

/// A banner, MREC or native block as the network placed it.
struct Placement {
  std::string network;
  std::string format;  ///< "banner", "mrec" or "native"
  std::string unitId;
  bool visible = false;
  bool loaded = false;
  /// Predefined position name ("bottom", "top-centre", "custom") and a custom point in screen fractions.
  std::string position = "bottom";
  float x = 0, y = 0;
  /// Size in density-independent pixels (320x50 banner, 300x250 MREC; adaptive banners: full width).
  int width = 320, height = 50;
  /// Native ads: the fields shown in the block.
  std::map<std::string, std::string> fields;
};

/// Shows banners, MRECs and native blocks.
class PlacementPresenter {
 public:
  virtual ~PlacementPresenter() = default;
  /// Called on the main thread whenever a placement changes (shown, hidden, loaded, removed).
  virtual void Update(const Placement& placement) = 0;
  /// The placement was destroyed.
  virtual void Remove(const std::string& network, const std::string& format, const std::string& unitId) = 0;
};

/// Shows the consent dialog (the consent form, or the privacy-options form).
class ConsentFormPresenter {
 public:
  virtual ~ConsentFormPresenter() = default;
  /// Puts the form up; `answered(consents)` is called exactly once, on the main thread.
  virtual void ShowConsentForm(bool privacyOptions, std::function<void(bool consents)> answered) = 0;
};

/// Headless: a full-screen ad is watched for its count-down on the Application's real clock and then closed;
/// placements are kept in a table tests can read.
class HeadlessPresenter : public FullScreenPresenter, public PlacementPresenter, public ConsentFormPresenter {
 public:
  /// The simulated user answers the form after the configured time with the configured answer.
  void ShowConsentForm(bool privacyOptions, std::function<void(bool)> answered) override;
  int consentFormsShown = 0;
  void Present(const FullScreenAd& ad, std::function<void(bool)> closed) override;
  void Update(const Placement& placement) override { placements[Key(placement.network, placement.format, placement.unitId)] = placement; }
  void Remove(const std::string& network, const std::string& format, const std::string& unitId) override {
    placements.erase(Key(network, format, unitId));
  }
  static std::string Key(const std::string& network, const std::string& format, const std::string& unitId) {
    return network + "/" + format + "/" + unitId;
  }
  /// Full-screen ads presented so far.
  int presented = 0;
  /// When set, a rewarded viewer closes the ad this many seconds in (before the end when short).
  double closeRewardedAfter = -1;
  std::map<std::string, Placement> placements;
};

}  // namespace sdk
