#include "scenes/EngagementScene.h"

#include "engagement/ButtonScale.h"
#include "engagement/MobileNotificationManager.h"
#include "engagement/RewardManager.h"
#include "progress/DataManager.h"
#include "gameplay/FeelingManager.h"

namespace scenes {

void AddEngagement(vesk::GameObject* managers, DataManager* data) {
  managers->AddComponent<RewardManager>()->data = data;
  managers->AddComponent<MobileNotificationManagerAndroid>()->data = data;
  Orri::Rate::ButtonScale::clickSound = [] { FeelingManager::PlaySound(&FeelingManager::clickSound); };
}

}  // namespace scenes
