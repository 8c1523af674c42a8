#pragma once
// Which procedural mesh an object shows.

#include "engine/assets/ProceduralMesh.h"
#include "engine/core/Component.h"

namespace vesk {

/// Holds the mesh description the object's MeshRenderer draws.
class MeshFilter : public Component {
 public:
  MeshFilter() = default;
  explicit MeshFilter(MeshDesc desc) : mesh(desc) {}
  MeshFilter(const MeshFilter&) = default;
  /// The shape to draw (shared by every object with an equal description).
  MeshDesc mesh;
  /// Vertices and triangles of `mesh`.
  MeshData Build() const { return Generate(mesh); }
};

}  // namespace vesk
