// Scores, verdict thresholds, titles and the stable ranking.

#include <gtest/gtest.h>

#include "gameplay/Candidate.h"
#include "gameplay/Judging.h"

TEST(Judging, BaseScoreRoundsTheFifthTimesTwoUp) {
  struct Case {
    int points, base;
  } cases[] = {{0, 0}, {5, 2}, {12, 5}, {13, 6}, {10, 4}, {1, 1}, {-3, -1}, {44, 18}};
  for (auto c : cases) EXPECT_EQ(Judging::BaseScore(c.points), c.base) << c.points;
}

TEST(Judging, PerfectFromEightForDressesAndThreeOtherwise) {
  EXPECT_FALSE(Judging::IsPerfect(ItemType::FullDress, 7));
  EXPECT_TRUE(Judging::IsPerfect(ItemType::FullDress, 8));
  EXPECT_FALSE(Judging::IsPerfect(ItemType::Hat, 2));
  EXPECT_TRUE(Judging::IsPerfect(ItemType::Hat, 3));
}

TEST(Judging, TitlesFollowTheStarTotal) {
  // The totals come in pairs around each threshold, such as 49 and 50, so a limit that moves by
  // one fails.
  struct Case {
    int stars;
    const char* title;
  } cases[] = {{0, nullptr}, {4, nullptr},     {5, "AMATEUR"}, {49, "AMATEUR"}, {50, "STYLISH"}, {99, "STYLISH"},
               {100, "ICON"}, {174, "ICON"},   {175, "IDOL"},  {274, "IDOL"},   {275, "STAR"},   {499, "STAR"},
               {500, "QUEEN"}, {90000, "QUEEN"}};
  for (auto c : cases) {
    auto t = Judging::TitleForStars(c.stars);
    if (!c.title) {
      EXPECT_FALSE(t) << c.stars;
    } else {
      // Ends the test on an empty result, because the next line dereferences it.
      ASSERT_TRUE(t) << c.stars;
      EXPECT_EQ(t->text, c.title) << c.stars;
    }
  }
  EXPECT_EQ(Judging::TitleForStars(500)->colour, "#F8D04F");
}

TEST(Candidate, RankingIsStableWithThePlayerLastAmongEquals) {
  // You stands after Bea and Dee in the input, so keeping input order among the three nines puts
  // it last of them.
  std::vector<Candidate> list{{"Ava", 6}, {"Bea", 9}, {"Cat", 6}, {"Dee", 9}, {"You", 9}};
  RankCandidates(list);
  std::vector<Candidate> expected{{"Bea", 9}, {"Dee", 9}, {"You", 9}, {"Ava", 6}, {"Cat", 6}};
  EXPECT_EQ(list, expected);
}
