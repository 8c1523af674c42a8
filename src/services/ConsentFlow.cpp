#include "services/ConsentFlow.h"

#include <optional>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/MainThreadDispatcher.h"
#include "sdk/ConsentSdk.h"
#include "services/GameSettings.h"

namespace Tolvar {
namespace {

namespace consent = sdk::consent;

/// The SDK answers on its own thread; the flow's state is touched on the main thread only.
void OnMain(std::function<void()> fn) {
  if (vesk::Application::IsMainThread())
    fn();
  else
    Utilities::MainThreadDispatcher::RunOnMainThread(std::move(fn));
}

std::string StatusName() { return consent::ToString(consent::ConsentInfo::GetConsentStatus()); }

}  // namespace

ConsentFlowSettings& ConsentFlow::Settings() {
  static ConsentFlowSettings settings;
  return settings;
}

vesk::Task ConsentFlow::ShowConsentFlowUI() {
  vesk::Debug::Log("ConsentFlow:ShowConsentFlowUI");
  Utilities::MainThreadDispatcher::Instance();  // the SDK's answers come back through it
  ConsentFlow* self = Instance();
  if (!GameSettings::Instance()->enable_gdpr) {
    self->Complete(true);
    co_return;
  }
  vesk::Debug::Log("ConsentFlow 1");
  self->onStart.Invoke();
  vesk::Debug::Log("ConsentFlow 2");
  vesk::Ref<ConsentFlow> ref(self);
  consent::ConsentInfo::Update(consent::UpdateParameters{false}, [ref](std::optional<consent::FormError> e) {
    std::optional<std::string> text;
    if (e) text = e->Message;
    OnMain([ref, text] {
      if (ConsentFlow* f = ref.get()) f->OnConsentInfoUpdated(text ? &*text : nullptr);
    });
  });
  co_await WaitConsentFlowComplete();
}

void ConsentFlow::OnConsentInfoUpdated(const std::string* error) {
  if (error) {
    vesk::Debug::LogError("ConsentFlow:OnConsentInfoUpdated: " + *error);
    // The flow ends so the game goes on, but an error is not consent: ads start only if consent was given before.
    Complete(consent::ConsentInfo::CanRequestAds());
    return;
  }
  vesk::Debug::Log("ConsentFlow:OnConsentInfoUpdated: " + StatusName());
  vesk::Ref<ConsentFlow> ref(this);
  consent::ConsentForm::ShowFormIfRequired([ref](std::optional<consent::FormError> e) {
    std::optional<std::string> text;
    if (e) text = e->Message;
    OnMain([ref, text] {
      if (ConsentFlow* f = ref.get()) f->OnFormDismissed(text ? &*text : nullptr);
    });
  });
}

void ConsentFlow::OnFormDismissed(const std::string* error) {
  if (error) {
    vesk::Debug::LogError("ConsentFlow:OnConsentInfoUpdated: " + *error);
    Complete(consent::ConsentInfo::CanRequestAds());
    vesk::Debug::Log("ConsentFlow updated 1");
    return;
  }
  if (!consent::ConsentInfo::CanRequestAds()) {
    // Refused: the flow stays open, so no ad SDK starts; the privacy options may still change the answer.
    adsAllowed = false;
    return;
  }
  vesk::Debug::Log("ConsentFlow:OnConsentInfoUpdated: Completed");
  vesk::Debug::Log("ConsentFlow:OnConsentInfoUpdated: " + StatusName());
  Complete(true);
  vesk::Debug::Log("ConsentFlow updated 2");
}

void ConsentFlow::Complete(bool allowed) {
  adsAllowed = allowed;
  if (isCompleted) return;
  isCompleted = true;
  onCompleted.Invoke();
}

vesk::Task ConsentFlow::WaitConsentFlowComplete() {
  while (!ConsentFlowCompleted()) {
    float interval = HasInstance() ? Instance()->readyCheckInterval : 1.0f;
    co_await vesk::WaitForSeconds{interval};
  }
  vesk::Debug::Log("ConsentFlow:WaitConsentFlowComplete: completed");
}

bool ConsentFlow::ConsentFlowCompleted() { return Instance()->isCompleted; }

bool ConsentFlow::AdsAllowed() {
  if (!HasInstance()) return true;
  ConsentFlow* f = Instance();
  return f->isCompleted && f->adsAllowed;
}

bool ConsentFlow::ConsentRefused() {
  if (!HasInstance()) return false;
  ConsentFlow* f = Instance();
  return f->isCompleted && !f->adsAllowed;
}

void ConsentFlow::AddOnStartListener(std::function<void()> fn) { Instance()->onStart.AddListener(std::move(fn)); }
void ConsentFlow::AddOnCompletedListener(std::function<void()> fn) { Instance()->onCompleted.AddListener(std::move(fn)); }

void ConsentFlow::ShowPolicyOptionsForm(std::function<void()> dismissed) {
  vesk::Debug::Log("ConsentFlow: Showing privacy options form.");
  Utilities::MainThreadDispatcher::Instance();
  vesk::Ref<ConsentFlow> ref(Instance());
  consent::ConsentForm::ShowPrivacyOptionsForm([ref, dismissed](std::optional<consent::FormError> e) {
    std::optional<std::string> text;
    if (e) text = e->Message;
    OnMain([ref, dismissed, text] {
      if (text) {
        vesk::Debug::LogError("ConsentFlow: Error showing privacy options form with error: " + *text);
      } else if (ConsentFlow* f = ref.get()) {
        // The answer may have changed on the form: a refusal turned into consent completes the flow now,
        // a withdrawal stops new ad loads.
        bool allowed = consent::ConsentInfo::CanRequestAds();
        if (allowed && !f->isCompleted) vesk::Debug::Log("ConsentFlow:ShowPolicyOptionsForm: consent given");
        if (allowed)
          f->Complete(true);
        else
          f->adsAllowed = false;
      }
      if (dismissed) dismissed();
    });
  });
}

bool ConsentFlow::IsPrivacyOptionsRequired() {
  return consent::ConsentInfo::GetPrivacyOptionsStatus() ==
         consent::PrivacyOptionsStatus::Required;
}

// ---- Popup ----

void Popup::Awake() {
  if (attached_) return;
  attached_ = true;
  vesk::Ref<Popup> self(this);
  if (btnPrimary) btnPrimary->onClick.AddListener([self] {
    if (self) self->OnClickPrimary();
  });
  if (btnSecondary) btnSecondary->onClick.AddListener([self] {
    if (self) self->OnClickSecondary();
  });
}

void Popup::SetData(const std::string* message, std::function<void()> primary, std::function<void()> secondary) {
  if (message && text) text->text = *message;
  PrimaryAction = std::move(primary);
  SecondaryAction = std::move(secondary);
}

void Popup::OnClickPrimary() {
  gameObject()->SetActive(false);
  if (PrimaryAction) PrimaryAction();
}

void Popup::OnClickSecondary() {
  if (SecondaryAction) SecondaryAction();
  gameObject()->SetActive(false);
}

}  // namespace Tolvar
