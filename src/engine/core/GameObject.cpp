#include "engine/core/GameObject.h"

#include "engine/core/Lifecycle.h"

namespace vesk {

GameObject::GameObject(std::string n) : Object(std::move(n)) {
  auto t = std::make_unique<Transform>();
  Prepare<Transform>(t.get());
  t->gameObject_ = this;
  transform_ = t.get();
  // The transform takes slot 0, the slot ReplaceTransform overwrites.
  components_.push_back(std::move(t));
}

GameObject::~GameObject() {
  // Children first, then components, so that nothing outlives what it hangs on.
  children_.clear();
  while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  Application* app = Application::Current();
  std::unique_ptr<GameObject> go(new GameObject(std::move(name)));
  GameObject* raw = go.get();
  if (parent) {
    GameObject* p = parent->gameObject();
    // Dormancy is inherited, so a child of a template stays free of callbacks too.
    raw->dormant_ = p->dormant_;
    raw->parent_ = p;
    p->children_.push_back(std::move(go));
    HierarchyChanged();
    if (!raw->dormant_ && raw->activeInHierarchy()) Lifecycle::Activate(raw);
    return raw;
  }
  if (!app) {
    Debug::LogError("GameObject::Create(\"" + raw->name + "\") needs a running Application; use CreateTemplate for templates");
    return nullptr;
  }
  Scene& scene = app->activeScene();
  raw->scene_ = &scene;
  scene.roots_.push_back(std::move(go));
  Lifecycle::Activate(raw);
  return raw;
}

std::unique_ptr<GameObject> GameObject::CreateTemplate(std::string name) {
  std::unique_ptr<GameObject> go(new GameObject(std::move(name)));
  go->dormant_ = true;
  return go;
}

GameObject* GameObject::CreateChild(std::string childName) {
  return Create(std::move(childName), transform_);
}

bool GameObject::ActiveChain() const {
  const uint64_t epoch = hierarchyEpoch_.load(std::memory_order_relaxed);
  if (activeEpoch_ != epoch) {
    // The walk up ends at the first inactive object or at an ancestor whose cache is already
    // current.
    activeChain_ = activeSelf_ && (!parent_ || parent_->ActiveChain());
    activeEpoch_ = epoch;
  }
  return activeChain_;
}

Scene* GameObject::scene() const {
  const GameObject* g = this;
  while (g->parent_) g = g->parent_;
  return g->scene_;
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  // Read before the flag changes. Under an inactive parent both answers are false, so no callbacks
  // run.
  bool wasActive = activeInHierarchy();
  activeSelf_ = value;
  HierarchyChanged();
  if (dormant_ || !IsAlive()) return;
  bool nowActive = activeInHierarchy();
  if (!wasActive && nowActive) Lifecycle::Activate(this);
  if (wasActive && !nowActive) Lifecycle::Deactivate(this);
}

Component* GameObject::Attach(std::unique_ptr<Component> comp) {
  Component* raw = comp.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(comp));
  HierarchyChanged();
  if (!dormant_ && activeInHierarchy()) {
    raw->awoken_ = true;
    raw->Awake();
    // Awake may have disabled or destroyed the component or switched the object off, hence the
    // second look.
    if (raw->enabled_ && raw->IsAlive() && activeInHierarchy()) Lifecycle::EnableComponent(raw);
  }
  return raw;
}

void GameObject::ReplaceTransform(std::unique_ptr<Transform> t) {
  Transform* old = transform_;
  t->SetLocalPosition(old->localPosition());
  t->SetLocalRotation(old->localRotation());
  t->SetLocalScale(old->localScale());
  t->gameObject_ = this;
  t->isTransform_ = true;
  transform_ = t.get();
  // Frees the old transform, so its pose must be copied before this. Children hang on the
  // GameObject and are not touched.
  components_[0] = std::move(t);
  HierarchyChanged();
}

GameObject* GameObject::Find(std::string_view name) {
  GameObject* found = nullptr;
  ForEachGameObject(
      [&](GameObject* g) {
        if (!found && g->name == name) found = g;
      },
      false);
  return found;
}

}  // namespace vesk
