#pragma once
// The native ad block's scene objects, which the screens show and hide. Loading comes with the ad
// framework; until then no native ad ever loads, so `isShowNative` stays false.

#include <cstdint>

#include "foundation/SingletonComponent.h"

/// Holder of the native ad block (minimal stand-in: the objects and the "loaded" flag only).
class NativeAdHandler : public Tolvar::Utilities::SingletonComponent<NativeAdHandler> {
 public:
  NativeAdHandler() = default;
  NativeAdHandler(const NativeAdHandler&) = default;

  /// The block's parent, the ad itself, and its "loaded" and "loading" looks.
  vesk::Ref<vesk::GameObject> nativeAdParentObject, nativeAdObject, AdLoaded, AdLoading;
  bool isInitSdk = false;
  /// A native ad has loaded; screens show the block only then.
  bool isShowNative = false;
  std::int32_t retryDelay = 2;

  /// Shows the block when a native ad has loaded, hides it otherwise (`show` false always hides).
  static void ShowParent(bool show) {
    if (!HasInstance()) return;
    NativeAdHandler* h = Instance();
    if (h->nativeAdParentObject) h->nativeAdParentObject->SetActive(show && h->isShowNative);
  }
};
