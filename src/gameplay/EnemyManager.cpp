#include "gameplay/EnemyManager.h"

#include "foundation/GameHelper.h"
#include "gameplay/CameraController.h"
#include "gameplay/LevelScreens.h"
#include "gameplay/MapManager.h"
#include "gameplay/PlayerController.h"

using namespace vesk;

// Names are dealt by index after the shuffle. With 24 names, the rival at index 24 gets the first
// name again.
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

// Update no longer runs once isActive is false, so the speed and the animator's "Speed" are set to
// 0 by hand; otherwise the walking animation would go on.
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

// curState and the timers stay untouched, so ContinueAllenemy resumes where things stopped: a
// rival paused 1.2 seconds into trying an item on has 0.8 left. Disabling the animator freezes the
// pose.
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
  ShowPlateOnlyOf(nullptr);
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
  CameraController* cam = CameraController::ins.get();
  if (curCandidate >= static_cast<int>(enemyList.size())) {
    ShowPlateOnlyOf(nullptr);
    if (ui) ui->ShowMsg("Next up is you");
    if (PlayerController* p = PlayerController::ins.get()) {
      // The player's own walk is the show's highlight: a closer shot.
      if (cam) cam->FollowOnStage(p->transform(), kPlayerShotCloseness);
      p->DoCatwalk();
    }
    return;
  }
  Enemy* r = enemyList[curCandidate].get();
  ++curCandidate;
  if (!r) return;
  ShowPlateOnlyOf(r);
  if (cam) cam->FollowOnStage(r->transform(), 1.0f);
  r->curState = EnemyState::Performance;
  if (ui) ui->ShowMsg("Next up is " + r->candidateName);
  r->DoCatwalk();
}

void EnemyManager::SkipAllCatwalk() {
  for (size_t i = 0; i < enemyList.size(); ++i)
    if (Enemy* e = enemyList[i].get()) e->StopCatwalk(EndLineSpot(static_cast<int>(i)));
  curCandidate = static_cast<int>(enemyList.size());
}

Vector3 EnemyManager::EndLineSpot(int index) const {
  MapManager* map = MapManager::ins.get();
  const Vector3 end = map ? map->endCatwalkPos : Vector3::zero();
  return end + Vector3{kEndLineSpacing * static_cast<float>(index + 1), 0, 0};
}

void EnemyManager::ShowPlateOnlyOf(const Enemy* walker) {
  for (auto& ref : enemyList)
    if (Enemy* e = ref.get(); e && e->textHolder) e->textHolder->gameObject()->SetActive(e == walker);
}

void EnemyManager::ShowAllPlates() {
  for (auto& ref : enemyList)
    if (Enemy* e = ref.get(); e && e->textHolder) e->textHolder->gameObject()->SetActive(true);
}

void EnemyManager::CalculateScoreAll() {
  for (auto& e : enemyList)
    if (e) e->CalculateScore();
}
