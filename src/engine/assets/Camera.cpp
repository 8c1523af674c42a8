#include "engine/assets/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Screen.h"
#include "engine/core/Application.h"

namespace vesk {
namespace {

// The run's enabled cameras.
struct EnabledCameras {
  std::vector<Ref<Camera>> list;
};
std::vector<Ref<Camera>>& Enabled() { return PerRun<EnabledCameras>().list; }

constexpr float kMinDepth = 1e-6f;

}  // namespace

float Camera::aspect() const {
  if (aspect_ > 0) return aspect_;
  return Screen::height > 0 ? float(Screen::width) / float(Screen::height) : 1.0f;
}

int Camera::pixelWidth() const { return Screen::width; }
int Camera::pixelHeight() const { return Screen::height; }

Matrix4x4 Camera::worldToCameraMatrix() const {
  // Only position and rotation count; the transform's scale is left out, which matches the point
  // mappings below.
  const Transform* t = transform();
  return Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one()).inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
  if (!orthographic) return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
  Matrix4x4 m;
  float h = orthographicSize, w = orthographicSize * aspect();
  m.at(0, 0) = 1.0f / w;
  m.at(1, 1) = 1.0f / h;
  // Maps depth near to -1 and far to +1: with near 1 and far 3 the scale is 1 and the offset -2.
  m.at(2, 2) = 2.0f / (farClipPlane - nearClipPlane);
  m.at(2, 3) = -(farClipPlane + nearClipPlane) / (farClipPlane - nearClipPlane);
  return m;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Transform* t = transform();
  Vector3 p = Quaternion::Inverse(t->rotation()) * (world - t->position());
  float nx, ny;
  if (orthographic) {
    nx = p.x / (orthographicSize * aspect());
    ny = p.y / orthographicSize;
  } else {
    float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    // Points on the camera plane have no projection; treat them as just in front.
    float z = std::fabs(p.z) < kMinDepth ? (p.z < 0 ? -kMinDepth : kMinDepth) : p.z;
    nx = p.x / (z * tanHalf * aspect());
    ny = p.y / (z * tanHalf);
  }
  // Returns the true depth, not the clamped one, so a point behind the camera shows a negative z.
  return {(nx + 1) * 0.5f, (ny + 1) * 0.5f, p.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector3 v = WorldToViewportPoint(world);
  return {v.x * pixelWidth(), v.y * pixelHeight(), v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
  const Transform* t = transform();
  float nx = v.x * 2 - 1, ny = v.y * 2 - 1;
  Vector3 local;
  if (orthographic) {
    local = {nx * orthographicSize * aspect(), ny * orthographicSize, v.z};
  } else {
    float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    // Depth runs along forward, not along the ray: at 90 degrees and aspect 1, viewport (1, 0.5,
    // 10) lies 10 right and 10 ahead.
    local = {nx * tanHalf * aspect() * v.z, ny * tanHalf * v.z, v.z};
  }
  return t->position() + t->rotation() * local;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
  return {pixelWidth() > 0 ? s.x / pixelWidth() : 0, pixelHeight() > 0 ? s.y / pixelHeight() : 0, s.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Ray Camera::ViewportPointToRay(Vector3 v) const {
  const Transform* t = transform();
  if (orthographic) {
    Vector3 origin = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
    return Ray(origin, t->forward());
  }
  // The ray starts on the near plane, so whatever lies between the camera and that plane is not on
  // it.
  Vector3 onNear = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
  return Ray(onNear, onNear - t->position());
}

Ray Camera::ScreenPointToRay(Vector3 s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

Camera* Camera::main() {
  Camera* first = nullptr;
  for (const auto& r : Enabled()) {
    Camera* c = r.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    if (c->gameObject()->CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  for (const auto& r : Enabled())
    if (Camera* c = r.get()) out.push_back(c);
  return out;
}

void Camera::OnEnable() {
  auto& list = Enabled();
  // Removing this camera first keeps it listed once and moves it to the end when it is enabled
  // again; emptied references go in the same pass.
  list.erase(std::remove_if(list.begin(), list.end(), [this](const Ref<Camera>& r) { return !r || r.get() == this; }),
             list.end());
  list.push_back(Ref<Camera>(this));
}

void Camera::OnDisable() {
  auto& list = Enabled();
  list.erase(std::remove_if(list.begin(), list.end(), [this](const Ref<Camera>& r) { return !r || r.get() == this; }),
             list.end());
}

}  // namespace vesk
