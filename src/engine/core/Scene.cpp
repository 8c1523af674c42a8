#include "engine/core/Scene.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/Time.h"

namespace vesk {

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  // Roots that are no longer alive may still sit in the list; they are left out, so the result can
  // be shorter than rootCount().
  for (const auto& r : roots_)
    if (r->IsAlive()) out.push_back(r.get());
  return out;
}

/// Engine-internal access for cloning and waking dormant trees.
struct CloneAccess {
  // Flags the whole subtree, since Transform::SetParent compares the flags of single objects and
  // relies on a tree being of one kind.
  static void SetDormant(GameObject* go, bool dormant) {
    go->dormant_ = dormant;
    for (const auto& c : go->children_) SetDormant(c.get(), dormant);
  }
  static void SetScene(GameObject* go, Scene* s) { go->scene_ = s; }
  // Writes the back link only; the caller must also move the owning unique_ptr into the matching
  // list.
  static void SetParentLink(GameObject* child, GameObject* parent) {
    child->parent_ = parent;
    GameObject::HierarchyChanged();
  }
  static std::vector<std::unique_ptr<GameObject>>& Children(GameObject* go) { return go->children_; }
  static std::vector<std::unique_ptr<GameObject>>& Roots(Scene& s) { return s.roots_; }

  static std::unique_ptr<GameObject> CloneTree(const GameObject* src, CloneScope& scope) {
    std::unique_ptr<GameObject> copy(new GameObject(src->name));
    // Mapped before the children are copied, so the scope knows all the copied objects by the time
    // Remap runs.
    scope.Map(src, copy.get());
    // Whatever the constructor added goes, so that the copy holds just the components cloned from
    // the source.
    copy->components_.clear();
    copy->transform_ = nullptr;
    for (const auto& comp : src->components_) {
      if (!comp->IsAlive()) continue;
      if (!comp->cloner_) {
        Debug::LogError("Instantiate: component " + std::string(comp->typeName()) + " of '" + src->name +
                        "' cannot be copied (it is not copy-constructible); the copy goes without it");
        continue;
      }
      Component* cc = comp->cloner_(*comp);
      cc->gameObject_ = copy.get();
      copy->components_.emplace_back(cc);
      // The first transform found becomes the object's transform.
      if (cc->isTransform_ && !copy->transform_) copy->transform_ = static_cast<Transform*>(cc);
    }
    copy->tag = src->tag;
    copy->layer_ = src->layer_;
    copy->activeSelf_ = src->activeSelf_;
    // Dormant whatever the source was, so copying a live object still gives a sleeping tree that
    // runs no callbacks until it is attached.
    copy->dormant_ = true;
    for (const auto& child : src->children_) {
      if (!child->IsAlive()) continue;
      auto cc = CloneTree(child.get(), scope);
      cc->parent_ = copy.get();
      copy->children_.push_back(std::move(cc));
    }
    return copy;
  }
};

// Activation comes last because the callbacks it runs may ask for the scene or parent, which must
// be in place by then. A null tree gives null.
GameObject* Scene::Add(std::unique_ptr<GameObject> tree) {
  if (!tree) return nullptr;
  GameObject* raw = tree.get();
  CloneAccess::SetDormant(raw, false);
  CloneAccess::SetParentLink(raw, nullptr);
  CloneAccess::SetScene(raw, this);
  roots_.push_back(std::move(tree));
  Lifecycle::Activate(raw);
  return raw;
}

// Needs a current Application, as do the three forwards below.
Scene& SceneManager::GetActiveScene() { return Application::Current()->activeScene(); }
void SceneManager::LoadScene(int buildIndex) { Application::Current()->RequestSceneLoad(buildIndex); }
void SceneManager::LoadSceneImmediate(int buildIndex) { Application::Current()->LoadSceneNow(buildIndex); }
void SceneManager::RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
  Application::Current()->RegisterScene(buildIndex, std::move(name), std::move(builder));
}

void Destroy(Object* obj) { Lifecycle::MarkDestroyed(obj); }

void Destroy(Object* obj, float delaySeconds) {
  Application* app = Application::Current();
  // No delay, a negative one or no Application to keep the timer means destruction without delay.
  // Otherwise the deadline is on the scaled clock: at time 10 a delay of 2.5 is due at 12.5, and a
  // pause holds it back.
  if (!obj || !app || delaySeconds <= 0) return Destroy(obj);
  app->DestroyLater(obj, Time::time + delaySeconds);
}

void DestroyImmediate(Object* obj) {
  // An object already marked by Destroy is left to the destruction that is pending for it.
  if (!obj || !obj->IsAlive()) return;
  Lifecycle::MarkDestroyed(obj);
  Lifecycle::DestroyNow(obj);
}

void DontDestroyOnLoad(GameObject* go) {
  Application* app = Application::Current();
  if (!go || !app || go->isDormant()) return;
  if (go->parentObject()) {
    Debug::LogWarning("DontDestroyOnLoad only works for root GameObjects ('" + go->name + "')");
    return;
  }
  Scene* from = go->scene();
  Scene& to = app->persistentScene();
  if (from == &to) return;
  auto& roots = CloneAccess::Roots(*from);
  for (auto it = roots.begin(); it != roots.end(); ++it)
    if (it->get() == go) {
      // Ownership is taken out before the erase, which would otherwise delete the object. The loop
      // must end here because the erase invalidates the iterator.
      std::unique_ptr<GameObject> moved = std::move(*it);
      roots.erase(it);
      CloneAccess::SetScene(go, &to);
      CloneAccess::Roots(to).push_back(std::move(moved));
      return;
    }
}

std::unique_ptr<GameObject> CloneTemplate(const GameObject* original) {
  if (!original) return nullptr;
  CloneScope scope;
  auto copy = CloneAccess::CloneTree(original, scope);
  // Remapping waits for the complete tree, since a reference in the first child may point to an
  // object under the second.
  scope.Remap();
  return copy;
}

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
  if (!original) {
    Debug::LogError("Instantiate: the object to copy is null (was it destroyed?)");
    return nullptr;
  }
  Application* app = Application::Current();
  auto copy = CloneTemplate(original);
  GameObject* raw = copy.get();
  Vector3 wp = original->transform()->position();
  Quaternion wr = original->transform()->rotation();
  if (parent) {
    GameObject* p = parent->gameObject();
    CloneAccess::SetParentLink(raw, p);
    CloneAccess::Children(p).push_back(std::move(copy));
    // Keeps position and rotation only; the copied local scale stays, so the parent's scale
    // applies on top. With the original at world x 5 and a plain parent at x 2, the copy gets
    // local x 3; without the flag it keeps the original's local pose.
    if (worldPositionStays) {
      raw->transform()->SetPosition(wp);
      raw->transform()->SetRotation(wr);
    }
    // Under a dormant parent the copy becomes part of that template and stays asleep.
    if (!p->isDormant()) {
      CloneAccess::SetDormant(raw, false);
      Lifecycle::Activate(raw);
    }
    return raw;
  }
  if (!app) {
    Debug::LogError("Instantiate of '" + original->name + "' needs a running Application (or a parent template)");
    return nullptr;
  }
  return app->activeScene().Add(std::move(copy));
}

GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation, Transform* parent) {
  // Sends null to the other overload for its error message.
  if (!original) return Instantiate(original, parent);
  // Place before waking so Awake sees the final pose.
  auto copy = CloneTemplate(original);
  GameObject* raw = copy.get();
  Application* app = Application::Current();
  if (parent) {
    GameObject* p = parent->gameObject();
    CloneAccess::SetParentLink(raw, p);
    CloneAccess::Children(p).push_back(std::move(copy));
    raw->transform()->SetPosition(position);
    raw->transform()->SetRotation(rotation);
    if (!p->isDormant()) {
      CloneAccess::SetDormant(raw, false);
      Lifecycle::Activate(raw);
    }
    return raw;
  }
  // The copy has no parent here, so its local pose is its world pose.
  raw->transform()->SetLocalPosition(position);
  raw->transform()->SetLocalRotation(rotation);
  if (!app) return nullptr;
  return app->activeScene().Add(std::move(copy));
}

namespace {
// An inactive object hides its whole subtree unless includeInactive is set. Children are walked by
// index with the size read anew each time, because fn may add some and reallocate the list.
void Visit(GameObject* go, const std::function<void(GameObject*)>& fn, bool includeInactive) {
  if (!go->IsAlive()) return;
  if (!includeInactive && !go->activeSelf()) return;
  fn(go);
  for (size_t i = 0; i < go->children().size(); ++i) Visit(go->children()[i].get(), fn, includeInactive);
}
}  // namespace

void ForEachGameObject(const std::function<void(GameObject*)>& fn, bool includeInactive) {
  Application* app = Application::Current();
  if (!app) return;
  for (Scene* s : {&app->persistentScene(), &app->activeScene()}) {
    // Works on a copy of the list so that fn may add roots; it must not free a root still to be
    // visited, as the copy holds raw pointers.
    auto roots = s->GetRootGameObjects();
    for (GameObject* r : roots) Visit(r, fn, includeInactive);
  }
}

}  // namespace vesk
