#pragma once
// The hair-salon seat: a trigger zone that seats the player after the ring has emptied once.

#include "engine/assets/Material.h"
#include "engine/core/Core.h"

/// Seats a player who wears hair; refuses one without ("You don't have hair") until they leave.
class HairSalon : public vesk::Component {
 public:
  HairSalon() = default;
  HairSalon(const HairSalon&) = default;

  vesk::Ref<vesk::Transform> steppingStone;
  /// Ring material; "_Arc2" is the drawn arc in degrees.
  vesk::Ref<vesk::Material> radialMat;
  vesk::Ref<vesk::GameObject> backupCircle;
  float curtime = 0;
  /// The player was seated (or refused) during the current stay.
  bool isSit = false;

  void OnTriggerEnter(vesk::Collider* other) override;
  void OnTriggerStay(vesk::Collider* other) override;
  void OnTriggerExit(vesk::Collider* other) override;
};
