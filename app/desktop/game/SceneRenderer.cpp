#include "desktop/game/SceneRenderer.h"

// Sections: conversions; materials; the walk over the scenes; figures and faces.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/assets/Camera.h"
#include "engine/assets/Light.h"
#include "engine/assets/MeshFilter.h"
#include "engine/assets/MeshRenderer.h"
#include "engine/assets/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "gameplay/Character.h"
#include "gameplay/FigureBody.h"

namespace vesk::desktop {
namespace {

using vesk::Matrix4x4;
using vesk::Quaternion;
using vesk::Vector3;

// ---- conversions ----

Mat4f ToRenderer(const Matrix4x4& m) {
  Mat4f out;
  // A raw copy, so both matrix types must keep the same element type and order, with the
  // translation in elements 12 to 14. The mirroring along Z then has to happen exactly once per
  // matrix, which is why world matrices stay in engine space until they are stored in a draw.
  std::memcpy(out.m, m.m, sizeof out.m);
  return MirrorZ(out);
}

Rgba ToRgba(const vesk::Color& c) { return {c.r, c.g, c.b, c.a}; }

Matrix4x4 LocalMatrix(const vesk::Transform* t) {
  return Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale());
}

Vector3 Translation(const Matrix4x4& m) { return {m.m[12], m.m[13], m.m[14]}; }

bool IsUnlitShader(const std::string& shader) {
  // Three names must match exactly, while "Unlit" may stand anywhere in the name; the test is
  // case-sensitive.
  return shader == "RadialRing" || shader == "Sprite" || shader == "UI" || shader.find("Unlit") != std::string::npos;
}

// A sprite's flat shape on its XY plane (the ring and quad meshes lie in XZ and XY).
bool SpriteMesh(const vesk::Sprite& sprite, vesk::MeshDesc* mesh, Matrix4x4* local) {
  const vesk::Vector2 size = sprite.bounds();
  // A sprite without area yields no mesh, and the outputs stay unwritten, so callers must check
  // the result first.
  if (size.x <= 0.0f || size.y <= 0.0f) return false;
  // Half the shorter side, so a round shape stays a circle inside its bounds: a 2 x 1 sprite gets
  // radius 0.5, and as a ring an inner radius of 0.4.
  const float r = 0.5f * std::min(size.x, size.y);
  // Turns the +Y-facing ring onto the sprite's plane, facing its -Z like a sprite's front.
  const Matrix4x4 toSpritePlane = Matrix4x4::TRS(Vector3::zero(), Quaternion::Euler(-90.0f, 0.0f, 0.0f), Vector3::one());
  switch (sprite.shape) {
    case vesk::SpriteShape::Ring:
      *mesh = vesk::MeshDesc::Ring(r, r * 0.8f, 360.0f, 0.0f, 48);
      *local = toSpritePlane;
      return true;
    case vesk::SpriteShape::Circle:
      *mesh = vesk::MeshDesc::Ring(r, 0.0f, 360.0f, 0.0f, 40);
      *local = toSpritePlane;
      return true;
    // Every other shape is a quad of the full bounds; its outline can come from the mask texture
    // AddRenderers puts on it.
    default:
      *mesh = vesk::MeshDesc::Quad(size.x, size.y);
      *local = Matrix4x4::identity();
      return true;
  }
}

// Radius of a sphere around the mesh's origin that holds all of it.
float BoundingRadius(const vesk::MeshDesc& m) {
  switch (m.shape) {
    case vesk::MeshShape::Box: return 0.5f * std::sqrt(m.sizeX * m.sizeX + m.sizeY * m.sizeY + m.sizeZ * m.sizeZ);
    case vesk::MeshShape::Quad: return 0.5f * std::sqrt(m.sizeX * m.sizeX + m.sizeY * m.sizeY);
    case vesk::MeshShape::Sphere: return m.radius;
    case vesk::MeshShape::Torus: return m.radius + m.radius2;
    case vesk::MeshShape::Ring: return m.radius;
    default: {
      // The distance from the centre to the rim of an upright shape: with radii 0.3 and 0.1 and
      // height 0.8 it is sqrt(0.09 + 0.16) = 0.5.
      const float r = std::max(m.radius, m.radius2);
      return std::sqrt(r * r + 0.25f * m.height * m.height);
    }
  }
}

}  // namespace

// Tests a bounding sphere against the six planes, then against its size on screen. On the way it
// leaves that size in lastProjected_, which Simplify reads, so the two calls belong together and
// in this order.
bool SceneRenderer::Visible(const vesk::MeshDesc& mesh, const Matrix4x4& world) {
  if (!cull_) return true;
  // The lengths of the matrix columns are the object's scale along its axes. The largest one
  // scales the radius, so a stretched mesh is never judged smaller than it is.
  const float sx = std::sqrt(world.m[0] * world.m[0] + world.m[1] * world.m[1] + world.m[2] * world.m[2]);
  const float sy = std::sqrt(world.m[4] * world.m[4] + world.m[5] * world.m[5] + world.m[6] * world.m[6]);
  const float sz = std::sqrt(world.m[8] * world.m[8] + world.m[9] * world.m[9] + world.m[10] * world.m[10]);
  const float r = BoundingRadius(mesh) * std::max(sx, std::max(sy, sz));
  const Vector3 c = Translation(world);
  for (const auto& p : planes_)
    if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -r) return false;
  // Specks under about a pixel are not worth a draw call.
  const float d = Vector3::Distance(c, eye_);
  // With 935 pixels per radian, a radius of 0.5 at distance 20 comes to about 23 pixels. From
  // inside the sphere the ratio means nothing, so a huge value keeps the mesh at full detail.
  lastProjected_ = d <= r ? 1e9f : r / d * pixelsPerRadian_;
  return lastProjected_ >= 1.5f;
}

void SceneRenderer::Simplify(vesk::MeshDesc& mesh) const {
  // Round shapes far away need far fewer facets (the software rasteriser shades vertices on one core).
  if (lastProjected_ > 90.0f || mesh.shape == vesk::MeshShape::Box || mesh.shape == vesk::MeshShape::Quad) return;
  // Under 12 pixels the facets are quartered, under 35 halved, and above that left alone.
  const int divisor = lastProjected_ < 12.0f ? 4 : lastProjected_ < 35.0f ? 2 : 1;
  if (divisor == 1) return;
  // The floors keep a shape recognisable: a 48-segment ring at divisor 4 would get 12 and is held
  // at 16. Only the copy of the mesh inside the draw changes, not the component's own.
  mesh.segments = std::max(mesh.shape == vesk::MeshShape::Ring ? 16 : 8, mesh.segments / divisor);
  mesh.rings = std::max(mesh.shape == vesk::MeshShape::Torus ? 4 : 3, mesh.rings / divisor);
}

Camera3D SceneRenderer::CameraFrom(const Vector3& position, const Quaternion& rotation, float fovY, float nearPlane,
                                   float farPlane) {
  Camera3D c;
  c.position = MirrorZ(Vec3f{position.x, position.y, position.z});
  c.rotation = MirrorZ(Quatf{rotation.x, rotation.y, rotation.z, rotation.w});
  c.fovYDegrees = fovY;
  // Keeps the near plane above zero and the far plane at least one unit beyond it, since a
  // projection with equal planes would divide by zero.
  c.nearPlane = std::max(0.01f, nearPlane);
  c.farPlane = std::max(c.nearPlane + 1.0f, farPlane);
  return c;
}

// ---- materials ----

bool SceneRenderer::Surface(const vesk::Material* material, MeshDraw& draw) {
  // A false result tells the caller to drop the draw: there is no live material, or it is all but
  // transparent. The mesh must already be in the draw, because the ring and quad rules below look
  // at its shape.
  if (!material || !material->IsAlive()) return false;
  const vesk::Color c = material->color();
  if (c.a <= 0.01f) return false;
  draw.colour = ToRgba(c);
  if (IsUnlitShader(material->shader)) draw.shading = Shading::Unlit;
  if (vesk::Texture* tex = material->mainTexture()) draw.texture = textures_.Of(tex);
  if (material->shader == "Pattern") {
    const int pattern = static_cast<int>(std::lround(material->GetFloat("_Pattern")));
    const vesk::Color c2 = material->HasProperty("_Color2") ? material->GetColor("_Color2") : vesk::Color::white();
    // Both colours are baked into the pattern texture at full alpha. The draw colour therefore
    // turns white, or the first colour would be multiplied in twice, and carries only the
    // material's alpha. If no texture comes back, the plain colour stays.
    if (const unsigned t = textures_.Pattern(pattern, ToRgba(c).WithAlpha(1.0f), ToRgba(c2).WithAlpha(1.0f))) {
      draw.texture = t;
      draw.colour = Rgba{1.0f, 1.0f, 1.0f, c.a};
    }
  }
  // Ring materials carry their visible arc in degrees ("_Arc2" counts down from 360 as a ring fills).
  if (draw.mesh.shape == vesk::MeshShape::Ring)
    for (const auto& [name, value] : material->floats())
      if (name.rfind("_Arc", 0) == 0) draw.fillU = std::clamp(value / 360.0f, 0.0f, 1.0f);
  // Flat shapes have no inside, so they must show from behind as well.
  if (draw.shading == Shading::Unlit || draw.mesh.shape == vesk::MeshShape::Ring ||
      draw.mesh.shape == vesk::MeshShape::Quad)
    draw.doubleSided = true;
  return true;
}

// ---- the walk over the scenes ----

void SceneRenderer::Build(DrawList3D& list, float dt, const vesk::Camera* camera) {
  ++frame_;
  dt_ = std::max(0.0f, dt);
  clock_ += dt_;
  const SceneRenderStats mainStats = stats_;
  stats_ = {};
  list.ClearDraws();

  vesk::Application* app = vesk::Application::Current();
  if (!app) return;
  const vesk::Camera* cam = camera ? camera : vesk::Camera::main();
  if (cam) {
    const vesk::Transform* t = cam->transform();
    list.camera = CameraFrom(t->position(), t->rotation(), cam->fieldOfView, cam->nearClipPlane, cam->farClipPlane);
    if (cam->clearFlags == vesk::CameraClearFlags::SolidColor) list.clearColour = ToRgba(cam->backgroundColor);
    if (cam->clearFlags == vesk::CameraClearFlags::Skybox) {
      // The sky: a pale haze, and ground under every zone out to the fog, so a stage or podium
      // never floats in the void when the camera sees past its floor.
      list.clearColour = Rgba::Hex(0xf4e9f1);
      MeshDraw ground;
      ground.mesh = vesk::MeshDesc::Quad(600.0f, 600.0f);
      const Vector3 at{t->position().x, -0.06f, t->position().z};
      ground.model = ToRenderer(Matrix4x4::TRS(at, Quaternion::Euler(-90.0f, 0.0f, 0.0f), Vector3::one()));
      ground.colour = Rgba::Hex(0xe6d3e1);
      ground.doubleSided = true;
      list.meshes.push_back(ground);
    }
    stats_.hasCamera = true;
    // Frustum planes from the rows of projection * view (normalised so distances are in metres).
    const Matrix4x4 vp = cam->projectionMatrix() * cam->worldToCameraMatrix();
    auto row = [&](int r, int k) { return vp.at(r, k); };
    for (int i = 0; i < 6; ++i) {
      const int axis = i / 2;
      const float sign = (i % 2 == 0) ? 1.0f : -1.0f;
      float n[4];
      for (int k = 0; k < 4; ++k) n[k] = row(3, k) + sign * row(axis, k);
      const float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
      for (int k = 0; k < 4; ++k) planes_[i][k] = len > 1e-6f ? n[k] / len : 0.0f;
    }
    cull_ = !cam->orthographic;
    eye_ = t->position();
    pixelsPerRadian_ = 1080.0f / (2.0f * std::tan(cam->fieldOfView * 0.5f * 3.14159265f / 180.0f));
  } else {
    cull_ = false;
  }
  list.lighting = Lighting{};
  list.lighting.fogStart = 30.0f;
  list.lighting.fogEnd = 90.0f;
  const unsigned mask = cam ? static_cast<unsigned>(cam->cullingMask) : ~0u;
  for (vesk::Scene* scene : {&app->persistentScene(), &app->activeScene()})
    for (vesk::GameObject* root : scene->GetRootGameObjects())
      if ((mask >> (static_cast<unsigned>(root->layer()) & 31u)) & 1u) Visit(root, Matrix4x4::identity(), list);
  if (camera) stats_ = mainStats;

  // Forget the gait of figures that are gone.
  if (frame_ % 300 == 0)
    for (auto it = gaits_.begin(); it != gaits_.end();)
      it = frame_ - it->second.lastSeen > 300 ? gaits_.erase(it) : std::next(it);
}

void SceneRenderer::AddTree(const vesk::GameObject* root, const Matrix4x4& world, DrawList3D& list) {
  const bool cull = cull_;
  cull_ = false;
  lastProjected_ = 1e9f;  // full detail: a picture is seen close up
  Visit(root, world, list);
  cull_ = cull;
}

void SceneRenderer::Visit(const vesk::GameObject* go, const Matrix4x4& parentWorld, DrawList3D& list) {
  if (!go || !go->IsAlive() || !go->activeSelf()) return;
  if (go->GetComponent<vesk::Canvas>()) return;  // widgets are drawn by the UI renderer
  ++stats_.objects;
  const Matrix4x4 world = parentWorld * LocalMatrix(go->transform());

  if (auto* light = go->GetComponent<vesk::Light>(); light && light->isActiveAndEnabled() &&
                                                       light->type == vesk::LightType::Directional) {
    const Vector3 f = go->transform()->forward();
    list.lighting.direction = MirrorZ(Vec3f{f.x, f.y, f.z});
    list.lighting.colour = ToRgba(light->color);
    list.lighting.intensity = 0.72f * light->intensity;
  }

  vesk::Animator* anim = go->GetComponent<vesk::Animator>();
  const vesk::GameObject* parent = go->parentObject();
  if (anim && parent && parent->GetComponent<Character>()) {
    VisitFigure(go, anim, world, list);
    return;
  }
  if (!go->children().empty() && SubtreeHidden(go, world)) {
    ++stats_.culled;
    return;
  }
  AddRenderers(go, world, list);
  for (const auto& child : go->children()) Visit(child.get(), world, list);
}

bool SceneRenderer::SubtreeHidden(const vesk::GameObject* go, const Matrix4x4& world) {
  if (!cull_) return false;
  const std::uint64_t epoch = vesk::GameObject::structureEpoch();
  if (epoch != subtreeEpoch_) {
    subtrees_.clear();
    subtreeEpoch_ = epoch;
  }
  SubtreeBounds& b = subtrees_[go];
  const std::uint64_t stamp = go->transform()->subtreeStamp();
  if (b.stamp != stamp || b.epoch != epoch || std::memcmp(b.world.m, world.m, sizeof world.m) != 0) {
    b = SubtreeBounds{};
    b.stamp = stamp;
    b.epoch = epoch;
    b.world = world;
    return false;
  }
  if (!b.settled) {
    b.settled = true;
    Vector3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    b.cullable = Measure(go, world, &lo, &hi) && lo.x <= hi.x;
    if (b.cullable) {
      b.centre = (lo + hi) * 0.5f;
      b.radius = Vector3::Distance(lo, hi) * 0.5f;
    }
  }
  if (!b.cullable) return false;
  for (const auto& p : planes_)
    if (p[0] * b.centre.x + p[1] * b.centre.y + p[2] * b.centre.z + p[3] < -b.radius) return true;
  return false;
}

bool SceneRenderer::Measure(const vesk::GameObject* go, const Matrix4x4& world, Vector3* lo, Vector3* hi) const {
  if (!go->IsAlive() || go->GetComponent<vesk::Canvas>()) return true;
  if (go->GetComponent<vesk::Light>() || go->GetComponent<vesk::Animator>() || go->GetComponent<Character>()) return false;
  auto grow = [&](const Matrix4x4& m, float localRadius) {
    const float sx = std::sqrt(m.m[0] * m.m[0] + m.m[1] * m.m[1] + m.m[2] * m.m[2]);
    const float sy = std::sqrt(m.m[4] * m.m[4] + m.m[5] * m.m[5] + m.m[6] * m.m[6]);
    const float sz = std::sqrt(m.m[8] * m.m[8] + m.m[9] * m.m[9] + m.m[10] * m.m[10]);
    const float r = localRadius * std::max(sx, std::max(sy, sz));
    const Vector3 c = Translation(m);
    *lo = {std::min(lo->x, c.x - r), std::min(lo->y, c.y - r), std::min(lo->z, c.z - r)};
    *hi = {std::max(hi->x, c.x + r), std::max(hi->y, c.y + r), std::max(hi->z, c.z + r)};
  };
  if (const auto* f = go->GetComponent<vesk::MeshFilter>()) grow(world, BoundingRadius(f->mesh));
  if (const auto* r = go->GetComponent<vesk::SkinnedMeshRenderer>()) grow(world, BoundingRadius(r->sharedMesh));
  if (const auto* sr = go->GetComponent<vesk::SpriteRenderer>(); sr && sr->sprite) {
    const vesk::Vector2 size = sr->sprite->bounds();
    grow(world, 0.5f * std::sqrt(size.x * size.x + size.y * size.y));
  }
  for (const auto& child : go->children())
    if (!Measure(child.get(), world * LocalMatrix(child->transform()), lo, hi)) return false;
  return true;
}

// Each enabled renderer on the object gives at most one draw. The mesh is set before Surface is
// called, and anything unusable is skipped without ending the loop.
void SceneRenderer::AddRenderers(const vesk::GameObject* go, const Matrix4x4& world, DrawList3D& list) {
  for (const auto& comp : go->components()) {
    if (!comp->IsAlive()) continue;
    auto* renderer = dynamic_cast<vesk::Renderer*>(comp.get());
    if (!renderer || !renderer->enabled()) continue;
    MeshDraw d;
    if (auto* mr = dynamic_cast<vesk::MeshRenderer*>(renderer)) {
      const auto* filter = go->GetComponent<vesk::MeshFilter>();
      if (!filter) continue;
      d.mesh = filter->mesh;
      d.model = ToRenderer(world);
      if (!Surface(mr->sharedMaterial(), d)) continue;
    } else if (auto* skinned = dynamic_cast<vesk::SkinnedMeshRenderer*>(renderer)) {
      d.mesh = skinned->sharedMesh;
      d.model = ToRenderer(world);
      if (!Surface(skinned->sharedMaterial(), d)) continue;
    } else if (auto* sr = dynamic_cast<vesk::SpriteRenderer*>(renderer)) {
      const vesk::Sprite* sprite = sr->sprite.get();
      Matrix4x4 local;
      if (!sprite || !SpriteMesh(*sprite, &d.mesh, &local)) continue;
      // The renderer's tint and the sprite's own colour multiply, alpha included: 0.1 times 0.05
      // gives 0.005, which is too faint to draw.
      const vesk::Color c{sr->color.r * sprite->color.r, sr->color.g * sprite->color.g, sr->color.b * sprite->color.b,
                          sr->color.a * sprite->color.a};
      if (c.a <= 0.01f) continue;
      d.colour = ToRgba(c);
      d.shading = Shading::Unlit;
      d.doubleSided = true;
      if (sprite->texture) {
        d.texture = textures_.Of(sprite->texture.get());
      } else if (const unsigned mask = textures_.ShapeMask(sprite->shape, 90.0f)) {
        // On the floor a pointing shape points along the sprite's up, the way its object faces.
        d.texture = mask;
        d.transparent = true;
      }
      // The flip stands rightmost in the product, so it acts on the mesh's own axes before any
      // rotation or placement. Mirroring reverses the winding, which does no harm because sprites
      // are double-sided.
      Matrix4x4 flip = Matrix4x4::identity();
      if (sr->flipX) flip.m[0] = -1.0f;
      if (sr->flipY) flip.m[5] = -1.0f;
      d.model = ToRenderer(world * local * flip);
    } else {
      continue;
    }
    // The unturned world matrix is enough here: a sprite's local matrix only rotates and the flip
    // only mirrors, so the bounding sphere stays the same.
    if (!Visible(d.mesh, world)) {
      ++stats_.culled;
      continue;
    }
    Simplify(d.mesh);
    list.meshes.push_back(d);
    ++stats_.meshes;
  }
}

// ---- figures and faces ----

void SceneRenderer::VisitFigure(const vesk::GameObject* model, vesk::Animator* anim, const Matrix4x4& world,
                                DrawList3D& list) {
  ++stats_.figures;
  Gait& gait = gaits_[anim->GetInstanceID()];
  gait.lastSeen = frame_;
  const float speed = std::clamp(anim->GetFloat("Speed"), 0.0f, 1.5f);
  gait.phase = std::fmod(gait.phase + dt_ * speed * kStrideHz * 6.2831853f, 6.2831853f * 64.0f);

  auto poseOf = [&](const vesk::AnimatorStateInfo& info) {
    MotionInput in;
    in.state = info.name;
    in.stateSeconds = info.normalizedTime * info.length;
    in.speed = speed;
    in.walkPhase = gait.phase;
    // Each figure breathes on its own beat.
    in.clock = clock_ + static_cast<float>(anim->GetInstanceID() % 97) * 0.37f;
    return PoseFor(in);
  };
  FigurePose pose = poseOf(anim->GetCurrentAnimatorStateInfo());
  if (anim->isInTransition()) pose = FigurePose::Blend(poseOf(anim->GetPreviousAnimatorStateInfo()), pose, anim->blendWeight());

  FigureFrame frame;
  frame.modelWorld = world;
  frame.parts = PartMatrices(pose);
  AddRenderers(model, world, list);

  // A figure without a body of its own (a bare character object) gets a plain one.
  bool hasBody = false;
  for (const auto& child : model->children())
    if (child->IsAlive() && child->activeSelf() && child->GetComponent<vesk::Renderer>()) hasBody = true;
  if (!hasBody) AddStandInBody(world, frame.parts, list);

  // The head: the largest sphere among the head parts; a "Face" material on it is drawn as features.
  const vesk::Material* face = nullptr;
  Vector3 headCentre{0.0f, 1.55f, 0.0f};
  float headRadius = 0.0f;
  for (const auto& child : model->children()) {
    const vesk::GameObject* c = child.get();
    if (!c->IsAlive() || !c->activeSelf()) continue;
    frame.part = ClassifyBodyPart(c->name);
    std::string lower;
    for (char ch : c->name) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(ch))));
    frame.sleeveHolder = lower.find("shirt") != std::string::npos;
    if (frame.part == BodyPart::Head) {
      if (auto* r = c->GetComponent<vesk::SkinnedMeshRenderer>()) {
        const vesk::Material* m = r->sharedMaterial();
        if (m && m->shader == "Face") face = m;
        if (r->sharedMesh.shape == vesk::MeshShape::Sphere && r->sharedMesh.radius > headRadius) {
          headRadius = r->sharedMesh.radius;
          headCentre = c->transform()->localPosition();
        }
      }
    }
    VisitInFigure(c, Matrix4x4::identity(), frame, 1, list);
  }
  if (!hasBody) {
    headRadius = figure::kHeadRadius;
    headCentre = {0.0f, 1.55f, 0.0f};
  }
  if (headRadius > 0.0f) {
    const Matrix4x4 head = world * frame.parts[static_cast<std::size_t>(BodyPart::Head)] *
                           Matrix4x4::TRS(headCentre, Quaternion::identity(), Vector3::one());
    AddFace(face, head, headRadius, list);
  }
  // A shadow that shrinks and fades as the figure leaves the ground.
  const float lift = std::max(0.0f, pose.offset.y);
  const Vector3 feet = Translation(world);
  list.shadows.push_back({MirrorZ(Vec3f{feet.x, feet.y - std::min(0.0f, pose.offset.y), feet.z}),
                          0.42f * (1.0f - 0.5f * std::min(1.0f, lift)), 0.42f * (1.0f - 0.6f * std::min(1.0f, lift))});
}

void SceneRenderer::AddStandInBody(const Matrix4x4& world, const std::array<Matrix4x4, kBodyPartCount>& parts,
                                   DrawList3D& list) {
  // The game's own figure: skin under a light top and dark trousers.
  const Rgba skin = Rgba::Hex(0xf1c8a8), top = Rgba::Hex(0xf4f1ec), bottom = Rgba::Hex(0x3e4a61);
  auto add = [&](const figure::Piece& p, Rgba colour) {
    MeshDraw d;
    d.mesh = p.mesh;
    d.model = ToRenderer(world * parts[static_cast<std::size_t>(ClassifyBodyPart(p.name))] *
                         Matrix4x4::TRS(p.at, Quaternion::identity(), p.scale));
    d.colour = colour;
    list.meshes.push_back(d);
    ++stats_.meshes;
  };
  for (const figure::Piece& p : figure::SkinPieces())
    if (ClassifyBodyPart(p.name) != BodyPart::Torso) add(p, skin);
  const auto cloth = figure::ClothPieces();
  for (std::size_t i = 1; i < cloth.size(); ++i) add(cloth[i], i < 4 ? top : bottom);
}

// The frame is passed by value, so switching its part affects this object and its descendants but
// not its siblings.
void SceneRenderer::VisitInFigure(const vesk::GameObject* go, const Matrix4x4& parentModelSpace, FigureFrame frame,
                                  int depth, DrawList3D& list) {
  if (!go->IsAlive() || !go->activeSelf()) return;
  if (go->GetComponent<vesk::Canvas>()) return;
  ++stats_.objects;
  const Matrix4x4 modelSpace = parentModelSpace * LocalMatrix(go->transform());
  // Sleeves of a coat hang beside the torso: they follow the arm on their side.
  if (frame.sleeveHolder && depth >= 2 && frame.part == BodyPart::Torso) {
    // The side is read from the model-space x: 0.2 goes to the right arm, -0.2 to the left, and
    // 0.1 stays with the torso. Once switched, the part is no longer Torso, so deeper objects are
    // not sorted again.
    const float x = modelSpace.m[12];
    if (x > 0.15f) frame.part = BodyPart::RightArm;
    if (x < -0.15f) frame.part = BodyPart::LeftArm;
  }
  // Read from right to left: place the object in the model, move it with its body part, then put
  // the model into the world.
  const Matrix4x4 world = frame.modelWorld * frame.parts[static_cast<std::size_t>(frame.part)] * modelSpace;
  // A face material is drawn as features (AddFace), not as a white sphere over the skin.
  bool drawSelf = true;
  if (auto* r = go->GetComponent<vesk::SkinnedMeshRenderer>())
    if (const vesk::Material* m = r->sharedMaterial(); m && m->shader == "Face") drawSelf = false;
  if (drawSelf) AddRenderers(go, world, list);
  for (const auto& child : go->children()) VisitInFigure(child.get(), modelSpace, frame, depth + 1, list);
}

void SceneRenderer::AddFace(const vesk::Material* face, const Matrix4x4& headWorld, float r, DrawList3D& list) {
  // Shape indices as the face materials number them.
  enum Eyes { kOpen, kHappy, kWink, kHeart, kStar, kHalf, kNarrow, kClosed, kWide, kSleepy, kSpiral };
  enum Mouth { kSmile, kGrin, kMouthOpen, kSmirk, kFlat, kSmall, kO, kTongue, kLaugh, kKiss, kWavy };
  enum Brows { kSoft, kAngry, kLow, kRaised, kSad };
  const int eyes = face ? static_cast<int>(std::lround(face->GetFloat("_Eyes"))) : kOpen;
  const int mouth = face ? static_cast<int>(std::lround(face->GetFloat("_Mouth"))) : kSmile;
  const int brows = face ? static_cast<int>(std::lround(face->GetFloat("_Brows"))) : -1;
  const float eyeSize = face && face->HasProperty("_EyeSize") ? std::clamp(face->GetFloat("_EyeSize"), 0.5f, 1.6f) : 1.0f;
  const Rgba eyeColour = face && face->HasProperty("_EyeColor") ? ToRgba(face->GetColor("_EyeColor")) : Rgba::Hex(0x3b2a33);
  const Rgba mouthColour = face && face->HasProperty("_MouthColor") ? ToRgba(face->GetColor("_MouthColor")) : Rgba::Hex(0xd9607a);
  const Rgba browColour = face && face->HasProperty("_BrowColor") ? ToRgba(face->GetColor("_BrowColor")) : Rgba::Hex(0x4a3226);
  const Rgba blush = face && face->HasProperty("_Blush") ? ToRgba(face->GetColor("_Blush")) : Rgba::Hex(0xf4a6b6);

  // A piece sitting on the head's front surface at (x, y) in head radii, flattened along the normal.
  auto piece = [&](float x, float y, const vesk::MeshDesc& mesh, Vector3 scale, Rgba colour, float rollDeg = 0.0f,
                   float depthIn = 0.0f) {
    const float z2 = std::max(0.05f, 1.0f - x * x - y * y);
    const Vector3 dir{x, y, std::sqrt(z2)};
    const Quaternion facing = Quaternion::LookRotation(dir) * Quaternion::Euler(0.0f, 0.0f, rollDeg);
    const Vector3 at = dir * (r * (1.0f - depthIn));
    MeshDraw d;
    d.mesh = mesh;
    d.model = ToRenderer(headWorld * Matrix4x4::TRS(at, facing, scale));
    d.colour = colour;
    d.shading = Shading::Unlit;
    list.meshes.push_back(d);
    ++stats_.meshes;
  };
  const vesk::MeshDesc dot = vesk::MeshDesc::Sphere(0.5f, 12, 8);
  const vesk::MeshDesc bar = vesk::MeshDesc::Box(1.0f, 1.0f, 1.0f);

  // Eyes.
  for (int side = -1; side <= 1; side += 2) {
    const float x = 0.36f * static_cast<float>(side), y = 0.12f;
    const int shape = (eyes == kWink && side > 0) ? kClosed : eyes;
    const float s = r * eyeSize;
    switch (shape) {
      case kHappy: case kClosed: case kSleepy:
        piece(x, y, bar, {0.26f * s, 0.05f * s, 0.04f * s}, eyeColour, shape == kHappy ? 12.0f * side : 0.0f);
        break;
      case kHeart: piece(x, y, dot, {0.22f * s, 0.2f * s, 0.06f * r}, Rgba::Hex(0xff4f8b)); break;
      case kStar: piece(x, y, dot, {0.22f * s, 0.22f * s, 0.06f * r}, Rgba::Hex(0xffc933)); break;
      case kSpiral:
        piece(x, y, vesk::MeshDesc::Torus(0.5f, 0.14f, 16, 6), {0.22f * s, 0.22f * s, 0.22f * s}, eyeColour);
        break;
      default: {
        const float h = shape == kHalf ? 0.12f : shape == kNarrow ? 0.08f : shape == kWide ? 0.3f : 0.22f;
        // Large enough to read on a phone: the eyes carry the emotion.
        piece(x, y, dot, {0.19f * s, h * 1.25f * s, 0.06f * r}, eyeColour);
        piece(x + 0.06f, y + 0.07f, dot, {0.07f * s, 0.07f * s, 0.04f * r}, Rgba{1, 1, 1, 1}, 0.0f, -0.03f);
      }
    }
    if (brows >= 0) {
      const float roll = brows == kAngry ? -16.0f * side : brows == kSad ? 14.0f * side : 0.0f;
      const float by = brows == kRaised ? 0.5f : brows == kLow ? 0.34f : 0.42f;
      piece(x, by, bar, {0.26f * r, 0.045f * r, 0.04f * r}, browColour, roll);
    }
    piece(0.56f * static_cast<float>(side), -0.18f, dot, {0.2f * r, 0.11f * r, 0.03f * r}, blush.WithAlpha(0.75f));
  }
  // Mouth.
  switch (mouth) {
    case kMouthOpen: case kO: case kKiss: case kLaugh:
      piece(0.0f, -0.4f, dot, {mouth == kLaugh ? 0.3f * r : 0.16f * r, mouth == kKiss ? 0.1f * r : 0.18f * r, 0.06f * r},
            mouthColour);
      break;
    case kFlat: case kSmall: case kWavy: case kSmirk:
      piece(mouth == kSmirk ? 0.06f : 0.0f, -0.4f, bar, {mouth == kSmall ? 0.12f * r : 0.26f * r, 0.045f * r, 0.04f * r},
            mouthColour, mouth == kSmirk ? 10.0f : 0.0f);
      break;
    default: {
      // A smile: the lower arc of a flat ring facing out of the face.
      const float w = mouth == kGrin || mouth == kTongue ? 0.3f : 0.22f;
      const Quaternion toFront = Quaternion::Euler(90.0f, 0.0f, 0.0f);
      const Vector3 at{0.0f, -0.3f * r, std::sqrt(1.0f - 0.09f) * r * 1.01f};
      MeshDraw d;
      // The lower arc (a ring's arc runs clockwise from its -Z, which the turn to the front puts at the top).
      d.mesh = vesk::MeshDesc::Ring(w * r, (w - 0.09f) * r, 150.0f, 285.0f, 24);
      d.model = ToRenderer(headWorld * Matrix4x4::TRS(at, toFront, Vector3::one()));
      d.colour = mouthColour;
      d.shading = Shading::Unlit;
      d.doubleSided = true;
      list.meshes.push_back(d);
      ++stats_.meshes;
    }
  }
}

}  // namespace vesk::desktop
