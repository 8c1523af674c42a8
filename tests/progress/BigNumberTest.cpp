/*
 * Checks BigNumber, a mantissa v scaled by 1000 to the power m, through arithmetic, comparison,
 * conversion, text and parsing. Most checks go through one helper that compares v and m
 * separately, because the same amount can be stored in more than one form: (1000, 0) and (1, 1)
 * are both one thousand. Formatting and parsing name the exponent with a suffix, and their decimal
 * sign follows the global locale. The last test therefore swaps that locale under a guard that
 * puts the old one back.
 */
#include "progress/BigNumber.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <locale>
#include <stdexcept>

namespace {

// The mantissa may differ by a few rounding steps, but the exponent must match exactly, so a
// result left unnormalised fails even when its value is right.
void ExpectNumber(const BigNumber& n, double v, int32_t m) {
  EXPECT_DOUBLE_EQ(n.v, v) << "mantissa of (" << n.v << ", " << n.m << ")";
  EXPECT_EQ(n.m, m) << "exponent of (" << n.v << ", " << n.m << ")";
}

}  // namespace

TEST(BigNumber, SuffixTableRunsFromEmptyThroughDoubledLetters) {
  // The index is the exponent: the empty suffix, K, M, B and T take 0 to 4, and the 26 doubled
  // letters take 5 to 30, which makes 31.
  ASSERT_EQ(BigNumber::sRank.size(), 31u);
  EXPECT_EQ(BigNumber::sRank[0], "");
  EXPECT_EQ(BigNumber::sRank[1], "K");
  EXPECT_EQ(BigNumber::sRank[4], "T");
  EXPECT_EQ(BigNumber::sRank[5], "aa");
  EXPECT_EQ(BigNumber::sRank[6], "bb");
  EXPECT_EQ(BigNumber::sRank[30], "zz");
}

TEST(BigNumber, AdditionCarriesIntoNextExponent) {
  ExpectNumber(BigNumber(999, 0) + BigNumber(2, 0), 1.001, 1);
  // Smaller operand scaled down to the larger exponent.
  ExpectNumber(BigNumber(1, 2) + BigNumber(500, 0), 1.0005, 2);
}

// A zero result drops its exponent too. In the second case 1 - 0.5 leaves 0.5 at exponent 1, which
// is brought back to 500 at exponent 0.
TEST(BigNumber, SubtractingFromItselfGivesZeroAtExponentZero) {
  ExpectNumber(BigNumber(5, 3) - BigNumber(5, 3), 0, 0);
  ExpectNumber(BigNumber(1, 1) - BigNumber(500, 0), 500, 0);
}

// Equality compares the stored fields, while ordering first brings both to one exponent. One
// thousand in two forms is therefore neither equal nor greater, and >= is false both as equality
// and as order.
TEST(BigNumber, EqualityIsExactButOrderingAligns) {
  const BigNumber a(1000, 0), b(1, 1);
  EXPECT_FALSE(a == b);
  EXPECT_TRUE(a != b);
  EXPECT_FALSE(a > b);
  EXPECT_FALSE(b > a);
  EXPECT_FALSE(a >= b);  // neither equal nor greater
  EXPECT_TRUE(BigNumber(2, 1) > BigNumber(999, 0));
  EXPECT_TRUE(BigNumber(2, 1) >= BigNumber(2, 1));
  EXPECT_TRUE(BigNumber(5, 0) <= BigNumber(1, 1));
}

TEST(BigNumber, MultiplyDivideAndNormalise) {
  // 500 * 4 = 2000 at exponent 1 + 2 = 3, which normalises to 2 at exponent 4.
  ExpectNumber(BigNumber(500, 1) * BigNumber(4, 2), 2, 4);
  ExpectNumber(BigNumber(5, 3) / BigNumber(1, 1), 5, 2);
  ExpectNumber(BigNumber(0.5, 2).Normalize(), 500, 1);
  ExpectNumber(BigNumber(2500000.0).Normalize(), 2.5, 2);
  // Small, zero and negative values stay at exponent 0.
  ExpectNumber(BigNumber(-5000.0).Normalize(), -5000, 0);
}

// 2 to the tenth is 1024, stored as 1.024 at exponent 1. For (5, 1) the exponent is multiplied as
// well: 125 at 1 * 3. A power of 0 gives 1 at exponent 0 for a base of any size.
TEST(BigNumber, PowerFollowsRepeatedMultiplication) {
  ExpectNumber(BigNumber(2, 0).pow(10), 1.024, 1);
  ExpectNumber(BigNumber(5, 1).pow(3), 125, 3);
  ExpectNumber(BigNumber(7, 4).pow(0), 1, 0);
  ExpectNumber(BigNumber::ZERO.pow(5), 0, 0);
  BigNumber n(3, 0);
  n.powPernament(2);
  ExpectNumber(n, 9, 0);
}

TEST(BigNumber, NegativePowerRaisesArithmeticError) {
  // Caught by hand because EXPECT_THROW would not check the message.
  try {
    BigNumber(2, 0).pow(-1);
    FAIL() << "pow(-1) returned";
  } catch (const std::domain_error& e) {
    EXPECT_STREQ(e.what(), "Negative exponent");
  }
}

TEST(BigNumber, SquareRootHalvesTheExponent) {
  ExpectNumber(BigNumber(9, 2).sqrt(), 3, 1);
  // An odd exponent can't be halved, so one factor of 1000 moves into the mantissa first: (9, 3)
  // becomes 9000 at exponent 2, whose root is about 94.87 at exponent 1.
  ExpectNumber(BigNumber(9, 3).sqrt(), std::sqrt(9000.0), 1);
  BigNumber n(9, 2);
  ExpectNumber(n.sqrtPermanent(), 3, 1);
  ExpectNumber(n, 3, 1);
}

TEST(BigNumber, InPlaceFormsStoreTheirResult) {
  BigNumber n(999, 0);
  n.addPermanent(BigNumber(2, 0));
  ExpectNumber(n, 1.001, 1);
  n.subtractPermanent(BigNumber(1.001, 1));
  ExpectNumber(n, 0, 0);
  BigNumber f(3, 2);
  ExpectNumber(f.multiplyIntPernament(500), 1500, 2);  // not normalised
  ExpectNumber(f, 1500, 2);
  ExpectNumber(BigNumber(2, 1).multiplyWithFloat(0.5f), 1, 1);
}

// Conversion cuts toward zero, so -2.9999 gives -2. A value that doesn't fit gives the type's
// minimum: 3 at exponent 4 is three trillion, which fits ToLong but not ToInt.
TEST(BigNumber, ConversionsTruncateAndGuardOverflow) {
  EXPECT_EQ(BigNumber(1.5, 1).ToInt(), 1500);
  EXPECT_EQ(BigNumber(-2.9999, 0).ToInt(), -2);
  EXPECT_EQ(BigNumber(3, 4).ToLong(), 3000000000000LL);
  EXPECT_EQ(BigNumber(3, 4).ToInt(), INT32_MIN);
  EXPECT_EQ(BigNumber(std::numeric_limits<double>::infinity()).ToInt(), INT32_MIN);
  EXPECT_EQ(BigNumber(std::numeric_limits<double>::infinity()).ToLong(), INT64_MIN);
  EXPECT_DOUBLE_EQ(BigNumber(2.5, 2).ToDouble(), 2500000.0);
  EXPECT_FLOAT_EQ(BigNumber(2.5, 1).ToFloat(), 2500.0f);
  BigNumber n(7, 7);
  // Init must reset the exponent as well, or 42 would keep the old 7.
  n.Init(42u);
  ExpectNumber(n, 42, 0);
  ExpectNumber(BigNumber::ParseFromDouble(3.25), 3.25, 0);
}

TEST(BigNumber, RoundToIntKeepsThreeDecimalsPerExponentWithTiesToEven) {
  // At exponent 1 three decimals are whole units, so 1.23456789 becomes 1.235, that is 1235. At
  // exponent 0 none remain, and a tie goes to the even neighbour: 2.5 to 2 and 3.5 to 4.
  ExpectNumber(BigNumber(1.23456789, 1).RoundToInt(), 1.235, 1);
  ExpectNumber(BigNumber(2.5, 0).RoundToInt(), 2, 0);
  ExpectNumber(BigNumber(3.5, 0).RoundToInt(), 4, 0);
}

TEST(BigNumber, MaxMinClamp) {
  // The smaller number has the larger mantissa, so comparing v alone would pick the wrong one.
  const BigNumber lo(5, 0), hi(2, 1);
  ExpectNumber(lo.max(hi), 2, 1);
  ExpectNumber(lo.min(hi), 5, 0);
  ExpectNumber(BigNumber::Clamp(BigNumber(3, 2), lo, hi), 2, 1);
  ExpectNumber(BigNumber::Clamp(BigNumber(1, 0), lo, hi), 5, 0);
  ExpectNumber(BigNumber::Clamp(BigNumber(50, 0), lo, hi), 50, 0);
}

struct TextCase {
  BigNumber number;
  const char* toString;
  const char* toString2;
  const char* characterFormat;
};

class BigNumberText : public ::testing::TestWithParam<TextCase> {};

TEST_P(BigNumberText, FormatsAsDisplayed) {
  const TextCase& c = GetParam();
  EXPECT_EQ(c.number.ToString(), c.toString);
  EXPECT_EQ(c.number.ToString2(), c.toString2);
  EXPECT_EQ(c.number.ToCharacterFormat(), c.characterFormat);
}

// ToString2 writes 9999999 in full but shortens 12345678 to 12.34M, cutting the digits where
// rounding would give 12.35. The last case has exponent 31, one past the suffix table, so the
// texts switch to a power of ten: 31 * 3 = 93.
INSTANTIATE_TEST_SUITE_P(
  Cases, BigNumberText,
  ::testing::Values(TextCase{BigNumber(1234.0), "1.2K", "1234", "1.23 K"},
           TextCase{BigNumber(1500.0), "1.5K", "1500", "1.5 K"},
           TextCase{BigNumber(9999999.0), "10.0M", "9999999", "10 M"},
           TextCase{BigNumber(12345678.0), "12M", "12.34M", "12.3 M"},
           TextCase{BigNumber(456, 2), "456M", "456M", "456 M"},
           TextCase{BigNumber(123.456789, 3), "123B", "123B", "123 B"},
           TextCase{BigNumber(5.0), "5.0", "5", "5 "},
           TextCase{BigNumber(1.5, 5), "1.5aa", "1.5aa", "1.5 aa"},
           TextCase{BigNumber(-5000.0), "-5,000.0", "-5000", "-500 "},
           TextCase{BigNumber(2, 31), "2.0e93", "2e93", "2 e93"}));

TEST(BigNumber, CharacterFormatParsesBack) {
  ExpectNumber(BigNumber::ParseFromCharacterFormat("1.23 K"), 1.23, 1);
  // The trip through text keeps only what was shown: 1234 becomes "1.23 K" and comes back as 1230.
  ExpectNumber(BigNumber::ParseFromCharacterFormat(BigNumber(1234.0).ToCharacterFormat()), 1.23, 1);
  ExpectNumber(BigNumber::ParseFromCharacterFormat("  12.5 bb"), 12.5, 6);
  ExpectNumber(BigNumber::ParseFromCharacterFormat("42 "), 42, 0);
  ExpectNumber(BigNumber::ParseFromCharacterFormat("7 M", 16), 7, 2);
}

TEST(BigNumber, UnparsableTextThrowsInsteadOfGuessing) {
  for (const char* text : {"", "K", "abc", "1.2.3 K", "12K3"}) {
    EXPECT_THROW(BigNumber::ParseFromCharacterFormat(text), std::invalid_argument) << text;
  }
}

// Dividing infinity by 1000 leaves infinity, so normalising can't simply repeat until the value is
// small. With exponents about two billion apart, the smaller addend vanishes and the larger comes
// back unchanged.
TEST(BigNumber, NonFiniteAndFarApartValuesTerminate) {
  const double inf = std::numeric_limits<double>::infinity();
  BigNumber n(inf, 0);
  n.Normalize();
  EXPECT_TRUE(std::isinf(n.v));
  ExpectNumber(BigNumber(1, INT32_MAX - 1) + BigNumber(1, 0), 1, INT32_MAX - 1);
  EXPECT_TRUE(std::isinf((BigNumber(1, 0) / BigNumber::ZERO).v));
  EXPECT_TRUE(std::isinf(BigNumber(1e300, 0).pow(1000).v));
}

// The hash comes from the displayed text, so two forms of one amount share it although == calls
// them different.
TEST(BigNumber, HashFollowsDisplayText) {
  EXPECT_EQ(BigNumber(1500.0).GetHashCode(), BigNumber(1.5, 1).GetHashCode());
  EXPECT_EQ(std::hash<BigNumber>{}(BigNumber(2, 2)), BigNumber(2000, 1).GetHashCode());
}

namespace {

struct CommaPunct : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // The grouping string holds the number 3 as a character code, not the digit, and means groups of
  // three digits.
  std::string do_grouping() const override { return "\3"; }
};

// Setting the global locale returns the previous one, which the destructor restores however the
// test ends. Otherwise later tests would format with a comma.
class GlobalLocale {
public:
  explicit GlobalLocale(const std::locale& loc) : previous_(std::locale::global(loc)) {}
  ~GlobalLocale() { std::locale::global(previous_); }

private:
  std::locale previous_;
};

}  // namespace

TEST(BigNumber, TextsFollowTheCurrentLocale) {
  // The locale takes ownership of the new facet and deletes it with its last copy, so nothing is
  // freed here.
  GlobalLocale scoped(std::locale(std::locale::classic(), new CommaPunct));
  EXPECT_EQ(BigNumber(-123456.0).ToString(), "-123.456,0");
  EXPECT_EQ(BigNumber(1500.0).ToString(), "1,5K");
  EXPECT_EQ(BigNumber(1234.0).ToCharacterFormat(), "1,23 K");
  ExpectNumber(BigNumber::ParseFromCharacterFormat("1,23 K"), 1.23, 1);
}
