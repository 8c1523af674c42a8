#include "engine/core/Component.h"

#include "engine/core/Lifecycle.h"
#include "engine/tasks/TaskScheduler.h"

namespace vesk {

// A copy starts life detached: the engine attaches it and runs its own lifecycle.
Component::Component(const Component& other)
    : Object(other), cloner_(other.cloner_), typeName_(other.typeName_), enabled_(other.enabled_),
      isTransform_(other.isTransform_), hasUpdate_(other.hasUpdate_), hasLateUpdate_(other.hasLateUpdate_) {}

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }
const std::string& Component::tag() const { return gameObject_->tag; }
bool Component::CompareTag(std::string_view t) const { return gameObject_ && gameObject_->tag == t; }

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  // On a detached, dormant or inactive object the flag is merely stored; Lifecycle::Activate reads
  // it when the object becomes active.
  if (!gameObject_ || gameObject_->isDormant() || !IsAlive()) return;
  if (!gameObject_->activeInHierarchy()) return;
  if (value)
    Lifecycle::EnableComponent(this);
  else
    Lifecycle::DisableComponent(this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ && IsAlive() && gameObject_->activeInHierarchy();
}

Coroutine Component::StartCoroutine(Task task) {
  Application* app = Application::Current();
  if (!app || !IsAlive() || !gameObject_ || !gameObject_->activeInHierarchy() || gameObject_->isDormant()) {
    Debug::LogWarning("Coroutine couldn't be started because the game object '" + (gameObject_ ? gameObject_->name : name) +
                      "' is inactive");
    // Id 0 is the empty handle: it tests false, and StopCoroutine ignores it.
    return {};
  }
  return Coroutine{app->tasks().Start(this, std::move(task))};
}

void Component::StopCoroutine(Coroutine c) {
  if (Application* app = Application::Current(); app && c.id) app->tasks().Stop(c.id);
}

void Component::StopAllCoroutines() {
  if (Application* app = Application::Current()) app->tasks().StopAllOf(this);
}

}  // namespace vesk
