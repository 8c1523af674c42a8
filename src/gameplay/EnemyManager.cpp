#include "gameplay/EnemyManager.h"

#include "foundation/GameHelper.h"
#include "gameplay/LevelScreens.h"
#include "gameplay/MapManager.h"
#include "gameplay/PlayerController.h"

using namespace vesk;

void EnemyManager::SetupEnemy() {
  GameHelper::Shuffle(nameList);
  for (size_t i = 0; i < enemyList.size(); ++i)
    if (Enemy* e = enemyList[i].get()) e->Setup(std::string(nameList[i % nameList.size()]));
}

void EnemyManager::ResetAllEnemy() {
  GameHelper::Shuffle(nameList);
  for (size_t i = 0; i < enemyList.size(); ++i)
    if (Enemy* e = enemyList[i].get()) e->ResetEnemy(std::string(nameList[i % nameList.size()]));
}

void EnemyManager::DeactivateEnemy() {
  for (auto& ref : enemyList) {
    Enemy* e = ref.get();
    if (!e) continue;
    e->isActive = false;
    e->transform()->SetPosition(Enemy::SpawnSpot());
    e->transform()->SetRotation(Quaternion::identity());
    e->curState = EnemyState::Idle;
    if (e->agent && e->agent->isActiveAndEnabled()) e->agent->isStopped = true;
    e->speed = 0;
    if (e->anim) e->anim->SetFloat("Speed", 0);
  }
}

void EnemyManager::ActivateEnemy() {
  for (auto& e : enemyList)
    if (e) e->Activate();
}

void EnemyManager::PauseAllEnemy() {
  for (auto& ref : enemyList) {
    Enemy* e = ref.get();
    if (!e) continue;
    if (e->anim) e->anim->SetEnabled(false);
    e->isActive = false;
    if (e->agent) e->agent->isStopped = true;
  }
}

void EnemyManager::ContinueAllenemy() {
  for (auto& ref : enemyList) {
    Enemy* e = ref.get();
    if (!e) continue;
    if (e->anim) e->anim->SetEnabled(true);
    e->isActive = true;
    if (e->agent) e->agent->isStopped = false;
  }
}

void EnemyManager::WearAllClothes() {
  for (auto& e : enemyList)
    if (e) e->WearAllClothes();
}

void EnemyManager::MoveEnemyToStage() {
  curCandidate = 0;
  MapManager* map = MapManager::ins.get();
  for (size_t i = 0; i < enemyList.size(); ++i) {
    Enemy* e = enemyList[i].get();
    if (!e) continue;
    if (e->agent) e->agent->SetEnabled(false);
    // A queue beside the start rather than one heap on it: agents placed on the very same spot cannot
    // be pushed apart by the crowd and would never set off.
    if (map) e->transform()->SetPosition(map->startCatwalkPos - Vector3{kQueueSpacing * static_cast<float>(i + 1), 0, 0});
    if (e->agent) {
      // Rivals paused in the cabin when time ran out must still be able to walk the catwalk.
      e->agent->isStopped = false;
      e->agent->SetEnabled(true);
    }
    if (e->anim) e->anim->SetEnabled(true);
    e->curState = EnemyState::Idle;
  }
}

void EnemyManager::PerformSignal() {
  LevelScreens* ui = LevelScreens::Current();
  if (curCandidate >= static_cast<int>(enemyList.size())) {
    if (ui) ui->ShowMsg("Next up is you");
    if (PlayerController* p = PlayerController::ins.get()) p->DoCatwalk();
    return;
  }
  Enemy* r = enemyList[curCandidate].get();
  ++curCandidate;
  if (!r) return;
  r->curState = EnemyState::Performance;
  if (ui) ui->ShowMsg("Next up is " + r->candidateName);
  r->DoCatwalk();
}

void EnemyManager::SkipAllCatwalk() {
  for (auto& e : enemyList)
    if (e) e->StopCatwalk();
  curCandidate = static_cast<int>(enemyList.size());
}

void EnemyManager::CalculateScoreAll() {
  for (auto& e : enemyList)
    if (e) e->CalculateScore();
}
