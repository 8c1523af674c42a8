#pragma once
// NavMeshBuilder: turns floor geometry with box obstacles into a navigation mesh (Recast, then Detour data).
//
// Floors are triangles (rectangles are two); obstacles are boxes whose footprint is cut out of the floor, grown by
// the agent radius. Obstacles are never rasterised as geometry: a shelf taller than the agent would otherwise leave
// a walkable island on its top. Two boxes facing each other across a gap narrower than the agent (2 x agentRadius)
// are cut out together with the gap, so a row of shelves meshes like one long block.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace vesk {

/// Agent size and voxel resolution of a build.
struct NavMeshBuildSettings {
  /// Clearance kept from obstacles and floor edges.
  float agentRadius = 0.3f;
  /// Minimum free height above the floor.
  float agentHeight = 1.8f;
  /// Largest step between floor pieces an agent walks over.
  float agentMaxClimb = 0.3f;
  /// Steepest walkable slope in degrees.
  float agentMaxSlope = 45.0f;
  /// Horizontal voxel size in metres.
  float cellSize = 0.1f;
  /// Vertical voxel size in metres.
  float cellHeight = 0.05f;
  /// Longest polygon edge along the floor's outline, in metres (0: no limit).
  float maxEdgeLength = 12.0f;
  /// How far simplified outlines may stray from the voxel outline, in cells.
  float maxSimplificationError = 1.3f;
  /// Islands smaller than this many square metres are dropped.
  float minRegionArea = 0.5f;
  /// Regions smaller than this many square metres are merged into neighbours.
  float mergeRegionArea = 2.0f;
  /// Height-detail sampling distance in cells (0: polygon heights only, enough for flat floors).
  float detailSampleDistance = 6.0f;
  /// Largest height error of the detail mesh, in cells of cellHeight.
  float detailSampleMaxError = 1.0f;
};

/// A built navigation mesh, ready for NavSystem::SetNavMesh (Detour tile data, single tile).
class NavMeshData {
 public:
  NavMeshData() = default;
  ~NavMeshData();
  NavMeshData(NavMeshData&& o) noexcept;
  NavMeshData& operator=(NavMeshData&& o) noexcept;
  NavMeshData(const NavMeshData&) = delete;
  NavMeshData& operator=(const NavMeshData&) = delete;

  /// Whether the data holds a mesh.
  bool valid() const { return data_ != nullptr; }
  /// Number of walkable polygons.
  int polygonCount() const { return polyCount_; }
  /// Settings the mesh was built with.
  const NavMeshBuildSettings& settings() const { return settings_; }
  /// Min and max corners of the built area.
  Vector3 boundsMin() const { return bmin_; }
  Vector3 boundsMax() const { return bmax_; }

  /// Hands the raw tile buffer over (to dtNavMesh, which frees it with dtFree). Engine use.
  unsigned char* Release(int& size);

 private:
  friend class NavMeshBuilder;
  unsigned char* data_ = nullptr;
  int size_ = 0;
  int polyCount_ = 0;
  NavMeshBuildSettings settings_;
  Vector3 bmin_, bmax_;
};

/// Collects floor geometry and obstacles, then builds a NavMeshData.
class NavMeshBuilder {
 public:
  /// A horizontal floor rectangle centred at `center` (its y is the floor height), `size.x` wide along X and
  /// `size.y` deep along Z.
  void AddFloorRect(Vector3 center, Vector2 size);
  /// A floor triangle (any winding; faces are made to point up).
  void AddTriangle(Vector3 a, Vector3 b, Vector3 c);
  /// A walkable box obstacle cut-out: the floor under the box (`center`, full `size`, rotated by `rotation`) is
  /// unwalkable. Boxes that do not reach down to within agentHeight above a floor cut nothing there.
  void AddObstacleBox(Vector3 center, Vector3 size, Quaternion rotation = Quaternion::identity());
  /// Removes everything added.
  void Clear();

  int triangleCount() const { return static_cast<int>(indices_.size() / 3); }
  int obstacleCount() const { return static_cast<int>(obstacles_.size()); }

  /// Builds the mesh. On failure returns nothing and, when `error` is given, says what went wrong
  /// (no floor, a floor too small for the agent, too many polygons, ...).
  std::optional<NavMeshData> Build(const NavMeshBuildSettings& settings = {}, std::string* error = nullptr) const;

 private:
  struct Obstacle {
    Vector3 corners[8];
  };
  std::vector<float> verts_;
  std::vector<int> indices_;
  std::vector<Obstacle> obstacles_;
};

}  // namespace vesk
