#pragma once
// A player that plays through the same inputs a person uses: presses on buttons through the pointer path
// and the movement joystick.

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "gameplay/Verdict.h"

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
  /// Items bought in the shop before the level, and the outfit pack and effect worn into it (0: none).
  std::vector<int> bought;
  int stylePack = 0, styleEffect = 0;
  /// Items paid for with coins or an advertisement, in the order taken.
  std::vector<std::string> itemsBought;
  /// Times a hair or skin salon screen opened during the level.
  int salonVisits = 0;
  /// Every contestant's breakdown, in ranking order.
  std::vector<Verdict> verdicts;
  /// Item offers and suggestions seen since the previous report (the suggestion before the level, the
  /// offers during it), and tiles claimed from them.
  int offersShown = 0, offersTaken = 0;
  /// Styles that became the player's since the previous report (ladder, achievements, suggestions).
  std::vector<int> unlocked;
  double simulatedSeconds = 0;
  /// Daily and online rewards claimed on the start screen before this level.
  int claimsDaily = 0, claimsOnline = 0;
};

/// How the bot plays: `Default` shops for the best score it can afford; `Novice` plays as a first-time
/// player does (free and owned items near where it stands, no salon or cabin, three stars for every rival).
enum class BotKind { Default, Novice };

/// Plays levels; lives on a persistent object so it survives the scene change.
class Bot : public Component {
 public:
  Bot() = default;
  Bot(const Bot&) = default;
  /// Finished levels, oldest first.
  std::vector<LevelReport> reports;
  BotKind kind = BotKind::Default;
  /// Simulated time of the last level start (for the time-out of a stuck level).
  double levelStartedAt = -1;
  bool inLevel() const { return levelStartedAt >= 0; }
  /// The player watches every rewarded ad to its end (the game scene's ad policy is told so).
  bool watchAds = false;
  /// Set when the shopping HUD ran with the clock stopped and nothing holding it (a pause left behind).
  std::string clockFault;

  void Update() override;

 private:
  enum class Phase { Idle, Shopping, Judged };
  void OnStartScreen();
  void Shop();
  void OnRating();
  void OnEndScreen();
  void CloseMetaScreens();
  /// Presses the first claim button of an open reward screen (once per opening); true when it pressed.
  bool ClaimRewards();
  /// On the start screen: opens the daily and online reward screens once each while their dot shows.
  bool OpenDueRewards();
  /// Claims since the last level start, read from the record's counters.
  void CountClaims();
  void FinishLevel();
  Shelf* ChooseShelf();
  Shelf* ChooseShelfNovice();
  static std::vector<ItemType> SlotsOf(const Item* item);
  void Steer(Vector3 target);
  // Wardrobe visits between levels (BotWardrobe.cpp): true while a visit is under way.
  bool VisitWardrobe();
  void NoteStyle(LevelReport& r) const;
  // Offers, suggestions and the collection screens (BotOffers.cpp): true while one has the bot's hands.
  bool HandleOffers();
  bool ClaimCollections();
  void WatchClock();
  void NoteUnlocked(LevelReport& r);
  int offersShown_ = 0, offersTaken_ = 0;
  // A tile claimed through a rewarded ad shows its owned mark only once the ad has been watched.
  vesk::Ref<vesk::GameObject> pendingOwned_;
  double pendingSince_ = -1;
  bool offerCounted_ = false, collectionsDone_ = false;
  double stylishSince_ = -1;
  std::vector<int> stylesAtLastStart_;
  bool stylesNoted_ = false;
  enum class WardrobeStep { Decide, OpenShop, PickTab, Buy, CloseShop, OpenCustomize, PickPack, CloseCustomize, Done };
  WardrobeStep wardrobe_ = WardrobeStep::Decide;
  int wantedTab_ = -1, wantedItem_ = 0;
  double stepSince_ = 0;
  std::vector<int> bought_;

  Phase phase_ = Phase::Idle;
  LevelReport current_;
  Ref<Shelf> target_;
  bool targetPaid_ = false;  // the target costs coins or an advertisement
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
  bool dailyOpened_ = false, onlineOpened_ = false;
  bool dailyPressed_ = false, onlinePressed_ = false;
  int lastDailyCount_ = -1, lastOnlineCount_ = -1;
  int claimTries_ = 0;
  int adWaits_ = 0;
  int adShelvesThisLevel_ = 0;
  bool bonusTried_ = false;
  bool salonOpen_ = false;
  bool performNow_ = false;  // the tutorial said to go on stage
};

}  // namespace vesk::cli
