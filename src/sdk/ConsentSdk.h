#pragma once
// Stand-in of the consent SDK (a user-messaging platform): it decides whether a consent form is needed,
// shows it through the consent presenter, and says whether ads may be requested. Behaviour comes from the
// "consent" section of the SDK configuration; answers arrive on the stand-in's worker thread.

#include <functional>
#include <optional>
#include <string>

namespace sdk::consent {

/// A failed update or form.
struct FormError {
  int ErrorCode = 0;
  std::string Message;
};

enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
enum class PrivacyOptionsStatus { Unknown = 0, NotRequired = 1, Required = 2 };

const char* ToString(ConsentStatus s);

struct UpdateParameters {
  bool underAgeOfConsent = false;
};

/// The SDK's consent information and forms.
class ConsentInfo {
 public:
  /// Refreshes what the SDK knows; `done` gets an error or none.
  static void Update(const UpdateParameters& params, std::function<void(std::optional<FormError>)> done);
  static ConsentStatus GetConsentStatus();
  /// Consent was given (or is not needed), so ads may be requested.
  static bool CanRequestAds();
  static PrivacyOptionsStatus GetPrivacyOptionsStatus();
};

class ConsentForm {
 public:
  /// Shows the consent form when the status says it is required; `done` gets an error or none once it is
  /// dismissed (at once when no form is needed).
  static void ShowFormIfRequired(std::function<void(std::optional<FormError>)> done);
  /// Shows the privacy-options form; the user may give or withdraw consent there.
  static void ShowPrivacyOptionsForm(std::function<void(std::optional<FormError>)> done);
};

}  // namespace sdk::consent
