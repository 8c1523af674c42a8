#include "desktop/RenderMath.h"

#include <cmath>
#include <cstring>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace vesk::desktop {

Vec3f Normalised(Vec3f v) {
  const float len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return len > 0.0f ? Vec3f{v.x / len, v.y / len, v.z / len} : Vec3f{0.0f, 1.0f, 0.0f};
}

namespace {

// glm's constructor takes w first while Quatf stores it last; a mixed-up order would still compile
// and give another rotation.
glm::quat ToGlm(const Quatf& q) { return glm::quat(q.w, q.x, q.y, q.z); }
Quatf FromGlm(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
glm::mat4 ToGlm(const Mat4f& m) { return glm::make_mat4(m.m); }
Mat4f FromGlm(const glm::mat4& g) {
  Mat4f out;
  std::memcpy(out.m, glm::value_ptr(g), sizeof out.m);
  return out;
}

}  // namespace

Quatf Quatf::AxisAngle(Vec3f axis, float degrees) {
  const glm::vec3 a(axis.x, axis.y, axis.z);
  const float len = glm::length(a);
  // A zero axis has no direction, and dividing by its length would fill the quaternion with NaN.
  if (len <= 0.0f) return {};
  return FromGlm(glm::angleAxis(glm::radians(degrees), a / len));
}

Quatf Quatf::Euler(float pitchX, float yawY, float rollZ) {
  const glm::quat qx = glm::angleAxis(glm::radians(pitchX), glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(glm::radians(yawY), glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(glm::radians(rollZ), glm::vec3(0, 0, 1));
  return FromGlm(qy * qx * qz);
}

Quatf Quatf::LookRotation(Vec3f forward, Vec3f up) {
  glm::vec3 f(forward.x, forward.y, forward.z);
  if (glm::length(f) <= 0.0f) return {};
  f = glm::normalize(f);
  glm::vec3 u(up.x, up.y, up.z);
  // Looking straight along `up` leaves the roll undefined; any perpendicular up will do.
  if (glm::length(glm::cross(f, u)) < 1e-6f) u = std::abs(f.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
  const glm::vec3 right = glm::normalize(glm::cross(f, u));
  const glm::vec3 realUp = glm::cross(right, f);
  glm::mat3 basis;
  basis[0] = right;
  basis[1] = realUp;
  // The third column is local +Z, so it is the negated forward. With forward (0, 0, -1) and up (0,
  // 1, 0), right is (1, 0, 0) and the basis is the identity.
  basis[2] = -f;
  return FromGlm(glm::normalize(glm::quat_cast(basis)));
}

Quatf Quatf::operator*(const Quatf& b) const { return FromGlm(ToGlm(*this) * ToGlm(b)); }

Vec3f Quatf::Rotate(Vec3f v) const {
  const glm::vec3 r = ToGlm(*this) * glm::vec3(v.x, v.y, v.z);
  return {r.x, r.y, r.z};
}

Mat4f Mat4f::Compose(Vec3f position, Quatf rotation, Vec3f scale) {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(position.x, position.y, position.z));
  // mat4_cast expects a unit quaternion; normalising first keeps drift from repeated products out
  // of the matrix as unwanted scale.
  m = m * glm::mat4_cast(glm::normalize(ToGlm(rotation)));
  m = glm::scale(m, glm::vec3(scale.x, scale.y, scale.z));
  return FromGlm(m);
}

Mat4f Mat4f::Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane) {
  return FromGlm(glm::perspective(glm::radians(fovYDegrees), aspect > 0.0f ? aspect : 1.0f, nearPlane, farPlane));
}

Mat4f Mat4f::Ortho(float left, float right, float bottom, float top, float nearPlane, float farPlane) {
  return FromGlm(glm::ortho(left, right, bottom, top, nearPlane, farPlane));
}

Mat4f Mat4f::Inverse() const {
  const glm::mat4 g = ToGlm(*this);
  // The determinant shrinks with the cube of a uniform scale: 1e-7 on each axis gives 1e-21 and
  // already counts as singular.
  if (std::abs(glm::determinant(g)) < 1e-20f) return {};
  return FromGlm(glm::inverse(g));
}

Mat4f Mat4f::operator*(const Mat4f& b) const { return FromGlm(ToGlm(*this) * ToGlm(b)); }

Vec3f Mat4f::TransformPoint(Vec3f p) const {
  const glm::vec4 r = ToGlm(*this) * glm::vec4(p.x, p.y, p.z, 1.0f);
  // A w near zero has no finite projection, so the undivided coordinates are returned.
  const float w = std::abs(r.w) > 1e-12f ? r.w : 1.0f;
  return {r.x / w, r.y / w, r.z / w};
}

Vec3f MirrorZ(Vec3f v) { return {v.x, v.y, -v.z}; }

Quatf MirrorZ(Quatf q) { return {-q.x, -q.y, q.z, q.w}; }

Mat4f MirrorZ(const Mat4f& m) {
  Mat4f out = m;
  for (int col = 0; col < 4; ++col) {
    for (int row = 0; row < 4; ++row) {
      // Only elements with exactly one index on Z change sign: the Z translation m[14] flips,
      // while m[10] is mirrored twice and stays.
      if ((row == 2) != (col == 2)) out.m[col * 4 + row] = -m.m[col * 4 + row];
    }
  }
  return out;
}

}  // namespace vesk::desktop
