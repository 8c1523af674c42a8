#pragma once
// What the hair salon and the skin capsule share: a trigger zone whose ring empties while the player stands on
// its stone, once per stay.

#include "engine/assets/Material.h"
#include "engine/core/Core.h"

/// A salon seat. Entering shows the stone and turns the player's circle green; staying empties the ring over
/// 1.5 s, and then the salon's own `OnRingEmptied` runs; leaving puts the backup ring back.
class Salon : public vesk::Component {
 public:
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

 protected:
  Salon() = default;
  Salon(const Salon&) = default;
  /// The ring has just emptied with the player on the stone.
  virtual void OnRingEmptied() = 0;
};
