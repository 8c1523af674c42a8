#pragma once
// BigNumber: a mantissa/exponent amount (v x 1000^m) for idle-style currencies, with short
// suffixed display texts ("1.5K", "12.34M", "1.23 K").

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

/// A very large amount held as v x 1000^m; normalised numbers keep 1 <= v < 1000 or m == 0.
struct BigNumber {
  /// Mantissa.
  double v = 0.0;
  /// Exponent in thousands.
  int32_t m = 0;

  /// Display suffix per exponent: "", K, M, B, T, then "aa" ... "zz" (exponents 0 to 30).
  static const std::array<std::string, 31> sRank;
  /// The number (0, 0).
  static const BigNumber ZERO;

  /// Zero.
  constexpr BigNumber() = default;
  /// Any integer or floating value as (value, 0); implicit so amounts read naturally in arithmetic.
  template <typename T>
    requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
  constexpr BigNumber(T value) : v(static_cast<double>(value)), m(0) {}
  /// A mantissa and an exponent as given (not normalised).
  constexpr BigNumber(double mantissa, int32_t exponent) : v(mantissa), m(exponent) {}

  /// (value, 0).
  static BigNumber ParseFromDouble(double value);
  /// Reads a text such as "1.23 K" or "456"; throws std::invalid_argument when the digits do not parse.
  static BigNumber ParseFromCharacterFormat(std::string_view text);
  /// As above; the radix exists for call compatibility and is ignored.
  static BigNumber ParseFromCharacterFormat(std::string_view text, int radix);
  /// Sets this number to (value, 0).
  void Init(uint64_t value);
  /// Copies other into this number.
  void CopyData(const BigNumber& other);

  /// v x 1000^m truncated toward zero; non-finite or out-of-range values give INT32_MIN.
  int32_t ToInt() const;
  /// v x 1000^m truncated toward zero; non-finite or out-of-range values give INT64_MIN.
  int64_t ToLong() const;
  /// v x 1000^m as a float.
  float ToFloat() const;
  /// v x 1000^m as a double.
  double ToDouble() const;
  /// (v rounded to 3 x min(m, 5) decimals, ties to even, m).
  BigNumber RoundToInt() const;

  /// Brings this number to 1 <= v < 1000 (or m == 0) and returns a copy of the result.
  BigNumber Normalize();

  /// Sum at the larger exponent, normalised.
  BigNumber add(const BigNumber& other) const;
  /// Difference at the larger exponent, normalised.
  BigNumber subtract(const BigNumber& other) const;
  /// Product, normalised.
  BigNumber multiply(const BigNumber& other) const;
  /// Quotient of the mantissas at the larger exponent, normalised.
  BigNumber divide(const BigNumber& other) const;
  /// This number to a non-negative integer power; throws std::domain_error "Negative exponent".
  BigNumber pow(int exponent) const;
  /// Square root.
  BigNumber sqrt() const;
  /// (v x factor, m), not normalised.
  BigNumber multiplyWithFloat(float factor) const;
  /// (v x factor, m), not normalised.
  BigNumber multiplyInt(int factor) const;

  /// add, stored in this number.
  BigNumber addPermanent(const BigNumber& other);
  /// subtract, stored in this number.
  BigNumber subtractPermanent(const BigNumber& other);
  /// multiply, stored in this number.
  BigNumber multiplyPermanent(const BigNumber& other);
  /// divide, stored in this number.
  BigNumber dividePermanent(const BigNumber& other);
  /// pow, stored in this number.
  BigNumber powPernament(int exponent);
  /// sqrt, stored in this number.
  BigNumber sqrtPermanent();
  /// multiplyWithFloat, stored in this number.
  BigNumber multiplyWithFloatPernament(float factor);
  /// multiplyInt, stored in this number.
  BigNumber multiplyIntPernament(int factor);

  /// This number when it is greater than other, else other.
  BigNumber max(const BigNumber& other) const;
  /// This number when it is smaller than other, else other.
  BigNumber min(const BigNumber& other) const;
  /// maximum when value > maximum, else minimum when value < minimum, else value.
  static BigNumber Clamp(const BigNumber& value, const BigNumber& minimum, const BigNumber& maximum);

  /// Exact equality of v and m (the same amount at another exponent is not equal).
  bool Equals(const BigNumber& other) const;
  /// Hash of ToString().
  std::size_t GetHashCode() const;

  /// Grouped mantissa, one decimal below 10, then the suffix: "1.5K", "456M".
  std::string ToString() const;
  /// Plain digits below 10 000 000, else a short mantissa and the suffix: "9999999", "12.34M".
  std::string ToString2() const;
  /// Mantissa to two decimals, a space and the suffix: "1.23 K"; read back by ParseFromCharacterFormat.
  std::string ToCharacterFormat() const;

  friend BigNumber operator+(const BigNumber& a, const BigNumber& b) { return a.add(b); }
  friend BigNumber operator-(const BigNumber& a, const BigNumber& b) { return a.subtract(b); }
  friend BigNumber operator*(const BigNumber& a, const BigNumber& b) { return a.multiply(b); }
  friend BigNumber operator/(const BigNumber& a, const BigNumber& b) { return a.divide(b); }
  friend bool operator==(const BigNumber& a, const BigNumber& b) { return a.Equals(b); }
  friend bool operator!=(const BigNumber& a, const BigNumber& b) { return !a.Equals(b); }
  friend bool operator>(const BigNumber& a, const BigNumber& b);
  friend bool operator<(const BigNumber& a, const BigNumber& b);
  friend bool operator>=(const BigNumber& a, const BigNumber& b) { return a == b || a > b; }
  friend bool operator<=(const BigNumber& a, const BigNumber& b) { return a == b || a < b; }
};

template <>
struct std::hash<BigNumber> {
  std::size_t operator()(const BigNumber& n) const { return n.GetHashCode(); }
};
