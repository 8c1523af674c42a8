#pragma once
// Makes a rating panel from its template and shows it (the game itself uses the screen manager's panel).

#include "engine/core/Core.h"

namespace Orri::Rate {

class RateManager;

/// Creates the panel under `canvasTrans` on request.
class OrriRate : public vesk::Component {
 public:
  OrriRate() = default;
  OrriRate(const OrriRate&) = default;

  vesk::Ref<vesk::GameObject> rateTemplate;
  vesk::Ref<vesk::Transform> canvasTrans;

  /// The new panel, shown; null (with an error) without a template that holds a RateManager.
  RateManager* CallRatePopup();
};

}  // namespace Orri::Rate
