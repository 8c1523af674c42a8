#include "engine/physics/BroadPhase.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ShapeMath.h"
#include "engine/physics/TriggerPairs.h"

namespace vesk {

void BroadPhase::ForgetSlot(size_t slot) {
  if (slot >= slotStates_.size()) slotStates_.resize(slot + 1);
  slotStates_[slot] = {};
}

void BroadPhase::TestPair(const Item& x, const Item& y) {
  if (!x.trigger && !y.trigger) return;
  if (!x.bounds.Intersects(y.bounds)) return;
  // The exact test sees the pair in sweep order, as a full sweep would.
  const Item& first = SweepsBefore(x, y) ? x : y;
  const Item& second = &first == &x ? y : x;
  if (!shape::Overlap(*first.shape, *second.shape)) return;
  ColliderEntry a = x.entry, b = y.entry;
  if (a.id > b.id) std::swap(a, b);
  touching_.push_back({PairKey(a.id, b.id), {a, b}});
}

void BroadPhase::SweepAll() {
  // Sort-and-sweep along X over every collider.
  sorted_.clear();
  for (const Item& it : items_)
    if (it.present) sorted_.push_back(it);
  std::sort(sorted_.begin(), sorted_.end(), SweepsBefore);
  for (size_t i = 0; i < sorted_.size(); ++i)
    for (size_t j = i + 1; j < sorted_.size() && sorted_[j].minX <= sorted_[i].maxX; ++j)
      TestPair(sorted_[i], sorted_[j]);
}

void BroadPhase::SweepMoved(const std::vector<ColliderEntry>& entries, const TriggerPairs& previous) {
  // Pairs of two settled colliders: as they were a step ago.
  previous.ForEach([&](uint64_t key, const ColliderEntry& a, const ColliderEntry& b) {
    int32_t sa = a.collider->worldSlot_, sb = b.collider->worldSlot_;
    if (sa < 0 || sb < 0 || entries[size_t(sa)].id != a.id || entries[size_t(sb)].id != b.id) return;
    if (slotStates_[size_t(sa)].settled && slotStates_[size_t(sb)].settled) touching_.push_back({key, {a, b}});
  });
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

// The items are kept by slot from step to step: a settled collider's item is already what it would be rewritten to.
std::pair<size_t, size_t> BroadPhase::Poll(const std::vector<ColliderEntry>& entries, uint64_t registrations,
                                           uint64_t step) {
  size_t moved = 0, present = 0;
  auto poll = [&](size_t slot) {
    const ColliderEntry& e = entries[slot];
    SlotState& st = slotStates_[slot];
    Item& item = items_[slot];
    st.settled = false;
    item.present = false;
    if (!e.collider || !ObjectTable::Exists(e.handle)) return;
    const Collider::WorldCache* cached = e.collider->PrepareForStep();  // null: takes no part
    if (!cached) return;
    const Collider::WorldCache& w = *cached;
    bool trigger = e.collider->isTrigger;
    st.settled = st.seenStep + 1 == step && st.version == w.version && st.trigger == trigger;
    st.seenStep = step;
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
  if (groupsEpoch_ == epoch && groupsRegistrations_ == registrations && items_.size() == entries.size()) {
    // Same colliders under the same roots as last step: a root whose subtree took no stamp since then holds
    // only colliders whose shapes are as they were (only the trigger flag, a plain field, needs a look).
    for (Group& g : groups_) {
      const uint64_t now = Transform::poseClock();
      if (g.root->subtreeStamp() > g.clock) {
        for (int32_t slot : g.slots) poll(size_t(slot));
      } else {
        for (int32_t slot : g.slots) {
          SlotState& st = slotStates_[size_t(slot)];
          if (entries[size_t(slot)].collider->isTrigger != st.trigger) {
            poll(size_t(slot));
            continue;
          }
          st.settled = items_[size_t(slot)].settled = true;
          st.seenStep = step;
          ++present;
        }
      }
      g.clock = now;
    }
  } else {
    const uint64_t now = Transform::poseClock();
    items_.resize(entries.size());
    for (size_t slot = 0; slot < entries.size(); ++slot) poll(slot);
    // Group the taking part by root; the others can only start taking part by a move of the epoch or a
    // registration, which brings this path back.
    groups_.clear();
    std::unordered_map<const Transform*, size_t> byRoot;
    for (size_t slot = 0; slot < entries.size(); ++slot) {
      if (!items_[slot].present) continue;
      const Transform* root = entries[slot].collider->transform()->root();
      auto [it, added] = byRoot.try_emplace(root, groups_.size());
      if (added) groups_.push_back({root, now, {}});
      groups_[it->second].slots.push_back(static_cast<int32_t>(slot));
    }
    groupsEpoch_ = epoch;
    groupsRegistrations_ = registrations;
  }
  return {moved, present};
}

const std::vector<ColliderTouch>& BroadPhase::Find(const std::vector<ColliderEntry>& entries, uint64_t registrations,
                                                   uint64_t step, const TriggerPairs& previous) {
  touching_.clear();
  if (slotStates_.size() < entries.size()) slotStates_.resize(entries.size());
  const auto [moved, present] = Poll(entries, registrations, step);
  // Testing each moved collider against all is cheap while few moved; otherwise sweep everything.
  if (moved * moved <= present * 4)
    SweepMoved(entries, previous);
  else
    SweepAll();
  std::sort(touching_.begin(), touching_.end(),
            [](const ColliderTouch& x, const ColliderTouch& y) { return x.first < y.first; });
  return touching_;
}

}  // namespace vesk
