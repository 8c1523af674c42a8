// Easing curves: exact end points, known midpoints, compile-time evaluation equal to run time, names.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <string>

#include "engine/tween/Ease.h"

using namespace vesk;

namespace {

// Interior points only; the ends 0 and 1 have their own test.
constexpr std::array<float, 5> kSamples = {0.1f, 0.3f, 0.5f, 0.7f, 0.9f};

// Every curve sampled at compile time; run time must agree (the constexpr sin/exp2/sqrt stand-ins).
constexpr auto kCompileTime = [] {
  // One flat table with five values per curve, at index e * 5 + i: curve 2 at 0.7 sits at 13. The
  // run-time comparison must use the same formula.
  std::array<float, kEaseCount * kSamples.size()> out{};
  // The cast relies on the Ease values running from 0 to kEaseCount - 1 without gaps; the other
  // loops over curves do too.
  for (int e = 0; e < kEaseCount; ++e)
    for (size_t i = 0; i < kSamples.size(); ++i) out[e * kSamples.size() + i] = Evaluate(static_cast<Ease>(e), kSamples[i]);
  return out;
}();

// Checked while compiling, so a wrong curve stops the build. Exact comparison works here because
// 0.5 squared is exactly 0.25 in a float.
static_assert(Evaluate(Ease::InQuad, 0.5f) == 0.25f);
static_assert(Evaluate(Ease::OutBounce, 1.0f) == 1.0f);

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (int e = 0; e < kEaseCount; ++e) {
    Ease ease = static_cast<Ease>(e);
    EXPECT_NEAR(Evaluate(ease, 0.0f), 0.0f, 1e-6f) << EaseName(ease);
    EXPECT_NEAR(Evaluate(ease, 1.0f), 1.0f, 1e-6f) << EaseName(ease);
    // Out of range input is clamped rather than extrapolated.
    EXPECT_NEAR(Evaluate(ease, -0.5f), 0.0f, 1e-6f) << EaseName(ease);
    EXPECT_NEAR(Evaluate(ease, 1.5f), 1.0f, 1e-6f) << EaseName(ease);
  }
}

// Allows 2e-5 because the compile-time and run-time maths may round differently; a real difference
// in a curve would be far larger.
TEST(Ease, CompileTimeValuesMatchRunTime) {
  for (int e = 0; e < kEaseCount; ++e)
    for (size_t i = 0; i < kSamples.size(); ++i)
      EXPECT_NEAR(kCompileTime[e * kSamples.size() + i], Evaluate(static_cast<Ease>(e), kSamples[i]), 2e-5f)
          << EaseName(static_cast<Ease>(e)) << " at " << kSamples[i];
}

struct Mid {
  Ease ease;
  float t;
  float expected;
};

TEST(Ease, KnownValues) {
  const float pi = 3.14159265f;
  // The InOut curves are sampled on both sides of the middle because each half has its own
  // formula. For InOutQuad, 2 * 0.25 * 0.25 = 0.125 in the first half and 1 - 2 * 0.25 * 0.25 =
  // 0.875 in the second. InBounce is OutBounce mirrored, so at 0.5 the two add up to 1.
  const Mid cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::InQuint, 0.5f, 0.03125f},
      {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InOutQuint, 0.5f, 0.5f},
      {Ease::InSine, 0.5f, 1 - std::cos(pi / 4)},
      {Ease::OutSine, 0.5f, std::sin(pi / 4)},
      {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::InExpo, 0.5f, std::pow(2.0f, -5.0f)},
      {Ease::OutExpo, 0.5f, 1 - std::pow(2.0f, -5.0f)},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InBounce, 0.5f, 1 - 0.765625f},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << EaseName(c.ease) << " at " << c.t;
  }
  // Overshooting curves leave [0, 1] in between.
  EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f);
  // InBack first pulls back below its start, the mirror of OutBack passing its end.
  EXPECT_LT(Evaluate(Ease::InBack, 0.3f), 0.0f);
  EXPECT_GT(Evaluate(Ease::OutElastic, 0.1f), 1.0f);
  // OutElastic crosses 1 exactly where its sine is zero: t = 0.075.
  EXPECT_NEAR(Evaluate(Ease::OutElastic, 0.075f), 1.0f, 1e-5f);
}

TEST(Ease, NamesRoundTripAndParseIgnoringCase) {
  std::set<std::string> names;
  for (int e = 0; e < kEaseCount; ++e) {
    Ease ease = static_cast<Ease>(e);
    names.insert(std::string(EaseName(ease)));
    auto parsed = ParseEase(EaseName(ease));
    ASSERT_TRUE(parsed.has_value()) << EaseName(ease);
    EXPECT_EQ(*parsed, ease);
  }
  // The set drops duplicates, so a full count proves that no two curves share a name.
  EXPECT_EQ(names.size(), size_t(kEaseCount));
  EXPECT_EQ(ParseEase("outquad"), Ease::OutQuad);
  // Blanks around the name are ignored, but the name must match whole: "OutQuadd" is refused
  // although it begins with a valid one.
  EXPECT_EQ(ParseEase("  InOutQuad "), Ease::InOutQuad);
  EXPECT_FALSE(ParseEase("OutQuadd").has_value());
  EXPECT_FALSE(ParseEase("").has_value());
}

}  // namespace
