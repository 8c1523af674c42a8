#pragma once
// Procedural meshes: every item, character and prop is built from a handful of primitive shapes,
// so several hundred distinct objects need no model files.
//
// Conventions shared by every shape (right-handed, Y up):
// - centred at the origin; round shapes have their axis along +Y;
// - triangles are wound counter-clockwise seen from the side the normal points to, and normals
//   point outwards (away from the solid), so back-face culling keeps the visible side;
// - Quad lies in the XY plane facing +Z; Ring lies in the XZ plane facing +Y (flat on the floor).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vesk {

/// The primitive shapes a mesh description can name.
enum class MeshShape : std::uint8_t { Box, Cylinder, Cone, Sphere, Capsule, Torus, Ring, Quad };

/// Name of a shape as written in data files ("Box", "Ring", ...).
std::string_view MeshShapeName(MeshShape shape);
/// Shape for a data-file name (case-insensitive); nothing when the name is unknown.
std::optional<MeshShape> ParseMeshShape(std::string_view name);

/// What to build: a shape, its size and its tessellation. Comparable and hashable, so it can key
/// a cache of uploaded meshes. Fields a shape does not use are ignored by Generate but still take
/// part in equality; the factory functions leave them at their defaults.
struct MeshDesc {
  MeshShape shape = MeshShape::Box;
  /// Box: full extents on X, Y, Z. Quad: width (x) and height (y).
  float sizeX = 1.0f, sizeY = 1.0f, sizeZ = 1.0f;
  /// Cylinder, Cone (base), Sphere, Capsule: radius. Torus: distance from the centre to the tube
  /// centre. Ring: outer radius.
  float radius = 0.5f;
  /// Cone: radius of the top (0 = pointed; between 0 and radius = a frustum, a skirt).
  /// Capsule: radius of the top cap (0 = the same as the bottom's).
  /// Torus: tube radius. Ring: inner radius.
  float radius2 = 0.0f;
  /// Cylinder, Cone, Capsule (caps included): height along Y.
  float height = 1.0f;
  /// Ring: arc covered, in degrees (clamped to 0..360), starting at startDegrees.
  float arcDegrees = 360.0f;
  /// Ring: where the arc starts, in degrees; 0 is -Z ("north" seen from above), 90 is +X. The arc
  /// runs clockwise seen from above, like a clock hand.
  float startDegrees = 0.0f;
  /// Segments around the Y axis (Torus: around the ring). At least 3 are used.
  int segments = 24;
  /// Sphere: latitude bands; Capsule: bands per cap; Torus: segments around the tube. At least 2
  /// (Torus: 3) are used.
  int rings = 12;

  bool operator==(const MeshDesc&) const = default;

  /// A box of the given full extents.
  static MeshDesc Box(float x, float y, float z);
  /// A cylinder along Y.
  static MeshDesc Cylinder(float radius, float height, int segments = 24);
  /// A cone along Y with its base at the bottom; topRadius > 0 makes a frustum.
  static MeshDesc Cone(float radius, float height, float topRadius = 0.0f, int segments = 24);
  /// A UV sphere.
  static MeshDesc Sphere(float radius, int segments = 24, int rings = 12);
  /// A capsule along Y; height includes both caps (a height below 2*radius is raised to it).
  static MeshDesc Capsule(float radius, float height, int segments = 24, int rings = 6);
  /// A capsule whose caps differ: a sphere of bottomRadius below, topRadius above, joined by the cone
  /// touching both (height from the lowest to the highest point, raised to what the caps need).
  static MeshDesc TaperedCapsule(float bottomRadius, float topRadius, float height, int segments = 16, int rings = 4);
  /// A torus around the Y axis.
  static MeshDesc Torus(float radius, float tubeRadius, int segments = 32, int tubeSegments = 12);
  /// A flat annulus facing +Y covering arcDegrees clockwise from startDegrees.
  static MeshDesc Ring(float outerRadius, float innerRadius, float arcDegrees = 360.0f,
                       float startDegrees = 0.0f, int segments = 48);
  /// A rectangle in the XY plane facing +Z.
  static MeshDesc Quad(float width, float height);
};

/// Hash of a mesh description, for unordered containers.
struct MeshDescHash {
  std::size_t operator()(const MeshDesc& desc) const noexcept;
};

/// Vertex streams and a triangle list; positions, normals and uvs have one entry per vertex.
struct MeshData {
  struct Vec2 {
    float x, y;
  };
  struct Vec3 {
    float x, y, z;
  };
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<Vec2> uvs;
  std::vector<std::uint32_t> indices;

  std::size_t VertexCount() const { return positions.size(); }
  std::size_t TriangleCount() const { return indices.size() / 3; }
};

/// Builds the mesh a description names. Negative sizes count as 0 and segment counts are raised
/// to their minimum, so any description yields a well-formed (possibly empty) mesh.
MeshData Generate(const MeshDesc& desc);

}  // namespace vesk
