#pragma once
// The rivals of the scene: names, titles and starting outfits, shopping on and off, and the catwalk order.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/NameUtility.h"
#include "foundation/SceneSingleton.h"
#include "gameplay/Enemy.h"
#include "gameplay/RivalStart.h"

/// Owner of the rivals (scene singleton).
class EnemyManager : public SceneSingleton<EnemyManager> {
 public:
  EnemyManager() = default;
  EnemyManager(const EnemyManager&) = default;

  /// The rivals in catwalk order.
  std::vector<vesk::Ref<Enemy>> enemyList;
  /// Distance between rivals queueing beside the catwalk start.
  static constexpr float kQueueSpacing = 0.8f;
  /// Distance between rivals waiting beside the catwalk's end.
  static constexpr float kEndLineSpacing = 0.9f;
  /// How much closer the stage camera comes for the player's own walk than for a rival's.
  static constexpr float kPlayerShotCloseness = 0.85f;
  /// Rivals sent onto the catwalk in this level.
  std::int32_t curCandidate = 0;

  /// The starting outfits' pools (the scene file's "rivalStart").
  RivalStart start;

  /// The display names, shuffled in place before they are handed out (starts as NameUtility::NAME_LIST).
  std::array<std::string_view, 24> nameList = NameUtility::NAME_LIST;

  void SetupEnemy();
  void ResetAllEnemy();
  /// The level starts: every rival stands still near the spawn point.
  void DeactivateEnemy();
  /// The door opened: every rival shops.
  void ActivateEnemy();
  void PauseAllEnemy();
  void ContinueAllenemy();
  void WearAllClothes();
  void MoveEnemyToStage();
  /// Sends the next rival onto the catwalk, or the player once every rival has walked.
  void PerformSignal();
  void SkipAllCatwalk();
  void CalculateScoreAll();
  /// Where rival `index` waits once it has walked: a line beside the catwalk's end, so nobody stands on the
  /// end spot the next walker heads for.
  vesk::Vector3 EndLineSpot(int index) const;
  /// Only the walker's name plate shows on the stage (null: none); the others would run together.
  void ShowPlateOnlyOf(const Enemy* walker);
  /// Every rival's name plate, as in the shop and at the ceremony.
  void ShowAllPlates();
};
