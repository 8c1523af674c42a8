#pragma once
// Engine-internal: activation, deactivation and destruction of objects and components.

#include "engine/core/Application.h"

namespace vesk {

/// The lifecycle rules in one place (used by GameObject, Scene, Application).
class Lifecycle {
 public:
  /// `go` just became active in the hierarchy: Awake/OnEnable parent-first over the subtree.
  static void Activate(GameObject* go);
  /// `go` just stopped being active in the hierarchy: OnDisable over the subtree, sequences killed.
  static void Deactivate(GameObject* go);
  /// A component was added to an active object, or enabled.
  static void EnableComponent(Component* c);
  static void DisableComponent(Component* c);
  /// Marks a subtree (or one component) dead and queues it for the flush.
  static void MarkDestroyed(Object* obj);
  /// Runs OnDisable/OnDestroy leaf-first for queued objects and frees them, until nothing more is queued.
  static void Flush();
  /// Runs the destruction of one marked object right now.
  static void DestroyNow(Object* obj);
  /// Frees a whole tree that is being torn down with its scene (callbacks run, leaf-first).
  static void TearDownTree(GameObject* go);

 private:
  static void MarkComponent(Component* c);
  static void MarkTree(GameObject* go);
  static void RunDestroyCallbacks(GameObject* go);
  static void RunDestroyCallbacks(Component* c);
  static void Free(Object* obj);
};

}  // namespace vesk
