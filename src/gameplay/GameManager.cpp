#include "gameplay/GameManager.h"

#include "ads/VeskAdController.h"
#include "catalogue/CustomStyleManager.h"
#include "catalogue/GameConfig.h"
#include "catalogue/GameLiveData.h"
#include "gameplay/CameraController.h"
#include "gameplay/EnemyManager.h"
#include "gameplay/FeelingManager.h"
#include "gameplay/LevelScreens.h"
#include "gameplay/MapManager.h"
#include "gameplay/PlayerController.h"

using namespace vesk;

// Null while no manager exists or none is assigned, so callers have to test the result; the same
// holds for Data.
GameConfig* GameManager::Config() { return ins ? ins->config.get() : nullptr; }
DataManager* GameManager::Data() { return ins ? ins->data.get() : nullptr; }

void GameManager::Start() { StartCoroutine(ie_StartUp()); }

Task GameManager::ie_StartUp() {
  Application::runInBackground = false;
  Application::targetFrameRate = 60;
  co_await WaitUntil{[] {
    return MapManager::Exists() && LevelScreens::Current() && FeelingManager::Exists() && EnemyManager::Exists() &&
           GameLiveData::Exists();
  }};
  GameLiveData::ins->Init();
  if (config) config->LoadConfigData();
  if (data) data->LoadData();
  if (data && styleData) data->RestoreStyles(styleData->styleList);
  LoadLevel();
}

void GameManager::LoadLevel() {
  if (FeelingManager* f = FeelingManager::ins.get()) f->PlayBackgroundSound(f->bgSound, true);
  if (PlayerController* p = PlayerController::ins.get()) {
    p->SetupTitle();
    p->SetupPreset();
  }
  if (EnemyManager* em = EnemyManager::ins.get()) em->SetupEnemy();
  if (LevelScreens* ui = LevelScreens::Current()) ui->OpenCanvas(CanvasID::CanvasLoading);
}

void GameManager::ReloadLevel() {
  if (FeelingManager* f = FeelingManager::ins.get()) f->PlayBackgroundSound(f->bgSound, true);
  // Still the previous level's theme: the shelves are filled again for the new one when Start is pressed.
  if (MapManager* map = MapManager::ins.get()) map->StartCoroutine(map->Setup());
  if (PlayerController* p = PlayerController::ins.get()) {
    p->ResetPlayer();
    p->SetupTitle();
  }
  if (CameraController* cam = CameraController::ins.get()) cam->SetCamMainPos();
  if (EnemyManager* em = EnemyManager::ins.get()) em->ResetAllEnemy();
  LevelScreens* ui = LevelScreens::Current();
  if (ui) {
    ui->CloseCanvas(CanvasID::CanvasEnd);
    ui->OpenCanvas(CanvasID::CanvasStart);
  }
  if (data && data->playerData.playTime == 1) {
    if (ui) ui->OpenCanvas(CanvasID::CanvasDailyReward);
    Debug::Log("open dialy");
  }
  if (VeskAdController* ads = VeskAdController::Instance()) ads->ShowBannerAd(false, false);
  if (ui) ui->ResetInventory();
  if (ui) ui->ShowJoystick(true);
}
