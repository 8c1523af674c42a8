#pragma once
// The skin capsule: a trigger zone that takes the player in after the ring has emptied once.

#include "engine/assets/Material.h"
#include "engine/core/Core.h"

/// Puts the player into the capsule once per stay.
class SkinSalon : public vesk::Component {
 public:
  SkinSalon() = default;
  SkinSalon(const SkinSalon&) = default;

  vesk::Ref<vesk::Transform> steppingStone;
  /// Ring material; "_Arc2" is the drawn arc in degrees.
  vesk::Ref<vesk::Material> radialMat;
  vesk::Ref<vesk::GameObject> backupCircle;
  float curtime = 0;
  /// The player entered during the current stay.
  bool isSit = false;

  void OnTriggerEnter(vesk::Collider* other) override;
  void OnTriggerStay(vesk::Collider* other) override;
  void OnTriggerExit(vesk::Collider* other) override;
};
