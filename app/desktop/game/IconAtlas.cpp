#include "desktop/game/IconAtlas.h"

#include <epoxy/gl.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "desktop/Renderer3D.h"
#include "desktop/game/SceneRenderer.h"
#include "engine/assets/ModelPrefab.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

namespace vesk::desktop {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

constexpr const char* kIndexFile = "icon-atlas.json";
constexpr const char* kPixelsFile = "icon-atlas.rgba";

// The cached pixels, mapped rather than read: a warm start hands them to GL without a copy of its own.
class MappedFile {
 public:
  explicit MappedFile(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > 0) {
      void* m = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
      if (m != MAP_FAILED) {
        data_ = static_cast<const char*>(m);
        size_ = static_cast<size_t>(st.st_size);
      }
    }
    ::close(fd);
  }
  ~MappedFile() {
    if (data_) ::munmap(const_cast<char*>(data_), size_);
  }
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  const char* data() const { return data_; }
  size_t size() const { return size_; }

 private:
  const char* data_ = nullptr;
  size_t size_ = 0;
};

struct Picture {
  std::string key;  // resources-relative path, as sprites name it
  fs::path file;
  std::string hash;
  std::string text;
};

// Half extents of a mesh around its origin (round shapes by their bounding cylinder or sphere).
Vec3f HalfExtents(const vesk::MeshDesc& m) {
  switch (m.shape) {
    case vesk::MeshShape::Box:
      return {0.5f * m.sizeX, 0.5f * m.sizeY, 0.5f * m.sizeZ};
    case vesk::MeshShape::Quad:
      return {0.5f * m.sizeX, 0.5f * m.sizeY, 0.01f};
    case vesk::MeshShape::Sphere:
      return {m.radius, m.radius, m.radius};
    case vesk::MeshShape::Torus:
      return {m.radius + m.radius2, m.radius2, m.radius + m.radius2};
    case vesk::MeshShape::Ring:
      return {m.radius, 0.01f, m.radius};
    default: {
      const float r = std::max(m.radius, m.radius2);
      return {r, 0.5f * m.height, r};
    }
  }
}

Vec3f Sub(Vec3f a, Vec3f b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
float Dot(Vec3f a, Vec3f b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// A camera that sees every corner of the meshes from the description's angle, filling most of the cell.
bool Frame(const DrawList3D& list, float yawDeg, float pitchDeg, Camera3D* cam) {
  std::vector<Vec3f> corners;
  Vec3f lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
  for (const MeshDraw& d : list.meshes) {
    const Vec3f h = HalfExtents(d.mesh);
    for (int i = 0; i < 8; ++i) {
      const Vec3f p = d.model.TransformPoint({i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z});
      corners.push_back(p);
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
  }
  if (corners.empty()) return false;
  const Vec3f c{0.5f * (lo.x + hi.x), 0.5f * (lo.y + hi.y), 0.5f * (lo.z + hi.z)};
  const float yaw = yawDeg * 0.017453293f, pitch = pitchDeg * 0.017453293f;
  // The wearer faces +Z in the game, -Z once mirrored for the renderer: the camera stands in front.
  const Vec3f toCamera = {std::sin(yaw) * std::cos(pitch), std::sin(pitch), -std::cos(yaw) * std::cos(pitch)};
  const Quatf rot = Quatf::LookRotation({-toCamera.x, -toCamera.y, -toCamera.z});
  const Vec3f right = rot.Rotate({1, 0, 0}), up = rot.Rotate({0, 1, 0});
  const float fov = 30.0f;
  const float t = std::tan(0.5f * fov * 0.017453293f) * 0.9f;  // a small margin round the picture
  float dist = 0.05f;
  for (const Vec3f& p : corners) {
    const Vec3f q = Sub(p, c);
    const float z = Dot(q, toCamera);
    dist = std::max({dist, z + std::fabs(Dot(q, right)) / t, z + std::fabs(Dot(q, up)) / t});
  }
  cam->position = {c.x + toCamera.x * dist, c.y + toCamera.y * dist, c.z + toCamera.z * dist};
  cam->rotation = rot;
  cam->fovYDegrees = fov;
  const float span = std::sqrt(Dot(Sub(hi, lo), Sub(hi, lo)));
  cam->nearPlane = std::max(0.005f, dist - span);
  cam->farPlane = dist + span + 0.1f;
  return true;
}

std::vector<Picture> ListPictures(const fs::path& resources) {
  std::vector<Picture> out;
  // Item and style pictures, and the screens' own pictures (the themes' badges).
  for (const char* folder : {"icons", "sprites"}) {
    const fs::path root = resources / folder;
    if (!fs::exists(root)) continue;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
      if (!it->is_regular_file() || it->path().extension() != ".json") continue;
      Picture p;
      p.file = it->path();
      p.key = fs::relative(it->path(), resources).generic_string();
      out.push_back(std::move(p));
    }
    if (ec) vesk::Debug::LogWarning("IconAtlas: cannot list " + root.string() + ": " + ec.message());
  }
  std::sort(out.begin(), out.end(), [](const Picture& a, const Picture& b) { return a.key < b.key; });
  return out;
}

}  // namespace

std::string IconAtlas::HashOf(const std::string& text) {
  // FNV-1a over the description, salted with the cell size and the drawing version.
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&h](unsigned char c) {
    h ^= c;
    h *= 1099511628211ull;
  };
  for (unsigned char c : text) mix(c);
  for (unsigned char c : std::to_string(kCell) + "/" + std::to_string(kRenderVersion)) mix(c);
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

IconAtlasReport IconAtlas::Prepare(const fs::path& resources, SceneRenderer& scene, Renderer3D& renderer) {
  const auto t0 = std::chrono::steady_clock::now();
  wanted_ = false;
  ready_ = true;  // whatever happens below, the screens do not ask again every frame
  report_ = {};
  std::vector<Picture> pictures = ListPictures(resources);
  for (Picture& p : pictures) {
    std::string text;
    if (vesk::FileResult r = vesk::AtomicFile::Read(p.file, text); !r.ok) {
      vesk::Debug::LogWarning("IconAtlas: " + r.error);
      continue;
    }
    p.hash = HashOf(text);
    p.text = std::move(text);  // parsed only when the picture has to be drawn
  }
  const int n = static_cast<int>(pictures.size());
  report_.icons = n;
  if (n == 0) return report_;
  columns_ = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
  const int rows = (n + columns_ - 1) / columns_;
  width_ = columns_ * kCell;
  height_ = rows * kCell;
  const size_t bytes = static_cast<size_t>(width_) * height_ * 4;
  std::string pixels;

  // The cache: an index of hash -> cell and the atlas pixels it was written with.
  std::unordered_map<std::string, int> cachedCell;
  int cachedColumns = 0, cachedWidth = 0, cachedHeight = 0;
  std::unique_ptr<MappedFile> cached;
  if (!cacheDir_.empty()) {
    std::string indexText;
    if (vesk::AtomicFile::Read(cacheDir_ / kIndexFile, indexText).ok) {
      const Json index = Json::parse(indexText, nullptr, false);
      if (index.is_object() && index.value("cell", 0) == kCell && index.value("version", 0) == kRenderVersion &&
          index.contains("icons") && index["icons"].is_object()) {
        cachedColumns = index.value("columns", 0);
        cachedWidth = index.value("width", 0);
        cachedHeight = index.value("height", 0);
        for (auto it = index["icons"].begin(); it != index["icons"].end(); ++it)
          if (it.value().is_number_integer()) cachedCell[it.key()] = it.value().get<int>();
        cached = std::make_unique<MappedFile>(cacheDir_ / kPixelsFile);
        if (!cached->data() || cached->size() != static_cast<size_t>(cachedWidth) * cachedHeight * 4 ||
            cachedColumns <= 0) {
          cachedCell.clear();  // a torn or foreign cache is drawn again
        }
      }
    }
  }

  cellOf_.clear();
  std::vector<int> toRender;
  auto cachedAt = [&](int i) {
    auto hit = pictures[i].hash.empty() ? cachedCell.end() : cachedCell.find(pictures[i].hash);
    const int from = hit == cachedCell.end() ? -1 : hit->second;
    return from >= 0 && (from / cachedColumns + 1) * kCell <= cachedHeight ? from : -1;
  };
  // Nothing changed since the cache was written: its pixels are the atlas as they stand.
  bool sameLayout = cachedColumns == columns_ && cachedWidth == width_ && cachedHeight == height_;
  for (int i = 0; i < n && sameLayout; ++i) sameLayout = cachedAt(i) == i;
  if (!sameLayout) pixels.assign(bytes, '\0');
  for (int i = 0; i < n; ++i) {
    cellOf_[pictures[i].key] = i;
    const int from = cachedAt(i);
    if (from < 0) {
      toRender.push_back(i);
      continue;
    }
    ++report_.cached;
    if (sameLayout) continue;
    const int sx = (from % cachedColumns) * kCell, sy = (from / cachedColumns) * kCell;
    const int dx = (i % columns_) * kCell, dy = (i / columns_) * kCell;
    for (int row = 0; row < kCell; ++row)
      std::copy_n(cached->data() + (static_cast<size_t>(sy + row) * cachedWidth + sx) * 4, kCell * 4,
                  pixels.data() + (static_cast<size_t>(dy + row) * width_ + dx) * 4);
  }
  if (sameLayout) {
    texture_ = GpuTexture::FromRgba(reinterpret_cast<const std::uint8_t*>(cached->data()), width_, height_,
                                    TextureFilter::Linear);
    return Finish(t0);
  }
  cached.reset();
  std::vector<bool> failed(n, false);  // left out of the cache index, so they are tried again
  if (!toRender.empty()) {
    // One cell-sized framebuffer, read back after each picture: the whole atlas
    // never needs a second copy on the GPU side while it is drawn.
    GLuint fbo = 0, colour = 0, depth = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kCell, kCell);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kCell, kCell);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      vesk::Debug::LogError(
          "IconAtlas: the picture framebuffer is not "
          "complete; item pictures are not drawn");
      report_.failed = static_cast<int>(toRender.size());
    } else {
      std::vector<std::uint8_t> cell(static_cast<size_t>(kCell) * kCell * 4);
      glPixelStorei(GL_PACK_ALIGNMENT, 4);
      for (int i : toRender) {
        const Picture& p = pictures[i];
        const Json description = Json::parse(p.text, nullptr, false);
        std::string error;
        std::unique_ptr<vesk::GameObject> model =
            description.is_object() ? vesk::ModelPrefab::Build(description, p.key, error) : nullptr;
        if (!model) {
          vesk::Debug::LogWarning("IconAtlas: " + p.key + " does not build as a model (" +
                                  (error.empty() ? "not JSON" : error) + "); its picture stays empty");
          ++report_.failed;
          failed[i] = true;
          continue;
        }
        DrawList3D list;
        scene.AddTree(model.get(), vesk::Matrix4x4::identity(), list);
        glViewport(0, 0, kCell, kCell);
        glClearColor(0, 0, 0, 0);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        const Json view = description.value("view", Json::object());
        if (Frame(list, view.value("yaw", 0.0f), view.value("pitch", 0.0f), &list.camera)) {
          list.clear = ClearMode::Nothing;
          renderer.Render(list, ViewportPx{0, 0, kCell, kCell});
        }
        glReadPixels(0, 0, kCell, kCell, GL_RGBA, GL_UNSIGNED_BYTE, cell.data());
        // Rows as GL gives them (bottom first) into the cell's rows of the atlas.
        const int dx = (i % columns_) * kCell, dy = (i / columns_) * kCell;
        for (int row = 0; row < kCell; ++row)
          std::copy_n(cell.data() + static_cast<size_t>(row) * kCell * 4, kCell * 4,
                      pixels.data() + (static_cast<size_t>(dy + row) * width_ + dx) * 4);
        ++report_.rendered;  // an empty model (the "none" items) is an empty picture
      }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(1, &depth);
    glDeleteRenderbuffers(1, &colour);
    glDeleteFramebuffers(1, &fbo);
  }
  texture_ = GpuTexture::FromRgba(reinterpret_cast<const std::uint8_t*>(pixels.data()), width_, height_,
                                  TextureFilter::Linear);
  if (!cacheDir_.empty() && report_.rendered > 0) {
    Json index;
    index["version"] = kRenderVersion;
    index["cell"] = kCell;
    index["columns"] = columns_;
    index["width"] = width_;
    index["height"] = height_;
    index["icons"] = Json::object();
    for (int i = 0; i < n; ++i)
      if (!pictures[i].hash.empty() && !failed[i]) index["icons"][pictures[i].hash] = i;
    std::error_code ec;
    fs::create_directories(cacheDir_, ec);
    // Pixels first: an index never names cells a torn write left out (its size check catches the rest).
    vesk::FileResult a = vesk::AtomicFile::Write(cacheDir_ / kPixelsFile, pixels);
    vesk::FileResult b = a.ok ? vesk::AtomicFile::Write(cacheDir_ / kIndexFile, index.dump()) : a;
    report_.cacheWritten = a.ok && b.ok;
    if (!report_.cacheWritten) {
      report_.cacheError = b.error;
      vesk::Debug::LogWarning("IconAtlas: the picture cache could not be written (" + b.error +
                              "); the pictures are drawn again at the next launch");
    }
  }
  return Finish(t0);
}

const IconAtlasReport& IconAtlas::Finish(std::chrono::steady_clock::time_point t0) {
  report_.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  vesk::Debug::Log("IconAtlas: " + std::to_string(report_.icons) + " pictures, " + std::to_string(report_.rendered) +
                   " drawn, " + std::to_string(report_.cached) + " from the cache, in " +
                   std::to_string(static_cast<int>(std::lround(report_.milliseconds))) + " ms");
  return report_;
}

bool IconAtlas::Find(const std::string& picture, unsigned* texture, RectF* uv) const {
  if (!ready_ || !texture_) return false;
  auto it = cellOf_.find(picture);
  if (it == cellOf_.end()) return false;
  const int i = it->second;
  const float x = static_cast<float>((i % columns_) * kCell), y = static_cast<float>((i / columns_) * kCell);
  const float w = static_cast<float>(width_), h = static_cast<float>(height_);
  // GL rows grow upwards: the picture's top is the cell's last row. Half a pixel in keeps neighbours out.
  *texture = texture_.Id();
  *uv = {(x + 0.5f) / w, (y + kCell - 0.5f) / h, (kCell - 1.0f) / w, -(kCell - 1.0f) / h};
  return true;
}

}  // namespace vesk::desktop
