#pragma once
// The breakdown card the leaderboard opens for one contestant: every scored item with its picture and
// score, then the outfit points, the rating bonus, the random part and the total, as judging counted them.

#include <vector>

#include "engine/core/Core.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/Verdict.h"

/// Shows one `Verdict` without recomputing any of its numbers.
class VerdictCard : public vesk::Component {
 public:
  VerdictCard() = default;
  VerdictCard(const VerdictCard&) = default;

  /// One item line: its row, the item's icon, its name and its score.
  struct Row {
    vesk::Ref<vesk::GameObject> root;
    vesk::Ref<vesk::Image> icon;
    vesk::Ref<vesk::Text> nameTxt, scoreTxt;
  };
  std::vector<Row> rows;
  vesk::Ref<vesk::Text> titleTxt, pointsTxt, outfitTxt, ratingTxt, randomTxt, totalTxt, hintTxt;

  /// Fills the card from `verdict` (the hint only for the player) and shows it.
  void Show(const Verdict& verdict, ThemePool theme);
  /// Hides the card.
  void Hide();
  bool IsOpen() const;
  /// The verdict on show (valid while open).
  const Verdict& Shown() const { return shown_; }

 private:
  Verdict shown_;
};
