#pragma once
// Engine-internal geometry of the collider shapes in world space: overlap tests, closest points, ray hits.

#include <optional>

#include "engine/physics/Collider.h"

namespace vesk::shape {

/// The world shape of a collider (box, sphere or capsule).
WorldShape Of(const Collider& c);
/// Whether two shapes touch or overlap.
bool Overlap(const WorldShape& a, const WorldShape& b);
/// Nearest point of the segment [a, b] to p.
Vector3 ClosestOnSegment(Vector3 a, Vector3 b, Vector3 p);
/// Nearest point of an oriented box (centre, axes, half) to p.
Vector3 ClosestOnBox(Vector3 center, const Vector3 axis[3], Vector3 half, Vector3 p);
/// Squared distance between segments [p1, q1] and [p2, q2].
float SegmentSegmentDistSq(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2);
/// Ray hits (unit direction) within maxDistance: any shape (what Collider::IntersectRay gives), then each kind.
std::optional<RayIntersection> IntersectRay(const WorldShape& s, Vector3 o, Vector3 d, float maxDistance);
std::optional<RayIntersection> RaySphere(Vector3 o, Vector3 d, float maxDistance, Vector3 c, float r);
std::optional<RayIntersection> RayBox(Vector3 o, Vector3 d, float maxDistance, Vector3 center, const Vector3 axis[3], Vector3 half);
std::optional<RayIntersection> RayCapsule(Vector3 o, Vector3 d, float maxDistance, Vector3 a, Vector3 b, float r);

}  // namespace vesk::shape
