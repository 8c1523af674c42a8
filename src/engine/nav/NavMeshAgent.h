#pragma once
// NavMeshAgent: moves its object over the navigation mesh towards a destination, steered by the crowd.
//
// Enabling the agent puts it into the crowd where its object stands (snapped to the mesh); disabling takes it out
// and forgets the destination. While enabled, the crowd owns the position: after every crowd step the transform is
// set to the agent's position and turned towards its velocity. Game code may still move the transform: short moves
// slide along the mesh, long ones (over NavSystem::kTeleportDistance) put the agent down at the new spot.
// Settings (speed, acceleration, radius, isStopped, ...) are plain fields read on every crowd step.

#include <cstdint>
#include <limits>

#include "engine/core/Component.h"
#include "engine/nav/NavMesh.h"

namespace vesk {

class NavSystem;

/// A walking character on the navigation mesh.
class NavMeshAgent : public Component {
 public:
  NavMeshAgent() = default;
  /// Copies the settings only; the copy joins the crowd on its own when enabled.
  NavMeshAgent(const NavMeshAgent& other);
  ~NavMeshAgent() override;

  /// Top speed in metres per second.
  float speed = 3.5f;
  /// Largest change of velocity per second.
  float acceleration = 8.0f;
  /// Turning speed of the transform towards the velocity, degrees per second.
  float angularSpeed = 120.0f;
  /// The agent halts this close to its destination.
  float stoppingDistance = 0.0f;
  /// Radius used to keep agents apart (the mesh's own clearance comes from the build settings).
  float radius = 0.5f;
  float height = 2.0f;
  /// Height of the transform above the mesh surface.
  float baseOffset = 0.0f;
  /// True: the agent holds still but keeps its destination and path; false again: it walks on.
  bool isStopped = false;
  /// Whether the crowd writes the position / rotation to the transform.
  bool updatePosition = true;
  bool updateRotation = true;

  /// Sends the agent towards `target` (snapped to the mesh). False, and nothing changes, when the agent is not on a
  /// mesh, the target is not near the mesh, or no path leads there.
  bool SetDestination(Vector3 target);
  /// The destination on the mesh (the agent's position when it has none).
  Vector3 destination() const;
  /// Forgets the destination; the agent halts.
  void ResetPath();
  /// Puts the agent down at `position` (snapped to the mesh), forgetting its destination. False when the point is
  /// not near the mesh (the agent is then off the mesh until the next successful Warp or re-enable).
  bool Warp(Vector3 position);

  /// Current velocity (zero while stopped, after arrival and off the mesh).
  Vector3 velocity() const;
  /// The velocity the agent wants before acceleration limits.
  Vector3 desiredVelocity() const;
  /// Where the crowd has the agent now (the transform follows after each step).
  Vector3 nextPosition() const;
  /// Distance along the path to the destination; 0 without one, infinity while the path is pending.
  float remainingDistance() const;
  /// Whether the agent has a destination with a computed path (true also after arrival, until a new request).
  bool hasPath() const;
  /// Whether a path request is still being computed.
  bool pathPending() const;
  /// Whether the path leads to the destination itself.
  NavMeshPathStatus pathStatus() const;
  /// Whether the agent stands on a navigation mesh (enabled, mesh present, placed).
  bool isOnNavMesh() const { return crowdIndex_ >= 0; }
  /// Whether the agent reached its destination (within stoppingDistance) and halted.
  bool arrived() const { return arrived_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavSystem;
  bool RequestMove();
  void ClearRuntime();

  int crowdIndex_ = -1;
  bool registered_ = false;
  bool hasDestination_ = false;
  bool arrived_ = false;
  bool appliedStopped_ = false;
  Vector3 destination_;
  uint64_t targetRef_ = 0;
  Vector3 lastWritten_;  // transform position after our last write, to notice moves by game code
  Vector3 shownFrom_;    // crowd position at the start of the crowd interval, where the transform moves on from
  float appliedSpeed_ = -1, appliedAccel_ = -1, appliedRadius_ = -1, appliedHeight_ = -1;
};

}  // namespace vesk
