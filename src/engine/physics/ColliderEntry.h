#pragma once
// A registered collider as the physics world's parts name it: the pointer, the handle that says whether its
// memory is still there, and the registration number that orders event delivery.

#include <cstdint>
#include <utility>

#include "engine/core/Object.h"

namespace vesk {

class Collider;

/// One registration of a collider with the physics world.
struct ColliderEntry {
  Collider* collider = nullptr;
  Handle handle;
  uint64_t id = 0;
};

/// The key of the pair of registrations idA < idB.
inline uint64_t PairKey(uint64_t idA, uint64_t idB) { return (idA << 32) ^ idB; }

/// One overlapping pair of a step: its key and the two registrations (a.id < b.id).
using ColliderTouch = std::pair<uint64_t, std::pair<ColliderEntry, ColliderEntry>>;

}  // namespace vesk
