#include "gameplay/MapManager.h"

#include <algorithm>

#include "ads/VeskAdController.h"
#include "foundation/Timer.h"
#include "gameplay/CameraController.h"
#include "gameplay/EnemyManager.h"
#include "gameplay/GameManager.h"
#include "gameplay/LevelScreens.h"
#include "gameplay/PlayerController.h"
#include "gameplay/ShelfFilter.h"
#include "services/GAManager.h"

using namespace vesk;

namespace {

// Gives the live list of the player record, or a shared empty list when there is no manager or
// record. The empty list is static because the function returns a reference, which must outlive
// the call.
const std::vector<std::int32_t>& OwnedItems() {
  static const std::vector<std::int32_t> none;
  return GameManager::ins && GameManager::ins->data ? GameManager::ins->data->playerData.listItemOwned : none;
}

// Chooses the catalogue list by record type at compile time, so the filters can share one
// template. A new record type needs its own line here.
template <class Record>
const std::vector<Record>* CatalogueOf(const GameConfig& c) {
  // Takes a pointer to the list member and yields the list's address, or null when that catalogue
  // is not assigned.
  auto list = [](const auto* container, auto member) -> const std::vector<Record>* {
    return container ? &(container->*member) : nullptr;
  };
  if constexpr (std::is_same_v<Record, HatData>) return list(c.scriptableHat, &ScriptableHat::listHat);
  if constexpr (std::is_same_v<Record, SkirtData>) return list(c.scriptableSkirt, &ScriptableSkirt::listSkirt);
  if constexpr (std::is_same_v<Record, ShirtData>) return list(c.scriptableShirt, &ScriptableShirt::listShirt);
  if constexpr (std::is_same_v<Record, ShoeData>) return list(c.scriptableShoe, &ScriptableShoe::listShoe);
  if constexpr (std::is_same_v<Record, HairData>) return list(c.scriptableHair, &ScriptableHair::listHair);
  if constexpr (std::is_same_v<Record, EmotionData>) return list(c.scriptableEmotion, &ScriptableEmotion::listEmotion);
  if constexpr (std::is_same_v<Record, DressData>) return list(c.scriptableFullDress, &ScriptableDress::listDress);
  if constexpr (std::is_same_v<Record, BagData>) return list(c.scriptableBag, &ScriptableBag::listBag);
  if constexpr (std::is_same_v<Record, WingData>) return list(c.scriptableWing, &ScriptableWing::listWing);
  if constexpr (std::is_same_v<Record, GlassData>) return list(c.scriptableGlass, &ScriptableGlass::listGlass);
  if constexpr (std::is_same_v<Record, NeckData>) return list(c.scriptableNeck, &ScriptableNeck::listNeck);
}

// Wraps the engine's Random in the callable that FilterShelfRecords takes, so the filter code is
// handed its source of chance as an argument.
ShelfDraw GameDraw() {
  return [](int lo, int hi) { return Random::Range(lo, hi); };
}

// Common path of the fourteen filters: it finds the catalogue and passes it on with the theme, the
// owned items and the rule. A missing configuration or catalogue gives an empty result, and
// FillKind then leaves the shelves of that kind as they are.
template <class Record>
std::vector<Record> Filter(const MapManager& map, const ShelfFilterRule& rule, std::int32_t count,
                           const std::function<void(std::size_t, const Record&)>& onFreeFirst = {}) {
  GameConfig* config = GameManager::Config();
  const std::vector<Record>* list = config ? CatalogueOf<Record>(*config) : nullptr;
  if (!list) return {};
  return FilterShelfRecords(*list, map.currentTheme.theme, OwnedItems(), rule, count, GameDraw(), onFreeFirst);
}

// Whether the player wears exactly the item a shelf offers.
bool PlayerWears(const Item& item, const Character& c) {
  // Compares just the field of the item's own category, because the other type fields of an item
  // say nothing about what the shelf offers.
  switch (item.itemType) {
    case ItemType::Hat: return item.hatType == c.hatType;
    case ItemType::Skirt: return item.skirtType == c.skirtType;
    case ItemType::Shirt: return item.shirtType == c.shirtType;
    case ItemType::Shoe: return item.shoeType == c.shoeType;
    case ItemType::Emotion: return item.emotionType == c.emotionType;
    case ItemType::Hair: return item.hairType == c.hairType;
    case ItemType::FullDress: return item.dressType == c.dressType;
    case ItemType::Glass: return item.glassType == c.glassType;
    case ItemType::Bag: return item.bagType == c.bagType;
    case ItemType::Wing: return item.wingType == c.wingType;
    case ItemType::Neck: return item.neckType == c.neckType;
  }
  // Reached for a category without a case above; the item then counts as not worn, and its shelf
  // keeps a stepping stone.
  return false;
}

}  // namespace

// ---- shelf filling ----

std::vector<SkirtData> MapManager::FilterSkirt(std::int32_t count) {
  // Skirts alone pass the optional callback, and it does no more than log the index, type and
  // theme. The other filters leave the function empty.
  return Filter<SkirtData>(*this, ShelfFilterRule{}, count, [this](std::size_t index, const SkirtData& r) {
    Debug::Log("skirttt: " + std::to_string(index) + "  " + ToString(r.type) + ToString(currentTheme.theme));
  });
}
std::vector<ShoeData> MapManager::FilterShoe(std::int32_t count) { return Filter<ShoeData>(*this, {}, count); }
std::vector<ShirtData> MapManager::FilterShirt(std::int32_t count) { return Filter<ShirtData>(*this, {}, count); }
// The three hat kinds read the same catalogue, and the 1, 2 or 3 in the rule is what tells their
// requests apart. Necklaces and scarves share theirs in the same way.
std::vector<HatData> MapManager::FilterHeadphone(std::int32_t count) { return Filter<HatData>(*this, {1}, count); }
std::vector<HatData> MapManager::FilterMu(std::int32_t count) { return Filter<HatData>(*this, {2}, count); }
std::vector<HatData> MapManager::FilterNo(std::int32_t count) { return Filter<HatData>(*this, {3}, count); }
std::vector<HairData> MapManager::FilterHair(std::int32_t count) {
  return Filter<HairData>(*this, ShelfFilterRule{0, false, true}, count);
}
std::vector<EmotionData> MapManager::FilterEmotion(std::int32_t count) { return Filter<EmotionData>(*this, {}, count); }
std::vector<DressData> MapManager::FilterDress(std::int32_t count) { return Filter<DressData>(*this, {}, count); }
std::vector<BagData> MapManager::FilterBag(std::int32_t count) { return Filter<BagData>(*this, {}, count); }
std::vector<WingData> MapManager::FilterWing(std::int32_t count) {
  return Filter<WingData>(*this, ShelfFilterRule{0, false, false}, count);
}
std::vector<GlassData> MapManager::FilterGlass(std::int32_t count) { return Filter<GlassData>(*this, {}, count); }
std::vector<NeckData> MapManager::FilterNecklace(std::int32_t count) { return Filter<NeckData>(*this, {1}, count); }
std::vector<NeckData> MapManager::FilterScarf(std::int32_t count) { return Filter<NeckData>(*this, {2}, count); }

// Gives record i to shelf i, waiting in list order, so a slow record also holds back the shelves
// after it. The records are taken by value: they live in the coroutine and stay valid across its
// waits, which the pointer captured below depends on.
template <class Record>
Task MapManager::FillKind(std::vector<Record> chosen, ShelfList* shelves, std::uint64_t generation) {
  // Every load of the kind is requested before waiting, so they proceed side by side.
  for (auto& record : chosen) record.LoadAsset();
  for (std::size_t i = 0; i < chosen.size(); ++i) {
    const Record* record = &chosen[i];
    // A named awaiter: g++ 12 destroys a temporary awaiter holding a lambda twice inside a loop.
    WaitUntil arrived{[this, record, generation] {
      // A changed generation ends the wait as well, so a superseded run does not hang on an asset
      // that arrives late or not at all.
      return generation != setupGeneration_ || (record->GetItem() && record->GetDeco());
    }};
    co_await arrived;
    // Must come before the shelf is touched: the wait may have ended because of a newer run, and
    // this record belongs to the older one.
    if (generation != setupGeneration_) co_return;
    // Surplus records and empty shelf slots are skipped, so a scene with fewer shelves than
    // records still fills those it has.
    if (i >= shelves->size() || !(*shelves)[i]) continue;
    (*shelves)[i]->Setup(record->GetItem(), record->GetDeco(), record->currency, record->price);
  }
}

// Returns the map to its shopping state and then fills one kind after another. If the first run
// took generation 1 and a second starts, the counter becomes 2; the first run finds 1 unequal to 2
// after its wait and ends.
Task MapManager::Setup() {
  // A newer run supersedes this one at its next wait (the theme switch, a reload during a slow load).
  const std::uint64_t generation = ++setupGeneration_;
  if (shopZone) shopZone->SetActive(true);
  if (ceremonyZone) ceremonyZone->SetActive(false);
  if (stageZone) stageZone->SetActive(false);
  if (door) door->SetLocalPosition({0, 0.085f, -0.5f});
  // Reopens the guard in StopShopping, which would otherwise ignore the end of shopping in this
  // level.
  stageScheduled_ = false;
  // With no position awaited, a backdrop that finishes loading during shopping is stored but stays
  // hidden.
  showingBackdrop = -1;
  // The filter runs only when its turn comes and reads currentTheme at that moment, so the theme
  // has to be drawn before Setup starts.
  co_await FillKind(FilterSkirt(kSkirtCount), &skirtShelfList, generation);
  // FillKind ends quietly when superseded, so the generation is compared again here before the
  // next kind is drawn. A kind added to the sequence needs the same check after it.
  if (generation != setupGeneration_) co_return;
  co_await FillKind(FilterShoe(kShoeCount), &shoeShelkList, generation);
  if (generation != setupGeneration_) co_return;
  co_await FillKind(FilterShirt(kShirtCount), &shirtShelfList, generation);
  if (generation != setupGeneration_) co_return;
  co_await FillKind(FilterHeadphone(kHeadphoneCount), &headphoneShelfList, generation);
  if (generation != setupGeneration_) co_return;
  co_await FillKind(FilterMu(kMuCount), &muShelfList, generation);
  if (generation != setupGeneration_) co_return;
  co_await FillKind(FilterNo(kNoCount), &noShelfList, generation);
  if (generation != setupGeneration_) co_return;
  co_await FillKind(FilterHair(kHairCount), &hairShelfList, generation);
  if (generation != setupGeneration_) co_return;
  co_await FillKind(FilterEmotion(kEmotionCount), &emotionShelfList, generation);
  if (generation != setupGeneration_) co_return;
  co_await FillKind(FilterDress(kDressCount), &dressShelfList, generation);
  if (generation != setupGeneration_) co_return;
  co_await FillKind(FilterBag(kBagCount), &bagShelfList, generation);
  if (generation != setupGeneration_) co_return;
  co_await FillKind(FilterWing(kWingCount), &wingShelfList, generation);
  if (generation != setupGeneration_) co_return;
  co_await FillKind(FilterGlass(kGlassCount), &glassShelfList, generation);
  if (generation != setupGeneration_) co_return;
  co_await FillKind(FilterNecklace(kNecklaceCount), &necklaceShelfList, generation);
  if (generation != setupGeneration_) co_return;
  co_await FillKind(FilterScarf(kScarfCount), &scarfShelfList, generation);
}

// ---- door gates ----

void MapManager::Update() {
  PlayerController* player = PlayerController::ins.get();
  if (!player) return;
  const Vector3 diff = doorCheckPos - player->transform()->position();
  // A player standing on the check point has no direction to it. The zero vector makes the dot
  // product 0, which counts as not ahead, and the gates are hidden.
  const Vector3 d = diff.magnitude() < 0.00001f ? Vector3::zero() : diff.normalized();
  // The root's forward: the turning model does not count.
  const bool ahead = Vector3::Dot(d, player->transform()->forward()) > 0;
  if (gate1Render) gate1Render->gameObject()->SetActive(ahead);
  if (gate2Render) gate2Render->gameObject()->SetActive(ahead);
}

void MapManager::OnEnable() {
  if (VeskAdController* ads = VeskAdController::Instance()) ads->ShowBannerAd(true, true);
}

// ---- shelf rings ----

std::vector<MapManager::ShelfList*> MapManager::ShelfListsOf(ItemType itemType) {
  // Hands out pointers to the manager's own lists, not copies, so callers work on the real
  // shelves. An unlisted category gives an empty result, and loops over it do nothing.
  switch (itemType) {
    case ItemType::Hat: return {&headphoneShelfList, &muShelfList, &noShelfList};
    case ItemType::Skirt: return {&skirtShelfList};
    case ItemType::Shirt: return {&shirtShelfList};
    case ItemType::Shoe: return {&shoeShelkList};
    case ItemType::Emotion: return {&emotionShelfList};
    case ItemType::Hair: return {&hairShelfList};
    case ItemType::FullDress: return {&dressShelfList};
    case ItemType::Glass: return {&glassShelfList};
    case ItemType::Bag: return {&bagShelfList};
    case ItemType::Wing: return {&wingShelfList};
    case ItemType::Neck: return {&necklaceShelfList, &scarfShelfList};
  }
  return {};
}

// Compares the offers with what the player wears now, so call it after the outfit has changed, as
// the purchase code in PlayerController does.
void MapManager::CheckShelfCircle(ItemType itemType) {
  PlayerController* player = PlayerController::ins.get();
  for (ShelfList* list : ShelfListsOf(itemType)) {
    for (auto& ref : *list) {
      Shelf* shelf = ref.get();
      if (!shelf || !shelf->steppingStone) continue;
      Item* offered = shelf->offeredItem.get();
      if (!offered) {
        // A shelf never filled has nothing to take: no stepping stone to invite the player.
        shelf->steppingStone->gameObject()->SetActive(false);
        continue;
      }
      // Without a player nothing counts as worn, and each filled shelf shows its stone.
      if (player && PlayerWears(*offered, *player)) {
        shelf->steppingStone->gameObject()->SetActive(false);
      } else {
        // Also brings back the stone of the item worn before, once the player has changed to
        // another of the same category.
        shelf->SetupSteppingStone();
        shelf->steppingStone->gameObject()->SetActive(true);
      }
    }
  }
}

void MapManager::CheckAllCircle() {
  // Depends on the category values running without gaps from 0 and on Neck being the last. A
  // category added after Neck would not be visited.
  for (int t = 0; t <= static_cast<int>(ItemType::Neck); ++t) CheckShelfCircle(static_cast<ItemType>(t));
}

// ---- end of shopping and the stage transition ----

void MapManager::StopShopping() {
  // Several screens run the same count-down; the transition must still run only once per level.
  if (stageScheduled_) return;
  // Set at the call and not when the timer fires, so a second call during the one-second delay is
  // already turned away.
  stageScheduled_ = true;
  Timer::Schedule(this, 1.0f, [this] { StageTransition(); });
  // The checkpoint is sent just for a playTime of 1, while the event below is logged at each end
  // of shopping.
  if (GameManager::ins && GameManager::ins->data && GameManager::ins->data->playerData.playTime == 1)
    Tolvar::Analytics::GAManager::Checkpoint(1, 9);
  Tolvar::Analytics::GAManager::LogEvent("level_podium");
}

Ref<GameObject>& MapManager::Backdrop(StageBackdrop which) {
  switch (which) {
    case StageBackdrop::Classroom: return classRoom;
    case StageBackdrop::Beach: return beach;
    case StageBackdrop::DreamWorld: return dreamWorld;
    case StageBackdrop::City: return city;
    case StageBackdrop::Noel: return noel;
  }
  return city;
}

Ref<GameObject>& MapManager::BackdropAt(int rotation) { return Backdrop(BackdropAtRotation(rotation).which); }

void MapManager::StageTransition() {
  if (CameraController* cam = CameraController::ins.get()) cam->SetCamStage();
  if (PlayerController* player = PlayerController::ins.get()) player->MoveToStage();
  if (EnemyManager* em = EnemyManager::ins.get()) {
    em->WearAllClothes();
    em->MoveEnemyToStage();
  }
  if (LevelScreens* ui = LevelScreens::Current()) {
    for (CanvasID id : {CanvasID::CanvasGameplay, CanvasID::CanvasCabin, CanvasID::CanvasHairSalon,
                        CanvasID::CanvasSkinSalon, CanvasID::CanvasTutorial})
      ui->CloseCanvas(id);
    ui->OpenCanvas(CanvasID::CanvasRatePerformance);
    ui->ShowJoystick(false);
  }
  if (shopZone) shopZone->SetActive(false);
  if (stageZone) stageZone->SetActive(true);
  if (ceremonyZone) ceremonyZone->SetActive(false);
  for (int i = 0; i < kBackdropCount; ++i)
    if (GameObject* b = BackdropAt(i).get()) b->SetActive(false);
  showingBackdrop = zoneCount;
  if (GameObject* shown = BackdropAt(zoneCount).get()) {
    shown->SetActive(true);
  } else {
    // Not loaded yet (a short remote count-down, a slow load): ask for it now and show it on arrival,
    // rather than leaving the stage bare or skipping its turn in the rotation.
    LoadBackdropForRotation(zoneCount);
  }
  zoneCount = (zoneCount + 1) % kBackdropCount;
}

void MapManager::LoadBackdropForRotation(int rotation) {
  if (GameConfig* config = GameManager::Config()) config->LoadBackdrop(BackdropAtRotation(rotation).which);
}

void MapManager::Start() {
  if (GameConfig* config = GameManager::Config()) {
    Ref<MapManager> self(this);
    // The callback keeps a Ref and tests it on arrival, since a load may finish when this map is
    // already gone.
    config->onBackdropLoaded = [self](StageBackdrop which, GameObject* tmpl) {
      if (MapManager* map = self.get()) map->PlaceBackdrop(which, tmpl);
    };
  }
}

void MapManager::PlaceBackdrop(StageBackdrop which, GameObject* backdropTemplate) {
  if (!backdropTemplate || !stageZone) return;
  const StageBackdropInfo& p = BackdropInfo(which);
  Ref<GameObject>& slot = Backdrop(which);
  // A second request of the same backdrop (the preload and a stage that needs it now) makes no second copy.
  if (slot) return;
  GameObject* copy = Instantiate(backdropTemplate, stageZone->transform());
  Transform* t = copy->transform();
  t->SetLocalScale(Vector3::one() * p.scale);
  t->SetLocalRotation(Quaternion::Euler(p.euler));
  t->SetLocalPosition(p.position);
  slot = copy;
  copy->SetActive(false);
  // The stage is already showing and waits for this one (it was not loaded in time).
  if (showingBackdrop == BackdropRotation(which) && stageZone->activeSelf()) copy->SetActive(true);
}

// ---- judging ----

void MapManager::JudgeAll() {
  EnemyManager* em = EnemyManager::ins.get();
  PlayerController* player = PlayerController::ins.get();
  if (em) em->CalculateScoreAll();
  if (player) player->CalculateScore();
  std::vector<Candidate> list;
  if (em)
    for (auto& e : em->enemyList)
      if (e) list.emplace_back(e->candidateName, e->totalScore);
  if (player) list.emplace_back("You", player->totalScore);
  std::vector<Verdict> verdicts;
  if (em)
    for (auto& e : em->enemyList)
      if (e) verdicts.push_back(e->verdict);
  if (player) verdicts.push_back(player->verdict);
  RankCandidates(list);
  RankVerdicts(verdicts);
  candidateList = list;
  verdictList = std::move(verdicts);
  for (const auto& c : candidateList) Debug::Log(c.name + "  " + std::to_string(c.score));
}
