#include "engine/core/Object.h"

#include <algorithm>

#include "engine/core/Application.h"

namespace vesk {

Handle ObjectTable::Register(Object* obj) {
  VESK_ASSERT(Application::OnMainThreadOrNoRun(),
              "an engine object ('" + obj->name + "') was made off the main thread; make it on the main thread "
              "(post the work to the run's dispatcher queue)");
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[index];
  s.object = obj;
  s.generation = nextGeneration_++;
  s.alive = true;
  return {index, s.generation};
}

void ObjectTable::MarkDead(Handle h) {
  if (h.generation == 0 || h.index >= slots_.size()) return;
  Slot& s = slots_[h.index];
  // The generation stays, so Exists still answers true while Resolve returns null.
  if (s.generation == h.generation) s.alive = false;
}

void ObjectTable::Release(Handle h) {
  VESK_ASSERT(Application::OnMainThreadOrNoRun(),
              "an engine object was freed off the main thread; destroy it on the main thread (Destroy, posted to "
              "the run's dispatcher queue)");
  if (h.generation == 0 || h.index >= slots_.size()) return;
  Slot& s = slots_[h.index];
  if (s.generation != h.generation) return;
  s.object = nullptr;
  s.alive = false;
  s.generation = 0;
  free_.push_back(h.index);
}

size_t ObjectTable::LiveCount() {
  return static_cast<size_t>(std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.alive; }));
}

Object::Object() { handle_ = ObjectTable::Register(this); }
Object::Object(std::string n) : name(std::move(n)) { handle_ = ObjectTable::Register(this); }
// A copy gets its own slot and handle, never the original's.
Object::Object(const Object& other) : name(other.name) {
  handle_ = ObjectTable::Register(this);
  if (auto* scope = CloneScope::Current()) scope->Map(&other, this);
}
Object::~Object() { ObjectTable::Release(handle_); }

CloneScope::CloneScope() : previous_(current_) { current_ = this; }
// Restores the enclosing scope, so scopes must end in reverse order of creation.
CloneScope::~CloneScope() { current_ = previous_; }

// Keeps raw addresses, so the recorded Refs must not move or die before Remap.
void CloneScope::RecordRef(Handle* handleField, Object** pointerField) { pending_.push_back({handleField, pointerField}); }

void CloneScope::Map(const Object* original, Object* copy) { map_.emplace_back(original->handle(), copy); }

void CloneScope::Remap() {
  std::sort(map_.begin(), map_.end(), [](const auto& a, const auto& b) { return a.first.index < b.first.index; });
  for (const Pending& p : pending_) {
    Handle h = *p.handle;
    auto it = std::lower_bound(map_.begin(), map_.end(), h.index,
                               [](const auto& e, uint32_t idx) { return e.first.index < idx; });
    // Slots are reused, so the whole handle is compared, not just the index. Refs to objects
    // outside the clone keep their target.
    if (it != map_.end() && it->first == h) {
      *p.handle = it->second->handle();
      *p.pointer = it->second;
    }
  }
  pending_.clear();
}

}  // namespace vesk
