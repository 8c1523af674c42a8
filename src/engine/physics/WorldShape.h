#pragma once
// A collider's shape in world space: what the narrow phase and the ray tests work on.

#include "engine/core/Math.h"

namespace vesk::shape {

/// A collider's shape in world space.
struct WorldShape {
  enum Kind { Box, Sphere, Capsule } kind = Sphere;
  /// Box: centre; sphere: centre; capsule: first end of the inner segment.
  Vector3 p0;
  /// Capsule: second end of the inner segment.
  Vector3 p1;
  /// Box: unit axes.
  Vector3 axis[3];
  /// Box: half-extents along the axes.
  Vector3 half;
  /// Sphere and capsule radius.
  float radius = 0;
};

}  // namespace vesk::shape
