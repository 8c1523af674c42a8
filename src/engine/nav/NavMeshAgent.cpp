#include "engine/nav/NavMeshAgent.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <cmath>
#include <vector>

#include "engine/core/Application.h"
#include "engine/nav/NavSystem.h"

namespace vesk {

namespace {
constexpr int kMaxPathPolys = 2048;

// Null when there is no Application, so that the destructor and OnDisable can still run without
// one.
NavSystem* SystemOf() {
  Application* app = Application::Current();
  return app ? app->FindService<NavSystem>() : nullptr;
}
}  // namespace

// Copies the settings only. Crowd slot, registration and destination belong to the source, so a
// clone gets its own through OnEnable.
NavMeshAgent::NavMeshAgent(const NavMeshAgent& o)
    : Component(o),
      speed(o.speed),
      acceleration(o.acceleration),
      angularSpeed(o.angularSpeed),
      stoppingDistance(o.stoppingDistance),
      radius(o.radius),
      height(o.height),
      baseOffset(o.baseOffset),
      isStopped(o.isStopped),
      updatePosition(o.updatePosition),
      updateRotation(o.updateRotation) {}

NavMeshAgent::~NavMeshAgent() {
  if (registered_)
    if (NavSystem* sys = SystemOf()) sys->Unregister(this);
}

void NavMeshAgent::OnEnable() {
  // An order from before the last disable must not carry over into the new registration.
  ClearRuntime();
  NavSystem::Get().Register(this);
}

void NavMeshAgent::OnDisable() {
  if (NavSystem* sys = SystemOf()) sys->Unregister(this);
  ClearRuntime();
}

void NavMeshAgent::ClearRuntime() {
  hasDestination_ = false;
  arrived_ = false;
  // 0 is Detour's null polygon reference.
  targetRef_ = 0;
}

bool NavMeshAgent::RequestMove() {
  NavSystem* sys = SystemOf();
  if (!sys || !sys->crowd() || crowdIndex_ < 0) return false;
  // Already the snapped point, lying on the polygon targetRef_, as the crowd expects the pair to
  // match.
  float p[3] = {destination_.x, destination_.y, destination_.z};
  return sys->crowd()->requestMoveTarget(crowdIndex_, static_cast<dtPolyRef>(targetRef_), p);
}

bool NavMeshAgent::SetDestination(Vector3 target) {
  NavSystem* sys = SystemOf();
  if (!isActiveAndEnabled() || !sys || !sys->crowd() || crowdIndex_ < 0) {
    Debug::LogWarning("NavMeshAgent.SetDestination on '" + gameObject()->name +
                      "': the agent is not on a navigation mesh (disabled, inactive, or no mesh near it)");
    return false;
  }
  dtNavMeshQuery* q = sys->query();
  const dtCrowdAgent* ag = sys->crowd()->getAgent(crowdIndex_);
  float c[3] = {target.x, target.y, target.z};
  float ext[3] = {sys->queryExtents.x, sys->queryExtents.y, sys->queryExtents.z};
  float snapped[3];
  dtPolyRef ref = 0;
  // Detour reports success with a zero reference when no polygon lies in the search box, so both
  // are tested.
  if (dtStatusFailed(q->findNearestPoly(c, ext, sys->filter(), &ref, snapped)) || !ref) return false;
  Vector3 dest{snapped[0], snapped[1], snapped[2]};

  // The same destination again (a per-step "keep walking there"): leave the walk or the arrival alone.
  if (hasDestination_ && (dest - destination_).sqrMagnitude() < 1e-6f) {
    if (arrived_) {
      float dx = ag->npos[0] - dest.x, dz = ag->npos[2] - dest.z;
      // Twice the arrival distance, measured horizontally, lets an arrived agent be nudged a
      // little without setting off again. With stoppingDistance 0.5, if that is above
      // kArrivalEpsilon, it stays put up to 1.0 away.
      if (std::sqrt(dx * dx + dz * dz) <= std::max(stoppingDistance, NavSystem::kArrivalEpsilon) * 2) return true;
    } else if (isStopped || ag->targetState != DT_CROWDAGENT_TARGET_FAILED) {
      // A failed target does not return here but goes on to a fresh request.
      return true;
    }
  }

  // Reachable? The target's polygon must end the path from where the agent stands.
  dtPolyRef start = ag->corridor.getFirstPoly();
  if (!start) return false;
  std::vector<dtPolyRef> polys(kMaxPathPolys);
  int n = 0;
  // findPath also succeeds with a partial path that ends near an unreachable target, hence the
  // check of the last polygon. A route cut off at kMaxPathPolys is refused the same way. On
  // refusal the previous destination stays in force.
  if (dtStatusFailed(q->findPath(start, ref, ag->npos, snapped, sys->filter(), polys.data(), &n, kMaxPathPolys)) || n == 0 ||
      polys[n - 1] != ref)
    return false;

  destination_ = dest;
  targetRef_ = ref;
  hasDestination_ = true;
  arrived_ = false;
  // A stopped agent only stores the order.
  if (!isStopped) RequestMove();
  return true;
}

Vector3 NavMeshAgent::destination() const { return hasDestination_ ? destination_ : nextPosition(); }

void NavMeshAgent::ResetPath() {
  ClearRuntime();
  NavSystem* sys = SystemOf();
  if (!sys || !sys->crowd() || crowdIndex_ < 0) return;
  sys->crowd()->resetMoveTarget(crowdIndex_);
  dtCrowdAgent* ag = sys->crowd()->getEditableAgent(crowdIndex_);
  // The velocities are cleared as well, so the agent does not coast on after losing its target.
  dtVset(ag->vel, 0, 0, 0);
  dtVset(ag->dvel, 0, 0, 0);
  dtVset(ag->nvel, 0, 0, 0);
}

bool NavMeshAgent::Warp(Vector3 position) {
  NavSystem* sys = SystemOf();
  if (!registered_ || !sys) {
    Debug::LogWarning("NavMeshAgent.Warp on '" + gameObject()->name + "': the agent is disabled or inactive");
    return false;
  }
  // The old order is dropped before the move, so the agent does not walk back towards its former
  // destination.
  ClearRuntime();
  return sys->Place(this, position);
}

Vector3 NavMeshAgent::velocity() const {
  NavSystem* sys = SystemOf();
  // A stopped or arrived agent reports zero even if the crowd still holds some velocity for it.
  if (!sys || !sys->crowd() || crowdIndex_ < 0 || isStopped || arrived_) return Vector3::zero();
  const dtCrowdAgent* ag = sys->crowd()->getAgent(crowdIndex_);
  return {ag->vel[0], ag->vel[1], ag->vel[2]};
}

Vector3 NavMeshAgent::desiredVelocity() const {
  NavSystem* sys = SystemOf();
  if (!sys || !sys->crowd() || crowdIndex_ < 0 || isStopped || arrived_) return Vector3::zero();
  const dtCrowdAgent* ag = sys->crowd()->getAgent(crowdIndex_);
  return {ag->dvel[0], ag->dvel[1], ag->dvel[2]};
}

Vector3 NavMeshAgent::nextPosition() const {
  NavSystem* sys = SystemOf();
  if (!sys || !sys->crowd() || crowdIndex_ < 0) return gameObject() ? transform()->position() : Vector3{};
  const dtCrowdAgent* ag = sys->crowd()->getAgent(crowdIndex_);
  // The crowd works on the mesh surface; baseOffset lifts the result to the object's height, so 2
  // with an offset of 0.5 gives 2.5.
  return {ag->npos[0], ag->npos[1] + baseOffset, ag->npos[2]};
}

bool NavMeshAgent::pathPending() const {
  NavSystem* sys = SystemOf();
  if (!hasDestination_ || arrived_ || isStopped || !sys || !sys->crowd() || crowdIndex_ < 0) return false;
  unsigned char st = sys->crowd()->getAgent(crowdIndex_)->targetState;
  return st == DT_CROWDAGENT_TARGET_REQUESTING || st == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         st == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// Also true after a request has failed; pathStatus tells the difference.
bool NavMeshAgent::hasPath() const { return hasDestination_ && crowdIndex_ >= 0 && !pathPending(); }

NavMeshPathStatus NavMeshAgent::pathStatus() const {
  NavSystem* sys = SystemOf();
  if (!hasDestination_ || !sys || !sys->crowd() || crowdIndex_ < 0) return NavMeshPathStatus::PathInvalid;
  const dtCrowdAgent* ag = sys->crowd()->getAgent(crowdIndex_);
  if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED) return NavMeshPathStatus::PathInvalid;
  return ag->partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
}

// Measures along a freshly computed path, not in a straight line, so each call costs a path query.
// While the request is pending it returns infinity, which keeps a "close enough" test from passing
// too early; without a destination it returns 0.
float NavMeshAgent::remainingDistance() const {
  if (!hasDestination_ || crowdIndex_ < 0) return 0;
  if (pathPending()) return std::numeric_limits<float>::infinity();
  NavSystem* sys = SystemOf();
  NavMeshPath path;
  // Takes off the offset that nextPosition added, to start from the mesh surface.
  Vector3 from = nextPosition() - Vector3{0, baseOffset, 0};
  if (!sys || !sys->CalculatePath(from, destination_, path)) return std::numeric_limits<float>::infinity();
  return path.length();
}

}  // namespace vesk
