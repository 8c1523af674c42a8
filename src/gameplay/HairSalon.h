#pragma once
// The hair-salon seat: a trigger zone that seats the player after the ring has emptied once.

#include "gameplay/Salon.h"

/// Seats a player who wears hair; refuses one without ("You don't have hair") until they leave.
class HairSalon : public Salon {
 public:
  HairSalon() = default;
  HairSalon(const HairSalon&) = default;

 protected:
  void OnRingEmptied() override;
};
