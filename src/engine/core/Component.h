#pragma once
// Components: the game's behaviour attached to GameObjects, with the lifecycle calls of the frame loop.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tasks/Task.h"

namespace vesk {

class GameObject;
class Transform;
class Collider;
class Application;

/// Handle of a started timed sequence, for StopCoroutine.
struct Coroutine {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const Coroutine&) const = default;
};

/// Base of every component. Override the lifecycle calls you need; the engine calls them on the main thread.
class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other);
  ~Component() override;

  /// The object this component is attached to (never null while alive).
  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view t) const;

  /// Disabled components get no per-frame calls; their object stays as it is.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  /// Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;

  /// Starts a timed sequence owned by this component; it runs until its first wait right away.
  Coroutine StartCoroutine(Task task);
  void StopCoroutine(Coroutine c);
  void StopAllCoroutines();

  /// Name of the concrete type ("PlayerController"), for logs and singletons.
  std::string_view typeName() const { return typeName_; }

  // Lifecycle, called by the engine.
  /// Once, when the component is created on an active object (or when its object first becomes active).
  virtual void Awake() {}
  /// Each time the component becomes enabled and active.
  virtual void OnEnable() {}
  /// Once, just before the first Update.
  virtual void Start() {}
  virtual void Update() {}
  /// After every Update and timed sequence of the frame.
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  /// Once, when the component or its object is destroyed (only if Awake ran).
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider* other) {}
  virtual void OnTriggerStay(Collider* other) {}
  virtual void OnTriggerExit(Collider* other) {}
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationQuit() {}

  /// Copy of this component for Instantiate (set up by AddComponent).
  using Cloner = Component* (*)(const Component&);
  Cloner cloner() const { return cloner_; }

 private:
  friend class GameObject;
  friend class Application;
  friend class Scene;
  friend class Lifecycle;
  friend struct CloneAccess;
  friend class Transform;
  GameObject* gameObject_ = nullptr;
  Cloner cloner_ = nullptr;
  std::string_view typeName_ = "Component";
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool isTransform_ = false;
  bool hasUpdate_ = true;      // overrides Update (known at AddComponent)
  bool hasLateUpdate_ = true;  // overrides LateUpdate
  // Slots in the Application's call lists: all enabled, Update, LateUpdate.
  int32_t listIndex_[3] = {-1, -1, -1};
};

/// The type name of T without namespaces, e.g. "AdsManager".
template <class T>
constexpr std::string_view TypeNameOf() {
  std::string_view p = __PRETTY_FUNCTION__;
  auto start = p.find("T = ") + 4;
  auto end = p.find_first_of(";]", start);
  std::string_view full = p.substr(start, end - start);
  auto lt = full.find('<');
  std::string_view head = lt == std::string_view::npos ? full : full.substr(0, lt);
  auto colon = head.rfind("::");
  return colon == std::string_view::npos ? full : full.substr(colon + 2);
}

}  // namespace vesk
