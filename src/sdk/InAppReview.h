#pragma once
// The platform's in-app review service: ask for a review ticket, then launch the review flow with it.
// Answers arrive on the main thread a moment later, as from a real service. On the desktop the flow is
// a real dialog drawn over the game (stars, "SUBMIT" and "NOT NOW"); headless runs close it at once.
// Tests can make the ticket request or the launch fail.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "sdk/DueCalls.h"

namespace vesk {
class Application;
class GameObject;
class Button;
}  // namespace vesk

namespace sdk {

/// A review ticket: good for one launch.
struct ReviewInfo {
  int ticket = 0;
};

/// The review stand-in; an Application service.
class InAppReview {
 public:
  using TicketCallback = std::function<void(std::optional<ReviewInfo> info, const std::string& error)>;
  using LaunchCallback = std::function<void(bool ok, const std::string& error)>;

  explicit InAppReview(vesk::Application& app);
  static InAppReview& Get();

  /// Asks for a ticket; `done` gets it, or nothing and the error.
  void RequestReviewFlow(TicketCallback done);
  /// Shows the review flow for `info`; `done` when it was dismissed (ok) or could not be shown. A ticket
  /// is good for one launch only.
  void LaunchReviewFlow(const ReviewInfo& info, LaunchCallback done);

  /// Simulated service: ticket requests fail with this error (empty: they succeed).
  std::string requestError;
  /// Simulated service: launches fail with this error (empty: they succeed).
  std::string launchError;
  /// Real seconds before an answer comes.
  float latency = 0.1f;
  /// Draw the flow as a dialog that waits for the player (the desktop); otherwise it is dismissed at once.
  bool showDialog = false;

  /// What happened, in order ("request", "launch", "dialog:submit", ...), for tests and the desktop's log.
  const std::vector<std::string>& history() const { return history_; }
  /// The dialog's object while it is shown (null otherwise).
  vesk::GameObject* dialog() const;
  /// The dialog's buttons ("SubmitButton", "NotNowButton") while it is shown.
  vesk::Button* dialogButton(const std::string& name) const;

 private:
  void Tick();
  void OpenDialog(LaunchCallback done);
  void CloseDialog(const char* answer);

  vesk::Application& app_;
  DueCalls pending_;
  std::vector<std::string> history_;
  std::vector<int> openTickets_;
  int nextTicket_ = 1;
  vesk::Ref<vesk::GameObject> dialog_;
  LaunchCallback dialogDone_;
};

}  // namespace sdk
