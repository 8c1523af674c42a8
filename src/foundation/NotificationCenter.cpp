/*
 * Maps notification names to observers and delivers each post later, through the dispatcher's
 * queue. PostNotification moves to the main thread if needed, snapshots the observers and queues
 * Deliver, so it returns before handlers run. Deliver then looks up handlers, which SetHandler
 * stores separately by component ID and handler name. Observer lists belong to one center, while
 * the handler table is shared by all centers.
 */
#include "foundation/NotificationCenter.h"

#include <algorithm>

#include "foundation/MainThreadDispatcher.h"

namespace Tolvar::Utilities {

NotificationCenter* NotificationCenter::DefaultCenter() {
  if (!_defaultCenter) {
    std::lock_guard lock(Lock);
    if (!_defaultCenter) {
      vesk::GameObject* go = vesk::GameObject::Create("Default Notification Center");
      if (!go) return nullptr;
      go->AddComponent<NotificationCenter>();
    }
  }
  return _defaultCenter.get();
}

void NotificationCenter::Awake() {
  // A second center stays alive but does not become the default, and it skips the set-up below.
  if (_defaultCenter && _defaultCenter.get() != this) return;
  _defaultCenter = this;
  vesk::DontDestroyOnLoad(gameObject()->transform()->root()->gameObject());
  // The handler table is static and would otherwise outlast the center into the next run.
  if (auto* app = vesk::Application::Current()) app->OnTeardown([] { handlers_.clear(); });
}

void NotificationCenter::OnDestroy() {
  if (_defaultCenter.handle() == handle()) _defaultCenter.reset();
}

void NotificationCenter::AddObserver(vesk::Component* observer, const std::string& name) {
  if (name.empty()) {
    vesk::Debug::Log("Null name specified for notification in AddObserver.");
    return;
  }
  auto& list = _notifications[name];
  // Registering the same observer twice for a name keeps one entry, so it gets one delivery per
  // post.
  for (const auto& o : list)
    if (o.handle() == observer->handle()) return;
  list.emplace_back(observer);
}

void NotificationCenter::AddObserver(vesk::Component* observer, const std::string& name, vesk::Component*) {
  AddObserver(observer, name);
}

void NotificationCenter::RemoveObserver(vesk::Component* observer, const std::string& name) {
  auto it = _notifications.find(name);
  if (it == _notifications.end()) return;
  auto& list = it->second;
  list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& o) { return o.handle() == observer->handle(); }),
             list.end());
  // Names without observers are dropped, so a later post takes the "not found" exit.
  if (list.empty()) _notifications.erase(it);
}

void NotificationCenter::PostNotification(vesk::Component* sender, const std::string& name) {
  PostNotification(Notification(sender, name));
}

void NotificationCenter::PostNotification(vesk::Component* sender, const std::string& name, std::any data) {
  PostNotification(Notification(sender, name, std::move(data)));
}

void NotificationCenter::PostNotification(Notification n) {
  if (!vesk::Application::IsMainThread()) {
    // The observer map belongs to the main thread: a post from elsewhere is carried over whole.
    vesk::Ref<NotificationCenter> self(this);
    // The center may be gone when this runs, so self is checked again and the post is dropped in
    // that case. The lambda is mutable so that n can be moved on.
    MainThreadDispatcher::RunOnMainThread([self, n = std::move(n)]() mutable {
      if (NotificationCenter* c = self.get()) c->PostNotification(std::move(n));
    });
    return;
  }
  vesk::Debug::Log("PostNotification: " + n.name);
  if (n.name.empty()) {
    vesk::Debug::Log("Null name sent to PostNotification.");
    return;
  }
  auto it = _notifications.find(n.name);
  if (it == _notifications.end()) {
    vesk::Debug::Log("Notify list not found in PostNotification.");
    return;
  }
  // Later registrations do not affect this delivery.
  std::vector<vesk::Ref<vesk::Component>> copy = it->second;
  // Kept index for index with copy, so Deliver can still identify an observer whose reference no
  // longer resolves.
  std::vector<vesk::Handle> handles;
  for (const auto& r : copy) handles.push_back(r.handle());
  vesk::Ref<NotificationCenter> self(this);
  // Makes sure a dispatcher exists to drain the queue. Creation is for the main thread only, so it
  // comes after the thread check.
  MainThreadDispatcher::Instance();
  MainThreadDispatcher::RunOnMainThread([self, n = std::move(n), copy = std::move(copy), handles = std::move(handles)] {
    if (NotificationCenter* c = self.get()) c->Deliver(n, copy, handles);
  });
}

void NotificationCenter::Deliver(const Notification& n, const std::vector<vesk::Ref<vesk::Component>>& observers,
                                 const std::vector<vesk::Handle>& handles) {
  std::string handler = n.name;
  // "Shop.Items.Bought" looks for the handler "Bought"; a name without a dot is used whole.
  if (auto dot = handler.rfind('.'); dot != std::string::npos) handler = handler.substr(dot + 1);
  std::vector<vesk::Handle> gone;
  for (size_t i = 0; i < observers.size(); ++i) {
    vesk::Component* obs = observers[i].get();
    if (!obs) {
      gone.push_back(handles[i]);
      continue;
    }
    // Handlers are looked up on every component of the observer's object, not just on the
    // observer, so a sibling component can answer for it.
    for (const auto& comp : obs->gameObject()->components()) {
      if (!comp->IsAlive()) continue;
      auto hc = handlers_.find(comp->GetInstanceID());
      if (hc == handlers_.end()) continue;
      auto h = hc->second.find(handler);
      if (h != hc->second.end()) h->second(n);
    }
  }
  if (gone.empty()) return;
  // Looked up afresh, because registrations may have changed between the post and this delivery,
  // or in the handlers just called.
  auto it = _notifications.find(n.name);
  if (it == _notifications.end()) return;
  auto& list = it->second;
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](const auto& o) { return std::find(gone.begin(), gone.end(), o.handle()) != gone.end(); }),
             list.end());
  if (list.empty()) _notifications.erase(it);
}

// Setting the same name again replaces the earlier handler. This alone subscribes to nothing:
// delivery also needs an AddObserver call for a component on the same object.
void NotificationCenter::SetHandler(vesk::Component* component, const std::string& handlerName, Handler handler) {
  handlers_[component->GetInstanceID()][handlerName] = std::move(handler);
}

size_t NotificationCenter::ObserverCount(const std::string& name) const {
  // Uses find, so asking about an unknown name adds no empty list.
  auto it = _notifications.find(name);
  return it == _notifications.end() ? 0 : it->second.size();
}

}  // namespace Tolvar::Utilities
