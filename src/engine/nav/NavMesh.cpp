/*
 * Passes static navigation queries on to the running Application's NavSystem, clearing the
 * caller's result first so that a failed query leaves nothing old in it.
 */
#include "engine/nav/NavMesh.h"

#include "engine/core/Application.h"
#include "engine/nav/NavSystem.h"

namespace vesk {

float NavMeshPath::length() const {
  float sum = 0;
  // Corners (0,0,0), (3,0,0), (3,0,4) give 3 + 4 = 7; fewer than two give 0.
  for (size_t i = 1; i < corners.size(); ++i) sum += Vector3::Distance(corners[i - 1], corners[i]);
  return sum;
}

bool NavMesh::SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance, int /*areaMask*/) {
  hit = {};
  if (!Application::Current()) return false;
  auto p = NavSystem::Get().NearestPoint(sourcePosition, maxDistance);
  if (!p) return false;
  hit.position = *p;
  hit.distance = Vector3::Distance(sourcePosition, *p);
  hit.hit = true;
  return true;
}

bool NavMesh::CalculatePath(Vector3 sourcePosition, Vector3 targetPosition, int /*areaMask*/, NavMeshPath& path) {
  path.ClearCorners();
  if (!Application::Current()) return false;
  return NavSystem::Get().CalculatePath(sourcePosition, targetPosition, path);
}

}  // namespace vesk
