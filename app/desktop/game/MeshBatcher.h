#pragma once
// Opaque meshes merged into a few large draws. A shop holds well over a thousand small pieces
// (shelves, displayed items, rings, figures); on a software rasteriser each draw call costs about
// as much as a few hundred triangles, so the pieces of a frame are transformed on the CPU and drawn
// as one vertex stream per (texture, lit or unlit, ring clip, sidedness). Lighting matches
// Renderer3D's; blended meshes and blob shadows stay with Renderer3D, which draws after this into
// the same depth buffer.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "desktop/Renderer3D.h"

namespace vesk::desktop {

class ShaderProgram;

/// Counters of the last RenderOpaque.
struct BatchStats {
  int meshes = 0;      ///< opaque meshes merged
  int reused = 0;      ///< of those, how many kept last frame's transformed vertices
  int drawCalls = 0;   ///< batches drawn
  std::int64_t vertices = 0;
  std::int64_t triangles = 0;
};

/// Draws the opaque part of a DrawList3D in batches; see the file comment.
class MeshBatcher {
 public:
  /// Compiles the shaders in the current GL context; null and a reason on failure.
  static std::unique_ptr<MeshBatcher> Create(std::string* error);
  ~MeshBatcher();
  MeshBatcher(const MeshBatcher&) = delete;
  MeshBatcher& operator=(const MeshBatcher&) = delete;

  /// Clears the viewport as the list says and draws its opaque meshes; the blended ones are
  /// appended to `blended` for Renderer3D (with ClearMode::Nothing).
  void RenderOpaque(const DrawList3D& list, const ViewportPx& viewport, std::vector<MeshDraw>* blended);
  const BatchStats& LastStats() const { return stats_; }
  /// A large flat piece lying level (a floor, the ground): drawn after the rest of the opaque pass.
  static bool IsFloor(const MeshDraw& d);
  /// Drops cached mesh data no frame has used for `frames` frames.
  void EvictUnused(int frames);

 private:
  struct Vertex {
    float px, py, pz;
    float nx, ny, nz;
    float u, v;
    std::uint8_t r, g, b, a;
    float fillU;
  };
  struct CachedMesh {
    vesk::MeshData data;
    std::uint64_t lastUsed = 0;
  };
  // A draw's vertices already in world space, kept while the same draw comes again: most of a frame
  // (shelves, walls, items on display) stands still, and transforming it anew every frame was the
  // largest part of the CPU's drawing time.
  struct TransformedDraw {
    vesk::MeshDesc mesh;
    Mat4f model;
    Rgba colour;
    float fillU = 1.0f;
    CachedMesh* source = nullptr;
    std::vector<Vertex> vertices;
    std::uint64_t lastUsed = 0;
  };
  struct BatchKey {
    unsigned texture;
    bool unlit, clipped, doubleSided;
    bool operator==(const BatchKey&) const = default;
  };
  struct Batch {
    BatchKey key;
    std::vector<std::uint32_t> indices;
  };

  MeshBatcher() = default;
  CachedMesh& DataOf(const vesk::MeshDesc& desc);
  // The world-space vertices of `draw`, from the last frame's when it is unchanged.
  const TransformedDraw& Transformed(const MeshDraw& draw);
  void Append(const MeshDraw& draw, Batch& batch);
  struct IndexRange {
    std::size_t first, count;
  };
  // RenderOpaque's steps, in order.
  static std::vector<const MeshDraw*> SplitNearestFirst(const DrawList3D& list, std::vector<MeshDraw>* blended);
  void FillBatches(const std::vector<const MeshDraw*>& opaque);
  std::vector<IndexRange> UploadBatches();
  void SetFrameUniforms(const DrawList3D& list, const ViewportPx& viewport);
  void DrawBatches(const std::vector<IndexRange>& ranges);

  std::unique_ptr<ShaderProgram> programs_[4];  // bit 0: discards past the ring's fill; bit 1: textured
  unsigned vao_ = 0, vbo_ = 0, ibo_ = 0, white_ = 0;
  std::unordered_map<vesk::MeshDesc, CachedMesh, vesk::MeshDescHash> meshes_;
  std::unordered_map<std::size_t, TransformedDraw> transformed_;  // by a hash of the draw
  std::vector<Vertex> vertices_;
  std::vector<Batch> batches_;
  std::vector<std::uint32_t> allIndices_;
  std::uint64_t frame_ = 0;
  BatchStats stats_;
};

}  // namespace vesk::desktop
