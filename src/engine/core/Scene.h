#pragma once
// Scenes own root GameObjects; the scene manager loads them by build index.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace vesk {

/// A loaded scene: its root objects in creation order.
class Scene {
 public:
  Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
  ~Scene();
  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  std::vector<GameObject*> GetRootGameObjects() const;
  int rootCount() const { return static_cast<int>(roots_.size()); }

  /// Moves a dormant tree into this scene and brings it to life (Awake/OnEnable parent-first).
  GameObject* Add(std::unique_ptr<GameObject> tree);

 private:
  friend class GameObject;
  friend class Transform;
  friend class Application;
  friend class Lifecycle;
  friend struct CloneAccess;
  std::string name_;
  int buildIndex_;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

/// Builds a scene's objects when it is loaded.
using SceneBuilder = std::function<void(Scene&)>;

/// Scene loading by build index (0 boot, 1 game); loads happen at the end of the current frame.
struct SceneManager {
  static Scene& GetActiveScene();
  /// Replaces every non-persistent object with a fresh build of scene `buildIndex` at the end of the frame.
  static void LoadScene(int buildIndex);
  /// The same, right now (tests and start-up).
  static void LoadSceneImmediate(int buildIndex);
  static void RegisterScene(int buildIndex, std::string name, SceneBuilder builder);
};

/// Destroys a GameObject (with its subtree) or a component at the end of the phase; it reads as null at once.
void Destroy(Object* obj);
/// Destroys `obj` after `delaySeconds` of scaled time.
void Destroy(Object* obj, float delaySeconds);
/// Destroys right now. Never call it on an object whose code is running further up the stack.
void DestroyImmediate(Object* obj);
/// Keeps a root object (and its subtree) alive across scene loads.
void DontDestroyOnLoad(GameObject* obj);

/// Deep copy of a tree with its components. Refs inside the copied tree point into the copy; others stay.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
/// Copies the component's object and returns the matching component of the copy.
template <class T>
T* Instantiate(const T* originalComponent, Transform* parent = nullptr) {
  const GameObject* go = originalComponent->gameObject();
  GameObject* copy = Instantiate(go, parent);
  if (!copy) return nullptr;
  // Same index in the component list.
  const auto& src = go->components();
  for (size_t i = 0; i < src.size(); ++i)
    if (src[i].get() == originalComponent) return dynamic_cast<T*>(copy->components()[i].get());
  return copy->GetComponent<T>();
}
/// A dormant deep copy (for templates built from templates).
std::unique_ptr<GameObject> CloneTemplate(const GameObject* original);

/// Visits every object of every loaded scene (persistent first), depth-first.
void ForEachGameObject(const std::function<void(GameObject*)>& fn, bool includeInactive);

/// The first component of type T in the loaded scenes.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  T* found = nullptr;
  ForEachGameObject(
      [&](GameObject* g) {
        if (!found)
          for (const auto& c : g->components())
            if (c->IsAlive())
              if (auto* t = dynamic_cast<T*>(c.get())) {
                found = t;
                break;
              }
      },
      includeInactive);
  return found;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  ForEachGameObject(
      [&](GameObject* g) {
        for (const auto& c : g->components())
          if (c->IsAlive())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
      },
      includeInactive);
  return out;
}

}  // namespace vesk
