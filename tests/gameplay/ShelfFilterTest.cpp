// The shelf filter: eligibility, the free record first, and the random trim.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Random.h"
#include "gameplay/ShelfFilter.h"

namespace {

// Builds a record that scores 1 in all eight themes and then overwrites the given theme. A score
// of 0 therefore leaves a record that suits the other seven, which shows that the filter reads the
// theme it was asked for.
template <class Record>
Record MakeRecord(int type, int itemId, Currency currency, int score, ThemePool theme = ThemePool::School) {
  Record r;
  // The enum differs between record types, so the number is cast to whatever type the field has.
  r.type = static_cast<decltype(r.type)>(type);
  r.itemId = itemId;
  r.currency = currency;
  for (int t = 0; t < 8; ++t) r.mappingDict[static_cast<ThemePool>(t)] = 1;
  r.mappingDict[theme] = score;
  return r;
}

// The returned function holds a reference to the generator, so the generator must outlive it, and
// successive draws advance the same sequence.
ShelfDraw DrawFrom(vesk::Rng& rng) {
  return [&rng](int lo, int hi) { return rng.Range(lo, hi); };
}

template <class Record>
std::vector<int> Ids(const std::vector<Record>& list) {
  std::vector<int> out;
  for (const auto& r : list) out.push_back(r.itemId);
  return out;
}

// Tells whether part appears in whole in the same order, gaps allowed. For {1, 3} in {1, 2, 3}, j
// moves on at 1 and at 3 and ends at 2, the size of part. An empty part always matches.
bool IsSubsequence(const std::vector<int>& part, const std::vector<int>& whole) {
  size_t j = 0;
  for (int v : whole)
    if (j < part.size() && part[j] == v) ++j;
  return j == part.size();
}

}  // namespace

TEST(ShelfFilter, FourteenSkirtsKeepTheFreeOneFirstAndTrimToTen) {
  std::vector<SkirtData> list{SkirtData{}};  // None at index 0
  for (int i = 1; i <= 14; ++i)
    list.push_back(MakeRecord<SkirtData>(i, 100 + i, i == 3 ? Currency::FREE : Currency::COIN, 2));
  // The free record, id 103, moves to the front and the rest keep catalogue order. Trimming may
  // then take out any of them but the first.
  std::vector<int> expectedOrder{103};
  for (int i = 1; i <= 14; ++i)
    if (i != 3) expectedOrder.push_back(100 + i);

  for (uint64_t seed = 1; seed <= 40; ++seed) {
    vesk::Rng rng(seed);
    int draws = 0;
    std::vector<size_t> freeIndex;
    auto result = FilterShelfRecords(
        list, ThemePool::School, {}, ShelfFilterRule{}, 10,
        [&](int lo, int hi) {
          ++draws;
          EXPECT_EQ(lo, 1);  // position 0 is never drawn
          return rng.Range(lo, hi);
        },
        [&](size_t index, const SkirtData&) { freeIndex.push_back(index); });
    ASSERT_EQ(result.size(), 10u);
    // One draw removes one record, so going from 14 to 10 takes four.
    EXPECT_EQ(draws, 4);
    EXPECT_EQ(result[0].itemId, 103);
    // The callback reports the record's index in the catalogue list, 3 here, and not its new
    // position 0 in the result.
    EXPECT_EQ(freeIndex, std::vector<size_t>{3});
    EXPECT_TRUE(IsSubsequence(Ids(result), expectedOrder)) << "seed " << seed;
  }
}

TEST(ShelfFilter, TwentyFiveHairsTrimFromPositionZeroAndSkipHair2) {
  std::vector<HairData> list{HairData{}};
  for (int i = 1; i <= 26; ++i) list.push_back(MakeRecord<HairData>(i, 200 + i, Currency::FREE, 1));
  // Type 2 is Hair2: never on a hair shelf, so 25 remain eligible.
  ShelfFilterRule hairRule{0, false, true};
  bool firstEverRemoved = false;
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    vesk::Rng rng(seed);
    // Starts above any bound the filter can pass, so the minimum comes from a real draw.
    int lowest = 99;
    auto result = FilterShelfRecords(list, ThemePool::School, {}, hairRule, 19, [&](int lo, int hi) {
      lowest = std::min(lowest, lo);
      return rng.Range(lo, hi);
    });
    ASSERT_EQ(result.size(), 19u);
    EXPECT_EQ(lowest, 0);
    for (const auto& r : result) EXPECT_NE(r.type, HairType::Hair2);
    // Free hairs are appended in catalogue order, never moved to the front.
    std::vector<int> all;
    for (int i = 1; i <= 26; ++i)
      if (i != 2) all.push_back(200 + i);
    EXPECT_TRUE(IsSubsequence(Ids(result), all));
    // Six of the 25 are removed, so the first hair goes in roughly a quarter of the runs. Over 60
    // seeds at least one such run is practically certain.
    if (result[0].itemId != 201) firstEverRemoved = true;
  }
  EXPECT_TRUE(firstEverRemoved) << "no hair is guaranteed a place";
}

TEST(ShelfFilter, EventZeroScoreAndNoneRecordsAreNeverOffered) {
  std::vector<ShoeData> list{MakeRecord<ShoeData>(0, 1, Currency::FREE, 9)};  // None, even if it scores
  list.push_back(MakeRecord<ShoeData>(1, 11, Currency::Event, 5));   // event, not owned
  list.push_back(MakeRecord<ShoeData>(2, 12, Currency::Event, 5));   // event, owned
  list.push_back(MakeRecord<ShoeData>(3, 13, Currency::FREE, 0));    // does not suit the theme
  list.push_back(MakeRecord<ShoeData>(4, 14, Currency::COIN, 4));
  ShoeData noTheme = MakeRecord<ShoeData>(5, 15, Currency::COIN, 4);
  noTheme.mappingDict.erase(ThemePool::School);  // a theme missing from the map counts as 0
  list.push_back(noTheme);
  vesk::Rng rng(7);
  // The set {12} holds the owned item ids. It lets the owned event shoe through, while its unowned
  // twin, id 11, stays out.
  auto result = FilterShelfRecords(list, ThemePool::School, {12}, ShelfFilterRule{}, 10, DrawFrom(rng));
  EXPECT_EQ(Ids(result), (std::vector<int>{12, 14}));
}

TEST(ShelfFilter, HatGroupsPickTheirOwnFreeRecordFirst) {
  std::vector<HatData> list{HatData{}};
  auto hat = [](int type, int id, Currency c, int group) {
    auto r = MakeRecord<HatData>(type, id, c, 3);
    r.typeGroup = group;
    return r;
  };
  list.push_back(hat(19, 1, Currency::FREE, 2));  // a free hat proper
  list.push_back(hat(1, 2, Currency::COIN, 1));
  list.push_back(hat(2, 3, Currency::FREE, 1));
  list.push_back(hat(3, 4, Currency::FREE, 1));
  list.push_back(hat(15, 5, Currency::ADS, 3));
  vesk::Rng rng(3);
  auto headphones = FilterShelfRecords(list, ThemePool::School, {}, ShelfFilterRule{1}, 5, DrawFrom(rng));
  // Group 1 has two free records, 3 and 4. The first one found moves to the front, and the other
  // keeps its place after 2.
  EXPECT_EQ(Ids(headphones), (std::vector<int>{3, 2, 4}));
  auto hats = FilterShelfRecords(list, ThemePool::School, {}, ShelfFilterRule{2}, 5, DrawFrom(rng));
  // The free hat stands first in the catalogue, yet it must not turn up in the other groups'
  // results, because the group is matched before a free record is picked.
  EXPECT_EQ(Ids(hats), (std::vector<int>{1}));
  auto bows = FilterShelfRecords(list, ThemePool::School, {}, ShelfFilterRule{3}, 5, DrawFrom(rng));
  EXPECT_EQ(Ids(bows), (std::vector<int>{5}));
}

TEST(ShelfFilter, AtMostCountRecordsAreKeptInOrderWithoutDraws) {
  std::vector<NeckData> list{NeckData{}};
  // Five eligible records meet a count of five, so nothing has to be removed. The free record
  // still moves from fourth place to the front.
  for (int i = 1; i <= 5; ++i) {
    auto r = MakeRecord<NeckData>(i, i, i == 4 ? Currency::FREE : Currency::ADS, 2);
    r.typeGroup = 1;
    list.push_back(r);
  }
  int draws = 0;
  auto result = FilterShelfRecords(list, ThemePool::School, {}, ShelfFilterRule{1}, 5, [&](int lo, int) {
    ++draws;
    return lo;
  });
  EXPECT_EQ(draws, 0);
  EXPECT_EQ(Ids(result), (std::vector<int>{4, 1, 2, 3, 5}));
}

TEST(ShelfFilter, NoFreeRecordStillProtectsPositionZero) {
  std::vector<BagData> list{BagData{}};
  for (int i = 1; i <= 6; ++i) list.push_back(MakeRecord<BagData>(i, i, Currency::COIN, 1));
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    vesk::Rng rng(seed);
    auto result = FilterShelfRecords(list, ThemePool::School, {}, ShelfFilterRule{}, 3, DrawFrom(rng));
    ASSERT_EQ(result.size(), 3u);
    // With no free record, the first eligible one holds position 0 and survives the three
    // removals.
    EXPECT_EQ(result[0].itemId, 1);
  }
  vesk::Rng rng(1);
  // A count of 0 empties the list completely, so the protection of position 0 gives way here.
  EXPECT_TRUE(FilterShelfRecords(list, ThemePool::School, {}, ShelfFilterRule{}, 0, DrawFrom(rng)).empty());
}
