#include "gameplay/Salon.h"

#include "engine/physics/Collider.h"
#include "gameplay/PlayerController.h"
#include "gameplay/Shelf.h"

using namespace vesk;

void Salon::OnTriggerEnter(Collider* other) {
  if (!other->CompareTag("Player")) return;
  if (steppingStone) steppingStone->gameObject()->SetActive(true);
  if (backupCircle) backupCircle->transform()->SetLocalPosition({0, 0.001f, 0});
  curtime = 360;
  if (PlayerController::ins && PlayerController::ins->mainCircle)
    PlayerController::ins->mainCircle->color = Color::ParseHtmlString(Shelf::kGreenHex).value_or(Color::green());
}

void Salon::OnTriggerStay(Collider* other) {
  if (!other->CompareTag("Player") || isSit) return;
  curtime -= Time::deltaTime * 360.0f / 1.5f;
  if (radialMat) radialMat->SetFloat("_Arc2", curtime);
  if (curtime >= 0) return;
  // Emptied: the ring restarts from 9999 so it does not run again in this stay.
  curtime = 9999;
  if (radialMat) radialMat->SetFloat("_Arc2", 360);
  OnRingEmptied();
  isSit = true;
}

void Salon::OnTriggerExit(Collider* other) {
  if (!other->CompareTag("Player")) return;
  if (backupCircle) {
    backupCircle->transform()->SetLocalPosition({0, 0.005f, 0});
    backupCircle->SetActive(true);
  }
  isSit = false;
}
