#pragma once
// The map of one level: shop, stage and ceremony areas, the fourteen shelf kinds and their filling for
// the level's theme, the door gates, the shelf rings, the end of shopping and the stage transition.
//
// Sections: fields; shelf filling (Setup and the fourteen filters); per-frame door gates; shelf rings;
// end of shopping and the stage transition; judging.

#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/GameConfig.h"
#include "catalogue/ThemeData.h"
#include "foundation/SceneSingleton.h"
#include "gameplay/Candidate.h"
#include "gameplay/Shelf.h"
#include "gameplay/Verdict.h"

/// The level's map (scene singleton).
class MapManager : public SceneSingleton<MapManager> {
 public:
  MapManager() = default;
  MapManager(const MapManager&) = default;

  using ShelfList = std::vector<vesk::Ref<Shelf>>;
  ShelfList skirtShelfList, shoeShelkList, shirtShelfList, headphoneShelfList, muShelfList, noShelfList, hairShelfList,
      emotionShelfList, dressShelfList, bagShelfList, wingShelfList, necklaceShelfList, scarfShelfList, glassShelfList;

  /// The three areas; exactly one is active per phase. `ceremonyZone` may be absent.
  vesk::Ref<vesk::GameObject> shopZone, stageZone, ceremonyZone;
  /// The five stage backdrops, empty until their loads complete.
  vesk::Ref<vesk::GameObject> classRoom, beach, dreamWorld, city, noel;
  /// Position of the backdrop rotation (which backdrop the next stage transition shows), 0..4.
  std::int32_t zoneCount = 0;
  /// Stage points: where contestants start, perform and end their catwalk.
  vesk::Vector3 performPos, startCatwalkPos, endCatwalkPos;
  vesk::Ref<vesk::Transform> door;
  /// The spawn point: its position, right and forward axes place the player and the rivals.
  vesk::Ref<vesk::Transform> initPos;
  vesk::Vector3 doorCheckPos;
  vesk::Ref<vesk::Transform> gate1Render, gate2Render;
  std::vector<ThemeData> listTheme;
  /// The level's theme, drawn before the shelves are filled.
  ThemeData currentTheme;
  /// Asset key of the picture shown while no theme is drawn.
  std::string randomThemeImg;
  /// The ranking of the last judging, highest score first.
  std::vector<Candidate> candidateList;
  /// Each contestant's breakdown of the last judging, in the order of `candidateList`.
  std::vector<Verdict> verdictList;

  /// Shelf counts per kind (the scene provides at least this many shelves in each list).
  static constexpr int kSkirtCount = 10, kShoeCount = 10, kShirtCount = 10, kHeadphoneCount = 5, kMuCount = 5,
                       kNoCount = 5, kHairCount = 19, kEmotionCount = 19, kDressCount = 20, kBagCount = 10,
                       kWingCount = 8, kGlassCount = 5, kNecklaceCount = 5, kScarfCount = 5;

  /// A new sequence that fills the shelves for `currentTheme`; start it on this manager. A newer
  /// Setup supersedes a run still waiting, so no shelf keeps an item of an earlier theme.
  vesk::Task Setup();

  std::vector<SkirtData> FilterSkirt(std::int32_t count);
  std::vector<ShoeData> FilterShoe(std::int32_t count);
  std::vector<ShirtData> FilterShirt(std::int32_t count);
  std::vector<HatData> FilterHeadphone(std::int32_t count);
  std::vector<HatData> FilterMu(std::int32_t count);
  std::vector<HatData> FilterNo(std::int32_t count);
  std::vector<HairData> FilterHair(std::int32_t count);
  std::vector<EmotionData> FilterEmotion(std::int32_t count);
  std::vector<DressData> FilterDress(std::int32_t count);
  std::vector<BagData> FilterBag(std::int32_t count);
  std::vector<WingData> FilterWing(std::int32_t count);
  std::vector<GlassData> FilterGlass(std::int32_t count);
  std::vector<NeckData> FilterNecklace(std::int32_t count);
  std::vector<NeckData> FilterScarf(std::int32_t count);

  /// Refreshes the stepping stones of the shelves of one category (Hat: all three hat kinds; Neck: both).
  void CheckShelfCircle(ItemType itemType);
  /// CheckShelfCircle for every category, Hat to Neck.
  void CheckAllCircle();
  /// Ends shopping: the stage transition runs once, 1 second later.
  void StopShopping();
  /// Scores every contestant and ranks them into `candidateList`.
  void JudgeAll();

  /// The shelf lists of one category (for the rivals and the ring check).
  std::vector<ShelfList*> ShelfListsOf(ItemType itemType);
  /// The slot of a backdrop.
  vesk::Ref<vesk::GameObject>& Backdrop(StageBackdrop which);
  /// The backdrop slot of a rotation position (see StageBackdrops.h).
  vesk::Ref<vesk::GameObject>& BackdropAt(int rotation);
  /// Rotation position whose backdrop is showing (or waits for its load), -1 outside the stage.
  int showingBackdrop = -1;
  /// Places a loaded backdrop template under the stage zone (hidden until a stage transition shows it);
  /// shows it at once when the stage is waiting for exactly this one.
  void PlaceBackdrop(StageBackdrop which, vesk::GameObject* backdropTemplate);
  /// Starts the load of the backdrop at a rotation position.
  static void LoadBackdropForRotation(int rotation);

  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  void StageTransition();
  template <class Record>
  vesk::Task FillKind(std::vector<Record> chosen, ShelfList* shelves, std::uint64_t generation);
  std::uint64_t setupGeneration_ = 0;
  bool stageScheduled_ = false;
};
