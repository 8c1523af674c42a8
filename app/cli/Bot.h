#pragma once
// A player that plays through the same inputs a person uses: presses on buttons through the pointer path
// and the movement joystick.

#include <string>
#include <vector>

#include "engine/core/Core.h"

class Shelf;
class Item;
enum class ItemType : int32_t;

namespace vesk::cli {

/// What one level looked like, as `simulate` reports it.
struct LevelReport {
  int level = 0;
  std::string theme, backdrop;
  struct Entry {
    std::string name;
    int score = 0;
  };
  std::vector<Entry> ranking;
  int place = 0, score = 0, reward = 0, coinsBefore = 0, coinsAfter = 0, starEarn = 0;
  std::vector<std::pair<std::string, std::vector<std::string>>> worn;
  std::vector<std::string> itemsTaken;
  double simulatedSeconds = 0;
};

/// Plays levels; lives on a persistent object so it survives the scene change.
class Bot : public Component {
 public:
  Bot() = default;
  Bot(const Bot&) = default;
  /// Finished levels, oldest first.
  std::vector<LevelReport> reports;
  /// Simulated time of the last level start (for the time-out of a stuck level).
  double levelStartedAt = -1;
  bool inLevel() const { return levelStartedAt >= 0; }

  void Update() override;

 private:
  enum class Phase { Idle, Shopping, Judged };
  void OnStartScreen();
  void Shop();
  void OnRating();
  void OnEndScreen();
  void CloseMetaScreens();
  void FinishLevel();
  Shelf* ChooseShelf();
  static std::vector<ItemType> SlotsOf(const Item* item);
  void Steer(Vector3 target);

  Phase phase_ = Phase::Idle;
  LevelReport current_;
  Ref<Shelf> target_;
  std::vector<ItemType> takenSlots_;
  double standingSince_ = -1;
  // The route to the current goal, planned now and then rather than every frame.
  std::vector<Vector3> route_;
  Vector3 routeGoal_{};
  double routePlannedAt_ = -1e9;
  size_t routeNext_ = 0;
  double nextActionAt_ = 0;
  int ratedRivals_ = 0;
  bool cabinVisited_ = false;
  bool endSeen_ = false;
  std::string lastRated_;
};

}  // namespace vesk::cli
