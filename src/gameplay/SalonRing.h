#pragma once
// The ring animation both salons share.

#include "engine/assets/Material.h"
#include "engine/core/Core.h"

/// Ring steps of a salon zone; `Stay` tells when the ring has just emptied.
struct SalonRing {
  static void Enter(const vesk::Ref<vesk::Transform>& steppingStone, const vesk::Ref<vesk::GameObject>& backupCircle,
                    float& curtime);
  /// True on the step the ring empties (the ring then restarts from 9999).
  static bool Stay(const vesk::Ref<vesk::Material>& radialMat, float& curtime);
  static void Exit(const vesk::Ref<vesk::GameObject>& backupCircle);
};
