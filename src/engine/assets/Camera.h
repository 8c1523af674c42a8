#pragma once
// A perspective (or orthographic) camera: projection for the renderer, and the point mappings the game uses.

#include <vector>

#include "engine/assets/Ray.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Component.h"

namespace vesk {

/// What the camera clears to before drawing.
enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

/// Looks along its transform's forward (+Z), up is its transform's up. Viewport (0,0) is the lower left.
class Camera : public Component {
 public:
  Camera() = default;
  Camera(const Camera&) = default;

  /// Vertical field of view in degrees.
  float fieldOfView = 60.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  bool orthographic = false;
  /// Half the vertical view size in world units (orthographic only).
  float orthographicSize = 5.0f;
  /// Draw order among cameras (higher on top).
  float depth = 0;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  /// Layers drawn, one bit each; a scene root's layer counts for its whole tree.
  int cullingMask = -1;
  /// Where in the view it draws, in fractions of the view (origin lower left). A camera that is not the
  /// main one and clears only depth is drawn there over the screen canvases sorted at or below its
  /// `depth` and under those above (the preview characters of a screen).
  Rect rect{0, 0, 1, 1};

  /// Width / height; follows the Screen unless set.
  float aspect() const;
  void SetAspect(float a) { aspect_ = a; }
  void ResetAspect() { aspect_ = 0; }
  int pixelWidth() const;
  int pixelHeight() const;

  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 projectionMatrix() const;

  /// World point -> viewport (x, y in 0..1 across the view, z = distance in front of the camera in world units).
  Vector3 WorldToViewportPoint(Vector3 world) const;
  /// World point -> screen pixels (origin lower left), z as above.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  /// Viewport point at depth z (world units in front of the camera) -> world.
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  /// Ray from the camera through a screen pixel (origin lower left).
  Ray ScreenPointToRay(Vector3 screen) const;
  Ray ViewportPointToRay(Vector3 viewport) const;

  /// The enabled camera tagged "MainCamera" (the first enabled one found), or null.
  static Camera* main();
  /// Every enabled camera, in the order they were enabled.
  static std::vector<Camera*> allCameras();

  void OnEnable() override;
  void OnDisable() override;

 private:
  float aspect_ = 0;
};

}  // namespace vesk
