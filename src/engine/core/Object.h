#pragma once
// Object identity and weak references.
//
// Every engine object (GameObject, Component, assets) owns a slot in a process-wide table. A `Ref<T>` keeps
// the slot index and a generation; it reads as null as soon as its target is destroyed, even before the
// memory is freed. Generations are never reused, so a stale Ref can never point at a newer object.

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Check.h"

namespace vesk {

class Object;

/// Slot index + generation naming one object for its whole life.
struct Handle {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 = no object
  bool operator==(const Handle&) const = default;
};

/// The process-wide object table; main thread only (checked where objects are made and destroyed).
class ObjectTable {
 public:
  static Handle Register(Object* obj);
  static void Release(Handle h);
  /// Marks the object dead for every Ref while its memory is still valid.
  static void MarkDead(Handle h);
  static Object* Resolve(Handle h) {
    if (h.generation == 0 || h.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[h.index];
    return (s.generation == h.generation && s.alive) ? s.object : nullptr;
  }
  /// Whether the object's memory still exists (alive or marked dead but not yet freed).
  static bool Exists(Handle h) {
    return h.generation != 0 && h.index < slots_.size() && slots_[h.index].generation == h.generation;
  }
  static size_t LiveCount();

 private:
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 0;
    bool alive = false;
  };
  static inline std::vector<Slot> slots_;
  static inline std::vector<uint32_t> free_;
  static inline uint32_t nextGeneration_ = 1;
};

class CloneScope;

/// Base of everything with an identity: a name and a slot in the object table.
class Object {
 public:
  Object();
  explicit Object(std::string name);
  Object(const Object& other);
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  /// Name shown in logs and used by lookups.
  std::string name;
  Handle handle() const { return handle_; }
  /// Unique for the life of the process.
  uint64_t GetInstanceID() const { return (uint64_t(handle_.generation) << 32) | handle_.index; }
  /// False once destroyed (even while the memory lingers until the end of the frame).
  bool IsAlive() const { return ObjectTable::Resolve(handle_) == this; }

 protected:
  friend class ObjectTable;
  Handle handle_;
};

/// Records Ref copies made while a tree is cloned so they can be remapped into the copy.
class CloneScope {
 public:
  CloneScope();
  ~CloneScope();
  CloneScope(const CloneScope&) = delete;
  CloneScope& operator=(const CloneScope&) = delete;
  static CloneScope* Current() { return current_; }
  /// Called by Ref's copy constructor.
  void RecordRef(Handle* handleField, Object** pointerField);
  /// Original object -> its copy.
  void Map(const Object* original, Object* copy);
  /// Points every recorded Ref whose target was copied at the copy.
  void Remap();

 private:
  struct Pending {
    Handle* handle;
    Object** pointer;
  };
  std::vector<Pending> pending_;
  std::vector<std::pair<Handle, Object*>> map_;
  CloneScope* previous_ = nullptr;
  static inline thread_local CloneScope* current_ = nullptr;
};

/// Weak, generational reference: null once the target is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* obj) {  // NOLINT: implicit from raw pointer is the point
    if (obj) {
      object_ = static_cast<Object*>(obj);
      handle_ = object_->handle();
    }
  }
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}  // NOLINT
  Ref(const Ref& other) : handle_(other.handle_), object_(other.object_) {
    if (auto* scope = CloneScope::Current()) scope->RecordRef(&handle_, &object_);
  }
  Ref& operator=(const Ref& other) {
    handle_ = other.handle_;
    object_ = other.object_;
    return *this;
  }

  /// The target, or nullptr when absent or destroyed.
  T* get() const {
    Object* o = ObjectTable::Resolve(handle_);
    return o ? static_cast<T*>(object_) : nullptr;
  }
  /// The target, which must be alive: test the Ref first (`if (ref)`) wherever it may have been destroyed.
  T* operator->() const {
    T* target = get();
    VESK_ASSERT(target, DeadRefMessage());
    return target;
  }
  T& operator*() const {
    T* target = get();
    VESK_ASSERT(target, DeadRefMessage());
    return *target;
  }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  void reset() { *this = Ref(); }
  Handle handle() const { return handle_; }
  /// get() == live for an object known to be alive, without a look in the object table (a destroyed target's
  /// slot never comes back with the same handle).
  bool RefersTo(const Object* live) const { return live && object_ == live && handle_ == live->handle(); }

 private:
  template <class U>
  friend class Ref;
  std::string DeadRefMessage() const {
    return std::string(handle_.generation == 0 ? "a Ref that was never set" : "a Ref to a destroyed object") +
           " was dereferenced; test it first (`if (ref)` / `ref.get()`), since a destroyed object reads as null";
  }
  Handle handle_;
  Object* object_ = nullptr;
};

}  // namespace vesk
