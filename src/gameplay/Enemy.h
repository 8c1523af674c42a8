#pragma once
// A rival contestant: strolls near the spawn point between levels, shops from random shelves during the
// level, fills its outfit before the show and walks the catwalk while the player rates it.

#include <cstdint>
#include <string>

#include "engine/nav/NavMeshAgent.h"
#include "engine/ui/Text.h"
#include "gameplay/CatwalkWalk.h"
#include "gameplay/Character.h"
#include "gameplay/EnemyState.h"

class Shelf;

/// One rival, moved by its navigation agent.
class Enemy : public Character {
 public:
  Enemy() = default;
  Enemy(const Enemy&) = default;

  /// Seconds a rival stands at a shelf before wearing its item.
  static constexpr float kWearTime = 2.0f;

  vesk::Ref<vesk::NavMeshAgent> agent;
  EnemyState curState = EnemyState::Idle;
  vesk::Ref<vesk::Transform> model;
  vesk::Ref<vesk::Text> nameTxt, titTxt;
  vesk::Ref<vesk::Transform> textHolder;
  /// False: the per-frame behaviour does nothing.
  bool isActive = false;
  std::string candidateName;
  /// Stars the player gave this rival's catwalk, 1 to 5; 0 when not rated.
  std::int32_t playerRated = 0;
  std::int32_t totalScore = 0;
  vesk::Ref<Shelf> chosenShelf;
  float motionSmoothTime = 0.1f;
  float wearingTime = 0;
  vesk::Vector3 wanderPos;
  float wanderWait = 0;
  /// Walking speed as a fraction of the agent's top speed.
  float speed = 0;
  vesk::Coroutine catwalkRou;

  void Update() override;
  void LateUpdate() override;

  /// Takes a display name, a title and a starting outfit, and strolls near the spawn point.
  void Setup(const std::string& name);
  void SetupIdentity();
  /// Starts shopping.
  void Activate();
  /// Walks to a random filled shelf.
  void ChooseShelf();
  void DoCatwalk();
  vesk::Task ie_DoCatwalk();
  /// The catwalk is skipped: the rival stands at `spot` at once.
  void StopCatwalk(vesk::Vector3 spot);
  /// Fills the empty categories from random shelves before the show.
  void WearAllClothes();
  /// Between levels: bare, back near the spawn point, a new name.
  void ResetEnemy(const std::string& name);
  /// The judged score: the outfit's base plus the player's stars.
  void CalculateScore();

  /// Speed fraction of the agent (0 when its top speed is 0).
  float AgentSpeedFraction() const;
  /// A random point near the spawn point for (re)placing the rival.
  static vesk::Vector3 SpawnSpot();

 private:
  CatwalkWalk catwalk_;
};
