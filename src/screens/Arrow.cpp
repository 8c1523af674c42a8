/*
 * Moves the arrow towards its parent each frame, then hides it while it is farther from that
 * parent than the player is.
 */
#include "screens/Arrow.h"

#include "gameplay/PlayerController.h"

void Arrow::Update() {
  vesk::Transform* self = transform();
  vesk::Transform* shelf = self->parent();
  if (!shelf) return;
  const vesk::Vector3 target = shelf->position();
  self->LookAt(target);
  self->SetPosition(self->position() + self->forward() * (kSpeed * vesk::Time::deltaTime));
  // The offset is local to the parent, so the arrow restarts 40 local units along the parent's z
  // axis.
  if (vesk::Vector3::Distance(self->position(), target) < kArriveDistance) self->SetLocalPosition({0, 0, kTrailLength});
  if (!spr) return;
  PlayerController* p = PlayerController::ins.get();
  const float playerDistance = p ? vesk::Vector3::Distance(p->transform()->position(), target) : kTrailLength;
  spr->SetEnabled(vesk::Vector3::Distance(self->position(), target) <= playerDistance);
}
