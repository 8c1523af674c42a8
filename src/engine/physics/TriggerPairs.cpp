#include "engine/physics/TriggerPairs.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"

namespace vesk {

namespace {
enum Kind { kEnter = 0, kStay = 1, kExit = 2 };
}

void TriggerPairs::SortByKey(std::vector<PendingExit>& exits) {
  std::sort(exits.begin(), exits.end(), [](const PendingExit& x, const PendingExit& y) {
    return PairKey(x.a.id, x.b.id) < PairKey(y.a.id, y.b.id);
  });
}

void TriggerPairs::EndPairsOf(const ColliderEntry& e) {
  std::vector<PendingExit> ended;
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (it->second.a.id == e.id || it->second.b.id == e.id) {
      if (it->second.lastStep != 0) ended.push_back({it->second.a, it->second.b});  // entered: owes an exit
      it = pairs_.erase(it);
    } else {
      ++it;
    }
  }
  SortByKey(ended);
  if (stepping_) {
    pendingExits_.insert(pendingExits_.end(), ended.begin(), ended.end());
  } else {
    for (const auto& p : ended) DeliverExit(p);
  }
}

void TriggerPairs::Deliver(int kind, const ColliderEntry& to, const ColliderEntry& other) {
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

void TriggerPairs::DeliverExit(const PendingExit& p) {
  Deliver(kExit, p.a, p.b);
  Deliver(kExit, p.b, p.a);
}

void TriggerPairs::Update(const std::vector<ColliderTouch>& touching, uint64_t step) {
  stepping_ = true;
  std::vector<PendingExit> exits;
  std::vector<uint64_t> enters, stays;
  exits.swap(exitBuf_);
  enters.swap(enterBuf_);
  stays.swap(stayBuf_);
  for (const auto& [key, ab] : touching) {
    auto [it, added] = pairs_.try_emplace(key, Pair{ab.first, ab.second, 0, 0});
    it->second.touchStep = step;
    (added ? enters : stays).push_back(key);
  }
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (it->second.touchStep == step) {
      ++it;
      continue;
    }
    if (it->second.lastStep != 0) exits.push_back({it->second.a, it->second.b});
    it = pairs_.erase(it);
  }
  SortByKey(exits);

  for (const auto& p : exits) DeliverExit(p);
  for (uint64_t key : enters) {
    auto it = pairs_.find(key);
    if (it == pairs_.end()) continue;  // ended by an earlier handler
    Pair p = it->second;
    if (!p.a.collider->participates() || !p.b.collider->participates()) continue;
    it->second.lastStep = step;
    Deliver(kEnter, p.a, p.b);
    if (pairs_.count(key)) Deliver(kEnter, p.b, p.a);
  }
  for (uint64_t key : stays) {
    auto it = pairs_.find(key);
    if (it == pairs_.end()) continue;
    it->second.lastStep = step;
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

bool TriggerPairs::AreTouching(uint64_t idA, uint64_t idB) const {
  auto it = pairs_.find(PairKey(idA, idB));
  return it != pairs_.end() && it->second.lastStep != 0;
}

}  // namespace vesk
