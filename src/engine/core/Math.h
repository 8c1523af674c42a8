/*
 * Defines the plain value types on which the engine's geometry rests, with the short operations
 * inline and the longer ones only declared. The types build on one another: vectors and colours
 * use the scalar clamps, quaternions turn vectors, and matrices combine translation, rotation and
 * scale. Operations return new values, apart from the compound assignments, the writable matrix
 * accessor and the velocity that SmoothDamp updates. Interpolation clamps its factor to [0, 1]
 * unless the name says otherwise, and normalizing something too short gives a fixed value instead
 * of NaN.
 */
#pragma once
// Small value types of the engine: vectors, quaternions, colours, 4x4 matrices and scalar helpers.
// Conventions: left-handed, +Y up, +Z forward; Euler angles in degrees applied Z, then X, then Y.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace vesk {

/// Whether two plain values are the same bit for bit (-0 and 0 differ, a NaN equals itself): what change
/// tracking asks, where "changed" must never be missed.
template <class T>
bool SameBits(const T& a, const T& b) {
  // T should be trivially copyable and free of padding: memcmp also reads padding bytes, which may
  // differ between values whose fields are all the same.
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

/// Scalar helpers the game code expects by name.
struct Mathf {
  static constexpr float PI = 3.14159265358979323846f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;
  static constexpr float Epsilon = 1e-6f;
  // std::clamp needs lo <= hi; reversed bounds are undefined behaviour. The same goes for the int
  // overload.
  static float Clamp(float v, float lo, float hi) { return std::clamp(v, lo, hi); }
  static int Clamp(int v, int lo, int hi) { return std::clamp(v, lo, hi); }
  static float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
  static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // Inverse of Lerp, and it accepts a descending range: a = 10, b = 0, v = 2.5 gives -7.5 / -10 =
  // 0.75. Equal ends return 0 because the division would have no meaning.
  static float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
  static float MoveTowards(float cur, float target, float maxDelta) {
    // Returning the target itself, not a sum, guarantees exact arrival, so callers can compare
    // with == and the value doesn't jitter around the goal.
    if (std::fabs(target - cur) <= maxDelta) return target;
    return cur + (target > cur ? maxDelta : -maxDelta);
  }
  static bool Approximately(float a, float b) {
    // The tolerance grows with the operands but never falls below 1e-5. The relative part takes
    // over above a magnitude of 10: at 1000 the allowed gap is 0.001.
    return std::fabs(a - b) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-5f);
  }
  /// Wraps an angle in degrees into (-180, 180].
  static float DeltaAngle(float from, float to) {
    // fmod leaves a value between -360 and 360, so a single correction is enough. From 350 to 10
    // the difference is -340, which becomes 20, the short way round.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
  }
  /// Critically damped approach used by damped animator parameters and cameras.
  static float SmoothDamp(float cur, float target, float& velocity, float smoothTime, float deltaTime,
                          float maxSpeed = 1e30f);
  // Zero counts as positive, so the result is never 0.
  static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
  // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. The result must fit in an int, as
  // in the two conversions below.
  static int RoundToInt(float v) { return static_cast<int>(std::lround(v)); }
  // Rounds towards negative infinity, unlike a plain cast: -0.5 gives -1, not 0.
  static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
  static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
};

/// 2D vector (canvas units, joystick directions).
struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  static constexpr Vector2 zero() { return {0, 0}; }
  static constexpr Vector2 one() { return {1, 1}; }
  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
  // Exact comparison per component. Unlike SameBits, 0 equals -0 and a NaN differs from itself.
  constexpr bool operator==(const Vector2&) const = default;
  float magnitude() const { return std::sqrt(x * x + y * y); }
  // Avoids the square root, so it suits comparing lengths, provided the other side is squared too.
  constexpr float sqrMagnitude() const { return x * x + y * y; }
  // Vectors no longer than 1e-5 become zero, so the result has length 1 or 0 and callers with a
  // tiny input must expect the latter.
  Vector2 normalized() const { float m = magnitude(); return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{}; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static Vector2 Lerp(Vector2 a, Vector2 b, float t) { t = Mathf::Clamp01(t); return a + (b - a) * t; }
  static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
    float m = v.magnitude();
    // Scales the vector down and keeps its direction: (3, 4) with maxLength 2 is multiplied by 2 /
    // 5 and becomes (1.2, 1.6). The m > 0 test keeps a zero vector out of the division when
    // maxLength is negative.
    return m > maxLength && m > 0 ? v * (maxLength / m) : v;
  }
};
constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

/// 3D vector (world units are metres).
struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 down() { return {0, -1, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }
  static constexpr Vector3 back() { return {0, 0, -1}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  static constexpr Vector3 left() { return {-1, 0, 0}; }
  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  constexpr bool operator==(const Vector3&) const = default;
  // Index 0 is x and 1 is y; any other value reads z, with no range check.
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  Vector3 normalized() const {
    float m = magnitude();
    // Same cut-off as Vector2. The rotation builders depend on it: LookRotation recognises a
    // missing direction by the zero vector returned here.
    return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
  }
  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Order matters, since swapping a and b negates the result. In these axes right x up = forward,
  // up x forward = right and forward x right = up.
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) { t = Mathf::Clamp01(t); return a + (b - a) * t; }
  static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  static Vector3 MoveTowards(Vector3 cur, Vector3 target, float maxDelta) {
    Vector3 d = target - cur;
    float m = d.magnitude();
    // Snaps to the target when it is within reach; the second test also covers coinciding points,
    // where d / m would divide by zero.
    if (m <= maxDelta || m < 1e-7f) return target;
    return cur + d / m * maxDelta;
  }
  /// Unsigned angle in degrees.
  static float Angle(Vector3 a, Vector3 b);
  static Vector3 ProjectOnPlane(Vector3 v, Vector3 normal) {
    Vector3 n = normal.normalized();
    // Removes the part of v that lies along the normal. The normal may have any length; a zero one
    // leaves v unchanged.
    return v - n * Dot(v, n);
  }
  static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
    float m = v.magnitude();
    return m > maxLength && m > 0 ? v * (maxLength / m) : v;
  }
};
constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

/// Unit quaternion rotation.
struct Quaternion {
  // The default value is the identity, not all zeros, so a fresh rotation can be used at once.
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quaternion() = default;
  // Stores the components as given. Normalizing is up to the caller, and the rotation formulas
  // rely on unit length.
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
  /// Rotation of z degrees about Z, then x about X, then y about Y.
  static Quaternion Euler(float xDeg, float yDeg, float zDeg);
  static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
  static Quaternion AngleAxis(float deg, Vector3 axis);
  /// Rotation whose forward is `forward` and whose up is as close to `up` as possible.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  // The conjugate, which equals the inverse only at unit length; otherwise the product with q
  // would also scale.
  static Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
  static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  /// Angle in degrees between two rotations.
  static float Angle(Quaternion a, Quaternion b);
  /// Rotates `from` towards `to` by at most maxDegrees, the shortest way.
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
  static Quaternion FromToRotation(Vector3 from, Vector3 to);
  /// Euler angles in degrees, each in [0, 360).
  Vector3 eulerAngles() const;
  Quaternion normalized() const;
  // Combines two rotations with the right-hand one applied first, so parent * child expresses a
  // child rotation in the parent's space. Swapping the operands generally gives a different
  // rotation.
  Quaternion operator*(Quaternion o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  Vector3 operator*(Vector3 v) const;
  // Tolerant comparison for unit quaternions. The sign counts: q and -q turn vectors alike but
  // compare as different here, whereas Angle reports 0 between them.
  bool operator==(const Quaternion& o) const { return Dot(*this, o) > 1.0f - 1e-6f; }
};

/// RGBA colour with components in [0, 1].
struct Color {
  // Alpha defaults to 1, so a default colour is opaque black; clear() is the transparent one.
  float r = 0, g = 0, b = 0, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
  constexpr bool operator==(const Color&) const = default;
  static Color Lerp(Color a, Color b, float t) {
    t = Mathf::Clamp01(t);
    // Blends the four channels independently, alpha included, without premultiplying.
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  }
  /// Parses "#RRGGBB" or "#RRGGBBAA" (the '#' may be omitted); nothing on malformed text.
  static std::optional<Color> ParseHtmlString(std::string_view text);
  /// "#RRGGBB" (alpha omitted when opaque).
  std::string ToHtmlString() const;
};

/// Column-major 4x4 matrix for transforms and projections.
struct Matrix4x4 {
  // Starts as the identity. Each group of four numbers is a column, so the translation sits in
  // m[12], m[13] and m[14].
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  static Matrix4x4 identity() { return {}; }
  static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
  /// Left-handed perspective with depth in [-1, 1].
  static Matrix4x4 Perspective(float fovYDeg, float aspect, float zNear, float zFar);
  // Takes row first although storage runs by column: at(1, 3) is m[3 * 4 + 1] = m[13], the y
  // translation. Indices aren't checked.
  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }
  Matrix4x4 operator*(const Matrix4x4& o) const;
  Vector3 MultiplyPoint(Vector3 p) const;
  Vector3 MultiplyVector(Vector3 v) const;
  Matrix4x4 inverse() const;
};

}  // namespace vesk
