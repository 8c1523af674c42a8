#pragma once
// Position, rotation and scale of a GameObject, and its place in the hierarchy.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/StampedCache.h"

namespace vesk {

enum class Space { World, Self };

/// Pose relative to the parent; world values are derived on demand from the chain of parents.
class Transform : public Component {
 public:
  Transform();
  Transform(const Transform&) = default;

  // The local pose sits behind setters so that a change is known when it happens: each one takes a fresh
  // tick of a process-wide pose clock, and caches of anything derived from world poses (collider shapes,
  // canvas layout) ask the chain's stamps instead of comparing poses.
  const Vector3& localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p);
  const Quaternion& localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q);
  const Vector3& localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s);

  /// The pose clock: it moves on with every change of any transform's local pose.
  static uint64_t poseClock() { return poseClock_.load(std::memory_order_relaxed); }
  /// Moves the pose clock on and returns the new value: the stamp of a change to anything else a world pose
  /// cache depends on (a collider's shape settings).
  static uint64_t Tick() { return poseClock_.fetch_add(1, std::memory_order_relaxed) + 1; }
  /// The pose clock's value at this transform's last local pose change. A world pose computed when the clock
  /// read c is still right while no transform up the chain has a stamp above c (and the chain is the same).
  uint64_t poseStamp() const { return poseStamp_; }
  /// Like poseStamp, for what a rect layout reads (position, anchors, pivot, size), and carried up through
  /// every RectTransform parent: a canvas whose stamp has not moved needs no layout pass.
  uint64_t layoutStamp() const { return layoutStamp_; }
  /// The newest pose stamp in this transform's subtree (itself included), and of the changes reported by
  /// MarkSubtreeChanged: a cache of anything computed from poses below a root holds while it stands still.
  uint64_t subtreeStamp() const { return subtreeStamp_; }
  /// Carries `stamp` up from this transform to its root.
  void MarkSubtreeChanged(uint64_t stamp) {
    for (Transform* t = this; t; t = t->parent()) t->subtreeStamp_ = stamp;
  }

  /// World position, rotation and scale computed together in one walk up the parents.
  struct WorldPose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
  };
  /// Kept from the last call while the parents are the same objects and none of the chain has changed since.
  WorldPose worldPose() const {
    const RawPose& r = RawWorld();
    return {r.position, worldRotation_, r.scale};
  }

  Vector3 position() const;
  void SetPosition(Vector3 p);
  Quaternion rotation() const;
  void SetRotation(Quaternion q);
  /// World Euler angles in degrees.
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }
  /// Product of the scales up the chain (no shear).
  Vector3 lossyScale() const;

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  /// Turns the object so that its forward points along `dir`.
  void SetForward(Vector3 dir) { SetRotation(Quaternion::LookRotation(dir)); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }
  Matrix4x4 localToWorldMatrix() const;

  void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::up());
  void LookAt(const Transform* target, Vector3 worldUp = Vector3::up()) { LookAt(target->position(), worldUp); }
  void Translate(Vector3 delta, Space space = Space::Self);
  void Rotate(Vector3 eulerDegrees, Space space = Space::Self);

  // Hierarchy.
  Transform* parent() const;
  /// Reparents (nullptr: to the scene root). With worldPositionStays the world pose is kept.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  Transform* root() const;
  int childCount() const;
  Transform* GetChild(int index) const;
  /// A descendant by name, or by a "a/b/c" path of child names.
  Transform* Find(std::string_view nameOrPath) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform* other) const;
  void DetachChildren();

 protected:
  /// Stamps a pose change; a rect transform's also marks its layout up to its canvas.
  void PoseChanged() {
    StampPose();
    if (isRect_) LayoutChanged(poseStamp_);
  }
  /// Stamps a change of what the rect layout reads, on this transform and its RectTransform parents.
  void LayoutChanged(uint64_t stamp);
  /// Stamps a pose change that is no layout input (the layout pass's own writes).
  void StampPose() {
    poseStamp_ = Tick();
    MarkSubtreeChanged(poseStamp_);
  }

  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
  bool isRect_ = false;

 private:
  inline static std::atomic<uint64_t> poseClock_{1};
  uint64_t poseStamp_ = Tick();
  uint64_t layoutStamp_ = poseStamp_;
  uint64_t subtreeStamp_ = poseStamp_;
  // The world pose composed down from the root without normalising on the way (as one walk down the chain
  // does), kept with the pose clock and structure epoch it was composed at and the parent's composition it
  // started from: a change recomposes the chain below it only, bit for bit as a full walk.
  struct RawPose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
  };
  const RawPose& RawWorld() const;
  mutable RawPose raw_{};
  mutable Quaternion worldRotation_{};  // raw_.rotation normalised
  mutable StampedCache world_;
  mutable uint64_t worldVersion_ = 0;        // moves on with each composition
  mutable uint64_t parentWorldVersion_ = 0;  // the parent's worldVersion_ this one was composed from

  /// The list that owns `go`: its parent's children or its scene's roots.
  static std::vector<std::unique_ptr<GameObject>>* ListOf(GameObject* go);
};

}  // namespace vesk
