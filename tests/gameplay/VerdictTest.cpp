// The judged breakdown: its parts add up by the judging rules, it ranks like the candidates, and the
// player's hint names the weakest piece.
#include <gtest/gtest.h>

#include "gameplay/Candidate.h"
#include "gameplay/Judging.h"
#include "gameplay/Verdict.h"

namespace {

Verdict::Part P(ItemType c, int score, const char* type = "X") { return {c, 0, type, score}; }

TEST(Verdict, PartsAddUpByTheJudgingRules) {
  for (int points : {0, 5, 12, 13, 37}) {
    SCOPED_TRACE(points);
    std::vector<Verdict::Part> parts;
    for (int left = points; left > 0; left -= 5) parts.push_back(P(ItemType::Hat, std::min(left, 5)));
    const Verdict v = Verdict::Of("Rival", parts, 3, 0);
    EXPECT_EQ(v.points, points);
    EXPECT_EQ(v.outfit, Judging::BaseScore(points));
    EXPECT_EQ(v.total, v.outfit + 3);
  }
  EXPECT_EQ(Verdict::Of("You", {P(ItemType::Shoe, 5), P(ItemType::Hat, 5), P(ItemType::Bag, 2)}, 0, 4).total, 5 + 4)
      << "12 points give ceil(4.8) = 5";
}

TEST(Verdict, RanksInTheSameStableOrderAsTheCandidates) {
  std::vector<Candidate> c = {{"A", 7}, {"B", 9}, {"C", 7}, {"You", 9}};
  std::vector<Verdict> v;
  for (const auto& x : c) v.push_back(Verdict::Of(x.name, {}, x.score, 0));
  RankCandidates(c);
  RankVerdicts(v);
  ASSERT_EQ(v.size(), c.size());
  for (size_t i = 0; i < c.size(); ++i) EXPECT_EQ(v[i].name, c[i].name) << i;
  EXPECT_EQ(v[1].name, "You") << "a tied player ranks below the rival built first";
}

TEST(Verdict, TheHintNamesTheWeakestPieceOrSaysWhatElseCounted) {
  struct Case {
    std::vector<Verdict::Part> items;
    int random;
    std::string hint;
  };
  const Case cases[] = {
      {{P(ItemType::Hat, 4), P(ItemType::Shoe, 1), P(ItemType::Bag, 2)}, 3, "your shoes scored 1 of 5 on School"},
      // Relative to the slot: a dress of 5 of 10 is weaker than a hat of 3 of 5.
      {{P(ItemType::Hat, 3), P(ItemType::FullDress, 5)}, 1, "your dress scored 5 of 10 on School"},
      {{P(ItemType::Hat, 2), P(ItemType::Bag, 2)}, 1, "your hat scored 2 of 5 on School"},
      {{}, 2, "you wore nothing that scores on School"},
      {{P(ItemType::Hat, 4), P(ItemType::Bag, 5)}, 2, "only 2 items worn: an empty slot scores 0 on School"},
      {{P(ItemType::Hat, 5), P(ItemType::Bag, 5), P(ItemType::Shoe, 3), P(ItemType::Hair, 4), P(ItemType::Neck, 5)},
       2,
       "every item suited School; luck added 2 of 5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hint);
    EXPECT_EQ(Verdict::Of("You", c.items, 0, c.random).Hint(ThemePool::School), c.hint);
  }
}

}  // namespace
