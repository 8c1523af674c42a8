#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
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
    slotStates_.emplace_back();
  }
  c->worldSlot_ = slot;
  c->worldId_ = nextId_++;
  ++registrations_;
  entries_[slot] = {c, c->handle(), c->worldId_};
  slotStates_[slot] = {};
  byId_.push_back({slot, c->worldId_});
}

void PhysicsWorld::Unregister(Collider* c) {
  int32_t slot = c->worldSlot_;
  if (slot < 0 || slot >= static_cast<int32_t>(entries_.size()) || entries_[slot].collider != c) return;
  Entry e = entries_[slot];
  entries_[slot] = {};
  slotStates_[slot] = {};
  freeSlots_.push_back(slot);
  c->worldSlot_ = -1;
  ++registrations_;
  // Drop the stale registration-order entries once they outnumber the live ones.
  if (++staleById_ > byId_.size() / 2 + 16) {
    std::erase_if(byId_, [this](const std::pair<int32_t, uint64_t>& p) { return entries_[size_t(p.first)].id != p.second; });
    staleById_ = 0;
  }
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

void PhysicsWorld::TestPair(const Item& x, const Item& y) {
  if (!x.trigger && !y.trigger) return;
  if (!x.bounds.Intersects(y.bounds)) return;
  // The exact test sees the pair in sweep order, as a full sweep would.
  const Item& first = SweepsBefore(x, y) ? x : y;
  const Item& second = &first == &x ? y : x;
  if (!shape::Overlap(*first.shape, *second.shape)) return;
  Entry a = x.entry, b = y.entry;
  if (a.id > b.id) std::swap(a, b);
  touching_.push_back({Key(a.id, b.id), {a, b}});
}

void PhysicsWorld::SweepAll() {
  // Sort-and-sweep along X over every collider.
  sorted_.clear();
  for (const Item& it : items_)
    if (it.present) sorted_.push_back(it);
  std::sort(sorted_.begin(), sorted_.end(), SweepsBefore);
  for (size_t i = 0; i < sorted_.size(); ++i)
    for (size_t j = i + 1; j < sorted_.size() && sorted_[j].minX <= sorted_[i].maxX; ++j)
      TestPair(sorted_[i], sorted_[j]);
}

void PhysicsWorld::SweepMoved() {
  // Pairs of two settled colliders: as they were a step ago.
  for (const auto& [key, p] : pairs_) {
    int32_t sa = p.a.collider->worldSlot_, sb = p.b.collider->worldSlot_;
    if (sa < 0 || sb < 0 || entries_[size_t(sa)].id != p.a.id || entries_[size_t(sb)].id != p.b.id) continue;
    if (slotStates_[size_t(sa)].settled && slotStates_[size_t(sb)].settled) touching_.push_back({key, {p.a, p.b}});
  }
  // Every pair with a moved collider, tested afresh: against the settled ones through the grid, against the
  // other moved ones directly.
  const size_t n = items_.size();
  bool gridCurrent = inSettledGrid_.size() == n;
  moved_.clear();
  for (size_t i = 0; i < n; ++i) {
    const Item& x = items_[i];
    const bool settled = x.present && x.settled;
    if (x.present && !x.settled) moved_.push_back(static_cast<int32_t>(i));
    if (gridCurrent && (inSettledGrid_[i] != 0) != settled) gridCurrent = false;
  }
  if (!gridCurrent) {
    inSettledGrid_.resize(n);
    for (size_t i = 0; i < n; ++i) inSettledGrid_[i] = items_[i].present && items_[i].settled;
    settledGrid_.Build(
        n, [&](size_t i) { return inSettledGrid_[i] != 0; },
        [&](size_t i) -> const Bounds& { return items_[i].bounds; });
  }
  for (size_t m = 0; m < moved_.size(); ++m) {
    const Item& x = items_[size_t(moved_[m])];
    settledGrid_.Near(x.bounds, [&](size_t j) { TestPair(x, items_[j]); });
    for (size_t k = m + 1; k < moved_.size(); ++k) TestPair(x, items_[size_t(moved_[k])]);
  }
}

void PhysicsWorld::Step(float /*fixedDeltaTime*/) {
  // A hook added during this fixed step shifts the hook list; never run one step twice.
  if (Time::inFixedTimeStep) {
    if (Time::fixedTime == lastFixedTime_) return;
    lastFixedTime_ = Time::fixedTime;
  }
  ++stepCount_;
  stepping_ = true;

  // Broad phase: world bounds of every participating collider (cached while its transforms stay put). The
  // items are kept by slot from step to step: a settled collider's item is already what it would be rewritten to.
  touching_.clear();
  size_t moved = 0, present = 0;
  auto poll = [&](size_t slot) {
    const Entry& e = entries_[slot];
    SlotState& st = slotStates_[slot];
    Item& item = items_[slot];
    st.settled = false;
    item.present = false;
    if (!e.collider || !ObjectTable::Exists(e.handle)) return;
    const Collider::WorldCache* cached = e.collider->PrepareForStep();  // null: takes no part
    if (!cached) return;
    const Collider::WorldCache& w = *cached;
    bool trigger = e.collider->isTrigger;
    st.settled = st.seenStep + 1 == stepCount_ && st.version == w.version && st.trigger == trigger;
    st.seenStep = stepCount_;
    ++present;
    if (st.settled) {
      item.present = item.settled = true;
      return;
    }
    st.version = w.version;
    st.trigger = trigger;
    ++moved;
    item = {w.bounds.min().x, w.bounds.max().x, w.bounds, e, &w.shape, trigger, false, true};
  };
  const uint64_t epoch = GameObject::structureEpoch();
  if (groupsEpoch_ == epoch && groupsRegistrations_ == registrations_ && items_.size() == entries_.size()) {
    // Same colliders under the same roots as last step: a root whose subtree took no stamp since then holds
    // only colliders whose shapes are as they were (only the trigger flag, a plain field, needs a look).
    for (Group& g : groups_) {
      const uint64_t now = Transform::poseClock();
      if (g.root->subtreeStamp() > g.clock) {
        for (int32_t slot : g.slots) poll(size_t(slot));
      } else {
        for (int32_t slot : g.slots) {
          SlotState& st = slotStates_[size_t(slot)];
          if (entries_[size_t(slot)].collider->isTrigger != st.trigger) {
            poll(size_t(slot));
            continue;
          }
          st.settled = items_[size_t(slot)].settled = true;
          st.seenStep = stepCount_;
          ++present;
        }
      }
      g.clock = now;
    }
  } else {
    const uint64_t now = Transform::poseClock();
    items_.resize(entries_.size());
    for (size_t slot = 0; slot < entries_.size(); ++slot) poll(slot);
    // Group the taking part by root; the others can only start taking part by a move of the epoch or a
    // registration, which brings this path back.
    groups_.clear();
    std::unordered_map<const Transform*, size_t> byRoot;
    for (size_t slot = 0; slot < entries_.size(); ++slot) {
      if (!items_[slot].present) continue;
      const Transform* root = entries_[slot].collider->transform()->root();
      auto [it, added] = byRoot.try_emplace(root, groups_.size());
      if (added) groups_.push_back({root, now, {}});
      groups_[it->second].slots.push_back(static_cast<int32_t>(slot));
    }
    groupsEpoch_ = epoch;
    groupsRegistrations_ = registrations_;
  }
  // Testing each moved collider against all is cheap while few moved; otherwise sweep everything.
  if (moved * moved <= present * 4)
    SweepMoved();
  else
    SweepAll();
  std::sort(touching_.begin(), touching_.end(), [](const Touch& x, const Touch& y) { return x.first < y.first; });

  // Compare with the pairs of the previous step. The lists are borrowed buffers: a handler that steps the world
  // again finds them empty and uses its own.
  std::vector<PendingExit> exits;
  std::vector<uint64_t> enters, stays;
  exits.swap(exitBuf_);
  enters.swap(enterBuf_);
  stays.swap(stayBuf_);
  for (const auto& [key, ab] : touching_) {
    auto [it, added] = pairs_.try_emplace(key, Pair{ab.first, ab.second, 0, 0});
    it->second.touchStep = stepCount_;
    (added ? enters : stays).push_back(key);
  }
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (it->second.touchStep == stepCount_) {
      ++it;
      continue;
    }
    if (it->second.lastStep != 0) exits.push_back({it->second.a, it->second.b});
    it = pairs_.erase(it);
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
  exits.clear();
  enters.clear();
  stays.clear();
  exitBuf_.swap(exits);
  enterBuf_.swap(enters);
  stayBuf_.swap(stays);

  stepping_ = false;
  // Exits of colliders switched off by handlers during this step.
  while (!pendingExits_.empty()) {
    auto batch = std::move(pendingExits_);
    pendingExits_.clear();
    for (const auto& p : batch) DeliverExit(p);
  }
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
  auto it = pairs_.find(Key(x, y));
  return it != pairs_.end() && it->second.lastStep != 0;
}

}  // namespace vesk
