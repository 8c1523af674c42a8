#pragma once
// The boot scene's advertising helper. Until the ad framework exists it keeps the flags and logs the
// lines the boot sequence expects; no advertisement is ever shown.

#include "engine/core/Core.h"

/// First app-open ad, first banner and MREC, and the initial interstitial capping (minimal stand-in).
class VeskAdLoadingController : public vesk::Component {
 public:
  /// An app-open ad was already requested in this run.
  bool isShowAOA = false;
  /// Predefined MREC positions of the mediation SDK.
  static constexpr int kTopCentre = 1;
  static constexpr int kBottomCentre = 7;

  void ShowAOA();
  void ShowAOANoCheck();
  void SetTimeInterAdNow();
  void ShowBannerAd(bool show);
  void ShowMRECAd(bool show);
  void UpdateMRECPos(int position);

  // What the boot sequence asked for (tests, desktop overlay).
  bool bannerShown = false;
  bool mrecShown = false;
  int mrecPosition = kBottomCentre;
  int appOpenRequests = 0;
  bool interUnlockedNow = false;
};
