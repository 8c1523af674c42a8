#pragma once
// The boot scene's advertising helper: the first app-open ad, the first banner and MREC, and the initial
// interstitial capping. It talks to the ads manager directly; the unit ids are the policy's.

#include <string>

#include "engine/core/Core.h"

/// Ads of the first loading screen.
class VeskAdLoadingController : public vesk::Component {
 public:
  /// An app-open ad was already requested in this run.
  bool isShowAOA = false;
  /// Predefined MREC positions of the mediation SDK.
  static constexpr int kTopCentre = 1;
  static constexpr int kBottomCentre = 7;

  /// The first app-open ad of a run (none on the very first launch).
  void ShowAOA();
  /// An app-open ad now, whatever the skip flag says.
  void ShowAOANoCheck();
  void OnCloseAOA();
  /// Interstitials allowed as soon as the clock moves on.
  void SetTimeInterAdNow();
  /// An interstitial without the policy's checks.
  bool ShowAdmobInterAd(const std::string& placement, const std::string& adUnitId);
  void ShowBannerAd(bool show);
  void ShowMRECAd(bool show);
  void SetTimeScale(float scale);
  /// Moves the MREC to a predefined position code of the mediation SDK.
  void UpdateMRECPos(int position);

  // What the boot sequence asked for (tests, desktop overlay).
  bool bannerShown = false;
  bool mrecShown = false;
  int mrecPosition = kBottomCentre;
  int appOpenRequests = 0;
  bool interUnlockedNow = false;
};
