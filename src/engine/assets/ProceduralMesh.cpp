#include "engine/assets/ProceduralMesh.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <functional>
#include <numbers>

namespace vesk {
namespace {

using Vec2 = MeshData::Vec2;
using Vec3 = MeshData::Vec3;

constexpr float kPi = std::numbers::pi_v<float>;

// Non-finite or negative sizes become 0 so a bad data row yields an empty mesh, not NaNs.
float Size(float v) { return std::isfinite(v) && v > 0.0f ? v : 0.0f; }

Vec3 Sub(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float LengthSq(Vec3 v) { return v.x * v.x + v.y * v.y + v.z * v.z; }
// The fallback covers vectors with no direction, such as the side normal of a cylinder of height
// 0.
Vec3 Normalised(Vec3 v, Vec3 fallback) {
  const float len = std::sqrt(LengthSq(v));
  return len > 1e-12f ? Vec3{v.x / len, v.y / len, v.z / len} : fallback;
}

// The position, normal and uv arrays grow together in Add, so one index addresses the same vertex
// in all three. Vertices are only appended, which lets several parts share one mesh.
struct Builder {
  MeshData mesh;

  std::uint32_t Add(Vec3 p, Vec3 n, Vec2 uv) {
    mesh.positions.push_back(p);
    mesh.normals.push_back(n);
    mesh.uvs.push_back(uv);
    return static_cast<std::uint32_t>(mesh.positions.size() - 1);
  }

  // Slivers at poles and cone tips would only cost fill rate and break normal checks.
  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const auto& p = mesh.positions;
    const Vec3 e1 = Sub(p[b], p[a]), e2 = Sub(p[c], p[a]), e3 = Sub(p[c], p[b]);
    const float longest = std::max({LengthSq(e1), LengthSq(e2), LengthSq(e3)});
    // longest is already a squared length and the squared cross product is twice the area,
    // squared, so the test does not depend on scale. With a longest edge of 1, a triangle less
    // than about 1e-5 high is dropped. Its vertices stay in the mesh.
    if (longest <= 0.0f || LengthSq(Cross(e1, e2)) <= 1e-10f * longest * longest) return;
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
  }

  // A (cols+1) x (rows+1) vertex grid from vertex(i, j). With i running around the axis as in
  // AroundY and j running up the surface, (a, c, b) is counter-clockwise seen from outside;
  // `flip` serves parametrisations running the other way.
  template <typename VertexFn>
  void Grid(int cols, int rows, bool flip, VertexFn vertex) {
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    for (int j = 0; j <= rows; ++j) {
      // The callback must add exactly one vertex per call, since the indices below assume row
      // order. The last column is a separate vertex even where it lands on column 0, so u can
      // reach 1 at the seam.
      for (int i = 0; i <= cols; ++i) vertex(i, j);
    }
    const auto stride = static_cast<std::uint32_t>(cols + 1);
    for (int j = 0; j < rows; ++j) {
      for (int i = 0; i < cols; ++i) {
        // With 3 columns the stride is 4: from base 0, cell i = 1, j = 1 has corners a = 5, b = 6,
        // c = 9, d = 10.
        const std::uint32_t a = base + static_cast<std::uint32_t>(j) * stride + static_cast<std::uint32_t>(i);
        const std::uint32_t b = a + 1, c = a + stride, d = c + 1;
        if (flip) {
          Triangle(a, b, c);
          Triangle(b, d, c);
        } else {
          Triangle(a, c, b);
          Triangle(b, c, d);
        }
      }
    }
  }

  // A flat disc at height y facing up (+Y) or down.
  void Cap(float radius, float y, bool up, int segments) {
    if (radius <= 0.0f) return;
    const Vec3 n{0.0f, up ? 1.0f : -1.0f, 0.0f};
    const std::uint32_t centre = Add({0.0f, y, 0.0f}, n, {0.5f, 0.5f});
    const auto first = static_cast<std::uint32_t>(mesh.positions.size());
    for (int i = 0; i <= segments; ++i) {
      const float t = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
      const float c = std::cos(t), s = std::sin(t);
      // The rim has its own vertices instead of reusing the side's, so the flat normal gives a
      // hard edge.
      Add({radius * c, y, radius * s}, n, {0.5f + 0.5f * c, 0.5f + 0.5f * s});
    }
    for (int i = 0; i < segments; ++i) {
      const std::uint32_t p0 = first + static_cast<std::uint32_t>(i), p1 = p0 + 1;
      // Rim angles run from +X towards +Z, which is clockwise seen from above, so the upward cap
      // swaps p0 and p1 to face +Y.
      if (up) {
        Triangle(centre, p1, p0);
      } else {
        Triangle(centre, p0, p1);
      }
    }
  }
};

// Angle of column i of `segments` around the Y axis; (cos, sin) maps to (x, z).
float AroundY(int i, int segments) { return 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments); }

void BuildBox(Builder& b, const MeshDesc& d) {
  const float hx = 0.5f * Size(d.sizeX), hy = 0.5f * Size(d.sizeY), hz = 0.5f * Size(d.sizeZ);
  struct Face {
    Vec3 n, u, v;  // cross(u, v) == n keeps each face counter-clockwise from outside
  };
  static constexpr std::array<Face, 6> kFaces{{
      {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
      {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
      {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
      {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
  }};
  // Scales by the half sizes: a face normal becomes the face centre, u and v its half edges. For
  // size (2, 4, 6) the +X face has centre (1, 0, 0), u (0, 0, -3) and v (0, 2, 0), so i0 is (1,
  // -2, 3).
  auto scaled = [&](Vec3 a) { return Vec3{a.x * hx, a.y * hy, a.z * hz}; };
  for (const Face& f : kFaces) {
    const Vec3 c = scaled(f.n), u = scaled(f.u), v = scaled(f.v);
    const std::uint32_t i0 = b.Add({c.x - u.x - v.x, c.y - u.y - v.y, c.z - u.z - v.z}, f.n, {0, 0});
    const std::uint32_t i1 = b.Add({c.x + u.x - v.x, c.y + u.y - v.y, c.z + u.z - v.z}, f.n, {1, 0});
    const std::uint32_t i2 = b.Add({c.x + u.x + v.x, c.y + u.y + v.y, c.z + u.z + v.z}, f.n, {1, 1});
    const std::uint32_t i3 = b.Add({c.x - u.x + v.x, c.y - u.y + v.y, c.z - u.z + v.z}, f.n, {0, 1});
    b.Triangle(i0, i1, i2);
    b.Triangle(i0, i2, i3);
  }
}

// Cylinder and cone share one side: a straight slope from the base radius to the top radius.
void BuildSlopedSide(Builder& b, float bottomRadius, float topRadius, float height, int segments) {
  const float h2 = 0.5f * height;
  b.Grid(segments, 1, false, [&](int i, int j) {
    const float t = AroundY(i, segments);
    const float c = std::cos(t), s = std::sin(t);
    const float r = j == 0 ? bottomRadius : topRadius;
    // Perpendicular to the slope: base radius 1, top 0 and height 1 give (1, 1, 0) at angle 0
    // before normalising, a 45 degree tilt. Each column keeps its own tip vertex, so normals still
    // vary around a pointed cone's tip.
    const Vec3 n = Normalised({height * c, bottomRadius - topRadius, height * s}, {c, 0.0f, s});
    b.Add({r * c, j == 0 ? -h2 : h2, r * s}, n,
          {static_cast<float>(i) / static_cast<float>(segments), static_cast<float>(j)});
  });
}

void BuildCylinder(Builder& b, const MeshDesc& d, int segments) {
  const float r = Size(d.radius), h = Size(d.height);
  BuildSlopedSide(b, r, r, h, segments);
  b.Cap(r, -0.5f * h, false, segments);
  b.Cap(r, 0.5f * h, true, segments);
}

void BuildCone(Builder& b, const MeshDesc& d, int segments) {
  const float r = Size(d.radius), top = Size(d.radius2), h = Size(d.height);
  BuildSlopedSide(b, r, top, h, segments);
  b.Cap(r, -0.5f * h, false, segments);
  b.Cap(top, 0.5f * h, true, segments);
}

void BuildSphere(Builder& b, const MeshDesc& d, int segments, int rings) {
  const float r = Size(d.radius);
  b.Grid(segments, rings, false, [&](int i, int j) {
    const float t = AroundY(i, segments);
    // Latitude goes from -90 to +90 degrees. All columns meet at a pole, so one triangle of each
    // cell there collapses and Triangle drops it.
    const float phi = -0.5f * kPi + kPi * static_cast<float>(j) / static_cast<float>(rings);
    const Vec3 n{std::cos(phi) * std::cos(t), std::sin(phi), std::cos(phi) * std::sin(t)};
    b.Add({r * n.x, r * n.y, r * n.z}, n,
          {static_cast<float>(i) / static_cast<float>(segments), static_cast<float>(j) / static_cast<float>(rings)});
  });
}

// Two spherical caps joined by one straight band (the grid rows between them). With a top radius of its own the
// band is a cone touching both spheres, so the normals stay smooth across it (a limb, a waist).
void BuildCapsule(Builder& b, const MeshDesc& d, int segments, int rings) {
  const float r1 = Size(d.radius);
  const float r2 = d.radius2 > 0.0f ? Size(d.radius2) : r1;
  const float h = std::max(Size(d.height), r1 + r2 + std::abs(r1 - r2));
  const float bottomCentre = -0.5f * h + r1, topCentre = 0.5f * h - r2;
  const float span = topCentre - bottomCentre;
  // Latitude where the band leaves the bottom sphere and meets the top one.
  const float seam = span > 0.0f ? std::asin(std::clamp((r1 - r2) / span, -1.0f, 1.0f)) : 0.0f;
  const int rows = 2 * rings + 1;
  b.Grid(segments, rows, false, [&](int i, int j) {
    const bool top = j > rings;
    const int k = top ? j - rings - 1 : j;  // 0..rings within its cap
    const float f = static_cast<float>(k) / static_cast<float>(rings);
    const float phi = top ? seam + (0.5f * kPi - seam) * f : -0.5f * kPi + (seam + 0.5f * kPi) * f;
    const float r = top ? r2 : r1;
    const float t = AroundY(i, segments);
    const Vec3 n{std::cos(phi) * std::cos(t), std::sin(phi), std::cos(phi) * std::sin(t)};
    const float y = r * n.y + (top ? topCentre : bottomCentre);
    b.Add({r * n.x, y, r * n.z}, n,
          {static_cast<float>(i) / static_cast<float>(segments), h > 0.0f ? std::clamp((y + 0.5f * h) / h, 0.0f, 1.0f) : 0.0f});
  });
}

void BuildTorus(Builder& b, const MeshDesc& d, int segments, int tubeSegments) {
  const float major = Size(d.radius), tube = Size(d.radius2);
  b.Grid(segments, tubeSegments, false, [&](int i, int j) {
    const float t = AroundY(i, segments);
    const float phi = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(tubeSegments);
    const Vec3 n{std::cos(phi) * std::cos(t), std::sin(phi), std::cos(phi) * std::sin(t)};
    // Distance from the Y axis: radius 1 and tube 0.25 reach from 1.25 on the outside (phi 0) to
    // 0.75 on the inside.
    const float rr = major + tube * std::cos(phi);
    b.Add({rr * std::cos(t), tube * n.y, rr * std::sin(t)}, n,
          {static_cast<float>(i) / static_cast<float>(segments),
           static_cast<float>(j) / static_cast<float>(tubeSegments)});
  });
}

void BuildRing(Builder& b, const MeshDesc& d, int segments) {
  const float outer = Size(d.radius);
  const float inner = std::min(Size(d.radius2), outer);
  const float arc = std::isfinite(d.arcDegrees) ? std::clamp(d.arcDegrees, 0.0f, 360.0f) : 0.0f;
  const float start = std::isfinite(d.startDegrees) ? d.startDegrees : 0.0f;
  // The column count below rounds up: 32 segments over 100 degrees give 8.9, so 9. The 1e-4 taken
  // off first keeps float error from turning an exact 8 (90 degrees) into 9.
  if (arc <= 0.0f) return;
  // A partial arc keeps the full ring's angular resolution.
  const int cols = std::max(1, static_cast<int>(std::ceil(static_cast<float>(segments) * arc / 360.0f - 1e-4f)));
  const float a0 = start * kPi / 180.0f, span = arc * kPi / 180.0f;
  // Clockwise from -Z seen from above runs opposite to the other shapes' columns, hence flip.
  b.Grid(cols, 1, true, [&](int i, int j) {
    const float u = static_cast<float>(i) / static_cast<float>(cols);
    const float a = a0 + span * u;
    const float r = j == 0 ? inner : outer;
    b.Add({r * std::sin(a), 0.0f, -r * std::cos(a)}, {0.0f, 1.0f, 0.0f}, {u, static_cast<float>(j)});
  });
}

void BuildQuad(Builder& b, const MeshDesc& d) {
  const float hx = 0.5f * Size(d.sizeX), hy = 0.5f * Size(d.sizeY);
  // Single-sided in the XY plane, facing +Z; sizeZ is not used.
  const Vec3 n{0.0f, 0.0f, 1.0f};
  const std::uint32_t i0 = b.Add({-hx, -hy, 0.0f}, n, {0, 0});
  const std::uint32_t i1 = b.Add({hx, -hy, 0.0f}, n, {1, 0});
  const std::uint32_t i2 = b.Add({hx, hy, 0.0f}, n, {1, 1});
  const std::uint32_t i3 = b.Add({-hx, hy, 0.0f}, n, {0, 1});
  b.Triangle(i0, i1, i2);
  b.Triangle(i0, i2, i3);
}

// The order must follow the MeshShape values, since both functions below convert between index and
// enum by cast.
constexpr std::array<std::string_view, 8> kShapeNames{"Box",     "Cylinder", "Cone", "Sphere",
                                                      "Capsule", "Torus",    "Ring", "Quad"};

}  // namespace

std::string_view MeshShapeName(MeshShape shape) {
  const auto i = static_cast<std::size_t>(shape);
  return i < kShapeNames.size() ? kShapeNames[i] : std::string_view{"Unknown"};
}

std::optional<MeshShape> ParseMeshShape(std::string_view name) {
  for (std::size_t i = 0; i < kShapeNames.size(); ++i) {
    const std::string_view known = kShapeNames[i];
    // Sizes are compared first because std::equal reads as many characters from name as known has.
    // The unsigned char casts keep tolower defined for negative char values.
    if (known.size() == name.size() &&
        std::equal(known.begin(), known.end(), name.begin(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        })) {
      return static_cast<MeshShape>(i);
    }
  }
  return std::nullopt;
}

// Like the other factories, sets only fields its shape reads and leaves the rest at their
// defaults, so the same arguments give the same hash.
MeshDesc MeshDesc::Box(float x, float y, float z) {
  MeshDesc d;
  d.shape = MeshShape::Box;
  d.sizeX = x;
  d.sizeY = y;
  d.sizeZ = z;
  return d;
}

MeshDesc MeshDesc::Cylinder(float radius, float height, int segments) {
  MeshDesc d;
  d.shape = MeshShape::Cylinder;
  d.radius = radius;
  d.height = height;
  d.segments = segments;
  return d;
}

MeshDesc MeshDesc::Cone(float radius, float height, float topRadius, int segments) {
  MeshDesc d;
  d.shape = MeshShape::Cone;
  d.radius = radius;
  d.radius2 = topRadius;
  d.height = height;
  d.segments = segments;
  return d;
}

MeshDesc MeshDesc::Sphere(float radius, int segments, int rings) {
  MeshDesc d;
  d.shape = MeshShape::Sphere;
  d.radius = radius;
  d.segments = segments;
  d.rings = rings;
  return d;
}

MeshDesc MeshDesc::Capsule(float radius, float height, int segments, int rings) {
  MeshDesc d;
  d.shape = MeshShape::Capsule;
  d.radius = radius;
  d.height = height;
  d.segments = segments;
  d.rings = rings;
  return d;
}

MeshDesc MeshDesc::TaperedCapsule(float bottomRadius, float topRadius, float height, int segments, int rings) {
  MeshDesc d = Capsule(bottomRadius, height, segments, rings);
  d.radius2 = topRadius;
  return d;
}

MeshDesc MeshDesc::Torus(float radius, float tubeRadius, int segments, int tubeSegments) {
  MeshDesc d;
  d.shape = MeshShape::Torus;
  d.radius = radius;
  d.radius2 = tubeRadius;
  d.segments = segments;
  // rings holds the segment count around the tube, for which Generate has a separate minimum.
  d.rings = tubeSegments;
  return d;
}

MeshDesc MeshDesc::Ring(float outerRadius, float innerRadius, float arcDegrees, float startDegrees, int segments) {
  MeshDesc d;
  d.shape = MeshShape::Ring;
  d.radius = outerRadius;
  d.radius2 = innerRadius;
  d.arcDegrees = arcDegrees;
  d.startDegrees = startDegrees;
  d.segments = segments;
  return d;
}

MeshDesc MeshDesc::Quad(float width, float height) {
  MeshDesc d;
  d.shape = MeshShape::Quad;
  d.sizeX = width;
  d.sizeY = height;
  return d;
}

std::size_t MeshDescHash::operator()(const MeshDesc& d) const noexcept {
  std::size_t h = std::hash<int>{}(static_cast<int>(d.shape));
  // Folds in the running hash, so order matters: sizes (1, 2) and (2, 1) generally differ. Values
  // are hashed as given, before Generate clamps them, so spheres with 1 and 3 segments generally
  // hash apart though they build the same mesh.
  auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
  for (float f : {d.sizeX, d.sizeY, d.sizeZ, d.radius, d.radius2, d.height, d.arcDegrees, d.startDegrees}) {
    mix(std::hash<float>{}(f));
  }
  mix(std::hash<int>{}(d.segments));
  mix(std::hash<int>{}(d.rings));
  return h;
}

MeshData Generate(const MeshDesc& desc) {
  Builder b;
  // Three columns are the fewest that enclose an area, and a nonzero count keeps AroundY from
  // dividing by zero.
  const int segments = std::max(3, desc.segments);
  const int rings = std::max(2, desc.rings);
  switch (desc.shape) {
    case MeshShape::Box: BuildBox(b, desc); break;
    case MeshShape::Cylinder: BuildCylinder(b, desc, segments); break;
    case MeshShape::Cone: BuildCone(b, desc, segments); break;
    case MeshShape::Sphere: BuildSphere(b, desc, segments, rings); break;
    case MeshShape::Capsule: BuildCapsule(b, desc, segments, rings); break;
    // Rings here divide the closed tube section, which needs three sides; the shared minimum of 2
    // would leave it flat.
    case MeshShape::Torus: BuildTorus(b, desc, segments, std::max(3, desc.rings)); break;
    case MeshShape::Ring: BuildRing(b, desc, segments); break;
    case MeshShape::Quad: BuildQuad(b, desc); break;
  }
  // mesh is a member of b, so without std::move the return would copy its vectors.
  return std::move(b.mesh);
}

}  // namespace vesk
