#include "engagement/OrriRate.h"

#include "engagement/RateManager.h"

namespace Orri::Rate {

RateManager* OrriRate::CallRatePopup() {
  if (!rateTemplate) {
    vesk::Debug::LogError("OrriRate: no rate template is set");
    return nullptr;
  }
  vesk::GameObject* panel = vesk::Instantiate(rateTemplate.get(), canvasTrans.get());
  panel->SetActive(true);
  RateManager* rate = panel->GetComponent<RateManager>();
  if (!rate) {
    vesk::Debug::LogError("OrriRate: the rate template has no RateManager");
    return nullptr;
  }
  rate->ShowPopup();
  return rate;
}

}  // namespace Orri::Rate
