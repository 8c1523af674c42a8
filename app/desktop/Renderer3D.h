#pragma once
// The scene renderer: draws a list of plain records (meshes by description, blob shadows, one
// camera, one light) and knows nothing of game objects. The scene bridge fills a DrawList3D per
// frame from the engine's transforms, mesh filters and renderers.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "desktop/RenderMath.h"
#include "engine/assets/ProceduralMesh.h"

namespace vesk::desktop {

class ShaderProgram;

/// A perspective camera; it looks down its local -Z.
struct Camera3D {
  Vec3f position{0.0f, 2.0f, 6.0f};
  Quatf rotation;
  float fovYDegrees = 50.0f;
  float nearPlane = 0.1f;
  float farPlane = 200.0f;
};

/// One directional light, hemisphere ambient and distance fog.
struct Lighting {
  Vec3f direction{-0.35f, -1.0f, -0.45f};  ///< the way the light travels (need not be unit)
  Rgba colour{1.0f, 0.97f, 0.92f, 1.0f};
  float intensity = 0.72f;
  Rgba ambientSky = Rgba::Hex(0xd8dcf5);     ///< ambient from above
  Rgba ambientGround = Rgba::Hex(0xf0d8d8);  ///< ambient from below
  float ambientIntensity = 0.5f;
  Rgba fogColour = Rgba::Hex(0xf7e8ef);
  float fogStart = 0.0f, fogEnd = 0.0f;  ///< world distance; fogEnd <= fogStart disables fog
};

/// How a mesh is shaded.
enum class Shading : std::uint8_t {
  Lit,    ///< light + ambient
  Unlit,  ///< flat colour (markers, glowing rings, backdrops)
};

/// One mesh to draw.
struct MeshDraw {
  MeshDesc mesh;
  Mat4f model;  ///< local to world
  Rgba colour;  ///< multiplied with the texture; alpha < 1 goes to the transparent pass
  unsigned texture = 0;  ///< GpuTexture::Id(), 0 for none
  Shading shading = Shading::Lit;
  bool doubleSided = false;   ///< draw back faces too (flat quads and rings seen from below)
  bool transparent = false;   ///< blend even at alpha 1 (a texture with alpha)
  /// Fragments whose mesh u coordinate exceeds this are not drawn: a Ring's u runs along its
  /// arc, so 0..1 animates a progress ring without building a new mesh each frame.
  float fillU = 1.0f;
};

/// A soft dark disc on the ground under a character or prop.
struct BlobShadow {
  Vec3f position;  ///< on the ground; drawn just above it
  float radius = 0.5f;
  float opacity = 0.35f;
};

/// What Render clears inside its viewport before drawing (a second camera over the first
/// clears depth only).
enum class ClearMode : std::uint8_t { ColourAndDepth, DepthOnly, Nothing };

/// Everything one frame of the scene needs.
struct DrawList3D {
  Camera3D camera;
  Lighting lighting;
  Rgba clearColour = Rgba::Hex(0xf7e8ef);
  ClearMode clear = ClearMode::ColourAndDepth;
  std::vector<MeshDraw> meshes;
  std::vector<BlobShadow> shadows;

  /// Empties the per-frame lists, keeping camera, lighting and capacity.
  void ClearDraws() {
    meshes.clear();
    shadows.clear();
  }
};

/// Pixel rectangle of the framebuffer, origin bottom-left (as glViewport takes it).
struct ViewportPx {
  int x = 0, y = 0, width = 0, height = 0;
};

/// Counters of the last Render call.
struct RenderStats3D {
  int drawCalls = 0;
  std::int64_t triangles = 0;
  int meshesUploaded = 0;  ///< cache misses this frame
};

/// Forward renderer of DrawList3D with a GPU cache of generated meshes.
/// What both 3D paths do first: the viewport set and cleared as the list asks; false for an empty viewport,
/// where nothing is drawn.
bool BeginViewport(const DrawList3D& list, const ViewportPx& viewport);
/// The camera's view-projection for the viewport's aspect.
Mat4f ViewProjection(const Camera3D& camera, const ViewportPx& viewport);
/// Squared distance of a draw's origin from `eye` (the draw orders: nearest or farthest first).
inline float DistanceSq(const MeshDraw& d, Vec3f eye) {
  const float dx = d.model.m[12] - eye.x, dy = d.model.m[13] - eye.y, dz = d.model.m[14] - eye.z;
  return dx * dx + dy * dy + dz * dz;
}

class Renderer3D {
 public:
  /// Compiles the shaders in the current GL context; null and a reason on failure.
  static std::unique_ptr<Renderer3D> Create(std::string* error);
  ~Renderer3D();
  Renderer3D(const Renderer3D&) = delete;
  Renderer3D& operator=(const Renderer3D&) = delete;

  /// Draws the list into `viewport`: opaque meshes, then blob shadows, then transparent meshes
  /// back to front, after clearing inside the viewport as the list's ClearMode says.
  void Render(const DrawList3D& list, const ViewportPx& viewport);

  /// The combined projection * view matrix the last Render used (for picking, labels).
  const Mat4f& LastViewProjection() const { return viewProjection_; }
  /// World point to viewport coordinates (pixels from the viewport's top-left, y down); false
  /// when the point is behind the camera.
  static bool WorldToViewport(const Camera3D& camera, const ViewportPx& viewport, Vec3f world, Vec2f* out);

  /// Meshes currently uploaded.
  std::size_t CachedMeshCount() const { return meshes_.size(); }
  /// Drops uploaded meshes no draw has used for `frames` Render calls.
  void EvictUnused(int frames);
  /// Counters of the last Render.
  const RenderStats3D& LastStats() const { return stats_; }

 private:
  struct GpuMesh {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
    std::uint64_t lastUsed = 0;
  };
  Renderer3D() = default;
  GpuMesh& Fetch(const MeshDesc& desc);
  void DrawMesh(const MeshDraw& draw, GpuMesh& mesh);

  struct Locations {
    int model, normalMatrix, viewProj, colour, texture, unlit, fillU, blob;
    int lightDir, lightColour, ambientSky, ambientGround, cameraPos, fogColour, fogRange;
  };
  struct Variant {
    std::unique_ptr<ShaderProgram> program;
    Locations loc{};
  };
  void Use(int variant);
  void SetFrameUniforms(const DrawList3D& list);

  Variant variants_[2];  // [0] plain, [1] clips by fillU
  int current_ = -1;
  std::unordered_map<MeshDesc, GpuMesh, MeshDescHash> meshes_;
  unsigned whiteTexture_ = 0;
  std::uint64_t frame_ = 0;
  Mat4f viewProjection_;
  RenderStats3D stats_;
};

}  // namespace vesk::desktop
