#pragma once
// ContentSizeFitter: grows an element (scroll content) to the size its layout group needs.

#include "engine/core/Component.h"

namespace vesk {

/// Sets the rect size to the layout group's preferred size on the chosen axes.
class ContentSizeFitter : public Component {
 public:
  enum class FitMode { Unconstrained, PreferredSize };
  ContentSizeFitter() = default;
  ContentSizeFitter(const ContentSizeFitter&) = default;
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::PreferredSize;
  /// Applies the fit now (the canvas does it each frame before layout).
  void Fit();
};

}  // namespace vesk
