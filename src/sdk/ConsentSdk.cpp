#include "sdk/ConsentSdk.h"

#include <mutex>

#include "engine/core/Application.h"
#include "sdk/AdsRuntime.h"

namespace sdk::consent {
namespace {

struct State {
  std::mutex mutex;
  bool updated = false;
  ConsentStatus status = ConsentStatus::Unknown;
  bool canRequestAds = false;
  bool formShowing = false;
};

State& St() { return AdsRuntime::Get().Local<State>(); }

}  // namespace

const char* ToString(ConsentStatus s) {
  switch (s) {
    case ConsentStatus::Unknown: return "Unknown";
    case ConsentStatus::NotRequired: return "NotRequired";
    case ConsentStatus::Required: return "Required";
    case ConsentStatus::Obtained: return "Obtained";
  }
  return "Unknown";
}

void ConsentInfo::Update(const UpdateParameters& params,
                                std::function<void(std::optional<FormError>)> done) {
  AdsRuntime& rt = AdsRuntime::Get();
  const ConsentBehaviour b = rt.config().consent;
  State* st = &St();
  rt.Post(b.updateSeconds, [st, b, params, done = std::move(done)] {
    if (!b.updateError.empty()) {
      done(FormError{1, b.updateError});
      return;
    }
    {
      std::lock_guard l(st->mutex);
      st->updated = true;
      if (st->status != ConsentStatus::Obtained) {
        st->status = b.formRequired ? ConsentStatus::Required : ConsentStatus::NotRequired;
        st->canRequestAds = !b.formRequired;
      }
    }
    done(std::nullopt);
  });
}

ConsentStatus ConsentInfo::GetConsentStatus() {
  std::lock_guard l(St().mutex);
  return St().status;
}

bool ConsentInfo::CanRequestAds() {
  std::lock_guard l(St().mutex);
  return St().canRequestAds;
}

PrivacyOptionsStatus ConsentInfo::GetPrivacyOptionsStatus() {
  AdsRuntime& rt = AdsRuntime::Get();
  std::lock_guard l(St().mutex);
  if (!St().updated) return PrivacyOptionsStatus::Unknown;
  return rt.config().consent.privacyOptionsRequired && rt.config().consent.formRequired
             ? PrivacyOptionsStatus::Required
             : PrivacyOptionsStatus::NotRequired;
}

namespace {
void ShowForm(bool privacyOptions, std::function<void(std::optional<FormError>)> done) {
  AdsRuntime& rt = AdsRuntime::Get();
  State* st = &St();
  const ConsentBehaviour& b = rt.config().consent;
  auto shared = std::make_shared<std::function<void(std::optional<FormError>)>>(std::move(done));
  {
    std::lock_guard l(st->mutex);
    if (!st->updated) {
      rt.Post(0, [shared] { (*shared)(FormError{2, "Consent information was not updated before the form."}); });
      return;
    }
    if (st->formShowing) {
      rt.Post(0, [shared] { (*shared)(FormError{3, "A consent form is already showing."}); });
      return;
    }
    st->formShowing = true;
  }
  if (!b.formError.empty()) {
    std::string text = b.formError;
    {
      std::lock_guard l(st->mutex);
      st->formShowing = false;
    }
    rt.Post(0, [shared, text] { (*shared)(FormError{4, text}); });
    return;
  }
  AdsRuntime* rtp = &rt;
  rt.consentForms().ShowConsentForm(privacyOptions, [st, shared, rtp](bool consents) {
    {
      std::lock_guard l(st->mutex);
      st->formShowing = false;
      st->status = consents ? ConsentStatus::Obtained : ConsentStatus::Required;
      st->canRequestAds = consents;
    }
    rtp->Post(0, [shared] { (*shared)(std::nullopt); });
  });
}
}  // namespace

void ConsentForm::ShowFormIfRequired(std::function<void(std::optional<FormError>)> done) {
  bool required;
  {
    std::lock_guard l(St().mutex);
    required = St().updated && St().status == ConsentStatus::Required;
    if (!St().updated) required = true;  // let ShowForm report the missing update
  }
  if (!required) {
    AdsRuntime::Get().Post(0, [done = std::move(done)] { done(std::nullopt); });
    return;
  }
  ShowForm(false, std::move(done));
}

void ConsentForm::ShowPrivacyOptionsForm(std::function<void(std::optional<FormError>)> done) { ShowForm(true, std::move(done)); }

}  // namespace sdk::consent
