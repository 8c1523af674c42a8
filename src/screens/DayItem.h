#pragma once
// One tile of the daily reward calendar: received, claimable, counting down (within a day) or nothing.

#include <cstdint>

#include "engine/core/Core.h"
#include "engine/ui/Text.h"

/// A day tile; the calendar calls Setup(index) on every opening.
class DayItem : public vesk::Component {
 public:
  DayItem() = default;
  DayItem(const DayItem&) = default;

  vesk::Ref<vesk::GameObject> received, rwBtn, claimin;
  vesk::Ref<vesk::Text> countDownTxt;
  std::int32_t dayIndex = 0;
  /// When the day becomes claimable (seconds on the device's local clock).
  std::int32_t rwTime = 0;

  /// Longest wait that still shows the count-down (a day less one second).
  static constexpr std::int64_t kCountDownWindow = 86399;

  void Setup(int index);
  /// The tile's look for now; it is only re-decided at the next opening.
  void SetupUI();
  void DisableAll();
  /// The count-down text, HH:MM:SS.
  void Update() override;
};
