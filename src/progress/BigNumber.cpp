/*
 * Does the arithmetic, comparison, parsing and display of amounts stored as a mantissa times a
 * power of 1000. Sums, differences, quotients and size comparisons first bring both operands to
 * the larger exponent with Align; arithmetic between two amounts then ends in Normalize, while
 * scaling by a plain factor leaves the exponent alone. Suffixed texts come from a normalised copy
 * whose mantissa is written locale-free, shortened or grouped, and given the locale's separators
 * last. Conversions to plain numbers multiply the exponent back out through Product.
 */
#include "progress/BigNumber.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <locale>
#include <stdexcept>
#include <system_error>

namespace {

std::array<std::string, 31> MakeRanks() {
  std::array<std::string, 31> ranks{"", "K", "M", "B", "T"};
  for (int i = 0; i < 26; ++i) ranks[5 + i] = std::string(2, static_cast<char>('a' + i));
  return ranks;
}

// Separators of the program's current locale; the classic "C" locale has no grouping, so it
// falls back to the invariant convention (",", groups of three, ".").
struct NumberStyle {
  char decimalPoint = '.';
  char thousandsSep = ',';
  std::string grouping = "\3";
};

NumberStyle CurrentStyle() {
  NumberStyle style;
  const auto& punct = std::use_facet<std::numpunct<char>>(std::locale());
  if (!punct.grouping().empty()) {
    style.decimalPoint = punct.decimal_point();
    style.thousandsSep = punct.thousands_sep();
    style.grouping = punct.grouping();
  } else if (punct.decimal_point() != '.') {
    style.decimalPoint = punct.decimal_point();
  }
  return style;
}

// Locale-independent fixed notation; the locale's separators are applied afterwards.
std::string Fixed(double value, int decimals) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  char buf[400];
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  if (res.ec != std::errc{}) return "NaN";
  return std::string(buf, res.ptr);
}

// Splits the text into sign, whole part and fraction, groups the whole part from the right and
// rejoins them with the locale's point. "NaN" and "Infinity" fail the digit test and stay
// ungrouped.
std::string Localise(const std::string& fixed, bool group) {
  const NumberStyle style = CurrentStyle();
  std::size_t begin = (!fixed.empty() && fixed[0] == '-') ? 1 : 0;
  std::size_t point = fixed.find('.');
  std::string intPart = fixed.substr(begin, point == std::string::npos ? std::string::npos : point - begin);
  std::string fracPart = point == std::string::npos ? "" : fixed.substr(point + 1);
  if (group && !intPart.empty() && std::isdigit(static_cast<unsigned char>(intPart[0]))) {
    std::string grouped;
    std::size_t g = 0;
    int inGroup = 0;
    int groupSize = style.grouping[0];
    for (std::size_t i = intPart.size(); i-- > 0;) {
      if (groupSize > 0 && groupSize < CHAR_MAX && inGroup == groupSize) {
        grouped.insert(grouped.begin(), style.thousandsSep);
        inGroup = 0;
        // The last size repeats for the remaining digits: sizes 3 then 2 turn 1234567 into
        // 12,34,567.
        if (g + 1 < style.grouping.size()) groupSize = style.grouping[++g];
      }
      grouped.insert(grouped.begin(), intPart[i]);
      ++inGroup;
    }
    intPart = grouped;
  }
  std::string out = fixed.substr(0, begin) + intPart;
  if (!fracPart.empty()) out += style.decimalPoint + fracPart;
  return out;
}

// Decimal rounding with ties to even on the scaled value, as the currency texts expect.
double RoundDecimals(double value, int decimals) {
  // From 1e16 up a double has no fractional part, so scaling is pointless there. Below that, 0.125
  // at two decimals scales to 12.5, goes to the even 12 and comes back as 0.12.
  if (decimals <= 0 || !std::isfinite(value) || std::fabs(value) >= 1e16) return std::nearbyint(value);
  const double power = std::pow(10.0, decimals);
  const double scaled = value * power;
  if (!std::isfinite(scaled)) return value;
  return std::nearbyint(scaled) / power;
}

// Shortest text of a value already rounded to a few decimals: no trailing zeros, no bare point.
std::string Trimmed(double rounded, int decimals) {
  std::string s = Fixed(rounded, decimals);
  if (s.find('.') != std::string::npos) {
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
  }
  if (s == "-0") s = "0";
  return s;
}

// Cut rule of the short texts: keep more characters while the point sits early.
std::string CutShort(const std::string& s, std::size_t whenPointEarly, std::size_t otherwise) {
  const std::size_t point = s.find('.');
  // With limits 5 and 3, "12.346" becomes "12.34" and "123.456" becomes "123", so no bare point is
  // left at the end.
  const bool early = point == std::string::npos || point <= 2;
  return s.substr(0, early ? whenPointEarly : otherwise);
}

std::string Suffix(int32_t m) {
  if (m >= 0 && m < static_cast<int32_t>(BigNumber::sRank.size())) return BigNumber::sRank[m];
  // Beyond the suffix table there is no display name; the power of ten keeps the text honest.
  return "e" + std::to_string(3LL * m);
}

// Scales a mantissa down by 1000 per step; stops early once nothing is left to scale.
double ScaleDown(double mantissa, int64_t steps) {
  // The exponent gap can run into billions, but repeated division underflows to zero within a few
  // hundred rounds, and the zero test ends the loop there.
  for (int64_t i = 0; i < steps && mantissa != 0.0 && std::isfinite(mantissa); ++i) mantissa /= 1000.0;
  return mantissa;
}

int32_t ClampExponent(int64_t m) {
  if (m > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (m < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(m);
}

// Both operands at the larger exponent.
struct Aligned {
  double a, b;
  int32_t m;
};

// Scales only the side with the smaller exponent: 1.5 K and 500 become 1.5 and 0.5 at exponent 1.
// The gap is taken in 64 bits because two int32_t exponents can lie further apart than int32_t
// holds.
Aligned Align(const BigNumber& x, const BigNumber& y) {
  if (x.m >= y.m) return {x.v, ScaleDown(y.v, static_cast<int64_t>(x.m) - y.m), x.m};
  return {ScaleDown(x.v, static_cast<int64_t>(y.m) - x.m), y.v, y.m};
}

double Product(const BigNumber& n) {
  double value = n.v;
  for (int32_t i = 0; i < n.m && std::isfinite(value) && value != 0.0; ++i) value *= 1000.0;
  return value;
}

template <typename Int>
Int Truncate(double value) {
  // 2^63 and 2^31 are exact doubles; anything at or beyond them does not fit.
  constexpr double limit = static_cast<double>(std::numeric_limits<Int>::max()) + 1.0;
  // Casting a double that does not fit is undefined in C++, so the range is tested first; exactly
  // -limit still fits.
  if (!std::isfinite(value) || value >= limit || value < -limit) return std::numeric_limits<Int>::min();
  return static_cast<Int>(value);
}

}  // namespace

// Filled at run time during static initialisation, so amounts are to be formatted or parsed only
// after that.
const std::array<std::string, 31> BigNumber::sRank = MakeRanks();
const BigNumber BigNumber::ZERO{0.0, 0};

BigNumber BigNumber::ParseFromDouble(double value) { return BigNumber(value, 0); }

BigNumber BigNumber::ParseFromCharacterFormat(std::string_view text, int /*radix*/) {
  return ParseFromCharacterFormat(text);
}

// Finds the suffix, cuts its length off the end, trims blanks and parses the rest as the mantissa,
// without normalising: "1.23 K" gives exponent 1 and "1.23 ", hence (1.23, 1). The suffix must
// close the text, and its case matters.
BigNumber BigNumber::ParseFromCharacterFormat(std::string_view text) {
  int32_t exponent = 0;
  std::string_view digits = text;
  for (std::size_t i = 1; i < sRank.size(); ++i) {
    if (text.find(sRank[i]) != std::string_view::npos) {
      exponent = static_cast<int32_t>(i);
      digits = text.substr(0, text.size() - sRank[i].size());
      break;
    }
  }
  std::string number(digits);
  const auto notSpace = [](char c) { return c != ' ' && c != '\t' && c != '\n' && c != '\r'; };
  std::size_t first = 0;
  while (first < number.size() && !notSpace(number[first])) ++first;
  std::size_t last = number.size();
  while (last > first && !notSpace(number[last - 1])) --last;
  number = number.substr(first, last - first);
  // ToCharacterFormat writes the locale's decimal point while std::from_chars accepts only '.', so
  // the point is mapped back before parsing.
  const char point = CurrentStyle().decimalPoint;
  if (point != '.') {
    for (char& c : number) {
      if (c == point) c = '.';
    }
  }
  const char* begin = number.data();
  const char* end = number.data() + number.size();
  if (begin != end && *begin == '+') ++begin;
  double value = 0.0;
  auto res = std::from_chars(begin, end, value);
  if (number.empty() || res.ec != std::errc{} || res.ptr != end) {
    throw std::invalid_argument("BigNumber::ParseFromCharacterFormat: \"" + std::string(text) +
                  "\" is not a number; expected digits with an optional suffix, e.g. \"1.23 K\"");
  }
  return BigNumber(value, exponent);
}

void BigNumber::Init(uint64_t value) {
  v = static_cast<double>(value);
  m = 0;
}

void BigNumber::CopyData(const BigNumber& other) { *this = other; }

int32_t BigNumber::ToInt() const { return Truncate<int32_t>(Product(*this)); }
int64_t BigNumber::ToLong() const { return Truncate<int64_t>(Product(*this)); }
float BigNumber::ToFloat() const { return static_cast<float>(Product(*this)); }
double BigNumber::ToDouble() const { return Product(*this); }

BigNumber BigNumber::RoundToInt() const {
  // At exponent 1, three decimals are whole units: (1.5004, 1), which is 1500.4, becomes (1.5, 1).
  // The cap of 15 decimals is near the limit of a double's precision.
  const int decimals = 3 * (m < 5 ? m : 5);
  return BigNumber(RoundDecimals(v, decimals), m);
}

BigNumber BigNumber::Normalize() {
  // Zero and negative mantissas also count as below 1 and so run down to exponent 0. (0.5, 1)
  // becomes (500, 0) here; the second loop turns (1500, 0) into (1.5, 1).
  while (v < 1.0 && m > 0) {
    v *= 1000.0;
    --m;
  }
  // A non-finite mantissa never drops below 1000; it stays as it is.
  while (v >= 1000.0 && std::isfinite(v) && m < std::numeric_limits<int32_t>::max()) {
    v /= 1000.0;
    ++m;
  }
  return *this;
}

BigNumber BigNumber::add(const BigNumber& other) const {
  const Aligned al = Align(*this, other);
  return BigNumber(al.a + al.b, al.m).Normalize();
}

BigNumber BigNumber::subtract(const BigNumber& other) const {
  const Aligned al = Align(*this, other);
  return BigNumber(al.a - al.b, al.m).Normalize();
}

BigNumber BigNumber::multiply(const BigNumber& other) const {
  return BigNumber(v * other.v, ClampExponent(static_cast<int64_t>(m) + other.m)).Normalize();
}

BigNumber BigNumber::divide(const BigNumber& other) const {
  const Aligned al = Align(*this, other);
  // The shared exponent cancels out, so the quotient starts at 0: 6 M / 2 K is 6 / 0.002 = 3000,
  // normalised to (3, 1). A zero divisor gives infinity or NaN, which Normalize leaves alone.
  return BigNumber(al.a / al.b, 0).Normalize();
}

// Multiplies step by step and moves thousands into the exponent on the way, which holds off
// overflow of the mantissa: (500, 0) squared is 250000, kept as (250, 1). Exponent 0 is answered
// before the zero check, so zero to the power 0 is 1.
BigNumber BigNumber::pow(int exponent) const {
  if (exponent < 0) throw std::domain_error("Negative exponent");
  if (exponent == 0) return BigNumber(1.0, 0);
  if (v == 0.0 && m == 0) return *this;
  double rv = v;
  int64_t rm = m;
  for (int i = 1; i < exponent; ++i) {
    rv *= v;
    rm += m;
    while (rv >= 1000.0 && std::isfinite(rv)) {
      rv /= 1000.0;
      ++rm;
    }
    // Once the mantissa has overflowed or vanished, further rounds cannot change it.
    if (!std::isfinite(rv) || rv == 0.0) break;
  }
  return BigNumber(rv, ClampExponent(rm)).Normalize();
}

BigNumber BigNumber::sqrt() const {
  // Floor division keeps the halved exponent exact for odd negative exponents too.
  const int32_t half = static_cast<int32_t>(std::floor(m / 2.0));
  // An odd exponent lends one factor of 1000 to the mantissa so that the rest halves evenly: (4,
  // 3) becomes the root of 4000 at exponent 1.
  if (m % 2 != 0) return BigNumber(std::sqrt(v * 1000.0), half).Normalize();
  return BigNumber(std::sqrt(v), half).Normalize();
}

BigNumber BigNumber::multiplyWithFloat(float factor) const { return BigNumber(v * factor, m); }
BigNumber BigNumber::multiplyInt(int factor) const { return BigNumber(v * factor, m); }

// This and the methods below compute the full result before assigning, so passing the number
// itself as other works.
BigNumber BigNumber::addPermanent(const BigNumber& other) { return *this = add(other); }
BigNumber BigNumber::subtractPermanent(const BigNumber& other) { return *this = subtract(other); }
BigNumber BigNumber::multiplyPermanent(const BigNumber& other) { return *this = multiply(other); }
BigNumber BigNumber::dividePermanent(const BigNumber& other) { return *this = divide(other); }
BigNumber BigNumber::powPernament(int exponent) { return *this = pow(exponent); }
BigNumber BigNumber::sqrtPermanent() { return *this = sqrt(); }
BigNumber BigNumber::multiplyWithFloatPernament(float factor) { return *this = multiplyWithFloat(factor); }
BigNumber BigNumber::multiplyIntPernament(int factor) { return *this = multiplyInt(factor); }

BigNumber BigNumber::max(const BigNumber& other) const { return *this > other ? *this : other; }
BigNumber BigNumber::min(const BigNumber& other) const { return *this < other ? *this : other; }

BigNumber BigNumber::Clamp(const BigNumber& value, const BigNumber& minimum, const BigNumber& maximum) {
  if (value > maximum) return maximum;
  if (value < minimum) return minimum;
  return value;
}

bool operator>(const BigNumber& a, const BigNumber& b) {
  const Aligned al = Align(a, b);
  return al.a > al.b;
}

bool operator<(const BigNumber& a, const BigNumber& b) {
  const Aligned al = Align(a, b);
  return al.a < al.b;
}

bool BigNumber::Equals(const BigNumber& other) const { return v == other.v && m == other.m; }

// The text is rounded, so (1.21, 1) and (1.22, 1) share the hash of "1.2K". It also follows the
// current locale, and the hash with it.
std::size_t BigNumber::GetHashCode() const { return std::hash<std::string>{}(ToString()); }

std::string BigNumber::ToString() const {
  BigNumber n = *this;
  n.Normalize();
  return Localise(Fixed(n.v, n.v < 10.0 ? 1 : 0), true) + Suffix(n.m);
}

std::string BigNumber::ToString2() const {
  const double value = Product(*this);
  if (value < 10000000.0) {
    const double whole = std::trunc(value);
    // The fraction is cut, not rounded, and the zero test drops the sign of a negative zero: -0.4
    // prints as "0".
    return Fixed(whole == 0.0 ? 0.0 : whole, 0);
  }
  BigNumber n = *this;
  n.Normalize();
  // 12345678 normalises to exponent 2, rounds to 12.346 and is cut to "12.34" before the suffix.
  std::string text = CutShort(Trimmed(RoundDecimals(n.v, 3), 3), 5, 3);
  return Localise(text, false) + Suffix(n.m);
}

std::string BigNumber::ToCharacterFormat() const {
  BigNumber n = *this;
  n.Normalize();
  std::string text = CutShort(Trimmed(RoundDecimals(n.v, 2), 2), 4, 3);
  return Localise(text, false) + " " + Suffix(n.m);
}
