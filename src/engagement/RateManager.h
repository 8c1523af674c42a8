#pragma once
// The five-star rating prompt: a panel that slides in on real time, a row of stars, the in-app review
// for five stars (the store page when no review can be had), a feedback area for fewer, and a later
// button that moves the prompt on by the settings' interval. A star press ends the prompt for good.

#include <array>
#include <optional>

#include "engine/core/Core.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UI.h"
#include "sdk/InAppReview.h"

class DataManager;

namespace Orri::Rate {

/// The rating panel (component on the panel's root, which stays active; `canvas` is what shows).
class RateManager : public vesk::Component {
 public:
  RateManager() = default;
  RateManager(const RateManager&) = default;

  /// The five lit-star pictures, first star first.
  std::array<vesk::Ref<vesk::GameObject>, 5> starsOn;
  /// The row of stars and where it moves when the feedback area opens.
  vesk::Ref<vesk::RectTransform> starRow, topPoint;
  vesk::Ref<vesk::GameObject> feedbackObj, titleObject;
  /// The sliding panel.
  vesk::Ref<vesk::RectTransform> container;
  /// The panel's drawing root: active while the panel is shown.
  vesk::Ref<vesk::GameObject> canvas;
  vesk::Ref<vesk::CanvasGroup> canvasGroup;
  vesk::Ref<vesk::Button> btnBackdrop;
  vesk::Ref<vesk::GameObject> objSubmitGray, objSubmitGreen;
  /// Seconds of every panel animation.
  float effectTime = 0.2f;
  vesk::Tween sequence1, sequence2;
  /// The feedback area has been opened.
  bool showFB = false;
  /// How far below its resting place the panel starts.
  float panelHeight = 852;
  /// The review service, found on first use.
  sdk::InAppReview* reviewManager = nullptr;
  std::optional<sdk::ReviewInfo> playReviewInfo;
  vesk::Coroutine ticketRequest;
  /// The player record (its `ratePopupTime`).
  vesk::Ref<DataManager> data;

  void Awake() override;
  /// Asks for a review ticket (without forcing) so a later five-star rating is quick.
  void Start() override;
  void OnDestroy() override;

  void ShowPopup();
  void HidePopup();
  /// `index` is the star pressed, 0 to 4.
  void OnStarClick(int index);
  void ShowFeedback();
  /// The review flow (the store page when it cannot be had); hides the panel.
  void RateAndReview();
  /// Moves the prompt on by `show_rate_interval` levels.
  void OnClickLater();
  bool IsEnable() const;
  /// Opens the game's page in the app store; false when the page could not be opened.
  bool DirectlyOpen();

  /// The ticket request; with `force` a failure opens the store page.
  vesk::Task ie_RequestTicket(bool force);
  /// The review launch.
  vesk::Task ie_LaunchReview();

 private:
  void SaveRecord();
  vesk::Vector2 restPos_{};
  vesk::Vector2 starRowRest_{};
};

}  // namespace Orri::Rate
