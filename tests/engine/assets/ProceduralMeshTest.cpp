#include "engine/assets/ProceduralMesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <ostream>
#include <string>
#include <tuple>
#include <unordered_set>

namespace vesk {
namespace {

using Vec3 = MeshData::Vec3;
constexpr float kPi = std::numbers::pi_v<float>;

Vec3 Sub(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 Add(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
float Length(Vec3 v) { return std::sqrt(Dot(v, v)); }

// The point inside the solid that a surface point's outward normal faces away from.
Vec3 InnerReference(const MeshDesc& d, Vec3 p) {
  switch (d.shape) {
    case MeshShape::Capsule: {
      const float r2 = d.radius2 > 0.0f ? d.radius2 : d.radius;
      const float h = std::max(d.height, 2.0f * std::max(d.radius, r2));
      return {0.0f, std::clamp(p.y, -0.5f * h + d.radius, 0.5f * h - r2), 0.0f};
    }
    case MeshShape::Torus: {
      const float len = std::sqrt(p.x * p.x + p.z * p.z);
      return {d.radius * p.x / len, 0.0f, d.radius * p.z / len};
    }
    default: return {0.0f, 0.0f, 0.0f};
  }
}

struct ShapeCase {
  std::string name;
  MeshDesc desc;
  std::size_t vertices;
  std::size_t triangles;
  Vec3 boundsMin, boundsMax;
  // Selects the row for the watertight test; open shapes leave volume and tolerance at 0.
  bool closed;
  float volume;           // analytic volume of the ideal solid (closed shapes)
  float volumeTolerance;  // relative; the tessellated solid is slightly smaller than the ideal one
};

// A sphere of r1 below, r2 above, and the cone touching both, their centres `span` apart.
float TaperedCapsuleVolume(float r1, float r2, float span) {
  const float s = (r1 - r2) / span, c = std::sqrt(1.0f - s * s);
  const auto cap = [](float r, float h) { return kPi * h * h * (3.0f * r - h) / 3.0f; };
  const float band = span + (r2 - r1) * s;  // height between the two touching circles
  const float R = r1 * c, r = r2 * c;
  return cap(r1, r1 * (1.0f + s)) + kPi * band / 3.0f * (R * R + R * r + r * r) + cap(r2, r2 * (1.0f - s));
}

std::vector<ShapeCase> ShapeCases() {
  constexpr int N = 24;
  return {
      {"Box", MeshDesc::Box(2.0f, 1.0f, 0.5f), 24, 12, {-1, -0.5f, -0.25f}, {1, 0.5f, 0.25f}, true, 1.0f, 1e-5f},
      {"Cylinder", MeshDesc::Cylinder(0.5f, 2.0f, N), 2 * (N + 1) + 2 * (N + 2), 4 * N, {-0.5f, -1, -0.5f},
       {0.5f, 1, 0.5f}, true, kPi * 0.25f * 2.0f, 0.02f},
      {"ConePointed", MeshDesc::Cone(1.0f, 3.0f, 0.0f, N), 2 * (N + 1) + (N + 2), 2 * N, {-1, -1.5f, -1},
       {1, 1.5f, 1}, true, kPi * 3.0f / 3.0f, 0.02f},
      {"ConeFrustum", MeshDesc::Cone(1.0f, 2.0f, 0.5f, N), 2 * (N + 1) + 2 * (N + 2), 4 * N, {-1, -1, -1},
       {1, 1, 1}, true, kPi * 2.0f / 3.0f * (1.0f + 0.5f + 0.25f), 0.02f},
      {"Sphere", MeshDesc::Sphere(1.5f, N, 12), (N + 1) * 13, N * (2 * 12 - 2), {-1.5f, -1.5f, -1.5f},
       {1.5f, 1.5f, 1.5f}, true, 4.0f / 3.0f * kPi * 3.375f, 0.04f},
      {"Capsule", MeshDesc::Capsule(0.5f, 3.0f, N, 6), (N + 1) * (2 * 6 + 2), 4 * N * 6, {-0.5f, -1.5f, -0.5f},
       {0.5f, 1.5f, 0.5f}, true, kPi * 0.25f * 2.0f + 4.0f / 3.0f * kPi * 0.125f, 0.03f},
      // Narrow at the top like a limb; and wider at the top like a chest over a waist. Sideways they reach the
      // widest sampled circle: the seam row (0.5 cos 6.38 degrees) and the first row above it (0.6 cos 1.22).
      {"CapsuleTapered", MeshDesc::TaperedCapsule(0.5f, 0.25f, 3.0f, N, 6), (N + 1) * (2 * 6 + 2), 4 * N * 6,
       {-0.49690f, -1.5f, -0.49690f}, {0.49690f, 1.5f, 0.49690f}, true, TaperedCapsuleVolume(0.5f, 0.25f, 2.25f),
       0.03f},
      {"CapsuleFlared", MeshDesc::TaperedCapsule(0.2f, 0.6f, 2.0f, N, 6), (N + 1) * (2 * 6 + 2), 4 * N * 6,
       {-0.59986f, -1.0f, -0.59986f}, {0.59986f, 1.0f, 0.59986f}, true, TaperedCapsuleVolume(0.2f, 0.6f, 1.2f), 0.03f},
      {"Torus", MeshDesc::Torus(2.0f, 0.5f, 32, 12), 33 * 13, 2 * 32 * 12, {-2.5f, -0.5f, -2.5f}, {2.5f, 0.5f, 2.5f},
       true, 2.0f * kPi * kPi * 2.0f * 0.25f, 0.06f},
      {"RingFull", MeshDesc::Ring(1.0f, 0.8f, 360.0f, 0.0f, 48), 2 * 49, 2 * 48, {-1, 0, -1}, {1, 0, 1}, false, 0, 0},
      {"Quad", MeshDesc::Quad(3.0f, 2.0f), 4, 2, {-1.5f, -1, 0}, {1.5f, 1, 0}, false, 0, 0},
  };
}

// gtest finds this overload by argument type and prints the row's name in place of its raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class ProceduralMeshShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ProceduralMeshShapes, CountsAndBoundsMatchTheDescription) {
  const ShapeCase& c = GetParam();
  const MeshData m = Generate(c.desc);
  // The three vertex arrays run in parallel, so a size mismatch ends the test before they are read
  // together.
  ASSERT_EQ(m.normals.size(), m.positions.size());
  ASSERT_EQ(m.uvs.size(), m.positions.size());
  EXPECT_EQ(m.VertexCount(), c.vertices);
  EXPECT_EQ(m.TriangleCount(), c.triangles);
  ASSERT_EQ(m.indices.size() % 3, 0u);
  for (std::uint32_t i : m.indices) ASSERT_LT(i, m.VertexCount());

  // The starting values lie far outside every shape in the table, so the first vertex replaces
  // them.
  Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
  for (const Vec3& p : m.positions) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  EXPECT_NEAR(lo.x, c.boundsMin.x, 1e-4f);
  EXPECT_NEAR(lo.y, c.boundsMin.y, 1e-4f);
  EXPECT_NEAR(lo.z, c.boundsMin.z, 1e-4f);
  EXPECT_NEAR(hi.x, c.boundsMax.x, 1e-4f);
  EXPECT_NEAR(hi.y, c.boundsMax.y, 1e-4f);
  EXPECT_NEAR(hi.z, c.boundsMax.z, 1e-4f);
  for (const auto& uv : m.uvs) {
    EXPECT_TRUE(uv.x >= 0.0f && uv.x <= 1.0f && uv.y >= 0.0f && uv.y <= 1.0f) << uv.x << "," << uv.y;
  }
}

TEST_P(ProceduralMeshShapes, NormalsAreUnitAndPointOutwards) {
  const ShapeCase& c = GetParam();
  const MeshData m = Generate(c.desc);
  // A flat shape has no inside to point away from, so its normals are compared with one fixed
  // direction: +Y for the ring, +Z for the quad.
  const bool flat = c.desc.shape == MeshShape::Ring || c.desc.shape == MeshShape::Quad;
  const Vec3 facing = c.desc.shape == MeshShape::Ring ? Vec3{0, 1, 0} : Vec3{0, 0, 1};
  for (std::size_t i = 0; i < m.VertexCount(); ++i) {
    const Vec3 n = m.normals[i];
    ASSERT_NEAR(Length(n), 1.0f, 1e-4f) << "vertex " << i;
    if (flat) {
      EXPECT_NEAR(Dot(n, facing), 1.0f, 1e-5f) << "vertex " << i;
    } else {
      const Vec3 p = m.positions[i];
      // Only the sign counts: the normal must lie within 90 degrees of the direction leading out
      // from the inner point.
      EXPECT_GT(Dot(n, Sub(p, InnerReference(c.desc, p))), 0.0f) << "vertex " << i;
    }
  }
}

// Counter-clockwise from outside: each triangle's geometric normal agrees with its vertex normals.
TEST_P(ProceduralMeshShapes, TrianglesWindCounterClockwiseFromOutside) {
  const ShapeCase& c = GetParam();
  const MeshData m = Generate(c.desc);
  for (std::size_t t = 0; t < m.TriangleCount(); ++t) {
    const std::uint32_t a = m.indices[3 * t], b = m.indices[3 * t + 1], d = m.indices[3 * t + 2];
    // With this operand order the cross product points towards a viewer who sees a, b, d
    // counter-clockwise.
    const Vec3 face = Cross(Sub(m.positions[b], m.positions[a]), Sub(m.positions[d], m.positions[a]));
    // Fails on zero-area triangles, such as a quad collapsed at a pole, whose direction would be
    // undefined.
    ASSERT_GT(Length(face), 0.0f) << "degenerate triangle " << t;
    // The sum is left unnormalised because only the sign of the dot product is used.
    const Vec3 n = Add(Add(m.normals[a], m.normals[b]), m.normals[d]);
    EXPECT_GT(Dot(face, n), 0.0f) << "triangle " << t << " faces inwards";
  }
}

// A closed surface with consistent outward winding encloses a positive volume (divergence
// theorem) and uses every edge exactly once in each direction.
class ProceduralMeshClosedShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ProceduralMeshClosedShapes, AreWatertightAndEncloseTheirVolume) {
  const ShapeCase& c = GetParam();
  const MeshData m = Generate(c.desc);
  double volume = 0.0;
  for (std::size_t t = 0; t < m.TriangleCount(); ++t) {
    const Vec3 p0 = m.positions[m.indices[3 * t]], p1 = m.positions[m.indices[3 * t + 1]],
               p2 = m.positions[m.indices[3 * t + 2]];
    // Signed volume of the tetrahedron between the origin and the triangle. Over a closed surface
    // the parts outside the solid cancel, and inward winding would make the total negative.
    volume += Dot(p0, Cross(p1, p2)) / 6.0;
  }
  EXPECT_GT(volume, 0.0);
  EXPECT_NEAR(volume, c.volume, c.volume * c.volumeTolerance);

  using Key = std::tuple<long, long, long>;
  // Vertices at seams and hard edges share a position but not an index, so edges are matched by
  // position rounded to 1e-4: 0.5 becomes 5000. Distinct vertices must stay further apart than
  // that.
  auto key = [&](std::uint32_t i) {
    const Vec3 p = m.positions[i];
    return Key{std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4)};
  };
  std::map<std::pair<Key, Key>, int> directed;
  for (std::size_t t = 0; t < m.TriangleCount(); ++t) {
    for (int e = 0; e < 3; ++e) {
      // The modulo closes the triangle, giving the edges 0-1, 1-2 and 2-0.
      ++directed[{key(m.indices[3 * t + e]), key(m.indices[3 * t + (e + 1) % 3])}];
    }
  }
  for (const auto& [edge, count] : directed) {
    EXPECT_EQ(count, 1) << "edge used twice in one direction";
    // A hole leaves an edge without its reverse; a flipped neighbour uses the same direction
    // twice.
    const auto back = directed.find({edge.second, edge.first});
    EXPECT_TRUE(back != directed.end() && back->second == 1) << "open or inconsistently wound edge";
  }
}

std::vector<ShapeCase> ClosedShapeCases() {
  std::vector<ShapeCase> closed;
  for (const ShapeCase& c : ShapeCases()) {
    if (c.closed) closed.push_back(c);
  }
  return closed;
}

// Row names go into the test names unchanged, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(AllShapes, ProceduralMeshShapes, ::testing::ValuesIn(ShapeCases()),
                         [](const auto& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(Solids, ProceduralMeshClosedShapes, ::testing::ValuesIn(ClosedShapeCases()),
                         [](const auto& info) { return info.param.name; });

struct ArcCase {
  float arc, start;
  // 540 is cut to 360 and -20 raised to 0; the start angle may be negative or carry the arc past a
  // full turn.
  float expectedArc;  // after clamping
};

void PrintTo(const ArcCase& c, std::ostream* os) { *os << "arc " << c.arc << " from " << c.start; }

class RingArc : public ::testing::TestWithParam<ArcCase> {};

// Angle of a floor point measured clockwise from -Z seen from above, in degrees.
float ClockAngle(Vec3 p) { return std::atan2(p.x, -p.z) * 180.0f / kPi; }

TEST_P(RingArc, CoversExactlyTheRequestedArcClockwise) {
  const ArcCase& c = GetParam();
  const float outer = 1.0f, inner = 0.6f;
  const MeshData m = Generate(MeshDesc::Ring(outer, inner, c.arc, c.start, 48));
  // An empty arc must give an empty mesh, and the checks below need vertices.
  if (c.expectedArc <= 0.0f) {
    EXPECT_EQ(m.VertexCount(), 0u);
    EXPECT_EQ(m.TriangleCount(), 0u);
    return;
  }
  // Each vertex sits at start + u * arc (modulo a full turn); u spans the whole arc.
  float uLo = 1e9f, uHi = -1e9f;
  for (std::size_t i = 0; i < m.VertexCount(); ++i) {
    const Vec3 p = m.positions[i];
    const float u = m.uvs[i].x;
    uLo = std::min(uLo, u);
    uHi = std::max(uHi, u);
    const float expected = c.start + u * c.expectedArc;
    // The remainder removes whole turns: an arc of 250 from 200 ends at 450, where ClockAngle
    // gives 90, and the difference of -360 counts as 0.
    EXPECT_NEAR(std::remainder(ClockAngle(p) - expected, 360.0f), 0.0f, 0.05f) << "vertex " << i;
    EXPECT_NEAR(p.y, 0.0f, 1e-6f);
    const float r = std::sqrt(p.x * p.x + p.z * p.z);
    // The second texture coordinate tells the edges apart: above 0.5 is the outer one.
    EXPECT_NEAR(r, m.uvs[i].y > 0.5f ? outer : inner, 1e-5f);
  }
  EXPECT_FLOAT_EQ(uLo, 0.0f);
  EXPECT_FLOAT_EQ(uHi, 1.0f);

  double area = 0.0;
  for (std::size_t t = 0; t < m.TriangleCount(); ++t) {
    const Vec3 a = m.positions[m.indices[3 * t]], b = m.positions[m.indices[3 * t + 1]],
               d = m.positions[m.indices[3 * t + 2]];
    const Vec3 n = Cross(Sub(b, a), Sub(d, a));
    EXPECT_GT(n.y, 0.0f) << "ring triangle faces down";
    area += 0.5 * Length(n);
  }
  // The arc's share of the full annulus: 90 degrees gives 0.25 * pi * 0.64, about 0.503. Straight
  // segments cut the corners slightly, hence the 1 % margin.
  const double ideal = c.expectedArc / 360.0 * kPi * (outer * outer - inner * inner);
  EXPECT_NEAR(area, ideal, ideal * 0.01);
}

INSTANTIATE_TEST_SUITE_P(Arcs, RingArc,
                         ::testing::Values(ArcCase{360, 0, 360}, ArcCase{90, 0, 90}, ArcCase{1, 0, 1},
                                           ArcCase{250, 200, 250}, ArcCase{45, -30, 45}, ArcCase{540, 0, 360},
                                           ArcCase{0, 0, 0}, ArcCase{-20, 0, 0}));

// Fixes the direction without ClockAngle: north is -Z and east is +X.
TEST(RingArcDirection, QuarterFromNorthLiesInTheNorthEastQuadrant) {
  const MeshData m = Generate(MeshDesc::Ring(1.0f, 0.5f, 90.0f, 0.0f));
  for (const Vec3& p : m.positions) {
    EXPECT_GE(p.x, -1e-5f);
    EXPECT_LE(p.z, 1e-5f);
  }
}

TEST(ProceduralMeshInput, BadDescriptionsYieldWellFormedMeshes) {
  const float nan = std::nanf("");
  // Covers zero and negative segment counts, negative and zero sizes, NaN, and a ring whose inner
  // radius exceeds the outer. An empty mesh is acceptable, but whatever is produced must be finite
  // and consistently indexed.
  const MeshDesc cases[] = {
      MeshDesc::Sphere(1.0f, 0, -5),     MeshDesc::Cylinder(-1.0f, 2.0f, 1), MeshDesc::Box(nan, 1.0f, 1.0f),
      MeshDesc::Torus(1.0f, 0.2f, 2, 1), MeshDesc::Capsule(0.5f, 0.2f),      MeshDesc::Ring(0.5f, 2.0f, nan),
      MeshDesc::Cone(1.0f, -3.0f),       MeshDesc::Quad(0.0f, 0.0f),
  };
  for (const MeshDesc& d : cases) {
    const MeshData m = Generate(d);
    SCOPED_TRACE(std::string(MeshShapeName(d.shape)));
    ASSERT_EQ(m.normals.size(), m.positions.size());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    for (std::uint32_t i : m.indices) ASSERT_LT(i, m.VertexCount());
    for (std::size_t i = 0; i < m.VertexCount(); ++i) {
      ASSERT_TRUE(std::isfinite(m.positions[i].x) && std::isfinite(m.positions[i].y) &&
                  std::isfinite(m.positions[i].z));
      ASSERT_NEAR(Length(m.normals[i]), 1.0f, 1e-4f);
    }
  }
  // Too few segments are raised to a usable minimum rather than producing nothing.
  EXPECT_EQ(Generate(MeshDesc::Cylinder(1.0f, 1.0f, 0)).TriangleCount(), 4u * 3u);
  // A capsule shorter than its diameter becomes a sphere of that radius.
  const MeshData squat = Generate(MeshDesc::Capsule(0.5f, 0.2f));
  // Half the height of 0.2 would put the top at 0.1; the radius must win and put it at 0.5.
  float top = 0.0f;
  for (const Vec3& p : squat.positions) top = std::max(top, p.y);
  EXPECT_NEAR(top, 0.5f, 1e-5f);
}

// The band of a tapered capsule touches both spheres: the two rows at the seam share their normal and the band
// runs square to it, so light shades across a waist or an elbow without a crease.
TEST(ProceduralMeshInput, TaperedCapsuleBandTouchesBothCaps) {
  constexpr int N = 16, kRings = 4;
  for (const MeshDesc& d : {MeshDesc::TaperedCapsule(0.07f, 0.04f, 0.86f, N, kRings),
                            MeshDesc::TaperedCapsule(0.09f, 0.13f, 0.4f, N, kRings)}) {
    const MeshData m = Generate(d);
    ASSERT_EQ(m.VertexCount(), static_cast<std::size_t>((N + 1) * (2 * kRings + 2)));
    for (int i = 0; i <= N; ++i) {
      const std::size_t low = static_cast<std::size_t>(kRings * (N + 1) + i), high = low + (N + 1);
      const Vec3 a = m.normals[low], b = m.normals[high];
      EXPECT_NEAR(Dot(a, b), 1.0f, 1e-5f) << "column " << i;
      const Vec3 band = Sub(m.positions[high], m.positions[low]);
      EXPECT_GT(Length(band), 0.1f);
      EXPECT_NEAR(Dot(band, a) / Length(band), 0.0f, 1e-4f) << "column " << i;
    }
  }
  // Caps larger than the height allows raise it: a 0.1 high capsule of radii 0.2 and 0.1 is 0.4 high.
  float lo = 1.0f, hi = -1.0f;
  for (const Vec3& p : Generate(MeshDesc::TaperedCapsule(0.2f, 0.1f, 0.1f)).positions) {
    lo = std::min(lo, p.y);
    hi = std::max(hi, p.y);
  }
  EXPECT_NEAR(hi - lo, 0.4f, 1e-4f);
}

TEST(MeshShapeNames, RoundTripAndRejectUnknown) {
  // Relies on the enumerators running without gaps from 0 to Quad; a shape added after Quad would
  // not be visited.
  for (int i = 0; i <= static_cast<int>(MeshShape::Quad); ++i) {
    const auto shape = static_cast<MeshShape>(i);
    EXPECT_EQ(ParseMeshShape(MeshShapeName(shape)), shape);
  }
  EXPECT_EQ(ParseMeshShape("torus"), MeshShape::Torus);
  EXPECT_FALSE(ParseMeshShape("Pyramid").has_value());
  EXPECT_FALSE(ParseMeshShape("").has_value());
}

TEST(MeshDescKey, EqualDescriptionsShareAHashAndDifferentOnesDoNotCollide) {
  const MeshDescHash hash;
  EXPECT_EQ(hash(MeshDesc::Ring(1, 0.8f, 90)), hash(MeshDesc::Ring(1, 0.8f, 90)));
  EXPECT_FALSE(MeshDesc::Ring(1, 0.8f, 90) == MeshDesc::Ring(1, 0.8f, 91));
  std::unordered_set<MeshDesc, MeshDescHash> keys;
  for (int arc = 0; arc <= 360; ++arc) keys.insert(MeshDesc::Ring(1, 0.8f, static_cast<float>(arc)));
  keys.insert(MeshDesc::Ring(1, 0.8f, 90));
  // The arcs 0 to 360 make 361 distinct keys, and the repeated 90 adds none. The set tells keys
  // apart by ==, so two keys sharing a hash value would not change this count.
  EXPECT_EQ(keys.size(), 361u);
}

}  // namespace
}  // namespace vesk
