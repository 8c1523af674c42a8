#include "foundation/GameHelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using vesk::Application;
using vesk::GameObject;
using vesk::Vector3;

namespace {

enum class Sample { Modern = 0, School = 1, Beach = 2 };

}  // namespace

// The unnamed namespace is closed around this because a specialisation must sit in a namespace
// that encloses the primary template. It also has to come before the first ToEnum call for Sample.
template <>
struct EnumNames<Sample> {
  // A name's position is its enum value, so "School" at index 1 matches Sample::School. Reordering
  // one without the other would break the lookup.
  static constexpr std::array<std::string_view, 3> names = {"Modern", "School", "Beach"};
};

namespace {

vesk::ApplicationOptions Options(std::optional<double> clockStart = std::nullopt) {
  vesk::ApplicationOptions o;
  o.dataDir = "/nonexistent-unused";
  o.consoleLog = false;
  o.simulatedClockStart = clockStart;
  return o;
}

// The two texts differ in where they carry over: 3700 seconds is 61:40 in the first, whose minutes
// keep growing, and 01:01:40 in the second. Fields are padded to two digits but may be wider, as
// 360000 shows with 100 hours.
struct FormatCase {
  int seconds;
  const char* mmss;
  const char* hhmmss;
};

class FormatTime : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatTime, MatchesTheDisplayedText) {
  EXPECT_EQ(GameHelper::FormatTimeMMSS(GetParam().seconds), GetParam().mmss);
  EXPECT_EQ(GameHelper::FormatTimeHHMMSS(GetParam().seconds), GetParam().hhmmss);
}

INSTANTIATE_TEST_SUITE_P(Cases, FormatTime,
                         ::testing::Values(FormatCase{0, "00:00", "00:00:00"}, FormatCase{9, "00:09", "00:00:09"},
                                           FormatCase{10, "00:10", "00:00:10"}, FormatCase{65, "01:05", "00:01:05"},
                                           FormatCase{599, "09:59", "00:09:59"}, FormatCase{600, "10:00", "00:10:00"},
                                           FormatCase{3700, "61:40", "01:01:40"},
                                           FormatCase{3725, "62:05", "01:02:05"},
                                           FormatCase{4200, "70:00", "01:10:00"},
                                           FormatCase{35999, "599:59", "09:59:59"},
                                           FormatCase{36000, "600:00", "10:00:00"},
                                           FormatCase{360000, "6000:00", "100:00:00"},
                                           // A count-down that overshot must not print "00:0-3".
                                           FormatCase{-3, "00:00", "00:00:00"}));

TEST(GameHelperClock, ReadsTheApplicationsDeviceClockInLocalTime) {
  Application app(Options());
  const double start = 1'700'000'000.75;  // 2023-11-14 22:13:20.75 UTC
  auto clock = std::make_unique<vesk::SimulatedDeviceClock>(start, 3 * 3600);
  // Taken before the move, because the app owns the clock afterwards; the pointer is usable while
  // the app keeps that clock.
  vesk::SimulatedDeviceClock* raw = clock.get();
  app.SetDeviceClock(std::move(clock));
  EXPECT_EQ(GameHelper::CurrentTimeInSecond(), 1'700'000'000 + 3 * 3600);
  // The offset matters here: 22:13 UTC plus three hours is past midnight, so the local day is
  // 19676 while the UTC day is 19675. The fraction of .75 is dropped.
  EXPECT_EQ(GameHelper::GetDayNow(), (1'700'000'000 + 3 * 3600) / 86400);
  raw->Advance(86400);
  EXPECT_EQ(GameHelper::GetDayNow(), (1'700'000'000 + 3 * 3600) / 86400 + 1);
  EXPECT_EQ(GameHelper::CurrentTimeInSecond(), 1'700'000'000 + 3 * 3600 + 86400);
}

TEST(GameHelperShuffle, TwoElementsSwapAboutHalfTheTimeOverSeeds) {
  Application app(Options());
  int swapped = 0;
  const int runs = 4000;
  for (int seed = 1; seed <= runs; ++seed) {
    // Reseeding in each round tests the first draw after a seed. Of 4000 runs, more than 1800 and
    // fewer than 2200 must swap.
    vesk::Random::InitState(static_cast<uint64_t>(seed));
    std::vector<int> v{1, 2};
    GameHelper::Shuffle(v);
    ASSERT_TRUE((v == std::vector<int>{1, 2}) || (v == std::vector<int>{2, 1}));
    if (v[0] == 2) ++swapped;
  }
  EXPECT_GT(swapped, runs * 45 / 100);
  EXPECT_LT(swapped, runs * 55 / 100);
}

TEST(GameHelperShuffle, ThreeElementsGiveEveryOrderEquallyOften) {
  Application app(Options());
  vesk::Random::InitState(99);
  std::map<std::array<char, 3>, int> seen;
  const int runs = 12000;
  for (int i = 0; i < runs; ++i) {
    std::array<char, 3> a{'a', 'b', 'c'};
    GameHelper::Shuffle(a);
    ++seen[a];
  }
  // An order that never came up has no entry, so the loop below could not notice it. Each of the
  // six must then come up more than 1700 and fewer than 2300 times, around the expected 2000.
  ASSERT_EQ(seen.size(), 6u);
  for (const auto& [order, count] : seen) {
    EXPECT_GT(count, runs / 6 * 85 / 100);
    EXPECT_LT(count, runs / 6 * 115 / 100);
  }
}

TEST(GameHelperShuffle, SameSeedSameOrderAndShortListsUntouched) {
  Application app(Options());
  auto shuffled = [](uint64_t seed) {
    vesk::Random::InitState(seed);
    std::vector<int> v(20);
    for (int i = 0; i < 20; ++i) v[i] = i;
    GameHelper::Shuffle(v);
    return v;
  };
  EXPECT_EQ(shuffled(7), shuffled(7));
  EXPECT_NE(shuffled(7), shuffled(8));
  auto sorted = shuffled(7);
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted[0], 0);
  EXPECT_EQ(sorted[19], 19);

  std::vector<int> empty;
  GameHelper::Shuffle(empty);
  int one[1] = {5};
  GameHelper::Shuffle(one);
  EXPECT_EQ(one[0], 5);
}

TEST(GameHelperGeometry, AnglesAndLerp) {
  // With two points the angle is measured from straight up and z is ignored: right is -90 here and
  // +90 with GetAngleZero. The forms taking a direction measure from the x axis, so up is 90.
  EXPECT_FLOAT_EQ(GameHelper::GetAngle(Vector3{0, 0, 0}, Vector3{1, 0, 5}), -90.0f);
  EXPECT_FLOAT_EQ(GameHelper::GetAngle(Vector3{1, 1, 0}, Vector3{1, 3, 0}), 0.0f);
  EXPECT_FLOAT_EQ(GameHelper::GetAngleZero(Vector3{0, 0, 0}, Vector3{1, 0, 0}), 90.0f);
  EXPECT_NEAR(GameHelper::GetAngle(vesk::Vector2{0, 1}), 90.0f, 1e-4f);
  EXPECT_NEAR(GameHelper::GetAngle(-1.0f, -1.0f), -135.0f, 1e-4f);

  // The third argument is a step in units, not a fraction: 0 moves to 3, and 9 + 3 stops at the
  // target 10.
  EXPECT_FLOAT_EQ(GameHelper::Lerp(0, 10, 3), 3);
  EXPECT_FLOAT_EQ(GameHelper::Lerp(9, 10, 3), 10) << "a step past the target stops on it";
  EXPECT_FLOAT_EQ(GameHelper::Lerp(10, 0, 4), 6);
  EXPECT_FLOAT_EQ(GameHelper::Lerp(2, 0, 2), 0);
  EXPECT_FLOAT_EQ(GameHelper::Lerp(5, 5, 1), 5);
}

TEST(GameHelperLists, FlipListColourAndFlipX) {
  // x changes sign, y stays and z becomes 0, so (1, 2, 3) turns into (-1, 2, 0).
  auto flipped = GameHelper::FlipList({{1, 2, 3}, {-4, 5, 6}});
  ASSERT_EQ(flipped.size(), 2u);
  EXPECT_EQ(flipped[0], (Vector3{-1, 2, 0}));
  EXPECT_EQ(flipped[1], (Vector3{4, 5, 0}));
  EXPECT_EQ(GameHelper::SetColorAlpha(vesk::Color(0.1f, 0.2f, 0.3f, 1), 0.25f), vesk::Color(0.1f, 0.2f, 0.3f, 0.25f));

  Application app(Options());
  GameObject* go = GameObject::Create("sprite");
  go->transform()->SetLocalScale({2, 3, 1});
  GameHelper::FlipX(go->transform());
  EXPECT_FLOAT_EQ(go->transform()->localScale().x, -2);
  // With a direction only its sign counts: 1 gives +2 and -3 gives -2, so the size of the scale is
  // kept.
  GameHelper::FlipX(go->transform(), 1);
  EXPECT_FLOAT_EQ(go->transform()->localScale().x, 2);
  GameHelper::FlipX(go->transform(), -3);
  EXPECT_FLOAT_EQ(go->transform()->localScale().x, -2);
  EXPECT_FLOAT_EQ(go->transform()->localScale().y, 3);
}

class GameHelperChildren : public ::testing::Test {
 protected:
  // Must be declared before the holder, since members are initialised in order and creating a
  // GameObject needs the app.
  Application app{Options()};
  GameObject* holder = GameObject::Create("holder");
  void SetUp() override {
    for (const char* n : {"a", "b", "c"}) GameObject::Create(n, holder->transform());
  }
};

TEST_F(GameHelperChildren, GetAllChildsInOrder) {
  auto kids = GameHelper::GetAllChilds(holder->transform());
  ASSERT_EQ(kids.size(), 3u);
  EXPECT_EQ(kids[0]->name, "a");
  EXPECT_EQ(kids[2]->name, "c");
}

TEST_F(GameHelperChildren, RemoveAllChildLeavesNone) {
  GameHelper::RemoveAllChild(holder->transform());
  EXPECT_TRUE(GameHelper::GetAllChilds(holder->transform()).empty()) << "destroyed children read as gone at once";
  // The children already read as gone, but the transform's own count is checked only after a frame
  // has finished the removal.
  app.Step(1.0f / 60);
  EXPECT_EQ(holder->transform()->childCount(), 0);
}

TEST_F(GameHelperChildren, RemoveChildrenAndEditorRemovalLeaveNone) {
  GameHelper::RemoveChildren(holder->transform());
  app.Step(1.0f / 60);
  EXPECT_EQ(holder->transform()->childCount(), 0);
  for (const char* n : {"d", "e"}) GameObject::Create(n, holder->transform());
  GameHelper::RemoveAllChildOnEditor(holder->transform());
  EXPECT_EQ(holder->transform()->childCount(), 0) << "immediate, without waiting for the frame";
}

TEST_F(GameHelperChildren, DisableAllChildDeactivatesEach) {
  GameHelper::DisableAllChild(holder->transform());
  for (GameObject* kid : GameHelper::GetAllChilds(holder->transform())) EXPECT_FALSE(kid->activeSelf());
  EXPECT_TRUE(holder->activeSelf());
}

struct Outfit {
  int id = 0;
  std::vector<int> parts;
  // Pairs a name with a pointer to each member, so the list has to follow when members change.
  static constexpr auto Fields() { return std::tuple{vesk::Field("id", &Outfit::id), vesk::Field("parts", &Outfit::parts)}; }
};

TEST(GameHelperCopies, DeepCloneIsIndependent) {
  Outfit a{3, {1, 2}};
  Outfit b = GameHelper::DeepClone(a);
  b.parts.push_back(9);
  b.id = 4;
  EXPECT_EQ(a.parts, (std::vector<int>{1, 2}));
  EXPECT_EQ(a.id, 3);
  // Cloning a vector must also copy the parts nested inside its elements.
  EXPECT_EQ(GameHelper::DeepClone(std::vector<Outfit>{a})[0].parts, a.parts);
}

TEST(GameHelperEnums, ToEnumIgnoresCaseAndRejectsUnknowns) {
  EXPECT_EQ(GameHelper::ToEnum<Sample>("beach"), Sample::Beach);
  EXPECT_EQ(GameHelper::ToEnum<Sample>("SCHOOL"), Sample::School);
  // A prefix is not a match; the whole name is needed, in upper or lower case.
  EXPECT_FALSE(GameHelper::ToEnum<Sample>("Beac").has_value());
  EXPECT_FALSE(GameHelper::ToEnum<Sample>("").has_value());
  EXPECT_EQ(GameHelper::ToEnum<Sample>(1), Sample::School);
  // Valid numbers are 0 to 2, so the first value past the end and a negative one both give no
  // result.
  EXPECT_FALSE(GameHelper::ToEnum<Sample>(3).has_value());
  EXPECT_FALSE(GameHelper::ToEnum<Sample>(-1).has_value());
}

}  // namespace
