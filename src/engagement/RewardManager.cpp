#include "engagement/RewardManager.h"

#include "foundation/GameHelper.h"
#include "engagement/Record.h"

void RewardManager::OnApplicationPause(bool paused) {
  if (paused) RecordLeave("pause");
}

void RewardManager::OnApplicationQuit() { RecordLeave("quit"); }

void RewardManager::RecordLeave(const char* why) {
  DataManager* d = engagement::Record(data);
  if (!d) {
    lastSaveOk = false;
    return;
  }
  d->playerData.onlineQuitTrack = GameHelper::CurrentTimeInSecond();
  lastSaveOk = d->SaveData();
  if (!lastSaveOk) vesk::Debug::LogError(std::string("RewardManager: the record could not be saved on ") + why);
}
