#pragma once
// The on-screen layout of a native ad, into which the first network's adapter renders a loaded ad. Every part
// the SDK must register carries a box collider for tap detection; the view checks them on its first frame.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sdk/FirstAdsSdk.h"

namespace Tolvar::AdsManager {

/// A native ad layout (abstract: the images and rating hooks belong to the concrete view).
class NativeAdView : public vesk::Component {
 public:
  /// A part could not be registered with the SDK; the message names the part.
  struct RegisterNativeAdviewException : std::runtime_error {
    using std::runtime_error::runtime_error;
  };
  /// A required part has no click collider.
  struct MissingComponentException : std::runtime_error {
    using std::runtime_error::runtime_error;
  };

  NativeAdView() = default;
  NativeAdView(const NativeAdView& o) = default;

  std::shared_ptr<sdk::mobileads::NativeAd> _nativeAd;
  vesk::Ref<vesk::Image> icon;
  vesk::Ref<vesk::Text> headline;
  vesk::Ref<vesk::Image> adChoises;
  vesk::Ref<vesk::Button> callToAction;
  vesk::Ref<vesk::Text> callToActionText;
  std::vector<vesk::Ref<vesk::GameObject>> imageViews;
  vesk::Ref<vesk::Text> advertiser, bodyText, store, price;
  vesk::Ref<vesk::GameObject> ratingView;

  /// First frame: the collider checks; a missing required collider logs the error and disables the view.
  void Start() override;
  /// Throws MissingComponentException for the first required part without a collider; hides optional ones.
  void CheckColliders();
  /// Renders and registers `ad`; throws RegisterNativeAdviewException naming the first part that failed.
  void AdRender(std::shared_ptr<sdk::mobileads::NativeAd> ad);
  /// Destroys the held ad, if any.
  void DestroyAd();
  void OnDestroy() override { DestroyAd(); }

  virtual void ImageViewRender() = 0;
  virtual void RatingViewRender() = 0;
};

/// The game's native ad view.
class VeskNativeAdView : public NativeAdView {
 public:
  VeskNativeAdView() = default;
  VeskNativeAdView(const VeskNativeAdView&) = default;
  void ImageViewRender() override {}
  void RatingViewRender() override {}
};

}  // namespace Tolvar::AdsManager
