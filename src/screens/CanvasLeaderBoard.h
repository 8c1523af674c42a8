#pragma once
// The ranking after judging: every contestant's place, stars and coin reward, and the player's result
// (reward to pay, stars earned, first places per theme).

#include <cstdint>
#include <vector>

#include "engine/ui/Text.h"
#include "screens/UICanvas.h"
#include "screens/VerdictCard.h"

/// The leaderboard; leads to the end screen by its next button or after 6 seconds.
class CanvasLeaderBoard : public UICanvas {
 public:
  CanvasLeaderBoard() = default;
  CanvasLeaderBoard(const CanvasLeaderBoard&) = default;

  /// One entry per row, row 0 is first place (`startList` holds the stars, i.e. the score).
  std::vector<vesk::Ref<vesk::Text>> nameList, startList, coinList, placeList;
  /// The breakdown card a row's tap opens, and the player's one-line hint under the rows.
  vesk::Ref<VerdictCard> verdictCard;
  vesk::Ref<vesk::Text> hintTxt;

  static constexpr float kAutoNextSeconds = 6.0f;
  /// A theme's first-place counter stops here.
  static constexpr std::int32_t kMaxWinCount = 3;
  static constexpr const char* kRowColour = "#000000";
  static constexpr const char* kPlayerColour = "#e22ab5";

  void OnOpen() override;
  void OnClickNext();
  /// Opens the breakdown card of the contestant in `row` (0 is first place); while a card has been
  /// opened the board no longer moves on by itself.
  void OnClickRow(int row);
  /// Opens the player's own breakdown card (the button by the hint).
  void OnClickWhy();
  /// Closes the breakdown card.
  void OnClickCloseCard();

  /// The coin reward of a place (1-based); places 6 and below share the last one.
  static std::int32_t RewardForPlace(int place);

 private:
  void FillRows();
  void GoToEnd();
  bool autoNext_ = true;
};
