#pragma once
// The bridge from the engine's scenes to the 3D renderer: each frame it walks the persistent and the
// active scene and turns what is visible into a DrawList3D.
//
// - MeshFilter + MeshRenderer and SkinnedMeshRenderer: their procedural mesh, world matrix and first
//   material (colour, texture, cloth pattern; "_Arc..." floats cut ring meshes to their arc).
// - SpriteRenderer: its sprite as a flat quad, disc or ring on the sprite's plane.
// - Figures (an Animator on the model object of a Character): every part under the model follows
//   its joint in a procedural pose of the animator's state, a face is drawn on the head and a blob
//   shadow under the feet; a model without body parts of its own gets a plain one.
// - Camera::main gives the view (or the camera asked for, over the screens: see Build); the first directional Light (if any) the light.
// Widget trees (anything under a Canvas) are the UI renderer's.

#include <cstdint>
#include <string>
#include <unordered_map>

#include "desktop/Renderer3D.h"
#include "desktop/game/FigurePose.h"
#include "desktop/game/TextureBank.h"

namespace vesk {
class Animator;
class Camera;
class GameObject;
class Material;
class Renderer;
}  // namespace vesk

namespace vesk::desktop {

/// Counters of the last Build.
struct SceneRenderStats {
  int objects = 0;  ///< active objects visited
  int meshes = 0;   ///< mesh draws queued
  int figures = 0;  ///< animated figures posed
  int culled = 0;   ///< meshes outside the view (or too small to see) skipped
  bool hasCamera = false;
};

/// Fills draw lists from the engine's scenes; see the file comment.
class SceneRenderer {
 public:
  explicit SceneRenderer(TextureBank& textures) : textures_(textures) {}

  /// Replaces the list's meshes, shadows, camera and light with those of the loaded scenes as `camera`
  /// (the main camera when null) sees them: scene roots on a layer outside its culling mask are left
  /// out. `dt` (seconds) advances the figures' gait clocks; only the main camera's build counts in
  /// LastStats.
  void Build(DrawList3D& list, float dt, const vesk::Camera* camera = nullptr);
  const SceneRenderStats& LastStats() const { return stats_; }
  /// Adds the meshes of an object tree (a template too) posed under `world`, unculled: pictures of models.
  void AddTree(const vesk::GameObject* root, const vesk::Matrix4x4& world, DrawList3D& list);

  /// Engine (left-handed) pose to the renderer's camera.
  static Camera3D CameraFrom(const vesk::Vector3& position, const vesk::Quaternion& rotation, float fovY,
                             float nearPlane, float farPlane);

 private:
  // The figure an object belongs to while walking below a figure's model.
  struct FigureFrame {
    vesk::Matrix4x4 modelWorld;
    std::array<vesk::Matrix4x4, kBodyPartCount> parts;
    BodyPart part = BodyPart::Torso;
    bool sleeveHolder = false;  // under a shirt holder: side pieces follow the arms
  };
  struct Gait {
    float phase = 0.0f;
    std::uint64_t lastSeen = 0;
  };

  void Visit(const vesk::GameObject* go, const vesk::Matrix4x4& parentWorld, DrawList3D& list);
  void VisitFigure(const vesk::GameObject* model, vesk::Animator* anim, const vesk::Matrix4x4& world, DrawList3D& list);
  void VisitInFigure(const vesk::GameObject* go, const vesk::Matrix4x4& parentModelSpace, FigureFrame frame,
                     int depth, DrawList3D& list);
  void AddRenderers(const vesk::GameObject* go, const vesk::Matrix4x4& world, DrawList3D& list);
  /// Colour, texture and shading of a material; false when the surface is invisible.
  bool Surface(const vesk::Material* material, MeshDraw& draw);
  /// A plain body for a figure whose model has none of its own.
  void AddStandInBody(const vesk::Matrix4x4& world, const std::array<vesk::Matrix4x4, kBodyPartCount>& parts,
                      DrawList3D& list);
  void AddFace(const vesk::Material* face, const vesk::Matrix4x4& headWorld, float radius, DrawList3D& list);

  /// Whether a mesh with this world matrix can be seen: inside the view frustum and not a speck.
  bool Visible(const vesk::MeshDesc& mesh, const vesk::Matrix4x4& world);
  /// Fewer facets for round meshes that Visible found small on screen.
  void Simplify(vesk::MeshDesc& mesh) const;

  // A sphere round everything a subtree draws, kept while nothing below it moves and the hierarchy stands as it
  // was: a whole shelf off screen is then skipped without walking its pieces.
  struct SubtreeBounds {
    std::uint64_t stamp = 0, epoch = 0;
    vesk::Matrix4x4 world;  // the parents' pose it was measured under
    bool settled = false;   // seen unchanged on two frames: worth measuring
    bool cullable = false;  // measured, and holds nothing whose drawing goes beyond its transforms
    vesk::Vector3 centre;
    float radius = 0.0f;
  };
  /// Whether the subtree under `go` (world matrix `world`) lies wholly outside the view.
  bool SubtreeHidden(const vesk::GameObject* go, const vesk::Matrix4x4& world);
  /// Grows the box [lo, hi] by the bounding sphere of every renderer below `go`, active or not; false when the
  /// subtree holds a figure or a light, which must always be visited.
  bool Measure(const vesk::GameObject* go, const vesk::Matrix4x4& world, vesk::Vector3* lo, vesk::Vector3* hi) const;

  TextureBank& textures_;
  SceneRenderStats stats_;
  std::unordered_map<const vesk::GameObject*, SubtreeBounds> subtrees_;
  std::uint64_t subtreeEpoch_ = 0;
  // View frustum of the frame in engine coordinates: a, b, c, d with a*x + b*y + c*z + d >= 0 inside.
  float planes_[6][4] = {};
  bool cull_ = false;
  vesk::Vector3 eye_;
  float pixelsPerRadian_ = 1000.0f;
  float lastProjected_ = 1e9f;  // projected radius (canvas units) of the last mesh Visible checked  // projected size of a unit at unit distance, in framebuffer rows
  std::unordered_map<std::uint64_t, Gait> gaits_;
  std::uint64_t frame_ = 0;
  float clock_ = 0.0f;
  float dt_ = 0.0f;
};

}  // namespace vesk::desktop
