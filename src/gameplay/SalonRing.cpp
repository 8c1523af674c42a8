/*
 * Runs a salon's floor ring on state the caller owns: Enter fills curtime, Stay drains it on each
 * call and returns true once it drops below zero, and Exit restores the backup circle.
 */
#include "gameplay/SalonRing.h"

#include "gameplay/PlayerController.h"
#include "gameplay/Shelf.h"

using namespace vesk;

void SalonRing::Enter(const Ref<Transform>& steppingStone, const Ref<GameObject>& backupCircle, float& curtime) {
  if (steppingStone) steppingStone->gameObject()->SetActive(true);
  if (backupCircle) backupCircle->transform()->SetLocalPosition({0, 0.001f, 0});
  curtime = 360;
  if (PlayerController::ins && PlayerController::ins->mainCircle)
    PlayerController::ins->mainCircle->color = Color::ParseHtmlString(Shelf::kGreenHex).value_or(Color::green());
}

bool SalonRing::Stay(const Ref<Material>& radialMat, float& curtime) {
  curtime -= Time::deltaTime * 360.0f / 1.5f;
  if (radialMat) radialMat->SetFloat("_Arc2", curtime);
  if (curtime >= 0) return false;
  // At 240 degrees per second, 360 lasts 1.5 seconds but 9999 about 41.7, so the steps that follow
  // return false.
  curtime = 9999;
  if (radialMat) radialMat->SetFloat("_Arc2", 360);
  return true;
}

void SalonRing::Exit(const Ref<GameObject>& backupCircle) {
  if (!backupCircle) return;
  backupCircle->transform()->SetLocalPosition({0, 0.005f, 0});
  backupCircle->SetActive(true);
}
