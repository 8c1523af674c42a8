#pragma once
// GameObject: a named node of the scene tree that owns its components and its children.

#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Transform.h"

namespace vesk {

class Scene;

/// A node of a scene (or of a dormant template tree). Owns its components and children.
class GameObject : public Object {
 public:
  /// Creates an active object in the active scene, or under `parent`.
  static GameObject* Create(std::string name, Transform* parent = nullptr);
  /// Creates a dormant template: no lifecycle calls run until it is instantiated or added to a scene.
  static std::unique_ptr<GameObject> CreateTemplate(std::string name);
  /// Creates a dormant child under a dormant template node.
  GameObject* CreateChild(std::string childName);

  ~GameObject() override;
  GameObject(const GameObject&) = delete;

  Transform* transform() const { return transform_; }
  std::string tag = "Untagged";
  /// Physics layer (0..31). Queries keep per-layer lists, so a change moves the structure epoch on.
  int layer() const { return layer_; }
  void SetLayer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    HierarchyChanged();
  }
  bool CompareTag(std::string_view t) const { return tag == t; }

  bool activeSelf() const { return activeSelf_; }
  /// Active itself and all its parents (and not destroyed).
  bool activeInHierarchy() const {
    const bool chain = activeEpoch_ == hierarchyEpoch_.load(std::memory_order_relaxed) ? activeChain_ : ActiveChain();
    return chain && IsAlive();
  }
  void SetActive(bool value);
  /// Part of a dormant template (no lifecycle).
  bool isDormant() const { return dormant_; }
  Scene* scene() const;

  /// Adds a component; on an active object its Awake and OnEnable run before this returns.
  /// Adding a Transform subtype replaces the object's transform (keeping pose and children).
  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  template <class T> T* GetComponent() const;
  template <class T> std::vector<T*> GetComponents() const;
  /// Depth-first over this object and its descendants.
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// The first active object with this name in any loaded scene.
  static GameObject* Find(std::string_view name);

  /// Moves on whenever any object anywhere is (de)activated, reparented, destroyed, gains or loses a child or a
  /// component: per-frame passes may keep what they derived from the tree while it stands still.
  static uint64_t structureEpoch() { return hierarchyEpoch_.load(std::memory_order_relaxed); }

  // Tree access for the engine (Transform exposes the public view).
  GameObject* parentObject() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

 private:
  friend class Transform;
  friend class Scene;
  friend class Application;
  friend class Lifecycle;
  friend struct CloneAccess;
  explicit GameObject(std::string name);
  Component* Attach(std::unique_ptr<Component> comp);
  void ReplaceTransform(std::unique_ptr<Transform> t);
  template <class T> static void Prepare(T* raw);
  template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

  Transform* transform_ = nullptr;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;  // roots only; children ask their root
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<GameObject>> children_;
  bool activeSelf_ = true;
  int layer_ = 0;
  bool dormant_ = false;
  bool destroyQueued_ = false;
  // activeInHierarchy is asked many times a frame and changes rarely: each object keeps the answer of its parent
  // chain, good while the structure epoch stands still.
  bool ActiveChain() const;
  static void HierarchyChanged() { hierarchyEpoch_.fetch_add(1, std::memory_order_relaxed); }
  static inline std::atomic<uint64_t> hierarchyEpoch_{1};
  mutable uint64_t activeEpoch_ = 0;  // 0: never cached (the epoch starts at 1)
  mutable bool activeChain_ = false;
};

// ---- templates ----

template <class T>
void GameObject::Prepare(T* raw) {
  if constexpr (std::is_copy_constructible_v<T> && !std::is_abstract_v<T>) {
    raw->cloner_ = [](const Component& c) -> Component* { return new T(static_cast<const T&>(c)); };
  }
  static constexpr std::string_view kName = TypeNameOf<T>();
  raw->typeName_ = kName;
  // Components that do not override a per-frame call stay off that call's list.
  raw->hasUpdate_ = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
  raw->hasLateUpdate_ = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
}

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
  auto comp = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = comp.get();
  Prepare<T>(raw);
  if constexpr (std::is_base_of_v<Transform, T>) {
    ReplaceTransform(std::move(comp));
    return raw;
  } else {
    Attach(std::move(comp));
    return raw;
  }
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_)
    if (c->IsAlive())
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (c->IsAlive())
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
  if (!IsAlive()) return;
  if (!includeInactive && !activeInHierarchy()) return;
  for (const auto& c : components_)
    if (c->IsAlive())
      if (auto* t = dynamic_cast<T*>(c.get())) {
        out.push_back(t);
        if (firstOnly) return;
      }
  for (const auto& child : children_) {
    child->CollectInChildren(out, includeInactive, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, true);
  return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, false);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* g = this; g; g = g->parent_)
    if (T* t = g->GetComponent<T>()) return t;
  return nullptr;
}

template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }

}  // namespace vesk
