#include "engine/physics/Collider.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace vesk {

Collider::Collider(const Collider& other) : Component(other), isTrigger(other.isTrigger) {}

Collider::~Collider() {
  // OnDisable normally unregisters first; this covers objects freed without their callbacks.
  if (worldSlot_ >= 0)
    if (Application* app = Application::Current())
      if (auto* world = app->FindService<PhysicsWorld>()) world->Unregister(this);
}

bool Collider::participates() const {
  return worldSlot_ >= 0 && IsAlive() && enabled() && gameObject() && gameObject()->activeInHierarchy();
}

void Collider::OnEnable() { PhysicsWorld::Get().Register(this); }

void Collider::OnDisable() {
  if (worldSlot_ < 0) return;
  if (Application* app = Application::Current())
    if (auto* world = app->FindService<PhysicsWorld>()) world->Unregister(this);
}

}  // namespace vesk
