#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ShapeMath.h"

namespace vesk {

namespace {
enum Kind { kEnter = 0, kStay = 1, kExit = 2 };
}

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
  entries_[slot] = {c, c->handle(), c->worldId_};
}

void PhysicsWorld::Unregister(Collider* c) {
  int32_t slot = c->worldSlot_;
  if (slot < 0 || slot >= static_cast<int32_t>(entries_.size()) || entries_[slot].collider != c) return;
  Entry e = entries_[slot];
  entries_[slot] = {};
  freeSlots_.push_back(slot);
  c->worldSlot_ = -1;
  EndPairsOf(e);
}

void PhysicsWorld::EndPairsOf(const Entry& e) {
  std::vector<PendingExit> ended;
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (it->second.a.id == e.id || it->second.b.id == e.id) {
      if (it->second.lastStep != 0) ended.push_back({it->second.a, it->second.b});  // entered: owes an exit
      it = pairs_.erase(it);
    } else {
      ++it;
    }
  }
  std::sort(ended.begin(), ended.end(), [](const PendingExit& x, const PendingExit& y) {
    return Key(x.a.id, x.b.id) < Key(y.a.id, y.b.id);
  });
  if (stepping_) {
    pendingExits_.insert(pendingExits_.end(), ended.begin(), ended.end());
  } else {
    for (const auto& p : ended) DeliverExit(p);
  }
}

void PhysicsWorld::Deliver(int kind, const Entry& to, const Entry& other) {
  if (!ObjectTable::Exists(to.handle) || !ObjectTable::Exists(other.handle)) return;
  GameObject* go = to.collider->gameObject();
  if (!go || !go->activeInHierarchy()) return;
  std::vector<Ref<Component>> comps;
  comps.reserve(go->components().size());
  for (const auto& c : go->components()) comps.emplace_back(c.get());
  for (auto& ref : comps) {
    Component* c = ref.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    // The other collider may have been freed by a handler's DestroyImmediate.
    if (!ObjectTable::Exists(other.handle)) return;
    try {
      switch (kind) {
        case kEnter: c->OnTriggerEnter(other.collider); break;
        case kStay: c->OnTriggerStay(other.collider); break;
        default: c->OnTriggerExit(other.collider); break;
      }
    } catch (const std::exception& ex) {
      static const char* names[] = {".OnTriggerEnter", ".OnTriggerStay", ".OnTriggerExit"};
      Debug::LogError(std::string(c->typeName()) + names[kind] + " on '" + go->name + "' failed: " + ex.what());
    }
  }
}

void PhysicsWorld::DeliverExit(const PendingExit& p) {
  Deliver(kExit, p.a, p.b);
  Deliver(kExit, p.b, p.a);
}

void PhysicsWorld::Step(float /*fixedDeltaTime*/) {
  // A hook added during this fixed step shifts the hook list; never run one step twice.
  if (Time::inFixedTimeStep) {
    if (Time::fixedTime == lastFixedTime_) return;
    lastFixedTime_ = Time::fixedTime;
  }
  ++stepCount_;
  stepping_ = true;

  // Broad phase: sort-and-sweep of world bounds along X.
  struct Item {
    float minX, maxX;
    Bounds bounds;
    Entry entry;
    bool trigger;
  };
  std::vector<Item> items;
  items.reserve(entries_.size());
  for (const Entry& e : entries_) {
    if (!e.collider || !ObjectTable::Exists(e.handle) || !e.collider->participates()) continue;
    Bounds b = e.collider->bounds();
    items.push_back({b.min().x, b.max().x, b, e, e.collider->isTrigger});
  }
  std::sort(items.begin(), items.end(), [](const Item& x, const Item& y) {
    return x.minX != y.minX ? x.minX < y.minX : x.entry.id < y.entry.id;
  });
  std::vector<std::pair<uint64_t, std::pair<Entry, Entry>>> touching;
  std::vector<shape::WorldShape> shapes(items.size());
  std::vector<char> shapeReady(items.size(), 0);
  auto shapeOf = [&](size_t i) -> const shape::WorldShape& {
    if (!shapeReady[i]) {
      shapes[i] = shape::Of(*items[i].entry.collider);
      shapeReady[i] = 1;
    }
    return shapes[i];
  };
  for (size_t i = 0; i < items.size(); ++i) {
    for (size_t j = i + 1; j < items.size() && items[j].minX <= items[i].maxX; ++j) {
      if (!items[i].trigger && !items[j].trigger) continue;
      if (!items[i].bounds.Intersects(items[j].bounds)) continue;
      if (!shape::Overlap(shapeOf(i), shapeOf(j))) continue;
      Entry a = items[i].entry, b = items[j].entry;
      if (a.id > b.id) std::swap(a, b);
      touching.push_back({Key(a.id, b.id), {a, b}});
    }
  }
  std::sort(touching.begin(), touching.end(), [](const auto& x, const auto& y) { return x.first < y.first; });

  // Compare with the pairs of the previous step.
  std::vector<PendingExit> exits;
  std::vector<uint64_t> enters, stays;
  {
    std::unordered_map<uint64_t, Pair> next;
    next.reserve(touching.size());
    for (const auto& [key, ab] : touching) {
      auto it = pairs_.find(key);
      if (it != pairs_.end()) {
        next.emplace(key, it->second);
        stays.push_back(key);
      } else {
        next.emplace(key, Pair{ab.first, ab.second, 0});
        enters.push_back(key);
      }
    }
    for (const auto& [key, p] : pairs_)
      if (!next.count(key) && p.lastStep != 0) exits.push_back({p.a, p.b});
    pairs_ = std::move(next);
  }
  std::sort(exits.begin(), exits.end(), [](const PendingExit& x, const PendingExit& y) {
    return Key(x.a.id, x.b.id) < Key(y.a.id, y.b.id);
  });

  for (const auto& p : exits) DeliverExit(p);
  for (uint64_t key : enters) {
    auto it = pairs_.find(key);
    if (it == pairs_.end()) continue;  // ended by an earlier handler
    Pair p = it->second;
    if (!p.a.collider->participates() || !p.b.collider->participates()) continue;
    it->second.lastStep = stepCount_;
    Deliver(kEnter, p.a, p.b);
    if (pairs_.count(key)) Deliver(kEnter, p.b, p.a);
  }
  for (uint64_t key : stays) {
    auto it = pairs_.find(key);
    if (it == pairs_.end()) continue;
    it->second.lastStep = stepCount_;
    Pair p = it->second;
    if (!p.a.collider->participates() || !p.b.collider->participates()) continue;
    Deliver(kStay, p.a, p.b);
    if (pairs_.count(key)) Deliver(kStay, p.b, p.a);
  }

  stepping_ = false;
  // Exits of colliders switched off by handlers during this step.
  while (!pendingExits_.empty()) {
    auto batch = std::move(pendingExits_);
    pendingExits_.clear();
    for (const auto& p : batch) DeliverExit(p);
  }
}

std::vector<Collider*> PhysicsWorld::colliders() const {
  std::vector<std::pair<uint64_t, Collider*>> v;
  for (const Entry& e : entries_)
    if (e.collider && ObjectTable::Exists(e.handle) && e.collider->participates()) v.push_back({e.id, e.collider});
  std::sort(v.begin(), v.end());
  std::vector<Collider*> out;
  out.reserve(v.size());
  for (auto& p : v) out.push_back(p.second);
  return out;
}

bool PhysicsWorld::AreTouching(const Collider* a, const Collider* b) const {
  if (!a || !b || a->worldSlot_ < 0 || b->worldSlot_ < 0) return false;
  uint64_t x = a->worldId_, y = b->worldId_;
  if (x > y) std::swap(x, y);
  auto it = pairs_.find(Key(x, y));
  return it != pairs_.end() && it->second.lastStep != 0;
}

}  // namespace vesk
