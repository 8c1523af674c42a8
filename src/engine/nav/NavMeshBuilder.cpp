#include "engine/nav/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace vesk {

// ---- NavMeshData ----

NavMeshData::~NavMeshData() {
  // Detour allocated the buffer, so it goes back through dtFree, not delete. After a move or
  // Release the pointer is null and there is nothing to free.
  if (data_) dtFree(data_);
}

// The member initialisers run first, so the assignment finds a null data_ here and frees nothing.
NavMeshData::NavMeshData(NavMeshData&& o) noexcept { *this = std::move(o); }

NavMeshData& NavMeshData::operator=(NavMeshData&& o) noexcept {
  // Without this check a self-move would free the buffer and leave the object empty.
  if (this == &o) return *this;
  if (data_) dtFree(data_);
  data_ = o.data_;
  size_ = o.size_;
  polyCount_ = o.polyCount_;
  settings_ = o.settings_;
  bmin_ = o.bmin_;
  bmax_ = o.bmax_;
  o.data_ = nullptr;
  o.size_ = 0;
  o.polyCount_ = 0;
  return *this;
}

// The caller owns the returned buffer from here on. Polygon count, settings and bounds stay
// readable, but valid() turns false and a second call yields null with size 0.
unsigned char* NavMeshData::Release(int& size) {
  unsigned char* d = data_;
  size = size_;
  data_ = nullptr;
  size_ = 0;
  return d;
}

// ---- NavMeshBuilder ----

void NavMeshBuilder::AddFloorRect(Vector3 center, Vector2 size) {
  // A negative size counts like a positive one: (-4, 2) gives half extents 2 and 1.
  float hx = std::fabs(size.x) * 0.5f, hz = std::fabs(size.y) * 0.5f;
  Vector3 a{center.x - hx, center.y, center.z - hz}, b{center.x + hx, center.y, center.z - hz};
  Vector3 c{center.x + hx, center.y, center.z + hz}, d{center.x - hx, center.y, center.z + hz};
  AddTriangle(a, b, c);
  AddTriangle(a, c, d);
}

// AddFloorRect passes both its triangles with the downward winding and relies on the swap in here.
void NavMeshBuilder::AddTriangle(Vector3 a, Vector3 b, Vector3 c) {
  // Recast takes a face as walkable when cross(b - a, c - a) points up.
  if (Vector3::Cross(b - a, c - a).y < 0) std::swap(b, c);
  // Triangles do not share vertices, so the new indices follow from the count: the fourth triangle
  // gets 9, 10 and 11.
  int base = static_cast<int>(verts_.size() / 3);
  for (Vector3 v : {a, b, c}) {
    verts_.push_back(v.x);
    verts_.push_back(v.y);
    verts_.push_back(v.z);
  }
  indices_.insert(indices_.end(), {base, base + 1, base + 2});
}

// Corners are stored already rotated and in world space. Their order does not matter, since HullXZ
// sorts them.
void NavMeshBuilder::AddObstacleBox(Vector3 center, Vector3 size, Quaternion rotation) {
  Obstacle o;
  Vector3 h{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, std::fabs(size.z) * 0.5f};
  int i = 0;
  for (int sx = -1; sx <= 1; sx += 2)
    for (int sy = -1; sy <= 1; sy += 2)
      for (int sz = -1; sz <= 1; sz += 2) o.corners[i++] = center + rotation * Vector3{h.x * sx, h.y * sy, h.z * sz};
  obstacles_.push_back(o);
}

void NavMeshBuilder::Clear() {
  verts_.clear();
  indices_.clear();
  obstacles_.clear();
}

namespace {

// Convex hull of points on the XZ plane (monotone chain), counter-clockwise seen from above.
std::vector<Vector2> HullXZ(const Vector3* pts, int n) {
  std::vector<Vector2> p;
  for (int i = 0; i < n; ++i) p.push_back({pts[i].x, pts[i].z});
  // The sweep needs points ordered by x, then z. An upright box yields each footprint corner
  // twice; the repeats give a zero cross product and are popped.
  std::sort(p.begin(), p.end(), [](Vector2 a, Vector2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  auto cross = [](Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
  std::vector<Vector2> h(2 * p.size());
  size_t k = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 1e-9f) --k;
    h[k++] = p[i];
  }
  // The way back builds the other chain. The bound t keeps it from popping points of the first
  // chain.
  for (size_t i = p.size() - 1, t = k + 1; i-- > 0;) {
    while (k >= t && cross(h[k - 2], h[k - 1], p[i]) <= 1e-9f) --k;
    h[k++] = p[i];
  }
  // The second chain ends on the starting point again, so that one is dropped: an upright box
  // arrives with k = 5 and leaves 4 corners.
  h.resize(k > 0 ? k - 1 : 0);
  return h;
}

// An obstacle whose footprint is a rectangle: centre, unit axes and half extents on the XZ plane, height range.
struct RectFootprint {
  // The corners are c ± u * hu ± v * hv, with u and v at right angles.
  Vector2 c, u, v;
  float hu = 0, hv = 0, ymin = 0, ymax = 0;
};

std::optional<RectFootprint> RectOf(const std::vector<Vector2>& hull, float ymin, float ymax) {
  // A tilted box can project to six corners. It is still cut out itself, but takes no part in
  // closing gaps.
  if (hull.size() != 4) return std::nullopt;
  Vector2 e0 = hull[1] - hull[0], e1 = hull[2] - hull[1];
  const float l0 = e0.magnitude(), l1 = e1.magnitude();
  // Scaling by both lengths makes this a limit on the cosine, whatever the box size. One right
  // angle is enough, because a box's four-cornered outline is a parallelogram.
  if (l0 < 1e-4f || l1 < 1e-4f || std::fabs(Vector2::Dot(e0, e1)) > 1e-3f * l0 * l1) return std::nullopt;
  RectFootprint r;
  r.c = (hull[0] + hull[2]) * 0.5f;
  r.u = e0 / l0;
  r.v = e1 / l1;
  r.hu = l0 * 0.5f;
  r.hv = l1 * 0.5f;
  r.ymin = ymin;
  r.ymax = ymax;
  return r;
}

// The strip between two parallel rectangles that face each other across a gap narrower than `maxGap`, as a quad;
// empty when they do not. Every point of the strip is nearer than maxGap / 2 to one of them, so erosion by that
// much removes it anyway: cutting it out as well only squares off the notches the rounded erosion would leave
// where the gap opens onto the floor.
std::vector<Vector2> GapBetween(const RectFootprint& a, RectFootprint b, float maxGap) {
  // For unit axes this is the sine of the angle between them: near 0 means parallel, in either
  // direction.
  const float cross = a.u.x * b.u.y - a.u.y * b.u.x;
  if (std::fabs(cross) > 1e-3f) {
    if (std::fabs(Vector2::Dot(a.u, b.u)) > 1e-3f) return {};  // neither parallel nor at right angles
    // At right angles b's u runs along a's v, so swapping the half extents describes b in a's
    // axes. This is why b is passed by value.
    std::swap(b.hu, b.hv);
  }
  const Vector2 d = b.c - a.c;
  const float du = Vector2::Dot(d, a.u), dv = Vector2::Dot(d, a.v);
  auto strip = [&](float dAlong, float haAlong, float hbAlong, float dAcross, float haAcross, float hbAcross,
                   Vector2 along, Vector2 across) -> std::vector<Vector2> {
    // Half extents of 1 and 1 with centres 2.4 apart leave a gap of 0.4, which is closed for an
    // agent radius of 0.3 (maxGap 0.6).
    const float gap = std::fabs(dAlong) - haAlong - hbAlong;
    // The part of the facing sides that overlaps, measured from a's centre.
    const float lo = std::max(-haAcross, dAcross - hbAcross), hi = std::min(haAcross, dAcross + hbAcross);
    // Touching or overlapping boxes have no positive gap. The negated form also turns away NaN.
    if (!(gap > 0 && gap < maxGap && hi - lo > 1e-4f)) return {};
    // The sign picks the side of a that faces b: for dAlong = -2.4 in the example above the strip
    // runs from -1 to -1.4.
    const float s = dAlong > 0 ? 1.0f : -1.0f;
    const float n0 = s * haAlong, n1 = s * (haAlong + gap);
    return {a.c + along * n0 + across * lo, a.c + along * n1 + across * lo, a.c + along * n1 + across * hi,
            a.c + along * n0 + across * hi};
  };
  std::vector<Vector2> q = strip(du, a.hu, b.hu, dv, a.hv, b.hv, a.u, a.v);
  // At most one direction can succeed, as a gap along one axis rules out the overlap the other
  // needs. Boxes set diagonally to each other match neither.
  if (q.empty()) q = strip(dv, a.hv, b.hv, du, a.hu, b.hu, a.v, a.u);
  return q;
}

// Lets a failing stage store its message and return the empty result in one expression; a null
// error just drops the text.
struct Fail {
  std::string* error;
  std::optional<NavMeshData> operator()(const std::string& what) const {
    if (error) *error = what;
    return std::nullopt;
  }
};

// Owns the intermediate results, so an early return at any stage frees those made so far. The
// rcFree functions accept the pointers that are still null.
struct RecastObjects {
  rcHeightfield* solid = nullptr;
  rcCompactHeightfield* chf = nullptr;
  rcContourSet* cset = nullptr;
  rcPolyMesh* pmesh = nullptr;
  rcPolyMeshDetail* dmesh = nullptr;
  ~RecastObjects() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(chf);
    rcFreeContourSet(cset);
    rcFreePolyMesh(pmesh);
    rcFreePolyMeshDetail(dmesh);
  }
};


// Recast's settings for the floor's bounds: room above the highest floor for the agent's clearance, and a cell
// of margin around the floor.
rcConfig RecastConfig(const NavMeshBuildSettings& s, const std::vector<float>& verts) {
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / cfg.cs);
  cfg.maxSimplificationError = s.maxSimplificationError;
  cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
  cfg.mergeRegionArea = static_cast<int>(s.mergeRegionArea / (cfg.cs * cfg.cs));
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : cfg.cs * s.detailSampleDistance;
  cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
  rcCalcBounds(verts.data(), static_cast<int>(verts.size() / 3), cfg.bmin, cfg.bmax);
  cfg.bmin[0] -= cfg.cs;
  cfg.bmin[2] -= cfg.cs;
  cfg.bmax[0] += cfg.cs;
  cfg.bmax[2] += cfg.cs;
  cfg.bmin[1] -= cfg.ch * 2;
  cfg.bmax[1] += s.agentHeight + cfg.ch * 2;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  return cfg;
}

// Marks the footprints of the obstacles (boxes as their eight corners) unwalkable, and the gaps between two of
// them that no agent fits through.
template <class Obstacles>
void CutObstacles(rcContext& ctx, rcCompactHeightfield& chf, const Obstacles& obstacles, const NavMeshBuildSettings& s) {
  auto cut = [&](const std::vector<Vector2>& hull, float ymin, float ymax) {
    std::vector<float> poly;
    for (Vector2 p : hull) poly.insert(poly.end(), {p.x, ymin, p.y});
    rcMarkConvexPolyArea(&ctx, poly.data(), static_cast<int>(hull.size()), ymin - s.agentHeight, ymax, RC_NULL_AREA,
                         chf);
  };
  std::vector<RectFootprint> rects;
  for (const auto& o : obstacles) {
    std::vector<Vector2> hull = HullXZ(o.corners, 8);
    if (hull.size() < 3) continue;
    float ymin = o.corners[0].y, ymax = o.corners[0].y;
    for (const Vector3& c : o.corners) {
      ymin = std::min(ymin, c.y);
      ymax = std::max(ymax, c.y);
    }
    cut(hull, ymin, ymax);
    if (auto rect = RectOf(hull, ymin, ymax)) rects.push_back(*rect);
  }
  // Gaps no agent fits through (a row of shelves) are cut out whole, at the heights where both sides cut: the
  // notches erosion leaves at their mouths would otherwise each add outline vertices, and so slivers of polygons
  // along every aisle that path following then walks one by one.
  for (size_t i = 0; i < rects.size(); ++i)
    for (size_t j = i + 1; j < rects.size(); ++j) {
      std::vector<Vector2> gap = GapBetween(rects[i], rects[j], 2 * s.agentRadius);
      if (!gap.empty()) cut(gap, std::max(rects[i].ymin, rects[j].ymin), std::min(rects[i].ymax, rects[j].ymax));
    }
}

// Detour's description of the finished polygon and detail meshes.
dtNavMeshCreateParams DetourParams(const rcPolyMesh& pmesh, const rcPolyMeshDetail& dmesh, const NavMeshBuildSettings& s,
                                   const rcConfig& cfg) {
  dtNavMeshCreateParams p{};
  p.verts = pmesh.verts;
  p.vertCount = pmesh.nverts;
  p.polys = pmesh.polys;
  p.polyAreas = pmesh.areas;
  p.polyFlags = pmesh.flags;
  p.polyCount = pmesh.npolys;
  p.nvp = pmesh.nvp;
  p.detailMeshes = dmesh.meshes;
  p.detailVerts = dmesh.verts;
  p.detailVertsCount = dmesh.nverts;
  p.detailTris = dmesh.tris;
  p.detailTriCount = dmesh.ntris;
  p.walkableHeight = s.agentHeight;
  p.walkableRadius = s.agentRadius;
  p.walkableClimb = s.agentMaxClimb;
  for (int i = 0; i < 3; ++i) {
    p.bmin[i] = pmesh.bmin[i];
    p.bmax[i] = pmesh.bmax[i];
  }
  p.cs = cfg.cs;
  p.ch = cfg.ch;
  p.buildBvTree = true;
  return p;
}

}  // namespace

std::optional<NavMeshData> NavMeshBuilder::Build(const NavMeshBuildSettings& s, std::string* error) const {
  Fail fail{error};
  if (indices_.empty()) return fail("navigation mesh build: no floor geometry; add floors with AddFloorRect or AddTriangle");
  if (!(s.cellSize > 0) || !(s.cellHeight > 0) || !(s.agentHeight > 0) || !(s.agentRadius >= 0))
    return fail("navigation mesh build: cell size, cell height and agent height must be positive");

  const int nverts = static_cast<int>(verts_.size() / 3);
  const int ntris = static_cast<int>(indices_.size() / 3);

  const rcConfig cfg = RecastConfig(s, verts_);
  if (cfg.width <= 0 || cfg.height <= 0) return fail("navigation mesh build: the floor has no area");
  if (static_cast<long long>(cfg.width) * cfg.height > 4000LL * 4000LL)
    return fail("navigation mesh build: the floor is too large for cell size " + std::to_string(cfg.cs) +
                " (grid " + std::to_string(cfg.width) + "x" + std::to_string(cfg.height) + "); use a larger cell size");

  rcContext ctx(false);
  RecastObjects r;
  r.solid = rcAllocHeightfield();
  if (!r.solid || !rcCreateHeightfield(&ctx, *r.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return fail("navigation mesh build: out of memory for the height field");
  std::vector<unsigned char> areas(ntris, 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts_.data(), nverts, indices_.data(), ntris, areas.data());
  if (!rcRasterizeTriangles(&ctx, verts_.data(), nverts, indices_.data(), areas.data(), ntris, *r.solid, cfg.walkableClimb))
    return fail("navigation mesh build: rasterising the floor failed");
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *r.solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *r.solid);

  r.chf = rcAllocCompactHeightfield();
  if (!r.chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.solid, *r.chf))
    return fail("navigation mesh build: building the compact height field failed");

  // Obstacles: their footprint becomes unwalkable before erosion, so the agent radius keeps agents off them too.
  CutObstacles(ctx, *r.chf, obstacles_, s);
  if (cfg.walkableRadius > 0 && !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *r.chf))
    return fail("navigation mesh build: eroding by the agent radius failed");
  if (!rcBuildDistanceField(&ctx, *r.chf)) return fail("navigation mesh build: distance field failed");
  if (!rcBuildRegions(&ctx, *r.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
    return fail("navigation mesh build: region partitioning failed");

  r.cset = rcAllocContourSet();
  if (!r.cset || !rcBuildContours(&ctx, *r.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *r.cset))
    return fail("navigation mesh build: contour tracing failed");
  if (r.cset->nconts == 0)
    return fail("navigation mesh build: nothing walkable is left; is the floor larger than twice the agent radius and "
                "not covered by obstacles?");
  r.pmesh = rcAllocPolyMesh();
  if (!r.pmesh || !rcBuildPolyMesh(&ctx, *r.cset, cfg.maxVertsPerPoly, *r.pmesh))
    return fail("navigation mesh build: polygon mesh failed");
  r.dmesh = rcAllocPolyMeshDetail();
  if (!r.dmesh || !rcBuildPolyMeshDetail(&ctx, *r.pmesh, *r.chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *r.dmesh))
    return fail("navigation mesh build: detail mesh failed");
  if (r.pmesh->npolys == 0) return fail("navigation mesh build: no walkable polygons were produced");
  if (cfg.maxVertsPerPoly > DT_VERTS_PER_POLYGON) return fail("navigation mesh build: too many vertices per polygon");
  if (r.pmesh->nverts >= 0xffff) return fail("navigation mesh build: too many vertices; use a larger cell size");

  for (int i = 0; i < r.pmesh->npolys; ++i) {
    r.pmesh->areas[i] = 0;
    r.pmesh->flags[i] = 1;
  }

  dtNavMeshCreateParams p = DetourParams(*r.pmesh, *r.dmesh, s, cfg);

  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&p, &data, &size)) return fail("navigation mesh build: creating the Detour data failed");

  NavMeshData out;
  out.data_ = data;
  out.size_ = size;
  out.polyCount_ = r.pmesh->npolys;
  out.settings_ = s;
  out.bmin_ = {r.pmesh->bmin[0], r.pmesh->bmin[1], r.pmesh->bmin[2]};
  out.bmax_ = {r.pmesh->bmax[0], r.pmesh->bmax[1], r.pmesh->bmax[2]};
  return out;
}

}  // namespace vesk
