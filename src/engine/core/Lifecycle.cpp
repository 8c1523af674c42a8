#include "engine/core/Lifecycle.h"

#include <algorithm>

#include "engine/tasks/TaskScheduler.h"

namespace vesk {

namespace {
// Callbacks may add or remove components, which would invalidate iterators into the live list.
// Callers walk this copy and skip refs that read null.
std::vector<Ref<Component>> SnapshotComponents(GameObject* go) {
  std::vector<Ref<Component>> out;
  out.reserve(go->components().size());
  for (const auto& c : go->components()) out.emplace_back(c.get());
  return out;
}
std::vector<Ref<GameObject>> SnapshotChildren(GameObject* go) {
  std::vector<Ref<GameObject>> out;
  out.reserve(go->children().size());
  for (const auto& c : go->children()) out.emplace_back(c.get());
  return out;
}
}  // namespace

void Lifecycle::Activate(GameObject* go) {
  if (!go || go->dormant_ || !go->IsAlive() || !go->activeInHierarchy()) return;
  for (auto& ref : SnapshotComponents(go)) {
    Component* c = ref.get();
    if (!c) continue;
    if (!go->activeInHierarchy()) return;  // a callback switched the object off again
    if (!c->awoken_) {
      // Set before the call, so an activation triggered from inside Awake does not run it again.
      c->awoken_ = true;
      c->Awake();
    }
    // Awake may already have enabled the component through SetEnabled, or destroyed it or switched
    // the object off.
    if (c->enabled_ && !c->enableCalled_ && c->IsAlive() && go->activeInHierarchy()) EnableComponent(c);
  }
  for (auto& ref : SnapshotChildren(go)) {
    GameObject* child = ref.get();
    if (child && child->activeSelf_ && go->activeInHierarchy()) Activate(child);
  }
}

void Lifecycle::Deactivate(GameObject* go) {
  if (!go || go->dormant_) return;
  Application* app = Application::Current();
  for (auto& ref : SnapshotComponents(go)) {
    Component* c = ref.get();
    if (!c) continue;
    if (c->enableCalled_) DisableComponent(c);
    // Also reached for disabled components, since disabling alone does not stop their coroutines.
    if (app) app->tasks().StopAllOf(c);
  }
  for (auto& ref : SnapshotChildren(go)) {
    GameObject* child = ref.get();
    // A child that is itself switched off was already inactive, so its subtree has had these
    // calls.
    if (child && child->activeSelf_) Deactivate(child);
  }
}

void Lifecycle::EnableComponent(Component* c) {
  if (c->enableCalled_ || c->isTransform_) return;
  Application* app = Application::Current();
  if (!app) return;
  // Set before OnEnable, so a nested enable returns at once and DisableComponent knows there is
  // something to undo.
  c->enableCalled_ = true;
  app->AddToList(Application::kEnabled, c);
  if (c->hasUpdate_) app->AddToList(Application::kUpdate, c);
  if (c->hasLateUpdate_) app->AddToList(Application::kLateUpdate, c);
  // A component switched off and on again while its Start is pending keeps its one queue entry.
  if (!c->started_ && !c->startQueued_) {
    c->startQueued_ = true;
    app->pendingStarts_.emplace_back(c);
  }
  c->OnEnable();
}

void Lifecycle::DisableComponent(Component* c) {
  if (!c->enableCalled_) return;
  c->enableCalled_ = false;
  if (Application* app = Application::Current())
    for (auto id : {Application::kEnabled, Application::kUpdate, Application::kLateUpdate}) app->RemoveFromList(id, c);
  c->OnDisable();
}

// Dead components leave the per-frame lists at once (OnDisable still runs at the flush).
void Lifecycle::MarkComponent(Component* c) {
  // The kEnabled entry stays until DisableComponent removes it.
  ObjectTable::MarkDead(c->handle());
  GameObject::HierarchyChanged();  // what was derived from the tree may have counted on this one
  if (Application* app = Application::Current()) {
    app->RemoveFromList(Application::kUpdate, c);
    app->RemoveFromList(Application::kLateUpdate, c);
  }
}

// The whole subtree is marked before any destroy callback runs, so no callback finds a part of it
// still alive.
void Lifecycle::MarkTree(GameObject* go) {
  ObjectTable::MarkDead(go->handle());
  for (const auto& c : go->components()) MarkComponent(c.get());  // the Transform at least: the epoch moves on
  for (const auto& ch : go->children()) MarkTree(ch.get());
}

void Lifecycle::MarkDestroyed(Object* obj) {
  VESK_ASSERT(Application::OnMainThreadOrNoRun(),
              "Destroy called off the main thread; post it to the run's dispatcher queue");
  if (!obj || !obj->IsAlive()) return;  // a second Destroy is ignored
  Application* app = Application::Current();
  if (auto* go = dynamic_cast<GameObject*>(obj)) {
    if (go->destroyQueued_) return;
    go->destroyQueued_ = true;
    MarkTree(go);
  } else if (auto* c = dynamic_cast<Component*>(obj)) {
    if (c->isTransform_) {
      Debug::LogError("Destroying the Transform of '" + c->gameObject()->name +
                      "' is not allowed; destroy the GameObject instead");
      return;
    }
    MarkComponent(c);
  } else {
    ObjectTable::MarkDead(obj->handle());
  }
  if (app)
    app->destroyQueue_.push_back({obj, obj->handle()});
  else
    DestroyNow(obj);
}

void Lifecycle::RunDestroyCallbacks(Component* c) {
  Application* app = Application::Current();
  if (c->enableCalled_) DisableComponent(c);
  if (app) app->tasks().StopAllOf(c);
  if (c->awoken_ && !c->gameObject()->dormant_) {
    // Cleared first, so OnDestroy runs once even if destruction comes round again.
    c->awoken_ = false;
    c->OnDestroy();
  }
}

void Lifecycle::RunDestroyCallbacks(GameObject* go) {
  // Leaf-first: children before their parent, components in reverse order.
  for (size_t i = go->children_.size(); i-- > 0;)
    if (i < go->children_.size()) RunDestroyCallbacks(go->children_[i].get());
  // Callbacks may shrink the list. With 3 components i runs 2, 1, 0, and an index past the new end
  // is skipped.
  for (size_t i = go->components_.size(); i-- > 0;)
    if (i < go->components_.size()) RunDestroyCallbacks(go->components_[i].get());
}

void Lifecycle::Free(Object* obj) {
  if (auto* go = dynamic_cast<GameObject*>(obj)) {
    std::vector<std::unique_ptr<GameObject>>* list = nullptr;
    if (go->parent_)
      list = &go->parent_->children_;
    else if (go->scene_)
      list = &go->scene_->roots_;
    if (list) {
      auto it = std::find_if(list->begin(), list->end(), [&](const auto& p) { return p.get() == go; });
      if (it != list->end()) {
        // Taken out of the list before it is freed, so destructors run against a tree that no
        // longer holds it.
        std::unique_ptr<GameObject> doomed = std::move(*it);
        list->erase(it);
        GameObject::HierarchyChanged();
        doomed.reset();
        return;
      }
    }
    // A dormant root not owned by any list belongs to whoever holds its unique_ptr.
    return;
  }
  if (auto* c = dynamic_cast<Component*>(obj)) {
    auto& comps = c->gameObject()->components_;
    auto it = std::find_if(comps.begin(), comps.end(), [&](const auto& p) { return p.get() == c; });
    if (it != comps.end()) {
      std::unique_ptr<Component> doomed = std::move(*it);
      comps.erase(it);
      GameObject::HierarchyChanged();
    }
  }
}

void Lifecycle::DestroyNow(Object* obj) {
  Handle h = obj->handle();
  if (!ObjectTable::Exists(h)) return;
  if (auto* go = dynamic_cast<GameObject*>(obj)) {
    // Objects from MarkDestroyed arrive marked; a tree coming through TearDownTree may not be.
    if (!go->destroyQueued_) {
      go->destroyQueued_ = true;
      MarkTree(go);
    }
    RunDestroyCallbacks(go);
  } else if (auto* c = dynamic_cast<Component*>(obj)) {
    if (c->isTransform_) return;
    MarkComponent(c);
    RunDestroyCallbacks(c);
  }
  // The callbacks may have led to the object being freed already.
  if (ObjectTable::Exists(h)) Free(obj);
}

void Lifecycle::Flush() {
  Application* app = Application::Current();
  if (!app) return;
  // Destroy handlers may queue more; loop until quiet.
  for (int round = 0; !app->destroyQueue_.empty(); ++round) {
    // The batch is moved out because handlers append to destroyQueue_ while it runs; their entries
    // form the next round. If a parent and then its child are queued, freeing the parent takes the
    // child along, and the handle check skips the second entry.
    auto batch = std::move(app->destroyQueue_);
    app->destroyQueue_.clear();
    for (const auto& q : batch)
      if (ObjectTable::Exists(q.handle)) DestroyNow(q.object);
    if (round > 1000) {
      Debug::LogError("Destroy handlers keep queuing more objects; giving up after 1000 rounds");
      // Ends a cycle in which every OnDestroy queues another object. Entries dropped here stay
      // marked dead but are not freed by this flush.
      app->destroyQueue_.clear();
      break;
    }
  }
}

void Lifecycle::TearDownTree(GameObject* go) { DestroyNow(go); }

}  // namespace vesk
