#include "desktop/game/MeshBatcher.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "desktop/LightingGlsl.h"
#include "desktop/GpuTexture.h"
#include "desktop/ShaderProgram.h"

namespace vesk::desktop {
namespace {

// The lighting of Renderer3D on vertices that arrive already in world space.
// Built in Create: the inputs, the shared lighting, then main.
constexpr const char* kVertexInputs = R"(layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_colour;
layout(location = 4) in float a_fill;
uniform mat4 u_viewProj;
uniform vec3 u_fogColour;
out vec2 v_uv;
out vec4 v_colour;
out float v_fill;
)";
// Untextured pieces are lit and fogged whole at the vertex: the fragment stage then interpolates one colour
// instead of five inputs, which is most of what a software rasteriser spends per pixel here.
constexpr const char* kVertexMain = R"(
void main() {
  v_uv = a_uv;
  v_fill = a_fill;
  gl_Position = u_viewProj * vec4(a_pos, 1.0);
  LightVertex(a_pos, normalize(a_normal));
#ifdef TEXTURED
  v_colour = a_colour;
#else
  v_colour = vec4(mix(a_colour.rgb * v_light + v_add, u_fogColour, v_fog), 1.0);
#endif
}
)";

// Follows kLitFragmentInputs.
constexpr const char* kFragmentShader = R"(in vec2 v_uv;
in vec4 v_colour;
in float v_fill;
out vec4 o_colour;
uniform sampler2D u_texture;
uniform vec3 u_fogColour;
void main() {
#ifdef FILL_CLIP
  if (v_uv.x > v_fill) discard;
#endif
#ifdef TEXTURED
  vec4 base = v_colour * texture(u_texture, vec2(v_uv.x, 1.0 - v_uv.y));
  o_colour = vec4(mix(base.rgb * v_light + v_add, u_fogColour, v_fog), 1.0);
#else
  o_colour = v_colour;
#endif
}
)";

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Cofactors of the upper 3x3 (the inverse transpose up to a scale, which normalising removes).
void NormalMatrix(const Mat4f& model, float out[9]) {
  // Matrices are column-major, hence a, b, c from m[0], m[4], m[8]. For a scale of (2, 1, 1) the
  // cofactors are (1, 2, 2), so the normal (1, 1, 0) turns to (1, 2, 0) and stays perpendicular to
  // the stretched surface. Nothing is divided by the determinant, so a model flattened along one
  // axis still gives finite values.
  const float* m = model.m;
  const float a = m[0], b = m[4], c = m[8];
  const float d = m[1], e = m[5], f = m[9];
  const float g = m[2], h = m[6], i = m[10];
  const float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
  const float s = det < 0.0f ? -1.0f : 1.0f;  // a mirroring matrix flips the cofactors' direction
  // Column-major cofactor matrix.
  out[0] = s * (e * i - f * h);
  out[1] = s * -(b * i - c * h);
  out[2] = s * (b * f - c * e);
  out[3] = s * -(d * i - f * g);
  out[4] = s * (a * i - c * g);
  out[5] = s * -(a * f - c * d);
  out[6] = s * (d * h - e * g);
  out[7] = s * -(a * h - b * g);
  out[8] = s * (a * e - b * d);
}

}  // namespace

bool MeshBatcher::IsFloor(const MeshDraw& d) {
  const float* m = d.model.m;
  auto length = [m](int c) { return std::sqrt(m[c * 4] * m[c * 4] + m[c * 4 + 1] * m[c * 4 + 1] + m[c * 4 + 2] * m[c * 4 + 2]); };
  // The local axis the flat side faces, its scaled thickness and the two spans across it.
  int up = -1;
  float thick = 0.0f, a = 0.0f, b = 0.0f;
  if (d.mesh.shape == vesk::MeshShape::Box) {
    up = 1;
    thick = d.mesh.sizeY * length(1);
    a = d.mesh.sizeX * length(0);
    b = d.mesh.sizeZ * length(2);
  } else if (d.mesh.shape == vesk::MeshShape::Quad) {
    up = 2;
    a = d.mesh.sizeX * length(0);
    b = d.mesh.sizeY * length(1);
  } else {
    return false;
  }
  const float axis = length(up);
  if (axis < 1e-6f || std::abs(m[up * 4 + 1]) < 0.95f * axis) return false;  // not lying flat
  return thick <= 0.1f && a >= 4.0f && b >= 4.0f;
}

std::unique_ptr<MeshBatcher> MeshBatcher::Create(std::string* error) {
  std::unique_ptr<MeshBatcher> b(new MeshBatcher());
  // Most pieces are plain colours: skipping the texture fetch for them is most of the fragment cost.
  for (int i = 0; i < 4; ++i) {
    std::vector<const char*> defines;
    if (i & 1) defines.push_back("FILL_CLIP");
    if (i & 2) defines.push_back("TEXTURED");
    b->programs_[i] = ShaderProgram::Build({(i & 2) ? "#define TEXTURED 1\n" : "", kVertexInputs, kLightingGlsl, kVertexMain}, defines,
                                           {kLitFragmentInputs, kFragmentShader}, error);
    if (!b->programs_[i]) return nullptr;
  }
  glGenVertexArrays(1, &b->vao_);
  glGenBuffers(1, &b->vbo_);
  glGenBuffers(1, &b->ibo_);
  glBindVertexArray(b->vao_);
  glBindBuffer(GL_ARRAY_BUFFER, b->vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b->ibo_);
  const GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, px)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, nx)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, r)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, fillU)));
  glBindVertexArray(0);
  b->white_ = CreateWhitePixelTexture();
  return b;
}

MeshBatcher::~MeshBatcher() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ibo_);
  glDeleteTextures(1, &white_);
}

MeshBatcher::CachedMesh& MeshBatcher::DataOf(const vesk::MeshDesc& desc) {
  auto it = meshes_.find(desc);
  if (it == meshes_.end()) it = meshes_.emplace(desc, CachedMesh{vesk::Generate(desc), 0}).first;
  it->second.lastUsed = frame_;
  return it->second;
}

namespace {

std::size_t HashOf(const MeshDraw& d) {
  std::size_t h = vesk::MeshDescHash{}(d.mesh);
  auto mix = [&h](const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  };
  mix(d.model.m, sizeof d.model.m);
  mix(&d.colour, sizeof d.colour);
  mix(&d.fillU, sizeof d.fillU);
  return h;
}

bool SameDraw(const MeshDraw& d, const vesk::MeshDesc& mesh, const Mat4f& model, const Rgba& colour, float fillU) {
  return d.fillU == fillU && d.colour.r == colour.r && d.colour.g == colour.g && d.colour.b == colour.b &&
         std::memcmp(d.model.m, model.m, sizeof model.m) == 0 && d.mesh == mesh;
}

}  // namespace

const MeshBatcher::TransformedDraw& MeshBatcher::Transformed(const MeshDraw& draw) {
  TransformedDraw& t = transformed_[HashOf(draw)];
  if (t.source && t.lastUsed + 1 >= frame_ && SameDraw(draw, t.mesh, t.model, t.colour, t.fillU)) {
    t.lastUsed = frame_;
    t.source->lastUsed = frame_;
    ++stats_.reused;
    return t;
  }
  t.mesh = draw.mesh;
  t.model = draw.model;
  t.colour = draw.colour;
  t.fillU = draw.fillU;
  t.lastUsed = frame_;
  t.source = &DataOf(draw.mesh);
  const vesk::MeshData& data = t.source->data;
  const float* m = draw.model.m;
  float nm[9];
  NormalMatrix(draw.model, nm);
  const std::uint8_t r = Byte(draw.colour.r), g = Byte(draw.colour.g), b = Byte(draw.colour.b), a = 255;
  t.vertices.resize(data.positions.size());
  for (std::size_t i = 0; i < data.positions.size(); ++i) {
    const auto& p = data.positions[i];
    const auto& n = data.normals[i];
    const auto& uv = data.uvs[i];
    Vertex& v = t.vertices[i];
    v.px = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
    v.py = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
    v.pz = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
    const Vec3f wn = Normalised({nm[0] * n.x + nm[3] * n.y + nm[6] * n.z, nm[1] * n.x + nm[4] * n.y + nm[7] * n.z,
                                 nm[2] * n.x + nm[5] * n.y + nm[8] * n.z});
    v.nx = wn.x;
    v.ny = wn.y;
    v.nz = wn.z;
    v.u = uv.x;
    v.v = uv.y;
    v.r = r;
    v.g = g;
    v.b = b;
    v.a = a;
    v.fillU = draw.fillU;
  }
  return t;
}

void MeshBatcher::Append(const MeshDraw& draw, Batch& batch) {
  const TransformedDraw& t = Transformed(draw);
  const std::vector<std::uint32_t>& indices = t.source->data.indices;
  if (indices.empty()) return;
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), t.vertices.begin(), t.vertices.end());
  const std::size_t first = batch.indices.size();
  batch.indices.resize(first + indices.size());
  std::uint32_t* out = batch.indices.data() + first;
  const std::uint32_t* in = indices.data();
  for (std::size_t i = 0, n = indices.size(); i < n; ++i) out[i] = base + in[i];
  ++stats_.meshes;
  stats_.triangles += static_cast<std::int64_t>(indices.size() / 3);
}

void MeshBatcher::RenderOpaque(const DrawList3D& list, const ViewportPx& viewport, std::vector<MeshDraw>* blended) {
  ++frame_;
  stats_ = {};
  if (!BeginViewport(list, viewport)) return;
  FillBatches(SplitNearestFirst(list, blended));
  stats_.vertices = static_cast<std::int64_t>(vertices_.size());
  if (vertices_.empty()) return;
  const std::vector<IndexRange> ranges = UploadBatches();
  SetFrameUniforms(list, viewport);
  DrawBatches(ranges);
}

// Opaque draws nearest first, so within each batch the depth test rejects hidden fragments before shading; the
// see-through ones go to `blended`.
std::vector<const MeshDraw*> MeshBatcher::SplitNearestFirst(const DrawList3D& list, std::vector<MeshDraw>* blended) {
  const Vec3f eye = list.camera.position;
  std::vector<const MeshDraw*> opaque;
  opaque.reserve(list.meshes.size());
  for (const MeshDraw& d : list.meshes) {
    if (d.transparent || d.colour.a < 0.999f)
      blended->push_back(d);
    else
      opaque.push_back(&d);
  }
  // Floors last, the highest first: everything else stands on them, so the depth test throws away the
  // hidden floor instead of shading the floor first and the shelves over it (a whole screen of fill).
  const auto floors = std::stable_partition(opaque.begin(), opaque.end(), [](const MeshDraw* d) { return !IsFloor(*d); });
  std::stable_sort(opaque.begin(), floors,
                   [&](const MeshDraw* a, const MeshDraw* b) { return DistanceSq(*a, eye) < DistanceSq(*b, eye); });
  std::stable_sort(floors, opaque.end(), [](const MeshDraw* a, const MeshDraw* b) { return a->model.m[13] > b->model.m[13]; });
  return opaque;
}

void MeshBatcher::FillBatches(const std::vector<const MeshDraw*>& opaque) {
  vertices_.clear();
  for (Batch& b : batches_) b.indices.clear();
  for (const MeshDraw* d : opaque) {
    const BatchKey key{d->texture ? d->texture : white_, d->shading == Shading::Unlit, d->fillU < 1.0f, d->doubleSided};
    auto it = std::find_if(batches_.begin(), batches_.end(), [&](const Batch& b) { return b.key == key; });
    if (it == batches_.end()) {
      batches_.push_back({key, {}});
      it = batches_.end() - 1;
    }
    Append(*d, *it);
  }
  // Draws that did not come again this frame (a figure moved on) go.
  for (auto it = transformed_.begin(); it != transformed_.end();)
    it = it->second.lastUsed != frame_ ? transformed_.erase(it) : std::next(it);
  // Batches no longer used go, so the list stays short.
  batches_.erase(std::remove_if(batches_.begin(), batches_.end(), [](const Batch& b) { return b.indices.empty(); }),
                 batches_.end());
}

// One vertex and one index buffer for the frame; each batch draws its range of the indices.
std::vector<MeshBatcher::IndexRange> MeshBatcher::UploadBatches() {
  allIndices_.clear();
  std::vector<IndexRange> ranges;
  for (const Batch& b : batches_) {
    ranges.push_back({allIndices_.size(), b.indices.size()});
    allIndices_.insert(allIndices_.end(), b.indices.begin(), b.indices.end());
  }
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(allIndices_.size() * sizeof(std::uint32_t)),
               allIndices_.data(), GL_STREAM_DRAW);
  return ranges;
}

void MeshBatcher::SetFrameUniforms(const DrawList3D& list, const ViewportPx& viewport) {
  const Mat4f viewProj = ViewProjection(list.camera, viewport);
  const Vec3f eye = list.camera.position;
  const Lighting& l = list.lighting;
  const Vec3f toLight = Normalised({-l.direction.x, -l.direction.y, -l.direction.z});
  const float li = l.intensity, ai = l.ambientIntensity;
  for (auto& p : programs_) {
    p->Use();
    glUniformMatrix4fv(p->Uniform("u_viewProj"), 1, GL_FALSE, viewProj.m);
    glUniform3f(p->Uniform("u_lightDir"), toLight.x, toLight.y, toLight.z);
    glUniform3f(p->Uniform("u_lightColour"), l.colour.r * li, l.colour.g * li, l.colour.b * li);
    glUniform3f(p->Uniform("u_ambientSky"), l.ambientSky.r * ai, l.ambientSky.g * ai, l.ambientSky.b * ai);
    glUniform3f(p->Uniform("u_ambientGround"), l.ambientGround.r * ai, l.ambientGround.g * ai, l.ambientGround.b * ai);
    glUniform3f(p->Uniform("u_cameraPos"), eye.x, eye.y, eye.z);
    glUniform3f(p->Uniform("u_fogColour"), l.fogColour.r, l.fogColour.g, l.fogColour.b);
    glUniform2f(p->Uniform("u_fogRange"), l.fogStart, l.fogEnd);
    glUniform1i(p->Uniform("u_texture"), 0);
  }
}

void MeshBatcher::DrawBatches(const std::vector<IndexRange>& ranges) {
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glFrontFace(GL_CCW);
  glCullFace(GL_BACK);
  for (std::size_t i = 0; i < batches_.size(); ++i) {
    const BatchKey& k = batches_[i].key;
    ShaderProgram& p = *programs_[(k.clipped ? 1 : 0) | (k.texture != white_ ? 2 : 0)];
    p.Use();
    glUniform1i(p.Uniform("u_unlit"), k.unlit ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, k.texture);
    if (k.doubleSided)
      glDisable(GL_CULL_FACE);
    else
      glEnable(GL_CULL_FACE);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(ranges[i].count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(ranges[i].first * sizeof(std::uint32_t)));
    ++stats_.drawCalls;
  }
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(0);
}

// Age is counted in RenderOpaque calls: with a limit of 240, a mesh last used in frame 100 goes
// once frame_ reaches 340. The limit is at least 1, so passing 0 still keeps the meshes of the
// current frame.
void MeshBatcher::EvictUnused(int frames) {
  for (auto it = meshes_.begin(); it != meshes_.end();)
    it = frame_ - it->second.lastUsed >= static_cast<std::uint64_t>(std::max(frames, 1)) ? meshes_.erase(it) : std::next(it);
}

}  // namespace vesk::desktop
