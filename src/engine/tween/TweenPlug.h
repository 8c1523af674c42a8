#pragma once
// How a tween reads and writes the value it animates. The shortcut functions (DOMove, Fade, To...) build a
// ValuePlug from a getter and a setter; the tween calls Capture once when it starts and Apply every update.

#include <utility>

#include "engine/core/Math.h"

namespace vesk {

/// Interpolation of one value type; eased progress may leave [0, 1] (Back, Elastic), so nothing clamps.
template <class T>
struct TweenLerp;

template <>
struct TweenLerp<float> {
  static float Lerp(float a, float b, float t) { return a + (b - a) * t; }
  static float Add(float a, float b) { return a + b; }
};
template <>
struct TweenLerp<Vector2> {
  static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
  static Vector2 Add(Vector2 a, Vector2 b) { return a + b; }
};
template <>
struct TweenLerp<Vector3> {
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  static Vector3 Add(Vector3 a, Vector3 b) { return a + b; }
};
template <>
struct TweenLerp<Color> {
  static Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  }
  static Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
};
/// Rotations take the shortest way (spherical, unclamped so overshooting eases overshoot the angle).
template <>
struct TweenLerp<Quaternion> {
  static Quaternion Lerp(Quaternion a, Quaternion b, float t);
  /// Relative rotation: `delta` applied after `a`.
  static Quaternion Add(Quaternion a, Quaternion delta) { return a * delta; }
};

/// The value side of a tween.
class TweenPlug {
 public:
  virtual ~TweenPlug() = default;
  /// Reads the start value when the tween starts (after its delay); a relative end becomes start + end.
  virtual void Capture(bool relative) = 0;
  /// Turns the tween around at once: the end value becomes the start, the current value the end, and the
  /// target jumps to the new start.
  virtual void CaptureFrom(bool relative) = 0;
  /// Writes the value at eased progress `e` (0 = start, 1 = end).
  virtual void Apply(float e) = 0;
};

/// A plug over any getter/setter pair; `start` given up front makes the getter unnecessary.
template <class T, class Getter, class Setter>
class ValuePlug final : public TweenPlug {
 public:
  ValuePlug(Getter get, Setter set, T end) : get_(std::move(get)), set_(std::move(set)), end_(end) {}
  ValuePlug(Getter get, Setter set, T start, T end)
      : get_(std::move(get)), set_(std::move(set)), start_(start), end_(end), captured_(true) {}

  void Capture(bool relative) override {
    if (captured_) return;
    captured_ = true;
    start_ = get_();
    if (relative) end_ = TweenLerp<T>::Add(start_, end_);
  }
  void CaptureFrom(bool relative) override {
    T current = captured_ ? start_ : get_();
    T from = relative ? TweenLerp<T>::Add(current, end_) : end_;
    start_ = from;
    end_ = current;
    captured_ = true;
    set_(start_);
  }
  void Apply(float e) override { set_(TweenLerp<T>::Lerp(start_, end_, e)); }

 private:
  Getter get_;
  Setter set_;
  T start_{};
  T end_{};
  bool captured_ = false;
};

}  // namespace vesk
