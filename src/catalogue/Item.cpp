/*
 * Drives a garment's animation from speed, skipping items that are not AdvancedType or lack an
 * animator.
 */
#include "catalogue/Item.h"

void Item::Update() {
  if (wearType != WearType::AdvancedType || !anim) return;
  anim->SetFloat("Speed", speed, 0.1f, vesk::Time::deltaTime);
}
