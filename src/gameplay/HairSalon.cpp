#include "gameplay/HairSalon.h"

#include "engine/physics/Collider.h"
#include "gameplay/FeelingManager.h"
#include "gameplay/LevelScreens.h"
#include "gameplay/PlayerController.h"
#include "gameplay/SalonRing.h"

using namespace vesk;

void HairSalon::OnTriggerEnter(Collider* other) {
  if (!other->CompareTag("Player")) return;
  SalonRing::Enter(steppingStone, backupCircle, curtime);
}

void HairSalon::OnTriggerStay(Collider* other) {
  if (!other->CompareTag("Player") || isSit) return;
  if (!SalonRing::Stay(radialMat, curtime)) return;
  PlayerController* player = PlayerController::ins.get();
  if (player && player->hairType != HairType::None) {
    FeelingManager::PlaySound(&FeelingManager::circleSound);
    player->SitDown(transform());
  } else {
    FeelingManager::PlaySound(&FeelingManager::wearFailSound);
    if (LevelScreens* ui = LevelScreens::Current()) ui->ShowMsg("You don't have hair");
  }
  isSit = true;
}

void HairSalon::OnTriggerExit(Collider* other) {
  if (!other->CompareTag("Player")) return;
  SalonRing::Exit(backupCircle);
  isSit = false;
}
