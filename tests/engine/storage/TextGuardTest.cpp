#include "engine/storage/TextGuard.h"

#include <gtest/gtest.h>

#include "engine/storage/JsonRecord.h"

namespace {

TEST(JsonDepth, CountsOnlyStructureOutsideStrings) {
  struct Case {
    std::string text;
    size_t limit;
    bool refused;
  };
  const Case cases[] = {
      {"[[[]]]", 3, false},
      {"[[[[]]]]", 3, true},
      {R"({"a":{"b":[1]}})", 3, false},
      {R"(["[[[[[[", "{{{{"])", 1, false},         // brackets inside strings
      {R"(["\"[[[[", [[]]])", 2, true},            // an escaped quote does not end the string
      {R"(["\\", [[1]]])", 3, false},               // an escaped backslash does
      {std::string(100000, '[') + std::string(100000, ']'), vesk::kMaxJsonDepth, true},
      {std::string(512, '{'), vesk::kMaxJsonDepth, false},
      {"", 1, false},
  };
  for (const auto& c : cases) {
    const std::string error = vesk::JsonDepthError(c.text, c.limit);
    EXPECT_EQ(!error.empty(), c.refused) << c.text.substr(0, 40) << ": " << error;
  }
  EXPECT_EQ(vesk::JsonDepthError("[[[[", 3), "nested deeper than 3 levels (at byte 3); refused before parsing");
}

TEST(Excerpt, EscapesAndCuts) {
  EXPECT_EQ(vesk::Excerpt("plain"), "plain");
  EXPECT_EQ(vesk::Excerpt(std::string("a\x1b[2J\"\\\xff", 8)), "a\\x1B[2J\\\"\\\\\\xFF");
  const std::string huge(10 << 20, 'z');
  const std::string e = vesk::Excerpt(huge, 10);
  EXPECT_EQ(e, "zzzzzzzzzz... (10485760 bytes)");
}

struct Small {
  int a = 1;
  static constexpr auto Fields() { return std::tuple{vesk::Field("a", &Small::a)}; }
};

// The settings file goes through here: a hostile one is refused with a reason, not a crash.
TEST(JsonDepth, RecordReaderRefusesDeepText) {
  Small s;
  std::string error;
  EXPECT_FALSE(vesk::FillFromJsonText(s, "{\"a\":" + std::string(100000, '[') + "}", error));
  EXPECT_NE(error.find("nested deeper than 512"), std::string::npos) << error;
  EXPECT_EQ(s.a, 1);
}

}  // namespace
