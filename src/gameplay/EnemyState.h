#pragma once
// The behaviour states of a rival.

#include <cstdint>

/// What a rival is doing.
enum class EnemyState : std::int32_t {
  Idle = 0,            ///< standing, no own movement
  Shopping = 1,        ///< walking to the chosen shelf
  WearingClothes = 2,  ///< standing at the shelf, trying the item on
  Performance = 3,     ///< on the catwalk (the catwalk sequence moves it)
  Wandering = 4,       ///< strolling near the spawn point
};
