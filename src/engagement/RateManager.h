#pragma once
// The rating panel. Until the engagement screens are built it only records that it was asked to show.

#include "engine/core/Core.h"

namespace Orri::Rate {

/// Five-star rating prompt (minimal: shows and hides, no review flow yet).
class RateManager : public vesk::Component {
 public:
  /// Shows the panel.
  void ShowPopup();
  void HidePopup();
  /// Whether the panel is showing.
  bool IsEnable() const { return shown_; }
  int timesShown() const { return timesShown_; }

 private:
  bool shown_ = false;
  int timesShown_ = 0;
};

}  // namespace Orri::Rate
