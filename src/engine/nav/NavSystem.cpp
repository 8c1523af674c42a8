#include "engine/nav/NavSystem.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"

namespace vesk {

namespace {
constexpr int kQueryNodes = 4096;
constexpr int kMaxPathPolys = 2048;
constexpr float kCrowdMaxAgentRadius = 1.0f;

std::string Describe(Vector3 p) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
  return buf;
}

float Dist2D(const float* a, const float* b) {
  float dx = a[0] - b[0], dz = a[2] - b[2];
  return std::sqrt(dx * dx + dz * dz);
}

void ZeroVelocities(dtCrowdAgent* ag) {
  dtVset(ag->vel, 0, 0, 0);
  dtVset(ag->dvel, 0, 0, 0);
  dtVset(ag->nvel, 0, 0, 0);
  ag->desiredSpeed = 0;
}

dtCrowdAgentParams ParamsOf(const NavMeshAgent& a) {
  dtCrowdAgentParams p{};
  p.radius = std::clamp(a.radius, 0.01f, kCrowdMaxAgentRadius);
  p.height = std::max(a.height, 0.01f);
  p.maxAcceleration = std::max(a.acceleration, 0.0f);
  p.maxSpeed = std::max(a.speed, 0.0f);
  p.collisionQueryRange = p.radius * 12.0f;
  p.pathOptimizationRange = p.radius * 30.0f;
  p.separationWeight = 0;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE;
  p.obstacleAvoidanceType = 0;
  p.queryFilterType = 0;
  p.userData = nullptr;
  return p;
}
}  // namespace

NavSystem::NavSystem(Application& app) : filter_(std::make_unique<dtQueryFilter>()) {
  app.AddHook(Phase::FixedStep, kHookOrder, [this](float dt) { Step(dt); });
}

NavSystem::~NavSystem() {
  for (NavMeshAgent* a : agents_) {
    a->crowdIndex_ = -1;
    a->registered_ = false;
  }
  agents_.clear();
  DestroyMesh();
}

NavSystem& NavSystem::Get() {
  Application* app = Application::Current();
  if (!app) throw std::logic_error("NavSystem needs a running Application; create one before using navigation");
  return app->Service<NavSystem>();
}

const dtQueryFilter* NavSystem::filter() const { return filter_.get(); }

void NavSystem::DestroyMesh() {
  for (NavMeshAgent* a : agents_) {
    a->crowdIndex_ = -1;
    a->hasDestination_ = false;
    a->arrived_ = false;
  }
  dtFreeCrowd(crowd_);
  crowd_ = nullptr;
  dtFreeNavMeshQuery(query_);
  query_ = nullptr;
  dtFreeNavMesh(navMesh_);
  navMesh_ = nullptr;
}

bool NavSystem::SetNavMesh(NavMeshData data) {
  if (!data.valid()) {
    Debug::LogError("NavSystem.SetNavMesh: the data holds no mesh; check the NavMeshBuilder::Build error");
    return false;
  }
  DestroyMesh();
  settings_ = data.settings();
  int size = 0;
  unsigned char* raw = data.Release(size);
  navMesh_ = dtAllocNavMesh();
  if (!navMesh_ || dtStatusFailed(navMesh_->init(raw, size, DT_TILE_FREE_DATA))) {
    if (navMesh_)
      dtFreeNavMesh(navMesh_);
    else
      dtFree(raw);
    navMesh_ = nullptr;
    Debug::LogError("NavSystem.SetNavMesh: Detour rejected the mesh data; rebuild it with NavMeshBuilder");
    return false;
  }
  query_ = dtAllocNavMeshQuery();
  crowd_ = dtAllocCrowd();
  if (!query_ || dtStatusFailed(query_->init(navMesh_, kQueryNodes)) || !crowd_ ||
      !crowd_->init(kMaxAgents, kCrowdMaxAgentRadius, navMesh_)) {
    DestroyMesh();
    Debug::LogError("NavSystem.SetNavMesh: out of memory for the navigation query or crowd");
    return false;
  }
  // A handful of walkers in aisles: a coarse velocity search steers them round each other as well as the
  // crowd's default fine one, at a fraction of its samples.
  dtObstacleAvoidanceParams avoid = *crowd_->getObstacleAvoidanceParams(0);
  avoid.adaptiveDivs = 5;
  avoid.adaptiveRings = 2;
  avoid.adaptiveDepth = 1;
  crowd_->setObstacleAvoidanceParams(0, &avoid);
  // Agents already enabled are put down where they stand.
  for (NavMeshAgent* a : std::vector<NavMeshAgent*>(agents_)) Place(a, a->transform()->position() - Vector3{0, a->baseOffset, 0});
  return true;
}

bool NavSystem::Build(const NavMeshBuilder& builder, const NavMeshBuildSettings& settings, std::string* error) {
  std::string why;
  auto data = builder.Build(settings, &why);
  if (!data) {
    if (error) *error = why;
    Debug::LogError(why);
    return false;
  }
  return SetNavMesh(std::move(*data));
}

void NavSystem::ClearNavMesh() { DestroyMesh(); }

std::optional<Vector3> NavSystem::NearestPoint(Vector3 p) const {
  if (!query_) return std::nullopt;
  float c[3] = {p.x, p.y, p.z}, ext[3] = {queryExtents.x, queryExtents.y, queryExtents.z}, out[3];
  dtPolyRef ref = 0;
  if (dtStatusFailed(query_->findNearestPoly(c, ext, filter_.get(), &ref, out)) || !ref) return std::nullopt;
  return Vector3{out[0], out[1], out[2]};
}

std::optional<Vector3> NavSystem::NearestPoint(Vector3 p, float maxDistance) const {
  if (!query_ || !(maxDistance >= 0)) return std::nullopt;
  float c[3] = {p.x, p.y, p.z}, ext[3] = {maxDistance, maxDistance, maxDistance}, out[3];
  dtPolyRef ref = 0;
  if (dtStatusFailed(query_->findNearestPoly(c, ext, filter_.get(), &ref, out)) || !ref) return std::nullopt;
  Vector3 q{out[0], out[1], out[2]};
  if ((q - p).magnitude() > maxDistance) return std::nullopt;
  return q;
}

bool NavSystem::CalculatePath(Vector3 from, Vector3 to, NavMeshPath& path) const {
  path.ClearCorners();
  if (!query_) return false;
  float ext[3] = {queryExtents.x, queryExtents.y, queryExtents.z};
  float s[3] = {from.x, from.y, from.z}, e[3] = {to.x, to.y, to.z}, sp[3], ep[3];
  dtPolyRef sref = 0, eref = 0;
  query_->findNearestPoly(s, ext, filter_.get(), &sref, sp);
  query_->findNearestPoly(e, ext, filter_.get(), &eref, ep);
  if (!sref || !eref) return false;
  std::vector<dtPolyRef> polys(kMaxPathPolys);
  int npolys = 0;
  if (dtStatusFailed(query_->findPath(sref, eref, sp, ep, filter_.get(), polys.data(), &npolys, kMaxPathPolys)) || npolys == 0)
    return false;
  bool complete = polys[npolys - 1] == eref;
  float end[3];
  dtVcopy(end, ep);
  if (!complete) query_->closestPointOnPoly(polys[npolys - 1], ep, end, nullptr);
  std::vector<float> straight(kMaxPathPolys * 3);
  int ncorners = 0;
  if (dtStatusFailed(query_->findStraightPath(sp, end, polys.data(), npolys, straight.data(), nullptr, nullptr, &ncorners,
                                              kMaxPathPolys)))
    return false;
  for (int i = 0; i < ncorners; ++i) path.corners.push_back({straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]});
  path.status = complete ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
  return true;
}

void NavSystem::Register(NavMeshAgent* agent) {
  if (agent->registered_) return;
  agent->registered_ = true;
  agents_.push_back(agent);
  Place(agent, agent->transform()->position() - Vector3{0, agent->baseOffset, 0});
}

void NavSystem::Unregister(NavMeshAgent* agent) {
  if (!agent->registered_) return;
  RemoveFromCrowd(agent);
  agent->registered_ = false;
  agents_.erase(std::remove(agents_.begin(), agents_.end(), agent), agents_.end());
}

void NavSystem::RemoveFromCrowd(NavMeshAgent* agent) {
  if (crowd_ && agent->crowdIndex_ >= 0) crowd_->removeAgent(agent->crowdIndex_);
  agent->crowdIndex_ = -1;
}

bool NavSystem::Place(NavMeshAgent* agent, Vector3 pos) {
  RemoveFromCrowd(agent);
  if (!crowd_) return false;  // no mesh yet: SetNavMesh puts it down later
  auto snapped = NearestPoint(pos);
  if (!snapped) {
    Debug::LogWarning("NavMeshAgent on '" + agent->gameObject()->name + "': no navigation mesh near " + Describe(pos) +
                      "; the agent stays off the mesh until it is warped or re-enabled on the mesh");
    return false;
  }
  dtCrowdAgentParams params = ParamsOf(*agent);
  float p[3] = {snapped->x, snapped->y, snapped->z};
  int idx = crowd_->addAgent(p, &params);
  if (idx < 0) {
    Debug::LogError("NavMeshAgent on '" + agent->gameObject()->name + "': the crowd is full (" +
                    std::to_string(kMaxAgents) + " agents); disable agents that are not walking");
    return false;
  }
  agent->crowdIndex_ = idx;
  agent->appliedSpeed_ = agent->speed;
  agent->appliedAccel_ = agent->acceleration;
  agent->appliedRadius_ = agent->radius;
  agent->appliedHeight_ = agent->height;
  agent->appliedStopped_ = agent->isStopped;
  Transform* t = agent->transform();
  if (agent->updatePosition) t->SetPosition(*snapped + Vector3{0, agent->baseOffset, 0});
  agent->lastWritten_ = t->position();
  agent->shownFrom_ = *snapped;
  return true;
}

void NavSystem::SyncBeforeUpdate(NavMeshAgent* a) {
  dtCrowdAgent* ag = crowd_->getEditableAgent(a->crowdIndex_);
  if (!ag || !ag->active) return;
  // Moves of the transform by game code since our last write.
  if (a->updatePosition) {
    Vector3 cur = a->transform()->position();
    Vector3 d = cur - a->lastWritten_;
    if (d.sqrMagnitude() > 1e-10f) {
      if (Vector2(d.x, d.z).magnitude() > kTeleportDistance || std::fabs(d.y) > kTeleportDistance) {
        bool keep = a->hasDestination_ && !a->arrived_;
        Vector3 dest = a->destination_;
        if (!Place(a, cur - Vector3{0, a->baseOffset, 0})) return;
        ag = crowd_->getEditableAgent(a->crowdIndex_);
        a->hasDestination_ = keep;
        a->destination_ = dest;
        if (keep && !a->isStopped) a->RequestMove();
      } else {
        // A walk: the crowd's position moves as the transform did (the transform may be on its way to it), sliding
        // along the surface so walls and cut-outs stop it; the transform shows the result at once.
        float target[3] = {ag->npos[0] + d.x, ag->npos[1] + d.y, ag->npos[2] + d.z};
        ag->corridor.movePosition(target, query_, crowd_->getFilter(ag->params.queryFilterType));
        dtVcopy(ag->npos, ag->corridor.getPos());
        a->shownFrom_ = {ag->npos[0], ag->npos[1], ag->npos[2]};
      }
    }
  }
  if (a->speed != a->appliedSpeed_ || a->acceleration != a->appliedAccel_ || a->radius != a->appliedRadius_ ||
      a->height != a->appliedHeight_) {
    dtCrowdAgentParams p = ParamsOf(*a);
    crowd_->updateAgentParameters(a->crowdIndex_, &p);
    a->appliedSpeed_ = a->speed;
    a->appliedAccel_ = a->acceleration;
    a->appliedRadius_ = a->radius;
    a->appliedHeight_ = a->height;
  }
  if (a->isStopped != a->appliedStopped_) {
    a->appliedStopped_ = a->isStopped;
    if (a->isStopped) {
      crowd_->resetMoveTarget(a->crowdIndex_);
      ZeroVelocities(ag);
    } else if (a->hasDestination_ && !a->arrived_) {
      a->RequestMove();
    }
  }
}

void NavSystem::SyncAfterUpdate(NavMeshAgent* a, float dt, float crowdDt, float share) {
  dtCrowdAgent* ag = crowd_->getEditableAgent(a->crowdIndex_);
  if (!ag || !ag->active) return;
  if (crowdDt > 0 && a->hasDestination_ && !a->arrived_ && !a->isStopped &&
      ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
    float threshold = std::max(a->stoppingDistance, kArrivalEpsilon);
    bool atEnd = ag->ncorners == 0 || (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END);
    if (atEnd) {
      float remaining = 0;
      const float* prev = ag->npos;
      for (int i = 0; i < ag->ncorners; ++i) {
        remaining += Dist2D(prev, &ag->cornerVerts[i * 3]);
        prev = &ag->cornerVerts[i * 3];
      }
      if (remaining <= threshold) {
        // This update carried it past the stopping point: back to it, by no more than the update's own travel.
        const float speed = std::sqrt(ag->vel[0] * ag->vel[0] + ag->vel[2] * ag->vel[2]);
        const float over = std::min(threshold - remaining, speed * crowdDt);
        if (over > 1e-4f && speed > 1e-6f) {
          const float back[3] = {ag->npos[0] - ag->vel[0] / speed * over, ag->npos[1],
                                 ag->npos[2] - ag->vel[2] / speed * over};
          ag->corridor.movePosition(back, query_, crowd_->getFilter(ag->params.queryFilterType));
          dtVcopy(ag->npos, ag->corridor.getPos());
        }
        a->arrived_ = true;
        crowd_->resetMoveTarget(a->crowdIndex_);
        ZeroVelocities(ag);
        // Arrival is where the agent stands: no remainder of the interval to walk.
        a->shownFrom_ = {ag->npos[0], ag->npos[1], ag->npos[2]};
      }
    }
  }
  Transform* t = a->transform();
  if (a->updatePosition) {
    const Vector3 to{ag->npos[0], ag->npos[1], ag->npos[2]};
    const Vector3 shown = share >= 1 ? to : a->shownFrom_ + (to - a->shownFrom_) * share;
    t->SetPosition(shown + Vector3{0, a->baseOffset, 0});
    a->lastWritten_ = t->position();
  }
  if (a->updateRotation && !a->arrived_ && !a->isStopped) {
    Vector3 flat{ag->vel[0], 0, ag->vel[2]};
    if (flat.sqrMagnitude() > 1e-4f) {
      Quaternion want = Quaternion::LookRotation(flat.normalized());
      t->SetRotation(Quaternion::RotateTowards(t->rotation(), want, a->angularSpeed * dt));
    }
  }
}

void NavSystem::TuneCrowd(const std::vector<NavMeshAgent*>& live) {
  ++tuneCount_;
  tuned_.clear();
  for (NavMeshAgent* a : live) {
    dtCrowdAgent* ag = crowd_->getEditableAgent(a->crowdIndex_);
    if (ag && ag->active) tuned_.push_back({ag, a->crowdIndex_});
  }
  for (size_t i = 0; i < tuned_.size(); ++i)
    for (size_t j = i + 1; j < tuned_.size(); ++j) {
      Tuned& p = tuned_[i];
      Tuned& q = tuned_[j];
      const float dx = q.ag->npos[0] - p.ag->npos[0], dz = q.ag->npos[2] - p.ag->npos[2], d2 = dx * dx + dz * dz;
      const float rp = p.ag->params.collisionQueryRange, rq = q.ag->params.collisionQueryRange;
      const float reachP = rp + q.ag->params.radius, reachQ = rq + p.ag->params.radius;
      p.near = p.near || d2 < reachP * reachP;
      q.near = q.near || d2 < reachQ * reachQ;
      // Beyond both query ranges neither finds the other as a neighbour, to steer round or push away.
      const float apart = std::max(rp, rq) + p.ag->params.radius + q.ag->params.radius;
      if (d2 < apart * apart) p.alone = q.alone = false;
    }
  leftOut_.clear();
  for (const Tuned& t : tuned_) {
    dtCrowdAgent* ag = t.ag;
    // The visibility shortcut casts a ray down the path; taking it every second crowd update (agents in turn)
    // straightens the route as well, a few hundredths of a second later.
    if ((tuneCount_ + static_cast<uint64_t>(t.index)) % 2 == 0)
      ag->params.updateFlags |= DT_CROWD_OPTIMIZE_VIS;
    else
      ag->params.updateFlags &= static_cast<unsigned char>(~DT_CROWD_OPTIMIZE_VIS);
    // Velocity sampling is the crowd's dearest step and only steers round other walkers; walls are kept by the
    // path corridor. So it runs for an agent only while another one is within its query range.
    if (t.near)
      ag->params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    else
      ag->params.updateFlags &= static_cast<unsigned char>(~DT_CROWD_OBSTACLE_AVOIDANCE);
    // An agent with nowhere to go, no velocity and nobody within either one's query range (the joystick-driven
    // player, a rival trying clothes on): the update would only put it back onto the spot it stands on, and once
    // it has moved a quarter of its query range gather the walls around it again, so it takes part then.
    const float* c = ag->boundary.getCenter();
    const float bx = ag->npos[0] - c[0], bz = ag->npos[2] - c[2], refresh = ag->params.collisionQueryRange * 0.25f;
    if (t.alone && ag->state == DT_CROWDAGENT_STATE_WALKING && ag->targetState == DT_CROWDAGENT_TARGET_NONE &&
        dtVlenSqr(ag->vel) == 0 && dtVlenSqr(ag->dvel) == 0 && dtVlenSqr(ag->nvel) == 0 &&
        bx * bx + bz * bz <= refresh * refresh) {
      // What the update does last for an agent without a target.
      ag->corridor.reset(ag->corridor.getFirstPoly(), ag->npos);
      ag->partial = false;
      leftOut_.push_back(ag);
    }
  }
}

void NavSystem::Step(float dt) {
  if (!crowd_ || !(dt > 0)) return;
  // A hook added during this fixed step shifts the hook list; never run one step twice.
  if (Time::inFixedTimeStep) {
    if (Time::fixedTime == lastFixedTime_) return;
    lastFixedTime_ = Time::fixedTime;
  }
  std::vector<NavMeshAgent*> live;
  live.reserve(agents_.size());
  for (NavMeshAgent* a : agents_)
    if (a->crowdIndex_ >= 0 && a->IsAlive()) live.push_back(a);
  for (NavMeshAgent* a : live) SyncBeforeUpdate(a);
  float crowdDt = 0;
  if (stepInInterval_ == 0) {
    // Ahead by the whole interval: the transforms catch up over its steps, so they show each moment's position.
    crowdDt = dt * kStepsPerCrowdUpdate;
    for (NavMeshAgent* a : live)
      if (const dtCrowdAgent* ag = crowd_->getAgent(a->crowdIndex_))
        a->shownFrom_ = {ag->npos[0], ag->npos[1], ag->npos[2]};
    TuneCrowd(live);
    // The crowd gathers the agents it updates by their `active` flag.
    for (dtCrowdAgent* ag : leftOut_) {
      ag->active = false;
      ag->targetReplanTime += crowdDt;  // as the update keeps it for every agent; it orders path requests
    }
    crowd_->update(crowdDt, nullptr);
    for (dtCrowdAgent* ag : leftOut_) ag->active = true;
  }
  const float share = static_cast<float>(stepInInterval_ + 1) / kStepsPerCrowdUpdate;
  for (NavMeshAgent* a : live)
    if (a->crowdIndex_ >= 0) SyncAfterUpdate(a, dt, crowdDt, share);
  stepInInterval_ = (stepInInterval_ + 1) % kStepsPerCrowdUpdate;
}

}  // namespace vesk
