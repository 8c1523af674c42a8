#pragma once
// Easing curves for tweens: constexpr functions of normalised time t in [0, 1] (0 maps to 0, 1 to 1; the
// Back and Elastic curves overshoot in between), an enum naming them for data files, and name parsing.

#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>
#include <cmath>

namespace vesk {

/// Named easing curves; data files spell them as the enumerator names ("OutQuad").
enum class Ease : uint8_t {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

/// Number of Ease values (for tables and loops over every curve).
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

/// The enumerator name of an ease ("OutQuad").
std::string_view EaseName(Ease ease);
/// Parses an ease name, ignoring case ("outquad", "OutQuad"); nothing when the name is unknown.
std::optional<Ease> ParseEase(std::string_view name);

namespace easing_detail {
inline constexpr float kPi = 3.14159265358979323846f;

// Compile-time stand-ins for sin/cos/exp2/sqrt; at run time the library versions are used.
constexpr double SinSeries(double x) {
  // Reduce to [-pi, pi], then a Taylor series that is exact to float precision there.
  constexpr double twoPi = 6.283185307179586476925;
  while (x > 3.141592653589793) x -= twoPi;
  while (x < -3.141592653589793) x += twoPi;
  double term = x, sum = x, x2 = x * x;
  for (int n = 1; n < 12; ++n) {
    term *= -x2 / double((2 * n) * (2 * n + 1));
    sum += term;
  }
  return sum;
}
constexpr float Sin(float x) {
  if (std::is_constant_evaluated()) return float(SinSeries(x));
  return std::sin(x);
}
constexpr float Cos(float x) {
  if (std::is_constant_evaluated()) return float(SinSeries(double(x) + 1.5707963267948966));
  return std::cos(x);
}
constexpr float Exp2(float x) {
  if (!std::is_constant_evaluated()) return std::exp2(x);
  // 2^x = 2^n * e^(f ln 2) with n the integer part.
  int n = int(x);
  if (double(n) > double(x)) --n;
  double f = (double(x) - n) * 0.6931471805599453;
  double term = 1, sum = 1;
  for (int k = 1; k < 20; ++k) {
    term *= f / k;
    sum += term;
  }
  for (; n > 0; --n) sum *= 2;
  for (; n < 0; ++n) sum /= 2;
  return float(sum);
}
constexpr float Sqrt(float x) {
  if (!std::is_constant_evaluated()) return std::sqrt(x);
  if (x <= 0) return 0;
  double r = x > 1 ? x : 1;
  for (int i = 0; i < 40; ++i) r = 0.5 * (r + x / r);
  return float(r);
}
inline constexpr float kBack = 1.70158f;
}  // namespace easing_detail

/// The curves as plain constexpr functions (usable as custom eases and in constant expressions).
namespace Easing {
using namespace easing_detail;
/// t unchanged.
constexpr float Linear(float t) { return t; }
/// Sine: quarter-wave starts and stops.
constexpr float InSine(float t) { return 1 - Cos(t * kPi / 2); }
constexpr float OutSine(float t) { return Sin(t * kPi / 2); }
constexpr float InOutSine(float t) { return -(Cos(kPi * t) - 1) / 2; }
/// Powers of t: quadratic to quintic.
constexpr float InQuad(float t) { return t * t; }
constexpr float OutQuad(float t) { return 1 - (1 - t) * (1 - t); }
constexpr float InOutQuad(float t) { return t < 0.5f ? 2 * t * t : 1 - (-2 * t + 2) * (-2 * t + 2) / 2; }
constexpr float InCubic(float t) { return t * t * t; }
constexpr float OutCubic(float t) { float u = 1 - t; return 1 - u * u * u; }
constexpr float InOutCubic(float t) {
  if (t < 0.5f) return 4 * t * t * t;
  float u = -2 * t + 2;
  return 1 - u * u * u / 2;
}
constexpr float InQuart(float t) { return t * t * t * t; }
constexpr float OutQuart(float t) { float u = 1 - t; return 1 - u * u * u * u; }
constexpr float InOutQuart(float t) {
  if (t < 0.5f) return 8 * t * t * t * t;
  float u = -2 * t + 2;
  return 1 - u * u * u * u / 2;
}
constexpr float InQuint(float t) { return t * t * t * t * t; }
constexpr float OutQuint(float t) { float u = 1 - t; return 1 - u * u * u * u * u; }
constexpr float InOutQuint(float t) {
  if (t < 0.5f) return 16 * t * t * t * t * t;
  float u = -2 * t + 2;
  return 1 - u * u * u * u * u / 2;
}
/// Exponential: 2^(10(t-1)), exact at both ends.
constexpr float InExpo(float t) { return t <= 0 ? 0 : Exp2(10 * t - 10); }
constexpr float OutExpo(float t) { return t >= 1 ? 1 : 1 - Exp2(-10 * t); }
constexpr float InOutExpo(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return t < 0.5f ? Exp2(20 * t - 10) / 2 : (2 - Exp2(-20 * t + 10)) / 2;
}
/// Circular arcs.
constexpr float InCirc(float t) { return 1 - Sqrt(1 - t * t); }
constexpr float OutCirc(float t) { return Sqrt(1 - (t - 1) * (t - 1)); }
constexpr float InOutCirc(float t) {
  return t < 0.5f ? (1 - Sqrt(1 - 4 * t * t)) / 2 : (Sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
}
/// Back: pulls back (or overshoots) by about 10 %.
constexpr float InBack(float t) { return (kBack + 1) * t * t * t - kBack * t * t; }
constexpr float OutBack(float t) {
  float u = t - 1;
  return 1 + (kBack + 1) * u * u * u + kBack * u * u;
}
constexpr float InOutBack(float t) {
  constexpr float c2 = kBack * 1.525f;
  return t < 0.5f ? (2 * t) * (2 * t) * ((c2 + 1) * 2 * t - c2) / 2
                  : ((2 * t - 2) * (2 * t - 2) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
}
/// Elastic: a decaying spring of period 0.3.
constexpr float InElastic(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return -Exp2(10 * t - 10) * Sin((t * 10 - 10.75f) * (2 * kPi / 3));
}
constexpr float OutElastic(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return Exp2(-10 * t) * Sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
}
constexpr float InOutElastic(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  constexpr float c5 = 2 * kPi / 4.5f;
  return t < 0.5f ? -(Exp2(20 * t - 10) * Sin((20 * t - 11.125f) * c5)) / 2
                  : (Exp2(-20 * t + 10) * Sin((20 * t - 11.125f) * c5)) / 2 + 1;
}
/// Bounce: a ball dropped onto the end value.
constexpr float OutBounce(float t) {
  constexpr float n1 = 7.5625f, d1 = 2.75f;
  if (t < 1 / d1) return n1 * t * t;
  if (t < 2 / d1) { t -= 1.5f / d1; return n1 * t * t + 0.75f; }
  if (t < 2.5f / d1) { t -= 2.25f / d1; return n1 * t * t + 0.9375f; }
  t -= 2.625f / d1;
  return n1 * t * t + 0.984375f;
}
constexpr float InBounce(float t) { return 1 - OutBounce(1 - t); }
constexpr float InOutBounce(float t) {
  return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
}
}  // namespace Easing

/// A custom easing function: normalised time in, eased progress out.
using EaseFunction = float (*)(float);

/// The curve of `ease` at normalised time t (clamped to [0, 1]).
constexpr float Evaluate(Ease ease, float t) {
  if (!(t > 0)) t = 0;  // also NaN
  if (t > 1) t = 1;
  switch (ease) {
    case Ease::Linear: return Easing::Linear(t);
    case Ease::InSine: return Easing::InSine(t);
    case Ease::OutSine: return Easing::OutSine(t);
    case Ease::InOutSine: return Easing::InOutSine(t);
    case Ease::InQuad: return Easing::InQuad(t);
    case Ease::OutQuad: return Easing::OutQuad(t);
    case Ease::InOutQuad: return Easing::InOutQuad(t);
    case Ease::InCubic: return Easing::InCubic(t);
    case Ease::OutCubic: return Easing::OutCubic(t);
    case Ease::InOutCubic: return Easing::InOutCubic(t);
    case Ease::InQuart: return Easing::InQuart(t);
    case Ease::OutQuart: return Easing::OutQuart(t);
    case Ease::InOutQuart: return Easing::InOutQuart(t);
    case Ease::InQuint: return Easing::InQuint(t);
    case Ease::OutQuint: return Easing::OutQuint(t);
    case Ease::InOutQuint: return Easing::InOutQuint(t);
    case Ease::InExpo: return Easing::InExpo(t);
    case Ease::OutExpo: return Easing::OutExpo(t);
    case Ease::InOutExpo: return Easing::InOutExpo(t);
    case Ease::InCirc: return Easing::InCirc(t);
    case Ease::OutCirc: return Easing::OutCirc(t);
    case Ease::InOutCirc: return Easing::InOutCirc(t);
    case Ease::InBack: return Easing::InBack(t);
    case Ease::OutBack: return Easing::OutBack(t);
    case Ease::InOutBack: return Easing::InOutBack(t);
    case Ease::InElastic: return Easing::InElastic(t);
    case Ease::OutElastic: return Easing::OutElastic(t);
    case Ease::InOutElastic: return Easing::InOutElastic(t);
    case Ease::InBounce: return Easing::InBounce(t);
    case Ease::OutBounce: return Easing::OutBounce(t);
    case Ease::InOutBounce: return Easing::InOutBounce(t);
  }
  return t;
}

}  // namespace vesk
