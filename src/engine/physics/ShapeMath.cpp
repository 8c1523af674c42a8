/*
 * Tests world-space boxes, spheres and capsules for overlap and casts rays at them. Overlap sorts
 * its pair by kind, then either runs the box-box axis test or compares a squared distance with a
 * squared radius, so touching shapes count as overlapping. IntersectRay picks the ray test for the
 * kind, and a ray starting inside a shape hits at distance 0 with the normal -d. The functions
 * keep no state, and they rely on unit box axes and a unit ray direction, since neither is
 * normalized here.
 */
#include "engine/physics/ShapeMath.h"

#include <algorithm>
#include <cmath>


namespace vesk::shape {

namespace {
using V = Vector3;
float Dot(V a, V b) { return V::Dot(a, b); }

// Works in A's frame: R holds B's axes as seen from A, and t the offset between centres. The first
// axis with a gap ends the test; a gap of exactly zero is still contact.
bool BoxBox(const WorldShape& A, const WorldShape& B) {
  // Separating axis test over the 15 candidate axes.
  float R[3][3], AbsR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      R[i][j] = Dot(A.axis[i], B.axis[j]);
      // Near-parallel edges give a cross axis of almost zero length, where both sides of the test
      // shrink to rounding noise. The margin keeps that noise from being taken for a gap.
      AbsR[i][j] = std::fabs(R[i][j]) + 1e-6f;  // parallel edges make the cross axes degenerate
    }
  V tw = B.p0 - A.p0;
  float t[3] = {Dot(tw, A.axis[0]), Dot(tw, A.axis[1]), Dot(tw, A.axis[2])};
  float a[3] = {A.half.x, A.half.y, A.half.z}, b[3] = {B.half.x, B.half.y, B.half.z};
  for (int i = 0; i < 3; ++i) {
    float ra = a[i], rb = b[0] * AbsR[i][0] + b[1] * AbsR[i][1] + b[2] * AbsR[i][2];
    if (std::fabs(t[i]) > ra + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    float ra = a[0] * AbsR[0][j] + a[1] * AbsR[1][j] + a[2] * AbsR[2][j], rb = b[j];
    if (std::fabs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) > ra + rb) return false;
  }
  for (int i = 0; i < 3; ++i) {
    int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      float ra = a[i1] * AbsR[i2][j] + a[i2] * AbsR[i1][j];
      float rb = b[j1] * AbsR[i][j2] + b[j2] * AbsR[i][j1];
      // The left side is the centre offset projected on A.axis[i] x B.axis[j], written out with R
      // so no cross product is built. The axis is not normalized, but both sides scale alike.
      if (std::fabs(t[i2] * R[i1][j] - t[i1] * R[i2][j]) > ra + rb) return false;
    }
  }
  return true;
}

float SegmentBoxDistSq(V p, V q, const WorldShape& box) {
  // The distance from a convex set is convex along the segment: a ternary search finds its minimum.
  auto f = [&](float s) {
    V x = p + (q - p) * s;
    return (x - ClosestOnBox(box.p0, box.axis, box.half, x)).sqrMagnitude();
  };
  float lo = 0, hi = 1;
  // Each round keeps two thirds of the range, so 40 rounds leave about 1e-7 of the segment.
  for (int i = 0; i < 40; ++i) {
    float m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
    if (f(m1) <= f(m2))
      hi = m2;
    else
      lo = m1;
  }
  // The search only closes in on an end, so both ends are also measured directly.
  return std::min({f(0), f(1), f((lo + hi) * 0.5f)});
}
}  // namespace

WorldShape Of(const Collider& c) { return c.worldShape(); }

Vector3 ClosestOnSegment(Vector3 a, Vector3 b, Vector3 p) {
  V ab = b - a;
  float len2 = ab.sqrMagnitude();
  // A segment of almost no length would divide by nearly zero below; either end will do as the
  // answer.
  if (len2 < 1e-12f) return a;
  float t = std::clamp(Dot(p - a, ab) / len2, 0.0f, 1.0f);
  return a + ab * t;
}

Vector3 ClosestOnBox(Vector3 center, const Vector3 axis[3], Vector3 half, Vector3 p) {
  V d = p - center;
  V out = center;
  float h[3] = {half.x, half.y, half.z};
  // Clamping each local coordinate to the half-extent moves an outside point onto the surface and
  // leaves an inside point where it is, which gives distance 0.
  for (int i = 0; i < 3; ++i) out += axis[i] * std::clamp(Dot(d, axis[i]), -h[i], h[i]);
  return out;
}

float SegmentSegmentDistSq(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2) {
  V d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  float a = d1.sqrMagnitude(), e = d2.sqrMagnitude(), f = Dot(d2, r);
  float s, t;
  const float eps = 1e-12f;
  if (a <= eps && e <= eps) return r.sqrMagnitude();
  if (a <= eps) {
    s = 0;
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    float c = Dot(d1, r);
    if (e <= eps) {
      t = 0;
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      float b = Dot(d1, d2), denom = a * e - b * b;
      // Parallel segments have a denom near 0 and no single closest pair, so s = 0 is taken and t
      // follows from it.
      s = denom > eps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      // When t leaves 0..1 it is clamped, and s must be solved again for that end. From
      // (0,0,0)-(2,0,0) to (3,1,0)-(3,5,0), s clamps to 1 and t is -0.25; t becomes 0, s stays 1,
      // and the squared distance is 2.
      if (t < 0) {
        t = 0;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  V c1 = p1 + d1 * s, c2 = p2 + d2 * t;
  return (c1 - c2).sqrMagnitude();
}

bool Overlap(const WorldShape& a, const WorldShape& b) {
  using K = WorldShape::Kind;
  // After one swap the kinds are in order, so the cases below need only one order of each mixed
  // pair.
  if (a.kind > b.kind) return Overlap(b, a);  // order: Box < Sphere < Capsule
  if (a.kind == K::Box && b.kind == K::Box) return BoxBox(a, b);
  if (a.kind == K::Box && b.kind == K::Sphere) {
    V cp = ClosestOnBox(a.p0, a.axis, a.half, b.p0);
    return (cp - b.p0).sqrMagnitude() <= b.radius * b.radius;
  }
  if (a.kind == K::Box && b.kind == K::Capsule) return SegmentBoxDistSq(b.p0, b.p1, a) <= b.radius * b.radius;
  if (a.kind == K::Sphere && b.kind == K::Sphere) {
    float r = a.radius + b.radius;
    return (a.p0 - b.p0).sqrMagnitude() <= r * r;
  }
  if (a.kind == K::Sphere && b.kind == K::Capsule) {
    float r = a.radius + b.radius;
    return (ClosestOnSegment(b.p0, b.p1, a.p0) - a.p0).sqrMagnitude() <= r * r;
  }
  float r = a.radius + b.radius;  // capsule-capsule
  return SegmentSegmentDistSq(a.p0, a.p1, b.p0, b.p1) <= r * r;
}

std::optional<RayIntersection> IntersectRay(const WorldShape& s, Vector3 o, Vector3 d, float maxDistance) {
  switch (s.kind) {
    case WorldShape::Box: return RayBox(o, d, maxDistance, s.p0, s.axis, s.half);
    case WorldShape::Sphere: return RaySphere(o, d, maxDistance, s.p0, s.radius);
    case WorldShape::Capsule: break;
  }
  return RayCapsule(o, d, maxDistance, s.p0, s.p1, s.radius);
}

std::optional<RayIntersection> RaySphere(Vector3 o, Vector3 d, float maxDistance, Vector3 c, float r) {
  V m = o - c;
  // Solves the ray equation for a unit d. From (0,0,-5) along +z at a unit sphere in the origin,
  // cc = 24, b = -5 and disc = 1, so t = 4.
  float cc = m.sqrMagnitude() - r * r;
  if (cc <= 0) return RayIntersection{0, -d};
  float b = Dot(m, d);
  // The start is outside here, so a ray heading away from the centre can't hit.
  if (b > 0) return std::nullopt;
  float disc = b * b - cc;
  if (disc < 0) return std::nullopt;
  float t = -b - std::sqrt(disc);
  if (t > maxDistance) return std::nullopt;
  t = std::max(t, 0.0f);
  return RayIntersection{t, (o + d * t - c).normalized()};
}

std::optional<RayIntersection> RayBox(Vector3 o, Vector3 d, float maxDistance, Vector3 center, const Vector3 axis[3],
                                      Vector3 half) {
  V p = o - center;
  float h[3] = {half.x, half.y, half.z};
  // The ray is cut down to the part inside all three pairs of faces; once tmin passes tmax nothing
  // is left.
  float tmin = 0, tmax = maxDistance;
  int hitAxis = -1;
  float hitSign = 0;
  bool inside = true;
  for (int i = 0; i < 3; ++i) {
    float e = Dot(p, axis[i]), f = Dot(d, axis[i]);
    if (std::fabs(e) > h[i]) inside = false;
    // A ray parallel to these faces never crosses them, so it misses if it starts outside them and
    // otherwise sets no limit. This also avoids dividing by zero.
    if (std::fabs(f) < 1e-9f) {
      if (std::fabs(e) > h[i]) return std::nullopt;
      continue;
    }
    float t1 = (-h[i] - e) / f, t2 = (h[i] - e) / f;
    float sign = -1;  // entering through the -axis face
    // A ray running against the axis enters through the + face. With h = 1, e = 3 and f = -1, t1 =
    // 4 and t2 = 2 swap, so it enters at 2 with a + normal.
    if (t1 > t2) {
      std::swap(t1, t2);
      sign = 1;
    }
    if (t1 > tmin) {
      tmin = t1;
      hitAxis = i;
      hitSign = sign;
    }
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return std::nullopt;
  }
  // With no face entered after the start, hitAxis is still -1 and must not be used as an index.
  if (inside || hitAxis < 0) return RayIntersection{0, -d};
  return RayIntersection{tmin, axis[hitAxis] * hitSign};
}

// Treats the capsule as two end spheres plus the side of a cylinder, and keeps the nearest hit
// among them.
std::optional<RayIntersection> RayCapsule(Vector3 o, Vector3 d, float maxDistance, Vector3 a, Vector3 b, float r) {
  if ((ClosestOnSegment(a, b, o) - o).sqrMagnitude() <= r * r) return RayIntersection{0, -d};
  std::optional<RayIntersection> best;
  auto take = [&](std::optional<RayIntersection> h) {
    if (h && (!best || h->distance < best->distance)) best = h;
  };
  take(RaySphere(o, d, maxDistance, a, r));
  take(RaySphere(o, d, maxDistance, b, r));
  V axisV = b - a;
  float len = axisV.magnitude();
  if (len > 1e-6f) {
    V u = axisV / len;
    // Infinite cylinder around the axis, in the plane perpendicular to it.
    V m = o - a;
    V dp = d - u * Dot(d, u), mp = m - u * Dot(m, u);
    float A = dp.sqrMagnitude(), B = Dot(mp, dp), C = mp.sqrMagnitude() - r * r;
    // A ray parallel to the axis can't enter through the side, so only the end spheres count.
    if (A > 1e-12f) {
      float disc = B * B - A * C;
      if (disc >= 0) {
        float t = (-B - std::sqrt(disc)) / A;
        if (t >= 0 && t <= maxDistance) {
          V hp = o + d * t;
          float s = Dot(hp - a, u);
          // The cylinder has no ends, so a hit beyond the segment is dropped and left to the
          // spheres.
          if (s >= 0 && s <= len) take(RayIntersection{t, (hp - (a + u * s)).normalized()});
        }
      }
    }
  }
  return best;
}

}  // namespace vesk::shape
