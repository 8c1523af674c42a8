#pragma once
// Draws the object's MeshFilter mesh.

#include "engine/assets/Renderer.h"

namespace vesk {

/// Renderer of a static procedural mesh (the MeshFilter on the same object).
class MeshRenderer : public Renderer {
 public:
  MeshRenderer() = default;
  MeshRenderer(const MeshRenderer&) = default;
};

}  // namespace vesk
