/*
 * Runs the player's ring wait through SalonRing across enter, stay and exit, and puts the player
 * into the capsule once the wait completes.
 */
#include "gameplay/SkinSalon.h"

#include "engine/physics/Collider.h"
#include "gameplay/FeelingManager.h"
#include "gameplay/PlayerController.h"
#include "gameplay/SalonRing.h"

using namespace vesk;

void SkinSalon::OnTriggerEnter(Collider* other) {
  if (!other->CompareTag("Player")) return;
  SalonRing::Enter(steppingStone, backupCircle, curtime);
}

void SkinSalon::OnTriggerStay(Collider* other) {
  if (!other->CompareTag("Player") || isSit) return;
  if (!SalonRing::Stay(radialMat, curtime)) return;
  FeelingManager::PlaySound(&FeelingManager::circleSound);
  if (PlayerController* player = PlayerController::ins.get()) player->EnterSkinCapsule(transform());
  // Blocks a second entry and sound on later stay callbacks until OnTriggerExit clears the flag.
  isSit = true;
}

void SkinSalon::OnTriggerExit(Collider* other) {
  if (!other->CompareTag("Player")) return;
  SalonRing::Exit(backupCircle);
  isSit = false;
}
