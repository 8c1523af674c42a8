#include "gameplay/Enemy.h"

#include "foundation/Timer.h"
#include "gameplay/CameraController.h"
#include "gameplay/EnemyManager.h"
#include "gameplay/FeelingManager.h"
#include "gameplay/GameManager.h"
#include "gameplay/Judging.h"
#include "gameplay/LevelScreens.h"
#include "gameplay/MapManager.h"

using namespace vesk;

namespace {

// Height is dropped, so a target above or below the rival's own origin still counts as reached.
float PlanarDistance(Vector3 a, Vector3 b) {
  a.y = b.y = 0;
  return Vector3::Distance(a, b);
}

// A shelf of `list` chosen uniformly among those that offer an item. Shelves never filled (a kind with
// fewer suitable items than shelves) are left out, so a rival never walks to an empty shelf.
Shelf* RandomFilledShelf(const MapManager::ShelfList& list) {
  std::vector<Shelf*> filled;
  for (const auto& s : list)
    if (s && s->offeredItem) filled.push_back(s.get());
  if (filled.empty()) return nullptr;
  // The upper end of the integer Range is exclusive: three filled shelves give index 0, 1 or 2.
  // The empty case has to return before this.
  return filled[Random::Range(0, static_cast<int>(filled.size()))];
}

}  // namespace

// A velocity of 1.5 with a top speed of 3 gives 0.5. The guard keeps a zero top speed from
// becoming a division by zero.
float Enemy::AgentSpeedFraction() const {
  if (!agent || agent->speed <= 0) return 0;
  return agent->velocity().magnitude() / agent->speed;
}

Vector3 Enemy::SpawnSpot() {
  MapManager* map = MapManager::ins.get();
  if (!map || !map->initPos) return Vector3::zero();
  const Transform* t = map->initPos.get();
  // Offsets follow the spawn point's own axes: 0 to 3 to its right and up to 5 forward or back.
  // Strolling later uses a wider area around the same point.
  return t->position() + t->right() * Random::Range(0.0f, 3.0f) + t->forward() * Random::Range(-5.0f, 5.0f);
}

// An inactive rival returns before its animator is touched, so whoever clears isActive must also
// deal with the last "Speed" value, as DeactivateEnemy does.
void Enemy::Update() {
  if (!isActive) return;
  speed = AgentSpeedFraction();
  SetGarmentSpeed(speed);
  if (anim) anim->SetFloat("Speed", speed, motionSmoothTime, Time::deltaTime);
  switch (curState) {
    case EnemyState::Wandering: {
      MapManager* map = MapManager::ins.get();
      // A new point is drawn on arrival or when the wait of 3 to 9 seconds has run out, so a point
      // the agent cannot reach holds the rival up only for that long.
      if (map && map->initPos &&
          (PlanarDistance(transform()->position(), wanderPos) < 0.3f || wanderWait < 0)) {
        const Transform* t = map->initPos.get();
        wanderPos = t->position() + t->right() * Random::Range(-9.0f, 3.0f) + t->forward() * Random::Range(-6.0f, 6.0f);
        if (agent) agent->SetDestination(wanderPos);
        wanderWait = Random::Range(3.0f, 9.0f);
      }
      wanderWait -= Time::deltaTime;
      break;
    }
    case EnemyState::Shopping:
      if (!chosenShelf) {
        ChooseShelf();  // nothing was on the shelves yet; look again
      } else if (chosenShelf->steppingStone &&
                 PlanarDistance(transform()->position(), chosenShelf->steppingStone->position()) < 0.4f) {
        curState = EnemyState::WearingClothes;
      }
      break;
    case EnemyState::WearingClothes:
      wearingTime += Time::deltaTime;
      // The timer is cleared on leaving the state, so each item gets the full kWearTime. The
      // offered item is tested again because the shelf may have changed during the wait; the rival
      // then moves on without wearing anything.
      if (wearingTime > kWearTime) {
        if (chosenShelf && chosenShelf->offeredItem) ChooseClothesType(chosenShelf->offeredItem.get());
        ChooseShelf();
        curState = EnemyState::Shopping;
        wearingTime = 0;
      }
      break;
    // Nothing is steered here, but the speed and animator updates above still run while the rival
    // is active.
    case EnemyState::Idle:
    case EnemyState::Performance:
      break;
  }
}

// LookAt turns the holder's forward axis to the camera, and the half turn about its up axis then
// points it away again. Done in LateUpdate so that it follows the movement made in Update.
void Enemy::LateUpdate() {
  Camera* cam = CameraController::ins ? CameraController::ins->cam.get() : nullptr;
  if (!cam || !textHolder) return;
  textHolder->LookAt(cam->transform()->position());
  textHolder->SetRotation(textHolder->rotation() * Quaternion::AngleAxis(180, Vector3::up()));
}

void Enemy::Setup(const std::string& name) {
  isActive = true;
  curState = EnemyState::Wandering;
  wanderPos = SpawnSpot();
  if (agent) {
    // A rival stopped when the last level started must be able to stroll again.
    agent->isStopped = false;
    agent->SetDestination(wanderPos);
  }
  candidateName = name;
  if (nameTxt) nameTxt->text = name;
  SetupIdentity();
}

void Enemy::SetupIdentity() {
  const Judging::Title& title = Judging::kTitles[Random::Range(0, 6)];
  if (titTxt) {
    titTxt->text = std::string(title.text);
    titTxt->color = Color::ParseHtmlString(title.colour).value_or(Color::white());
  }
  EnemyManager* em = EnemyManager::ins.get();
  if (!em) return;
  auto pick = [](const auto& pool) { return pool[Random::Range(0, static_cast<int>(pool.size()))]; };
  // A first show (no level started yet) may draw from gentler pools.
  const int started = GameManager::ins && GameManager::ins->data ? GameManager::ins->data->playerData.playTime : 0;
  const RivalStartPools& pools = em->start.For(started);
  // The sequences run on the manager; each holds this rival weakly.
  if (!pools.emotion.empty()) em->StartCoroutine(ie_WearPreset(pick(pools.emotion)));
  if (!pools.shirt.empty()) em->StartCoroutine(ie_WearPreset(pick(pools.shirt)));
  if (!pools.skirt.empty()) em->StartCoroutine(ie_WearPreset(pick(pools.skirt)));
  if (!pools.shoe.empty()) em->StartCoroutine(ie_WearPreset(pick(pools.shoe)));
  if (!pools.hair.empty()) em->StartCoroutine(ie_WearPreset(pick(pools.hair)));
}

// Clears the stop that DeactivateEnemy put on the agent. If no shelf is filled yet, the Shopping
// state in Update repeats the search each frame.
void Enemy::Activate() {
  isActive = true;
  curState = EnemyState::Shopping;
  if (agent) agent->isStopped = false;
  ChooseShelf();
}

void Enemy::ChooseShelf() {
  MapManager* map = MapManager::ins.get();
  // Cleared first, so a failed search leaves no shelf, which Update takes as the sign to look
  // again.
  chosenShelf.reset();
  if (!map) return;
  // A draw that lands on a kind with no filled shelf is drawn again (bounded, for a bare shop).
  for (int attempt = 0; attempt < 16; ++attempt) {
    MapManager::ShelfList* list = nullptr;
    // Eleven equal draws, 0 to 10, with 10 falling to the default. Hats and neck items draw again
    // among their kinds, so one hat kind has a chance of 1/33 per attempt and scarves 1/22.
    switch (Random::Range(0, 11)) {
      case 0: list = &map->skirtShelfList; break;
      case 1: list = &map->shoeShelkList; break;
      case 2: list = &map->shirtShelfList; break;
      case 3: {
        const int hat = Random::Range(0, 3);
        list = hat == 0 ? &map->headphoneShelfList : hat == 1 ? &map->muShelfList : &map->noShelfList;
        break;
      }
      case 4: list = &map->hairShelfList; break;
      case 5: list = &map->emotionShelfList; break;
      case 6: list = &map->dressShelfList; break;
      case 7: list = &map->bagShelfList; break;
      case 8: list = &map->wingShelfList; break;
      case 9: list = Random::Range(0, 2) == 1 ? &map->scarfShelfList : &map->necklaceShelfList; break;
      default: list = &map->glassShelfList; break;
    }
    if (Shelf* shelf = RandomFilledShelf(*list)) {
      chosenShelf = shelf;
      if (agent && shelf->steppingStone) agent->SetDestination(shelf->steppingStone->position());
      return;
    }
  }
  // A nearly bare shop: any filled shelf rather than none.
  MapManager::ShelfList all;
  // Runs from 0 to Neck, so an item type numbered after Neck would be left out of this last
  // search.
  for (int t = 0; t <= static_cast<int>(ItemType::Neck); ++t)
    for (auto* l : map->ShelfListsOf(static_cast<ItemType>(t))) all.insert(all.end(), l->begin(), l->end());
  if (Shelf* shelf = RandomFilledShelf(all)) {
    chosenShelf = shelf;
    if (agent && shelf->steppingStone) agent->SetDestination(shelf->steppingStone->position());
  }
}

// Wears items straight from the shelves without walking there. Categories already worn are kept,
// and one whose shelves are all empty stays bare.
void Enemy::WearAllClothes() {
  MapManager* map = MapManager::ins.get();
  if (!map) return;
  auto wearFrom = [this](const MapManager::ShelfList& list) {
    if (Shelf* shelf = RandomFilledShelf(list)) ChooseClothesType(shelf->offeredItem.get());
  };
  if (hatType == HatType::None) wearFrom(map->muShelfList);
  // Putting on a dress takes off shirt and skirt, so with a dress their being None is not a gap to
  // fill.
  if (dressType == FullDressType::None) {
    if (skirtType == SkirtType::None) wearFrom(map->skirtShelfList);
    if (shirtType == ShirtType::None) wearFrom(map->shirtShelfList);
  }
  if (shoeType == ShoeType::None) wearFrom(map->shoeShelkList);
  if (hairType == HairType::None) wearFrom(map->hairShelfList);
  // One draw decides which single accessory is considered: 0.5 means a scarf. If that category is
  // already worn, neither of the other two is tried instead.
  const float x = Random::Range(0.0f, 1.0f);
  if (x < 0.33f) {
    if (wingType == WingType::None) wearFrom(map->wingShelfList);
  } else if (x < 0.66f) {
    if (neckType == NeckType::None) wearFrom(map->scarfShelfList);
  } else {
    if (bagType == BagType::None) wearFrom(map->bagShelfList);
  }
  if (glassType == GlassType::None) wearFrom(map->glassShelfList);
}

void Enemy::ResetEnemy(const std::string& name) {
  TakeOffAll();
  StopCoroutine(catwalkRou);
  catwalkRou = {};
  playerRated = 0;
  if (agent) agent->SetEnabled(false);
  transform()->SetPosition(SpawnSpot());
  transform()->SetLocalRotation(Quaternion::identity());
  if (textHolder) textHolder->gameObject()->SetActive(true);
  if (model) model->SetRotation(Quaternion::identity());
  if (agent) agent->SetEnabled(true);
  Setup(name);
  if (anim) {
    anim->Play("Move");
    anim->SetFloat("Speed", 0);
  }
}

void Enemy::CalculateScore() {
  const ThemePool theme = MapManager::ins ? MapManager::ins->currentTheme.theme : ThemePool::Modern;
  verdict = Verdict::Of(candidateName, OutfitParts(theme), playerRated, 0);
  totalScore = verdict.total;
}

void Enemy::DoCatwalk() { catwalkRou = StartCoroutine(ie_DoCatwalk()); }

Task Enemy::ie_DoCatwalk() {
  Timer::Schedule(this, 2.0f, [] {
    if (LevelScreens* ui = LevelScreens::Current()) ui->StartCatwalkPhotos(true);
  });
  Timer::Schedule(this, 7.5f, [] {
    if (LevelScreens* ui = LevelScreens::Current()) ui->StopCatwalkPhotos(true);
  });
  CatwalkWalk::Show show;
  show.eachLook = [this] {
    if (anim) anim->SetFloat("Speed", AgentSpeedFraction(), motionSmoothTime, 0.1f);
  };
  show.atPerformSpot = [this] {
    FeelingManager::PlaySound(&FeelingManager::clapSoundPerform);
    RefreshAnim(ChooseFunAnim());
    Timer::Schedule(this, 2.67f, [this] {
      RefreshAnim("Move");
      catwalk_.WalkOn();
    });
  };
  show.atEnd = [this] {
    EnemyManager* em = EnemyManager::ins.get();
    if (!em) return;
    // Off the end spot into the waiting line, clear of the next walker.
    for (size_t i = 0; i < em->enemyList.size(); ++i)
      if (em->enemyList[i].get() == this && agent) agent->SetDestination(em->EndLineSpot(static_cast<int>(i)));
    em->PerformSignal();
  };
  co_await catwalk_.Walk(this, agent, std::move(show));
}

void Enemy::StopCatwalk(Vector3 spot) {
  MapManager* map = MapManager::ins.get();
  // The walk and its pending calls on this rival: a skipped walk must not show the rating table or start
  // photos later, over the player's own walk.
  StopAllCoroutines();
  catwalkRou = {};
  // Every rival goes beside the catwalk end, walked or not: one left at the start would stand in the
  // player's way.
  if (!map) return;
  if (agent) {
    agent->SetDestination(spot);
    agent->SetEnabled(false);
  }
  transform()->SetPosition(spot);
  if (agent) agent->SetEnabled(true);
}
