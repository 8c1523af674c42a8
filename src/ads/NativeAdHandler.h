#pragma once
// The native ad block's scene objects, which the screens show and hide, and the retry timing of its loads.

#include <cstdint>

#include "foundation/SingletonComponent.h"

namespace Tolvar::AdsManager {
class NativeAdView;
}

/// Holder of the native ad block.
class NativeAdHandler : public Tolvar::Utilities::SingletonComponent<NativeAdHandler> {
 public:
  NativeAdHandler() = default;
  NativeAdHandler(const NativeAdHandler&) = default;

  /// The block's parent, the ad itself, and its "loaded" and "loading" looks.
  vesk::Ref<vesk::GameObject> nativeAdParentObject, nativeAdObject, AdLoaded, AdLoading;
  /// The game's native ad view.
  vesk::Ref<Tolvar::AdsManager::NativeAdView> adview;
  bool isInitSdk = false;
  /// A native ad has loaded; screens show the block only then.
  bool isShowNative = false;
  /// Seconds before the next request after a failure: doubles up to kMaxRetryDelay.
  std::int32_t retryDelay = 2;
  static constexpr std::int32_t kMaxRetryDelay = 32;
  /// Seconds a loaded ad stays before a fresh one is asked for.
  static constexpr float kRefreshSeconds = 30;
  /// Requests scheduled so far (each is empty: the block keeps the ad it has).
  int scheduledRequests = 0;
  float lastScheduledDelay = 0;

  void HandleNativeAdLoaded();
  void HandleAdFailedToLoad();
  /// Doubles the delay (up to the cap) and returns it: 4, 8, 16, 32, 32, ...
  std::int32_t GetRetryDelay();
  /// A fresh native request; this game keeps the ad it has, so there is nothing to ask for.
  void RequestNativeAd() {}
  void ReloadAd() {}
  /// Waits until the SDK is up (not started by the game).
  vesk::Task ie_RequestNativeAd();
  /// Waits until an ad is shown, then the refresh time (not started by the game).
  vesk::Task ie_ChangeNativeAd();

  /// Shows the block when a native ad has loaded, hides it otherwise (`show` false always hides).
  static void ShowParent(bool show) {
    if (!HasInstance()) return;
    NativeAdHandler* h = Instance();
    if (h->nativeAdParentObject) h->nativeAdParentObject->SetActive(show && h->isShowNative);
  }

 private:
  void Schedule(float seconds);
};
