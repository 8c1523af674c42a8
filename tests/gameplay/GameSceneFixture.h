#pragma once
// A test run of the real game scene: catalogues loaded as the boot scene would, the scene built from
// data/scenes/game_scene.json, start-up finished, plus a bot that plays through the joystick.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "catalogue/ScriptableData.h"
#include "foundation/Timer.h"
#include "gameplay/CameraController.h"
#include "gameplay/EnemyManager.h"
#include "gameplay/GameManager.h"
#include "gameplay/MapManager.h"
#include "gameplay/PlayerController.h"
#include "scenes/GameSceneBuilder.h"
#include "services/GAManager.h"
#include "screens/CanvasGameplay.h"
#include "screens/CanvasOfferGold.h"
#include "screens/CanvasOfferItem.h"
#include "screens/CanvasRatePerformance.h"
#include "screens/CanvasStart.h"
#include "screens/UIManager.h"
#include "support/TestApp.h"

namespace gameplay_test {

/// Boots the game scene in a fresh Application.
class GameSceneTest : public vesk::test::AppTest {
 protected:
  void SetUp() override { Boot(); }

  void Boot() {
    // The boot scene's cloud services check has passed: analytics events are sent.
    Tolvar::Analytics::GAManager::OnCloudServicesAvailable();
    // The boot scene's catalogue holder, kept across the load of the game scene.
    vesk::GameObject* holder = vesk::GameObject::Create("ScriptableData");
    vesk::DontDestroyOnLoad(holder);
    holder->AddComponent<ScriptableData>()->StartLoading();
    ASSERT_TRUE(app->RunUntil([] { return ScriptableData::ins && ScriptableData::ins->IsLoadDone(); }, 10))
        << "catalogues did not load";
    GameSceneBuilder::Register();
    vesk::SceneManager::LoadSceneImmediate(GameSceneBuilder::kBuildIndex);
    // Start-up waits for the singletons, loads the record and runs the first level load.
    ASSERT_TRUE(app->RunUntil([] { return PlayerController::ins && EnemyManager::ins && MapManager::ins; }, 5));
    // The loading screen leads to the start screen (and, on a first launch, the tutorial).
    app->RunUntil([] { return UIManager::ins && UIManager::ins->canvasStart && UIManager::ins->canvasStart->IsOpen(); }, 5);
    app->RunFor(0.2f);
    map = MapManager::ins.get();
    player = PlayerController::ins.get();
    enemies = EnemyManager::ins.get();
    ui = UIManager::ins.get();
    camera = CameraController::ins.get();
  }

  /// What the start screen does when Start is pressed: spawn, rivals still, a theme, the shelves filled,
  /// the count-down, then the gameplay screen and the door; the rivals shop once the door has opened.
  void StartLevel(int theme) {
    // A returning player: the first-level tutorial (which pauses the game at a shelf) is done.
    GameManager::Data()->playerData.isDoneWearTuto = true;
    ui->CloseCanvas(CanvasID::CanvasTutorial);
    player->transform()->SetPosition(map->initPos->position());
    enemies->DeactivateEnemy();
    camera->SetCamMainPos();
    map->currentTheme = map->listTheme.at(theme);
    map->StartCoroutine(map->Setup());
    app->RunFor(6.5f);  // roulette and "3, 2, 1, GO"
    ui->OpenCanvas(CanvasID::CanvasGameplay);
    vesk::Ref<MapManager> m(map);
    vesk::DOLocalMoveY(map->door.get(), 0.5f, 1.0f).OnComplete([m] {
      if (!m) return;
      Timer::Schedule(m.get(), 1.0f, [m] {
        EnemyManager::ins->ActivateEnemy();
        m->CheckAllCircle();
      });
    });
  }

  /// Pushes the joystick towards `target` until the player is within `tolerance` (ground plane).
  bool WalkTo(vesk::Vector3 target, float tolerance = 0.15f, float timeout = 20) {
    vesk::Joystick* stick = player->joystick.get();
    bool ok = app->RunUntil(
        [&] {
          // The offers stop the clock: dismiss them as a player would.
          if (ui->canvasOfferItem && ui->canvasOfferItem->IsOpen()) ui->canvasOfferItem->OnClickClose();
          if (ui->canvasOfferGold && ui->canvasOfferGold->IsOpen()) ui->canvasOfferGold->OnClickClose();
          vesk::Vector3 d = target - player->transform()->position();
          d.y = 0;
          if (d.magnitude() < tolerance) return true;
          // The camera holder hangs on the unturned root: world x/z are the stick's axes.
          const vesk::Vector3 f = camera->camHolder->forward();
          const vesk::Vector3 r = camera->camHolder->right();
          vesk::Vector2 input{vesk::Vector3::Dot(d, r), vesk::Vector3::Dot(d, f)};
          // Slow down near the target so a frame's step does not overshoot it.
          const float len = input.magnitude();
          input = input / len * std::min(1.0f, len / 0.5f + 0.1f);
          stick->SetInput(input);
          return false;
        },
        timeout);
    stick->SetInput(0, 0);
    return ok;
  }

  /// Walks through the shop's corridors to just in front of `shelf` (outside its trigger).
  bool WalkToShelf(Shelf* shelf, float corridorX = 16.0f) {
    const vesk::Vector3 stone = shelf->steppingStone->position();
    const float aisleZ = stone.z - 1.2f;
    const vesk::Vector3 p = player->transform()->position();
    if (p.z < 0.5f && !WalkTo({0, 0, 1.5f})) return false;  // through the door
    const float side = stone.x >= 0 ? corridorX : -corridorX;
    const float here = player->transform()->position().z;
    if (std::abs(here - aisleZ) > 0.3f) {
      if (!WalkTo({side, 0, player->transform()->position().z})) return false;
      if (!WalkTo({side, 0, aisleZ})) return false;
    }
    return WalkTo({stone.x, 0, aisleZ});
  }

  /// Steps onto the shelf's stepping stone and stays `seconds`.
  bool StandAtShelf(Shelf* shelf, float seconds) {
    if (!WalkTo(shelf->steppingStone->position(), 0.1f)) return false;
    app->RunFor(seconds);
    return true;
  }

  /// Loads a record's objects and returns its item template (null when they never arrive).
  template <class Record>
  Item* LoadedItem(const Record* record) {
    if (!record) return nullptr;
    record->LoadAsset();
    app->RunUntil([record] { return record->GetItem() && record->GetDeco(); }, 3);
    return record->GetItem();
  }

  /// The first record of a catalogue list (index 1 on) whose loaded item satisfies `pred`.
  template <class Record, class Pred>
  const Record* FindRecord(const std::vector<Record>& list, Pred pred) {
    for (size_t i = 1; i < list.size(); ++i)
      if (Item* item = LoadedItem(&list[i]); item && pred(list[i], *item)) return &list[i];
    return nullptr;
  }

  GameConfig* Config() const { return GameManager::Config(); }
  PlayerData& Player() const { return GameManager::Data()->playerData; }

  std::vector<std::string> RivalNames() const {
    std::vector<std::string> names;
    for (auto& e : enemies->enemyList) names.push_back(e->candidateName);
    return names;
  }

  MapManager* map = nullptr;
  PlayerController* player = nullptr;
  EnemyManager* enemies = nullptr;
  UIManager* ui = nullptr;
  CameraController* camera = nullptr;
};

}  // namespace gameplay_test
