#include "gameplay/HairSalon.h"

#include "gameplay/FeelingManager.h"
#include "gameplay/PlayerController.h"
#include "screens/CanvasGameplay.h"
#include "screens/CanvasInventory.h"
#include "screens/CanvasRatePerformance.h"
#include "screens/CanvasSetting.h"
#include "screens/CanvasTutorial.h"
#include "screens/MessagePopup.h"
#include "screens/UIManager.h"

using namespace vesk;

void HairSalon::OnRingEmptied() {
  PlayerController* player = PlayerController::ins.get();
  if (player && player->hairType != HairType::None) {
    FeelingManager::PlaySound(&FeelingManager::circleSound);
    player->SitDown(transform());
  } else {
    FeelingManager::PlaySound(&FeelingManager::wearFailSound);
    if (UIManager* ui = UIManager::ins.get()) ui->ShowMsg("You don't have hair");
  }
}
