/*
 * Tests turning plain structs into JSON text and back. Each record lists its keys and member
 * pointers in a static Fields(), which the library uses for writing and reading alike. The tests
 * cover output order, which members a fill replaces or keeps, exact round trips, and the rule that
 * a failed fill changes nothing, even for a record that cannot be copied.
 */
#include "engine/storage/JsonRecord.h"

#include <gtest/gtest.h>

namespace {

// The gap before 7 matters: JSON carries the enumerator's numeric value, so a position written in
// its place would give 2 for Beach and fail the text comparison.
enum class Theme { Modern = 0, School = 1, Beach = 7 };

struct Inner {
  int id = 0;
  std::string label = "none";
  // Pairs each JSON key with a member pointer. The tuple's order is the order of the keys in the
  // output.
  static constexpr auto Fields() { return std::tuple{vesk::Field("id", &Inner::id), vesk::Field("label", &Inner::label)}; }
};

struct Track {
  Theme theme = Theme::Modern;
  int count = 0;
  static constexpr auto Fields() {
    return std::tuple{vesk::Field("theme", &Track::theme), vesk::Field("count", &Track::count)};
  }
};

// Field order deliberately not alphabetical: the JSON must follow it.
struct Record {
  int zeta = 1;
  std::vector<int> list{1, 2, 3};
  float ratio = 0.1f;
  bool flag = true;
  Inner inner;
  std::vector<Track> tracks;
  std::string alpha = "a";
  static constexpr auto Fields() {
    return std::tuple{vesk::Field("zeta", &Record::zeta),   vesk::Field("list", &Record::list),
                      vesk::Field("ratio", &Record::ratio), vesk::Field("flag", &Record::flag),
                      vesk::Field("inner", &Record::inner), vesk::Field("tracks", &Record::tracks),
                      vesk::Field("alpha", &Record::alpha)};
  }
};

TEST(JsonRecord, WritesFieldsInDeclarationOrderWithShortFloats) {
  Record r;
  // One non-default element makes the expected text cover an enum inside a record inside a list.
  r.tracks = {{Theme::Beach, 2}};
  // The float 0.1f widened to double would print as 0.10000000149011612; the writer must give the
  // shortest text that still reads back as the same float.
  EXPECT_EQ(vesk::ToJsonText(r),
            R"({"zeta":1,"list":[1,2,3],"ratio":0.1,"flag":true,"inner":{"id":0,"label":"none"},)"
            R"("tracks":[{"theme":7,"count":2}],"alpha":"a"})");
}

TEST(JsonRecord, FillKeepsAbsentKeysAndReplacesListsAndNestedRecords) {
  Record r;
  // A label other than the default "none" shows whether the nested record was merged or rebuilt.
  r.inner = {5, "kept?"};
  // Two elements against one in the JSON: a merge would leave size 2, and reusing the old first
  // element would leave its count at 1 instead of 0.
  r.tracks = {{Theme::School, 1}, {Theme::Beach, 3}};
  std::string error;
  ASSERT_TRUE(vesk::FillFromJsonText(
      r, R"({"zeta":42,"list":[9],"inner":{"id":8},"tracks":[{"theme":1}],"unknown":"ignored"})", error))
      << error;
  EXPECT_EQ(r.zeta, 42);
  EXPECT_EQ(r.list, std::vector<int>{9}) << "a list replaces, never merges";
  EXPECT_EQ(r.inner.id, 8);
  EXPECT_EQ(r.inner.label, "none") << "a nested record is replaced whole: its absent keys take defaults";
  ASSERT_EQ(r.tracks.size(), 1u);
  EXPECT_EQ(r.tracks[0].theme, Theme::School);
  EXPECT_EQ(r.tracks[0].count, 0);
  EXPECT_FLOAT_EQ(r.ratio, 0.1f) << "absent keys keep their value";
  EXPECT_TRUE(r.flag);
  EXPECT_EQ(r.alpha, "a");
}

TEST(JsonRecord, RoundTripGivesAnEqualRecord) {
  Record r;
  r.zeta = -7;
  // One third has no exact binary or short decimal form, so the text must carry enough digits for
  // the exact comparison below to hold.
  r.ratio = 1.0f / 3.0f;
  r.flag = false;
  // The quote inside the label has to be escaped on writing and unescaped on reading.
  r.inner = {3, "x\"y"};
  r.tracks = {{Theme::Beach, 4}};
  std::string error;
  auto back = vesk::ParseJsonAs<Record>(vesk::ToJsonText(r, 2), error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->zeta, r.zeta);
  EXPECT_EQ(back->ratio, r.ratio) << "floats read back bit for bit";
  EXPECT_EQ(back->flag, r.flag);
  EXPECT_EQ(back->inner.label, r.inner.label);
  EXPECT_EQ(back->tracks[0].count, 4);
}

struct BadCase {
  const char* name;
  const char* text;
  const char* errorFragment;
};

class JsonRecordBad : public ::testing::TestWithParam<BadCase> {};

TEST_P(JsonRecordBad, LeavesTheRecordUntouchedAndSaysWhy) {
  Record r;
  // These values differ both from the defaults and from the 9 in the bad texts, so a partial write
  // and a reset to defaults would each be noticed.
  r.zeta = 5;
  r.list = {4};
  std::string error;
  EXPECT_FALSE(vesk::FillFromJsonText(r, GetParam().text, error));
  EXPECT_EQ(r.zeta, 5);
  EXPECT_EQ(r.list, std::vector<int>{4});
  // For a nested record the message names the path from the outside in, as in: field "inner":
  // field "id".
  EXPECT_NE(error.find(GetParam().errorFragment), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JsonRecordBad,
    ::testing::Values(BadCase{"Truncated", R"({"zeta":1,"list":[)", "parse error"},
                      BadCase{"Empty", "", "parse error"},
                      BadCase{"NotAnObject", "[1,2]", "expected a JSON object"},
                      // The first field is valid and would be written before the bad one: all or nothing.
                      BadCase{"WrongTypeLater", R"({"zeta":9,"list":"oops"})", "field \"list\""},
                      BadCase{"WrongTypeNested", R"({"zeta":9,"inner":{"id":"x"}})", "field \"inner\": field \"id\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Records that are engine objects cannot be copied; filling them must still be all or nothing.
struct Pinned {
  int a = 1;
  std::string b = "keep";
  Pinned() = default;
  Pinned(const Pinned&) = delete;
  Pinned& operator=(const Pinned&) = delete;
  static constexpr auto Fields() { return std::tuple{vesk::Field("a", &Pinned::a), vesk::Field("b", &Pinned::b)}; }
};

TEST(JsonRecord, NonCopyableRecordIsFilledAllOrNothing) {
  Pinned p;
  std::string error;
  // Here a is valid and b has the wrong type, so a must be held back until b has been checked.
  EXPECT_FALSE(vesk::FillFromJsonText(p, R"({"a": 5, "b": 7})", error));
  EXPECT_EQ(p.a, 1) << "the valid field before the bad one is not written";
  // 4294967296 is 2 to the power 32. Cut down to 32 bits it would become 0, so the reader has to
  // check the range before it narrows the number.
  EXPECT_FALSE(vesk::FillFromJsonText(p, R"({"a": 4294967296})", error));
  EXPECT_NE(error.find("does not fit"), std::string::npos) << error;
  // The same object is filled after two failures, which shows that they left nothing behind that
  // blocks a good fill.
  ASSERT_TRUE(vesk::FillFromJsonText(p, R"({"a": 5})", error)) << error;
  EXPECT_EQ(p.a, 5);
  EXPECT_EQ(p.b, "keep");
}

}  // namespace
