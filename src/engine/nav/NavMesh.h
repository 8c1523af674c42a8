#pragma once
// Queries on the navigation mesh of the running Application (NavSystem), with the usual static entry points.

#include <limits>
#include <vector>

#include "engine/core/Math.h"

namespace vesk {

/// Result of a nearest-point query on the navigation mesh.
struct NavMeshHit {
  /// The point on the mesh.
  Vector3 position;
  /// Distance from the query point to `position`.
  float distance = std::numeric_limits<float>::infinity();
  /// Whether a point was found.
  bool hit = false;
};

/// How far a computed path reaches.
enum class NavMeshPathStatus {
  /// The path reaches the target.
  PathComplete,
  /// The target is unreachable; the path ends at the reachable point nearest to it.
  PathPartial,
  /// No path (start or target off the mesh).
  PathInvalid,
};

/// A computed path: its corner points from start to end.
struct NavMeshPath {
  std::vector<Vector3> corners;
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
  /// Length along the corners.
  float length() const;
  void ClearCorners() {
    corners.clear();
    status = NavMeshPathStatus::PathInvalid;
  }
};

/// Static queries on the current navigation mesh. The mesh has one walkable area, so area masks are accepted
/// for familiarity and ignored.
struct NavMesh {
  /// Every area.
  static constexpr int AllAreas = -1;
  /// The point of the mesh nearest to `sourcePosition` within `maxDistance`; false when there is none
  /// (or no mesh is loaded).
  static bool SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask = AllAreas);
  /// A path between two points (each snapped to the mesh within 2 m horizontally); true when a path
  /// (complete or partial) was found; `path.status` tells which.
  static bool CalculatePath(Vector3 sourcePosition, Vector3 targetPosition, int areaMask, NavMeshPath& path);
};

}  // namespace vesk
