#pragma once
// Privacy consent, obtained through the consent SDK before any ad SDK starts. The ads manager waits for the
// flow to complete, and for consent that allows ads, before it activates the mediation adapters.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "foundation/SingletonComponent.h"

namespace vesk {
class Text;
class Button;
}  // namespace vesk

namespace Tolvar {

/// The answers of a platform message box.
enum class MessageState : std::int32_t { OK = 0, YES = 1, NO = 2, RATED = 3, REMIND = 4, DECLINED = 5, CLOSED = 6 };

/// Texts of a privacy pop-up ("{app_name}" and "{privacy_policy}" are placeholders); the game reads none.
struct ConsentFlowSettings {
  std::string PolicyTitle =
      "To use \"{app_name}\" you must agree to our Privacy Policy. We put a lot of love into this app and we hope you "
      "enjoy it!";
  std::string PolicyMessage = "Please press \"Continue\" to agree our {privacy_policy} and start using our app.";
  std::string PolicyUrl = "https://vesk-runway.example/privacy";
  std::string NSUserTrackingUsageDescription = "This only uses device info for more interesting and relevant ads";
};

/// The consent flow (a singleton component).
class ConsentFlow : public Utilities::SingletonComponent<ConsentFlow> {
 public:
  ConsentFlow() = default;
  ConsentFlow(const ConsentFlow&) = default;

  float readyCheckInterval = 1;
  /// The flow has ended: consent obtained, not needed, switched off, or failed.
  bool isCompleted = false;
  /// Whether ads may be requested: switched off, or the consent SDK says so. An error is never consent.
  bool adsAllowed = false;
  vesk::Event<> onStart;
  vesk::Event<> onCompleted;

  /// The flow as a timed sequence: ask the SDK, show its form when required, wait for the outcome.
  static vesk::Task ShowConsentFlowUI();
  /// Ends once the flow has completed, checking once per `readyCheckInterval`.
  static vesk::Task WaitConsentFlowComplete();
  static bool ConsentFlowCompleted();
  /// Completed, and ads may be requested (true when no consent flow exists in this run).
  static bool AdsAllowed();
  /// The flow has ended with an answer that does not allow ads (withdrawn on the privacy options, or an error).
  static bool ConsentRefused();
  static void AddOnStartListener(std::function<void()> fn);
  static void AddOnCompletedListener(std::function<void()> fn);
  /// Shows the privacy-options form; afterwards the answer is read again (consent given or withdrawn there).
  /// `dismissed` runs on the main thread when the form is gone (also after an error).
  static void ShowPolicyOptionsForm(std::function<void()> dismissed = nullptr);
  static bool IsPrivacyOptionsRequired();

  static ConsentFlowSettings& Settings();

 private:
  void OnConsentInfoUpdated(const std::string* error);
  void OnFormDismissed(const std::string* error);
  void Complete(bool allowed);
};

/// A two-button pop-up.
class Popup : public vesk::Component {
 public:
  Popup() = default;
  Popup(const Popup&) = default;

  vesk::Ref<vesk::Text> text;
  vesk::Ref<vesk::Button> btnPrimary, btnSecondary;
  std::function<void()> PrimaryAction, SecondaryAction;

  /// Attaches the click handlers, once each, skipping an absent button.
  void Awake() override;
  /// Sets the text (when given) and both callbacks.
  void SetData(const std::string* message, std::function<void()> primary, std::function<void()> secondary);
  /// Hides the pop-up, then runs the primary callback.
  void OnClickPrimary();
  /// Runs the secondary callback, then hides the pop-up.
  void OnClickSecondary();

 private:
  bool attached_ = false;
};

}  // namespace Tolvar
