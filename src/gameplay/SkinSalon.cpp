#include "gameplay/SkinSalon.h"

#include "gameplay/FeelingManager.h"
#include "gameplay/PlayerController.h"

using namespace vesk;

void SkinSalon::OnRingEmptied() {
  FeelingManager::PlaySound(&FeelingManager::circleSound);
  if (PlayerController* player = PlayerController::ins.get()) player->EnterSkinCapsule(transform());
}
