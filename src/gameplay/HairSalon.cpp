#include "gameplay/HairSalon.h"

#include "gameplay/FeelingManager.h"
#include "gameplay/LevelScreens.h"
#include "gameplay/PlayerController.h"

using namespace vesk;

void HairSalon::OnRingEmptied() {
  PlayerController* player = PlayerController::ins.get();
  if (player && player->hairType != HairType::None) {
    FeelingManager::PlaySound(&FeelingManager::circleSound);
    player->SitDown(transform());
  } else {
    FeelingManager::PlaySound(&FeelingManager::wearFailSound);
    if (LevelScreens* ui = LevelScreens::Current()) ui->ShowMsg("You don't have hair");
  }
}
