#pragma once
// NavSystem: the engine service that owns the Detour navigation mesh, its query object and the crowd that moves
// every enabled NavMeshAgent.
//
// The service runs on the fixed step (Phase::FixedStep, order NavSystem::kHookOrder, before physics), on scaled
// time: timeScale 0 freezes every agent. The crowd itself advances once every kStepsPerCrowdUpdate steps, by that
// many steps at once; the transforms in between move along the straight line to where it put them. Each step:
//   1. per agent: follow moves of its transform made by game code since the last step (short moves slide along the
//      mesh, so walls stop them; moves longer than kTeleportDistance put the agent down at the new spot), apply
//      changed speed/acceleration/radius and isStopped;
//   2. on the first step of an interval: dtCrowd::update for the whole interval, then per agent the arrival check
//      (within stoppingDistance, at least kArrivalEpsilon: the agent halts there at once and reports zero velocity);
//   3. per agent: the transform set to its share of the way from where the interval began to the crowd's position
//      (all of it on the interval's last step, at once for an agent put down or moved by game code) and turned
//      towards the velocity.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtCrowd;
struct dtCrowdAgent;
class dtQueryFilter;

namespace vesk {

class Application;
class NavMeshAgent;

/// Owner of the navigation mesh and the crowd of agents.
class NavSystem {
 public:
  /// Order of the fixed-step hook (before PhysicsWorld).
  static constexpr int kHookOrder = 50;
  /// Most agents at once.
  static constexpr int kMaxAgents = 128;
  /// A transform moved farther than this between steps is a teleport, not a walk.
  static constexpr float kTeleportDistance = 1.0f;
  /// Closest approach that counts as arrival when stoppingDistance is smaller.
  static constexpr float kArrivalEpsilon = 0.05f;
  /// Fixed steps per crowd update. Path following and steering are the dearest part of the step and steer as
  /// smoothly at 25 Hz (at the default fixed step) as at 50; transforms still move on every step.
  static constexpr int kStepsPerCrowdUpdate = 2;

  explicit NavSystem(Application& app);
  ~NavSystem();
  NavSystem(const NavSystem&) = delete;
  NavSystem& operator=(const NavSystem&) = delete;

  /// The navigation service of the current Application (made on first use).
  static NavSystem& Get();

  /// Replaces the mesh (agents are put down again at their positions, their destinations lost). False and an
  /// error log when the data is invalid.
  bool SetNavMesh(NavMeshData data);
  /// Builds with `builder` and installs the result; false (and `error` filled) when the build fails.
  bool Build(const NavMeshBuilder& builder, const NavMeshBuildSettings& settings = {}, std::string* error = nullptr);
  /// Drops the mesh; agents stay registered but off the mesh.
  void ClearNavMesh();
  bool hasNavMesh() const { return navMesh_ != nullptr; }
  /// Settings of the installed mesh.
  const NavMeshBuildSettings& settings() const { return settings_; }

  /// Half-size of the box searched around a point to find the mesh below it (placing agents, destinations).
  Vector3 queryExtents{2.0f, 3.0f, 2.0f};

  /// Nearest point on the mesh within the query box around `p`, or nothing.
  std::optional<Vector3> NearestPoint(Vector3 p) const;
  /// Nearest point within a horizontal distance `maxDistance` (and as much vertically), or nothing.
  std::optional<Vector3> NearestPoint(Vector3 p, float maxDistance) const;
  /// Path between two points; see NavMesh::CalculatePath.
  bool CalculatePath(Vector3 from, Vector3 to, NavMeshPath& path) const;

  /// Advances the crowd by `dt` seconds (the hook calls it; tests may call it directly).
  void Step(float dt);

  /// Agents currently enabled (borrowed pointers).
  const std::vector<NavMeshAgent*>& agents() const { return agents_; }

  // Engine use: the Detour objects (null without a mesh).
  dtNavMesh* navMesh() const { return navMesh_; }
  dtNavMeshQuery* query() const { return query_; }
  dtCrowd* crowd() const { return crowd_; }
  const dtQueryFilter* filter() const;

  // Called by NavMeshAgent.
  void Register(NavMeshAgent* agent);
  void Unregister(NavMeshAgent* agent);
  /// Puts an agent into the crowd at `pos` (snapped to the mesh); false when no mesh point is near.
  bool Place(NavMeshAgent* agent, Vector3 pos);
  void RemoveFromCrowd(NavMeshAgent* agent);

 private:
  void DestroyMesh();
  /// Per-update choice of the crowd's dear options for each agent, and of the agents the update can leave out
  /// (leftOut_; see the definition).
  void TuneCrowd(const std::vector<NavMeshAgent*>& live);
  void SyncBeforeUpdate(NavMeshAgent* agent);
  /// `crowdDt`: the time the crowd just advanced by (0 on the other steps of an interval); `share`: how much of the
  /// way from the interval's start the transform goes.
  void SyncAfterUpdate(NavMeshAgent* agent, float dt, float crowdDt, float share);

  dtNavMesh* navMesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  dtCrowd* crowd_ = nullptr;
  std::unique_ptr<dtQueryFilter> filter_;
  NavMeshBuildSettings settings_;
  std::vector<NavMeshAgent*> agents_;
  double lastFixedTime_ = -1;
  uint64_t tuneCount_ = 0;
  int stepInInterval_ = 0;
  struct Tuned {
    dtCrowdAgent* ag;
    int index;
    bool near = false, alone = true;
  };
  std::vector<Tuned> tuned_;
  std::vector<dtCrowdAgent*> leftOut_;
};

}  // namespace vesk
