#pragma once
// Plain value types the renderers take. They carry no behaviour beyond construction helpers so
// the engine's own vector, quaternion and matrix types can be copied into them field by field.
// Right-handed, Y up; a camera looks down its local -Z with +Y up.

namespace vesk::desktop {

/// A 2D point or size (canvas units or window pixels, as the call says).
struct Vec2f {
  float x = 0.0f, y = 0.0f;
};

/// A 3D point, direction or scale.
struct Vec3f {
  float x = 0.0f, y = 0.0f, z = 0.0f;
};

/// `v` at unit length; straight up for a zero vector.
Vec3f Normalised(Vec3f v);

/// A unit rotation quaternion (x, y, z vector part, w scalar part); default is no rotation.
struct Quatf {
  float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;

  /// Rotation of `degrees` about `axis` (any length but zero).
  static Quatf AxisAngle(Vec3f axis, float degrees);
  /// Rotation by Euler angles in degrees, applied Z, then X, then Y (yaw last).
  static Quatf Euler(float pitchX, float yawY, float rollZ);
  /// Rotation whose local -Z points along `forward` with local +Y as close to `up` as possible.
  static Quatf LookRotation(Vec3f forward, Vec3f up = {0.0f, 1.0f, 0.0f});
  /// Composition: `a * b` rotates by b first, then by a (as matrices do).
  Quatf operator*(const Quatf& b) const;
  /// `v` rotated by this quaternion.
  Vec3f Rotate(Vec3f v) const;
};

/// An RGBA colour with components in 0..1 (sRGB, straight alpha).
struct Rgba {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

  /// From 0xRRGGBB and an alpha in 0..1.
  static constexpr Rgba Hex(unsigned rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgb & 0xff) / 255.0f, alpha};
  }
  /// The same colour with another alpha.
  constexpr Rgba WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

/// A 4x4 matrix, column-major (m[column * 4 + row]) as OpenGL takes it; default is identity.
struct Mat4f {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  /// Translation * rotation * scale: the usual model matrix of a transform.
  static Mat4f Compose(Vec3f position, Quatf rotation = {}, Vec3f scale = {1.0f, 1.0f, 1.0f});
  /// A right-handed perspective projection (OpenGL clip space, depth -1..1).
  static Mat4f Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
  /// An orthographic projection of the box [left,right] x [bottom,top] x [near,far].
  static Mat4f Ortho(float left, float right, float bottom, float top, float nearPlane, float farPlane);
  /// The general inverse; identity when the matrix is singular.
  Mat4f Inverse() const;
  /// `*this * b`: b is applied first.
  Mat4f operator*(const Mat4f& b) const;
  /// The point `p` transformed (w = 1, with perspective divide).
  Vec3f TransformPoint(Vec3f p) const;
};

/// A left-handed world (+Z forward, as the engine's) seen in this right-handed one by mirroring
/// Z. Points and directions: (x, y, -z).
Vec3f MirrorZ(Vec3f v);
/// The mirrored rotation: the same turn seen in the mirror, (-x, -y, z, w).
Quatf MirrorZ(Quatf q);
/// The mirrored transform S * m * S (S = scale(1, 1, -1)); it keeps triangle winding, so meshes
/// keep their outward faces, and a camera's +Z forward becomes this renderer's -Z view axis.
Mat4f MirrorZ(const Mat4f& m);

}  // namespace vesk::desktop
