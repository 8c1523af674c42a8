#include "screens/CanvasGameplay.h"

#include <algorithm>
#include <string>

#include "catalogue/EnumDefine.h"
#include "catalogue/GameConfig.h"
#include "gameplay/FeelingManager.h"
#include "gameplay/GameManager.h"
#include "gameplay/MapManager.h"
#include "screens/UIManager.h"
#include "services/GameSettings.h"

using namespace vesk;

void CanvasGameplay::OnOpen() {
  UICanvas::OnOpen();
  Setup();
}

void CanvasGameplay::OnClose() {
  UICanvas::OnClose();
  isSetup = false;
}

void CanvasGameplay::OnHide() { UICanvas::OnClose(); }

void CanvasGameplay::Setup() {
  startTime = timePlayed = static_cast<float>(Tolvar::GameSettings::Instance()->gameplay_countdown);
  if (goldTxt && GameManager::Data()) goldTxt->text = std::to_string(GameManager::Data()->playerData.coin);
  MapManager* map = MapManager::ins.get();
  if (themeTxt && map) themeTxt->text = ToString(map->currentTheme.theme);
  if (isSetup) return;
  isSetup = true;
  currentTime = startTime;
  // The preloads run on the map manager so that hiding this screen does not stop them.
  if (map) {
    map->StartCoroutine(ie_LoadClassRoom());
    map->StartCoroutine(ie_LoadBeach());
    map->StartCoroutine(ie_LoadDreamWorld());
    map->StartCoroutine(ie_LoadCity());
    map->StartCoroutine(ie_LoadNoel());
  }
}

void CanvasGameplay::Update() {
  if (currentTime == 0) return;
  currentTime -= Time::deltaTime;
  if (timerText) timerText->text = std::to_string(static_cast<int>(std::max(currentTime, 0.0f)));
  if (currentTime < 0) {
    FeelingManager::PlaySound(&FeelingManager::timeUpSound);
    if (FeelingManager* f = FeelingManager::ins.get()) f->StopBgMusic();
    if (MapManager* map = MapManager::ins.get()) map->StopShopping();
    if (UIManager* ui = UIManager::ins.get()) ui->ShowMsg("TIMES UP!");
    currentTime = 0;
  }
}

// The preloads touch nothing of this screen: they run on the map manager.
namespace {
Task LoadLater(float seconds, Ref<GameObject> MapManager::*slot, void (GameConfig::*load)()) {
  co_await WaitForSeconds{seconds};
  GameConfig* config = GameManager::Config();
  if (MapManager::ins && !(MapManager::ins.get()->*slot) && config) (config->*load)();
}
}  // namespace

Task CanvasGameplay::ie_LoadClassRoom() { return LoadLater(35, &MapManager::classRoom, &GameConfig::LoadClassroomMap); }
Task CanvasGameplay::ie_LoadBeach() { return LoadLater(40, &MapManager::beach, &GameConfig::LoadBeachMap); }
Task CanvasGameplay::ie_LoadDreamWorld() { return LoadLater(45, &MapManager::dreamWorld, &GameConfig::LoadDreamMap); }
Task CanvasGameplay::ie_LoadCity() { return LoadLater(50, &MapManager::city, &GameConfig::LoadCityMap); }
Task CanvasGameplay::ie_LoadNoel() { return LoadLater(52.5f, &MapManager::noel, &GameConfig::LoadNoelMap); }
