#pragma once
// Stand-in of the second mediation SDK: a mediation platform that addresses every ad by its unit id and
// reports every event with that id through per-format event streams. Behaviour comes from the "max" network
// of the SDK configuration; events arrive on the stand-in's worker thread.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace sdk::max {

inline constexpr const char* kNetwork = "max";

/// A failure record.
struct ErrorInfo {
  int Code = 0;
  std::string Message;
  std::string AdLoadFailureInfo;
};

/// What the SDK knows about one ad.
struct AdInfo {
  std::string AdUnitId;
  std::string AdFormat;
  std::string NetworkName;
  std::string NetworkPlacement;
  std::string Placement;
  std::string CreativeId;
  double Revenue = 0;
  std::string RevenuePrecision = "exact";
};

struct Reward {
  std::string Label;
  int Amount = 0;
};

enum class Format { AppOpen, Interstitial, Rewarded, Banner, MRec };

/// Predefined ad-view positions.
enum class AdViewPosition { TopLeft, TopCenter, TopRight, Centered, CenterLeft, CenterRight, BottomLeft, BottomCenter, BottomRight };

/// One subscriber's event streams for a format; unset members are not called.
struct Events {
  std::function<void(const std::string&, const AdInfo&)> OnLoadedEvent;
  std::function<void(const std::string&, const ErrorInfo&)> OnLoadFailedEvent;
  std::function<void(const std::string&, const AdInfo&)> OnDisplayed;
  std::function<void(const std::string&, const ErrorInfo&, const AdInfo&)> OnDisplayFailed;
  std::function<void(const std::string&, const AdInfo&)> OnClickedEvent;
  std::function<void(const std::string&, const AdInfo&)> OnRevenuePaid;
  std::function<void(const std::string&, const AdInfo&)> OnHidden;
  std::function<void(const std::string&, const AdInfo&)> OnExpandedEvent;
  std::function<void(const std::string&, const AdInfo&)> OnCollapsedEvent;
  std::function<void(const std::string&, const Reward&, const AdInfo&)> OnRewardEvent;
};

/// The SDK's static entry points.
class MediationSdk {
 public:
  static void SetSdkKey(const std::string& key);
  /// Subscribes to the initialised event (true: success).
  static void AddOnSdkInitializedEvent(std::function<void(bool)> fn);
  /// Starts the SDK; an empty key fails.
  static void InitializeSdk();
  static bool IsInitialized();
  /// Subscribes to a format's event streams.
  static void AddEvents(Format format, Events events);

  static bool IsAppOpenAdReady(const std::string& unitId);
  static void LoadAppOpenAd(const std::string& unitId);
  static void ShowAppOpenAd(const std::string& unitId);
  static bool IsInterstitialReady(const std::string& unitId);
  static void LoadInterstitial(const std::string& unitId);
  static void ShowInterstitial(const std::string& unitId);
  static bool IsRewardedAdReady(const std::string& unitId);
  static void LoadRewardedAd(const std::string& unitId);
  static void ShowRewardedAd(const std::string& unitId);

  /// Creates a banner (it starts loading at once, hidden).
  static void CreateBanner(const std::string& unitId, AdViewPosition position);
  static void SetBannerBackgroundColor(const std::string& unitId, vesk::Color color);
  static void ShowBanner(const std::string& unitId);
  static void HideBanner(const std::string& unitId);
  static void CreateMRec(const std::string& unitId, AdViewPosition position);
  /// At a custom point (screen fractions).
  static void CreateMRec(const std::string& unitId, float x, float y);
  static void ShowMRec(const std::string& unitId);
  static void HideMRec(const std::string& unitId);
  static void UpdateMRecPosition(const std::string& unitId, AdViewPosition position);
  /// A click by the viewer on a visible banner or MREC (desktop overlay, tests).
  static void ClickAdView(const std::string& unitId);

  /// The network's inspector screen: opened count.
  static void ShowInspector();
  static int InspectorShown();
};

}  // namespace sdk::max
