#include "desktop/Renderer3D.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "desktop/LightingGlsl.h"
#include "desktop/GpuTexture.h"
#include "desktop/ShaderProgram.h"

namespace vesk::desktop {
namespace {

// Lighting runs per vertex: software rasterisers spend most of a frame in the fragment shader,
// and the toy-like shapes are tessellated finely enough for smooth Gouraud shading. Soft look:
// wrapped diffuse so shadowed sides keep their colour, hemisphere ambient, a faint highlight
// and rim so rounded shapes read as rounded.
// Built in Create: the inputs, the shared lighting, then main.
constexpr const char* kVertexInputs = R"(layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_model;
uniform mat3 u_normalMatrix;
uniform mat4 u_viewProj;
out vec2 v_uv;
)";
constexpr const char* kVertexMain = R"(
void main() {
  vec4 world = u_model * vec4(a_pos, 1.0);
  v_uv = a_uv;
  gl_Position = u_viewProj * world;
  LightVertex(world.xyz, normalize(u_normalMatrix * a_normal));
}
)";

// Two builds of one source: `discard` turns off early depth testing in software rasterisers,
// so only draws that clip by fillU get the variant that can discard.
// Follows kLitFragmentInputs.
constexpr const char* kFragmentShader = R"(in vec2 v_uv;
out vec4 o_colour;
uniform vec4 u_colour;
uniform sampler2D u_texture;
uniform int u_blob;
uniform float u_fillU;
uniform vec3 u_fogColour;
void main() {
#ifdef FILL_CLIP
  if (v_uv.x > u_fillU) discard;
#endif
  // Images are stored top row first; meshes put v = 0 at the bottom.
  vec4 base = u_colour * texture(u_texture, vec2(v_uv.x, 1.0 - v_uv.y));
  if (u_blob == 1) {
    float a = 1.0 - smoothstep(0.15, 1.0, length(v_uv * 2.0 - 1.0));
    o_colour = vec4(base.rgb, base.a * a * a);
    return;
  }
  o_colour = vec4(mix(base.rgb * v_light + v_add, u_fogColour, v_fog), base.a);
}
)";

// Inverse transpose of the model's upper 3x3, so normals survive non-uniform scale.
void NormalMatrix(const Mat4f& model, float out[9]) {
  const float* m = model.m;
  const float a = m[0], b = m[4], c = m[8];
  const float d = m[1], e = m[5], f = m[9];
  const float g = m[2], h = m[6], i = m[10];
  const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
  const float D = -(b * i - c * h), E = a * i - c * g, F = -(a * h - b * g);
  const float G = b * f - c * e, H = -(a * f - c * d), I = a * e - b * d;
  float det = a * A + b * B + c * C;
  // A model flattened to zero volume has no inverse; using 1 keeps the cofactors finite, and the
  // vertex shader normalises the result anyway.
  if (std::abs(det) < 1e-20f) det = 1.0f;
  const float inv = 1.0f / det;
  // (M^-1)^T = cofactor matrix / det; stored column-major.
  const float cof[9] = {A, B, C, D, E, F, G, H, I};  // rows of the cofactor matrix
  for (int row = 0; row < 3; ++row) {
    // With a scale of (2, 1, 1) the cofactor diagonal is 1, 2, 2 and the determinant 2, which
    // gives 0.5, 1, 1: normals lean away from the stretched axis, as they should.
    for (int col = 0; col < 3; ++col) out[col * 3 + row] = cof[row * 3 + col] * inv;
  }
}

}  // namespace

bool BeginViewport(const DrawList3D& list, const ViewportPx& viewport) {
  if (viewport.width <= 0 || viewport.height <= 0) return false;
  glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
  if (list.clear != ClearMode::Nothing) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport.x, viewport.y, viewport.width, viewport.height);
    glClearColor(list.clearColour.r, list.clearColour.g, list.clearColour.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(list.clear == ClearMode::DepthOnly ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
  }
  return true;
}

Mat4f ViewProjection(const Camera3D& camera, const ViewportPx& viewport) {
  const float aspect =
      viewport.height > 0 ? static_cast<float>(viewport.width) / static_cast<float>(viewport.height) : 1.0f;
  const Mat4f view = Mat4f::Compose(camera.position, camera.rotation).Inverse();
  return Mat4f::Perspective(camera.fovYDegrees, aspect, camera.nearPlane, camera.farPlane) * view;
}

std::unique_ptr<Renderer3D> Renderer3D::Create(std::string* error) {
  std::unique_ptr<Renderer3D> r(new Renderer3D());
  for (int variant = 0; variant < 2; ++variant) {
    Variant& v = r->variants_[variant];
    v.program = ShaderProgram::Build({kVertexInputs, kLightingGlsl, kVertexMain},
                                     variant == 0 ? std::vector<const char*>{} : std::vector<const char*>{"FILL_CLIP"},
                                     {kLitFragmentInputs, kFragmentShader}, error);
    if (!v.program) return nullptr;
    ShaderProgram& p = *v.program;
    v.loc = {p.Uniform("u_model"),         p.Uniform("u_normalMatrix"), p.Uniform("u_viewProj"),
             p.Uniform("u_colour"),        p.Uniform("u_texture"),
             p.Uniform("u_unlit"),         p.Uniform("u_fillU"),        p.Uniform("u_blob"),
             p.Uniform("u_lightDir"),      p.Uniform("u_lightColour"),  p.Uniform("u_ambientSky"),
             p.Uniform("u_ambientGround"), p.Uniform("u_cameraPos"),    p.Uniform("u_fogColour"),
             p.Uniform("u_fogRange")};
  }
  r->whiteTexture_ = CreateWhitePixelTexture();
  return r;
}

Renderer3D::~Renderer3D() {
  // Deleting the meshes needs the same GL context to be current as when they were uploaded.
  for (auto& [desc, mesh] : meshes_) {
    glDeleteVertexArrays(1, &mesh.vao);
    glDeleteBuffers(1, &mesh.vbo);
    glDeleteBuffers(1, &mesh.ibo);
  }
  if (whiteTexture_) glDeleteTextures(1, &whiteTexture_);
}

Renderer3D::GpuMesh& Renderer3D::Fetch(const MeshDesc& desc) {
  auto it = meshes_.find(desc);
  if (it == meshes_.end()) {
    const MeshData data = Generate(desc);
    std::vector<float> interleaved;
    // Eight floats per vertex: position, normal and uv. The stride and the offsets of 3 and 6
    // floats below depend on this layout.
    interleaved.reserve(data.VertexCount() * 8);
    for (std::size_t i = 0; i < data.VertexCount(); ++i) {
      const auto& p = data.positions[i];
      const auto& n = data.normals[i];
      const auto& uv = data.uvs[i];
      interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    }
    GpuMesh mesh;
    mesh.indexCount = static_cast<int>(data.indices.size());
    glGenVertexArrays(1, &mesh.vao);
    glGenBuffers(1, &mesh.vbo);
    glGenBuffers(1, &mesh.ibo);
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(),
                 GL_STATIC_DRAW);
    // The index buffer binding is recorded in the bound vertex array, so this must happen while
    // mesh.vao is bound; DrawMesh later binds only the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    glBindVertexArray(0);
    it = meshes_.emplace(desc, mesh).first;
    ++stats_.meshesUploaded;
  }
  // Stamped on hits and misses alike, since EvictUnused goes by this value.
  it->second.lastUsed = frame_;
  return it->second;
}

void Renderer3D::Use(int variant) {
  // Skips redundant program switches. It relies on current_ matching the program GL has bound, so
  // code that binds a program directly has to reset current_, as SetFrameUniforms does.
  if (current_ == variant) return;
  current_ = variant;
  variants_[variant].program->Use();
}

void Renderer3D::DrawMesh(const MeshDraw& draw, GpuMesh& mesh) {
  if (mesh.indexCount == 0) return;
  // The variant must be in use before any uniform is set, because glUniform calls write to the
  // bound program. Only a fillU below 1 pays for the variant with discard.
  Use(draw.fillU < 1.0f ? 1 : 0);
  const Locations& loc = variants_[current_].loc;
  float normal[9];
  NormalMatrix(draw.model, normal);
  glUniformMatrix4fv(loc.model, 1, GL_FALSE, draw.model.m);
  glUniformMatrix3fv(loc.normalMatrix, 1, GL_FALSE, normal);
  glUniform4f(loc.colour, draw.colour.r, draw.colour.g, draw.colour.b, draw.colour.a);
  glUniform1i(loc.unlit, draw.shading == Shading::Unlit ? 1 : 0);
  glUniform1f(loc.fillU, draw.fillU);
  // Without a texture the white texel is bound, so the shader's product leaves the draw's colour
  // unchanged.
  glBindTexture(GL_TEXTURE_2D, draw.texture ? draw.texture : whiteTexture_);
  // Culling is set for each draw rather than once per pass, so one double-sided mesh doesn't
  // affect the next.
  if (draw.doubleSided) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
  }
  glBindVertexArray(mesh.vao);
  glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
  ++stats_.drawCalls;
  stats_.triangles += mesh.indexCount / 3;
}

void Renderer3D::SetFrameUniforms(const DrawList3D& list) {
  const Lighting& l = list.lighting;
  // The list gives the direction in which light travels, whereas the shader takes the dot product
  // with a vector towards the light, hence the negation.
  const Vec3f toLight = Normalised({-l.direction.x, -l.direction.y, -l.direction.z});
  const float li = l.intensity, ai = l.ambientIntensity;
  // Uniform values are stored per program, so both variants need the full set; otherwise clipped
  // meshes would be lit with values from an earlier frame.
  for (Variant& v : variants_) {
    v.program->Use();
    glUniformMatrix4fv(v.loc.viewProj, 1, GL_FALSE, viewProjection_.m);
    glUniform3f(v.loc.lightDir, toLight.x, toLight.y, toLight.z);
    glUniform3f(v.loc.lightColour, l.colour.r * li, l.colour.g * li, l.colour.b * li);
    glUniform3f(v.loc.ambientSky, l.ambientSky.r * ai, l.ambientSky.g * ai, l.ambientSky.b * ai);
    glUniform3f(v.loc.ambientGround, l.ambientGround.r * ai, l.ambientGround.g * ai, l.ambientGround.b * ai);
    glUniform3f(v.loc.cameraPos, list.camera.position.x, list.camera.position.y, list.camera.position.z);
    glUniform3f(v.loc.fogColour, l.fogColour.r, l.fogColour.g, l.fogColour.b);
    glUniform2f(v.loc.fogRange, l.fogStart, l.fogEnd);
    glUniform1i(v.loc.texture, 0);
    glUniform1i(v.loc.blob, 0);
  }
  // The loop bound programs behind Use's back. Marking none as current forces the next Use to
  // bind, which also covers programs bound by other renderers between frames.
  current_ = -1;
}

void Renderer3D::Render(const DrawList3D& list, const ViewportPx& viewport) {
  ++frame_;
  stats_ = {};
  if (!BeginViewport(list, viewport)) return;

  viewProjection_ = ViewProjection(list.camera, viewport);
  SetFrameUniforms(list);
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glFrontFace(GL_CCW);
  glCullFace(GL_BACK);

  const Vec3f eye = list.camera.position;
  auto distSq = [&eye](const MeshDraw* d) { return DistanceSq(*d, eye); };
  std::vector<const MeshDraw*> opaque, blended;
  opaque.reserve(list.meshes.size());
  for (const MeshDraw& d : list.meshes) {
    (d.transparent || d.colour.a < 0.999f ? blended : opaque).push_back(&d);
  }

  // Opaque pass nearest first: the depth test then rejects hidden fragments before shading,
  // which is most of the cost on a software rasteriser.
  std::stable_sort(opaque.begin(), opaque.end(),
                   [&](const MeshDraw* a, const MeshDraw* b) { return distSq(a) < distSq(b); });
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  for (const MeshDraw* d : opaque) DrawMesh(*d, Fetch(d->mesh));

  // Blob shadows: blended, never written to depth, lifted against z-fighting with the floor.
  if (!list.shadows.empty()) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);
    Use(0);
    glUniform1i(variants_[0].loc.blob, 1);
    const Quatf flat = Quatf::AxisAngle({1.0f, 0.0f, 0.0f}, -90.0f);
    MeshDraw blob;
    blob.mesh = MeshDesc::Quad(2.0f, 2.0f);
    blob.shading = Shading::Unlit;
    GpuMesh& quad = Fetch(blob.mesh);
    for (const BlobShadow& s : list.shadows) {
      blob.model = Mat4f::Compose({s.position.x, s.position.y + 0.005f, s.position.z}, flat,
                                  {s.radius, s.radius, 1.0f});
      blob.colour = Rgba{0.25f, 0.12f, 0.22f, std::clamp(s.opacity, 0.0f, 1.0f)};
      DrawMesh(blob, quad);
    }
    glUniform1i(variants_[0].loc.blob, 0);
    glDisable(GL_POLYGON_OFFSET_FILL);
  }

  // Transparent pass, farthest first, without depth writes so overlapping glass all shows.
  if (!blended.empty()) {
    std::stable_sort(blended.begin(), blended.end(),
                     [&](const MeshDraw* a, const MeshDraw* b) { return distSq(a) > distSq(b); });
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const MeshDraw* d : blended) DrawMesh(*d, Fetch(d->mesh));
  }

  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(0);
}

bool Renderer3D::WorldToViewport(const Camera3D& camera, const ViewportPx& viewport, Vec3f world, Vec2f* out) {
  const Mat4f vp = ViewProjection(camera, viewport);
  const float* m = vp.m;
  const float cx = m[0] * world.x + m[4] * world.y + m[8] * world.z + m[12];
  const float cy = m[1] * world.x + m[5] * world.y + m[9] * world.z + m[13];
  const float cw = m[3] * world.x + m[7] * world.y + m[11] * world.z + m[15];
  // For a perspective projection cw is the distance in front of the camera. At or behind the eye
  // the division would blow up or mirror the point, so the call fails and leaves out untouched.
  if (cw <= 1e-6f) return false;
  if (out) {
    // Maps -1..1 to pixels from the viewport's top-left corner, flipping Y: the view centre in a
    // 400 by 800 viewport gives (200, 400). The viewport's own x and y aren't added.
    out->x = (cx / cw * 0.5f + 0.5f) * static_cast<float>(viewport.width);
    out->y = (0.5f - cy / cw * 0.5f) * static_cast<float>(viewport.height);
  }
  return true;
}

void Renderer3D::EvictUnused(int frames) {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    // With a limit of 10 at frame 100, a mesh last used in frame 90 goes and one from 91 stays.
    // Limits below 1 count as 1, so meshes drawn in the latest frame survive.
    if (frame_ - it->second.lastUsed >= static_cast<std::uint64_t>(std::max(frames, 1))) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ibo);
      // erase returns the next element; advancing the old iterator afterwards would be invalid.
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace vesk::desktop
