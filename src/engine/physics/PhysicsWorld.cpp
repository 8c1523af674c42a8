#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"

namespace vesk {

PhysicsWorld::PhysicsWorld(Application& app) {
  app.AddHook(Phase::FixedStep, kHookOrder, [this](float dt) { Step(dt); });
}

PhysicsWorld::~PhysicsWorld() {
  // Colliders outliving the world (never in practice: scenes go first) must not point at it.
  for (auto& e : entries_)
    if (e.collider && ObjectTable::Exists(e.handle)) e.collider->worldSlot_ = -1;
}

PhysicsWorld& PhysicsWorld::Get() {
  Application* app = Application::Current();
  if (!app) throw std::logic_error("PhysicsWorld needs a running Application; create one before adding colliders");
  return app->Service<PhysicsWorld>();
}

void PhysicsWorld::Register(Collider* c) {
  VESK_ASSERT(walks_ == 0,
              "a collider was enabled inside PhysicsWorld::ForEachCollider; collect the colliders to change during "
              "the walk and change them after it (or walk the copy colliders() returns)");
  if (c->worldSlot_ >= 0) return;
  int32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<int32_t>(entries_.size());
    entries_.emplace_back();
  }
  c->worldSlot_ = slot;
  c->worldId_ = nextId_++;
  ++registrations_;
  entries_[slot] = {c, c->handle(), c->worldId_};
  broadPhase_.ForgetSlot(size_t(slot));
  byId_.push_back({slot, c->worldId_});
}

void PhysicsWorld::Unregister(Collider* c) {
  VESK_ASSERT(walks_ == 0,
              "a collider was disabled or destroyed inside PhysicsWorld::ForEachCollider; collect the colliders to "
              "change during the walk and change them after it (or walk the copy colliders() returns)");
  int32_t slot = c->worldSlot_;
  if (slot < 0 || slot >= static_cast<int32_t>(entries_.size()) || entries_[slot].collider != c) return;
  Entry e = entries_[slot];
  entries_[slot] = {};
  broadPhase_.ForgetSlot(size_t(slot));
  freeSlots_.push_back(slot);
  c->worldSlot_ = -1;
  ++registrations_;
  // Drop the stale registration-order entries once they outnumber the live ones.
  if (++staleById_ > byId_.size() / 2 + 16) {
    std::erase_if(byId_, [this](const std::pair<int32_t, uint64_t>& p) { return entries_[size_t(p.first)].id != p.second; });
    staleById_ = 0;
  }
  pairs_.EndPairsOf(e);
}

void PhysicsWorld::Step(float /*fixedDeltaTime*/) {
  // A hook added during this fixed step shifts the hook list; never run one step twice.
  if (Time::inFixedTimeStep) {
    if (Time::fixedTime == lastFixedTime_) return;
    lastFixedTime_ = Time::fixedTime;
  }
  ++stepCount_;
  pairs_.Update(broadPhase_.Find(entries_, registrations_, stepCount_, pairs_), stepCount_);
}

PhysicsWorld::LayerList& PhysicsWorld::OnLayers(int layerMask, bool withSynced) const {
  const uint64_t epoch = GameObject::structureEpoch();
  auto it =
      std::find_if(layerLists_.begin(), layerLists_.end(), [&](const LayerList& l) { return l.mask == layerMask; });
  if (it == layerLists_.end()) {
    // A few masks are in use at a time; past that the oldest list makes room.
    if (layerLists_.size() >= 8) layerLists_.erase(layerLists_.begin());
    layerLists_.push_back({layerMask, 0, 0, {}, {}, false});
    it = layerLists_.end() - 1;
  }
  LayerList& l = *it;
  if (l.epoch != epoch || l.registrations != registrations_) {
    l.entries.clear();
    ForEachRegistered([&](Collider* c) {
      const int layer = c->gameObject() ? c->gameObject()->layer() : -1;
      if (layer >= 0 && layer <= 31 && (layerMask & (1 << layer)) != 0)
        l.entries.push_back(entries_[size_t(c->worldSlot_)]);
    });
    l.epoch = epoch;
    l.registrations = registrations_;
    l.hasSynced = false;
  }
  if (withSynced && !l.hasSynced) {
    l.synced.clear();
    for (const Entry& e : l.entries) l.synced.push_back(e.collider->SyncedWorld());
    l.gridRecomputes = ~uint64_t{0};
    // Computing a never-synced collider's shape moves nothing, so the list is still current.
    l.hasSynced = GameObject::structureEpoch() == epoch;
  }
  return l;
}

std::vector<Collider*> PhysicsWorld::colliders() const {
  std::vector<Collider*> out;
  ForEachCollider([&](Collider* c) { out.push_back(c); });
  return out;
}

bool PhysicsWorld::AreTouching(const Collider* a, const Collider* b) const {
  if (!a || !b || a->worldSlot_ < 0 || b->worldSlot_ < 0) return false;
  uint64_t x = a->worldId_, y = b->worldId_;
  if (x > y) std::swap(x, y);
  return pairs_.AreTouching(x, y);
}

}  // namespace vesk
