#pragma once
// The skin capsule: a trigger zone that takes the player in after the ring has emptied once.

#include "gameplay/Salon.h"

/// Puts the player into the capsule once per stay.
class SkinSalon : public Salon {
 public:
  SkinSalon() = default;
  SkinSalon(const SkinSalon&) = default;

 protected:
  void OnRingEmptied() override;
};
