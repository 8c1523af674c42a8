#include "cli/Bot.h"
#include "cli/BotPress.h"

#include <algorithm>
#include <tuple>
#include <cmath>

#include "ads/VeskAdController.h"
#include "catalogue/EnumDefine.h"
#include "catalogue/Item.h"
#include "catalogue/StageBackdrops.h"
#include "engine/assets/Camera.h"
#include "engine/ui/UI.h"
#include "gameplay/EnemyManager.h"
#include "gameplay/GameManager.h"
#include "gameplay/MapManager.h"
#include "gameplay/PlayerController.h"
#include "screens/CanvasCabin.h"
#include "screens/CanvasDailyReward.h"
#include "screens/CanvasOnlineRw.h"
#include "screens/CanvasEnd.h"
#include "screens/CanvasGameplay.h"
#include "screens/CanvasHairSalon.h"
#include "screens/CanvasSkinSalon.h"
#include "screens/CanvasLeaderBoard.h"
#include "screens/CanvasRatePerformance.h"
#include "screens/CanvasStart.h"
#include "screens/CanvasTutorial.h"
#include "screens/UIManager.h"

namespace vesk::cli {

namespace {

using bot::Open;

// Every active, interactable button under `root`, in tree order.
std::vector<Button*> Buttons(GameObject* root) {
  std::vector<Button*> out;
  if (!root) return out;
  for (Button* b : root->GetComponentsInChildren<Button>(false))
    if (b->interactable) out.push_back(b);
  return out;
}

// Gives null as well when the button exists but is hidden or not interactable, so a caller can
// treat a result as pressable.
Button* ButtonNamed(GameObject* root, std::string_view name) {
  for (Button* b : Buttons(root))
    if (b->gameObject()->name == name) return b;
  return nullptr;
}

// Null until GameManager has its data; callers then fall back to 0 coins or pick no shelf.
PlayerData* Player() {
  DataManager* d = GameManager::Data();
  return d ? &d->playerData : nullptr;
}

const char* BackdropName(int rotation) {
  return rotation >= 0 && rotation < kBackdropCount ? BackdropAtRotation(rotation).name : "";
}

// One template serves each outfit enum, as long as it has a None value and a ToString overload.
// Empty slots add nothing.
template <class E>
void AddWorn(std::vector<std::string>& out, E value) {
  if (value != E::None) out.push_back(ToString(value));
}

// The order of these calls is the order of the names in the report, so moving a line changes the
// output.
std::vector<std::string> WornBy(const Character* c) {
  std::vector<std::string> w;
  AddWorn(w, c->hatType);
  AddWorn(w, c->shirtType);
  AddWorn(w, c->skirtType);
  AddWorn(w, c->dressType);
  AddWorn(w, c->shoeType);
  AddWorn(w, c->hairType);
  AddWorn(w, c->emotionType);
  AddWorn(w, c->bagType);
  AddWorn(w, c->wingType);
  AddWorn(w, c->glassType);
  AddWorn(w, c->neckType);
  return w;
}

bool Owned(const PlayerData& p, int itemId) {
  return std::find(p.listItemOwned.begin(), p.listItemOwned.end(), itemId) != p.listItemOwned.end();
}

// Between two presses that did not take, as a person would wait.
constexpr double kPressPause = 0.3;
// Presses on a covered claim button before the bot gives that opening up.
constexpr int kClaimTries = 30;
/// Pauses a watching player waits for the next rewarded ad to load (or for the one on screen to end).
constexpr int kAdWaits = 200;

/// Points an ad shelf's item must score before a watching player spends an ad on it.
constexpr int kAdShelfPoints = 3;
/// One end screen in this many: the bonus ad.
constexpr int kBonusOneIn = 3;
/// Seconds a player gives the bonus ad before taking the plain reward.
constexpr double kBonusWait = 15;

/// A rewarded ad is loaded and nothing is on screen: the moment a watching player presses an ad button.
bool RewardedAdReady() {
  using Tolvar::AdsManager::AdsManager;
  if (!AdsManager::HasInstance()) return false;
  const std::string& id = VeskAdController::Instance()->DefaultRewardedAdUnitId;
  return !id.empty() && AdsManager::IsRewardedAdReady(id);
}

}  // namespace

void Bot::Update() {
  UIManager* ui = UIManager::ins.get();
  if (!ui) return;
  const bool salon = Open(ui->canvasHairSalon.get()) || Open(ui->canvasSkinSalon.get());
  if (salon && !salonOpen_ && phase_ != Phase::Idle) ++current_.salonVisits;
  salonOpen_ = salon;
  WatchClock();
  if (Time::unscaledTime < nextActionAt_) return;
  if (ClaimRewards()) return;
  if (HandleOffers()) return;
  CloseMetaScreens();
  if (CanvasTutorial* tuto = ui->canvasTutorial.get(); Open(tuto) && tuto->blackPanel &&
                                                        tuto->blackPanel->activeInHierarchy()) {
    // A tutorial step that waits for a tap on its dark panel: tap it like a new player would. A new
    // player does what "Perform now!" says.
    if (kind == BotKind::Novice && tuto->currentStep == 4) performNow_ = true;
    if (RectTransform* r = ui::RectOf(tuto->blackPanel.get())) ui::PressAt(r->CanvasRect().center());
    nextActionAt_ = Time::unscaledTime + 0.5;
    return;
  }
  if (Open(ui->canvasStart.get())) {
    OnStartScreen();
    return;
  }
  if (Open(ui->canvasRatePerformance.get())) OnRating();
  if (Open(ui->canvasEnd.get())) {
    OnEndScreen();
    return;
  }
  if (Open(ui->canvasCabin.get())) {
    // A quick look in the mirror, then back to shopping.
    if (Button* exit = ButtonNamed(ui->canvasCabin->gameObject(), "ExitButton"); exit && Time::time - standingSince_ > 2)
      ui::Click(exit);
    else if (standingSince_ < 0)
      standingSince_ = Time::time;
    return;
  }
  if (Open(ui->canvasGameplay.get()) && phase_ == Phase::Shopping) Shop();
}

void Bot::CloseMetaScreens() {
  UIManager* ui = UIManager::ins.get();
  UICanvas* metas[] = {ui->EnumToRef(CanvasID::CanvasDailyReward), ui->EnumToRef(CanvasID::CanvasOnlineReward),
                       ui->EnumToRef(CanvasID::CanvasSuggest), ui->EnumToRef(CanvasID::CanvasEvent),
                       ui->EnumToRef(CanvasID::CanvasOfferGold), ui->EnumToRef(CanvasID::CanvasOfferItem),
                       ui->EnumToRef(CanvasID::CanvasAchievement)};
  for (UICanvas* m : metas)
    if (Open(m))
      if (Button* close = ButtonNamed(m->gameObject(), "CloseButton")) {
        // The pause set below takes hold at the next Update. The remaining checks of the current
        // one still run.
        ui::Click(close);
        // A person waits for the screen to go before pressing again.
        nextActionAt_ = Time::unscaledTime + kPressPause;
      }
}

void Bot::OnStartScreen() {
  if (phase_ == Phase::Judged) {
    FinishLevel();
    // A moment on the start screen before the next level, as a person would look at it (and the
    // simulation may move the device clock meanwhile).
    nextActionAt_ = Time::unscaledTime + kPressPause;
    return;
  }
  if (phase_ != Phase::Idle) return;
  if (ClaimCollections()) return;
  // A first-time player does not shop between levels.
  if (kind == BotKind::Default && VisitWardrobe()) return;
  if (lastDailyCount_ < 0)
    if (const PlayerData* p = Player()) {
      // The counters as this run found them: claims are counted from here.
      lastDailyCount_ = p->dailyRwCount;
      lastOnlineCount_ = p->onlineRwCount;
    }
  if (OpenDueRewards()) return;
  CanvasStart* start = UIManager::ins->canvasStart.get();
  Button* btn = start->startBtn.get();
  if (!btn || !btn->gameObject()->activeInHierarchy() || !btn->interactable) return;
  if (!ui::Click(btn)) {
    // Still covered (a fade, a popup): try again in a moment.
    nextActionAt_ = Time::unscaledTime + kPressPause;
    return;
  }
  PlayerData* p = Player();
  current_ = LevelReport{};
  current_.coinsBefore = p ? p->coin : 0;
  current_.bought = std::move(bought_);
  bought_.clear();
  NoteStyle(current_);
  wardrobe_ = WardrobeStep::Decide;
  CountClaims();
  dailyOpened_ = onlineOpened_ = false;
  collectionsDone_ = false;
  levelStartedAt = Time::time;
  phase_ = Phase::Shopping;
  takenSlots_.clear();
  target_.reset();
  cabinVisited_ = false;
  endSeen_ = false;
  ratedRivals_ = 0;
  performNow_ = false;
  lastRated_.clear();
  standingSince_ = -1;
}

// The slots an item would clash with, given the slots already taken (each taken item records its own
// type): one item per slot, and a full dress takes the place of a shirt and a skirt.
std::vector<ItemType> Bot::SlotsOf(const Item* item) {
  if (item->itemType == ItemType::FullDress) return {ItemType::FullDress, ItemType::Shirt, ItemType::Skirt};
  if (item->itemType == ItemType::Shirt || item->itemType == ItemType::Skirt) return {item->itemType, ItemType::FullDress};
  return {item->itemType};
}

Shelf* Bot::ChooseShelf() {
  MapManager* map = MapManager::ins.get();
  PlayerController* pc = PlayerController::ins.get();
  PlayerData* p = Player();
  if (!map || !pc || !p) return nullptr;
  Shelf* best = nullptr;
  float bestValue = -1e9f;
  Vector3 here = pc->transform()->position();
  int coins = p->coin;
  for (int t = 0; t <= static_cast<int>(ItemType::Neck); ++t) {
    for (MapManager::ShelfList* list : map->ShelfListsOf(static_cast<ItemType>(t))) {
      for (const auto& ref : *list) {
        Shelf* s = ref.get();
        if (!s || !s->offeredItem || !s->gameObject()->activeInHierarchy()) continue;
        const Item* item = s->offeredItem.get();
        bool slotTaken = false;
        for (ItemType slot : SlotsOf(item))
          slotTaken |= std::find(takenSlots_.begin(), takenSlots_.end(), slot) != takenSlots_.end();
        if (slotTaken) continue;
        int points = Shelf::GetItemPoint(item) + (item->itemType == ItemType::FullDress ? 5 : 0);
        // A dress has to beat a shirt and a skirt together to be worth it.
        if (item->itemType == ItemType::FullDress && points < 7) continue;
        if (points < 1) continue;  // a person skips what does not suit the theme
        bool affordable = s->currency == Currency::FREE || Owned(*p, item->itemId) ||
                          (s->currency == Currency::COIN && s->price <= coins);
        // A watching player takes one ad shelf a level, for an item that really suits the theme.
        if (!affordable && s->currency == Currency::ADS && watchAds && adShelvesThisLevel_ == 0 &&
            points >= kAdShelfPoints && RewardedAdReady())
          affordable = true;
        if (!affordable) continue;
        // Best score first; distance breaks near-ties.
        float value = points * 10.0f - Vector3::Distance(here, s->transform()->position());
        if (value > bestValue) {
          bestValue = value;
          best = s;
        }
      }
    }
  }
  return best;
}

// A new player takes what is close and costs nothing: the nearest free or owned item that suits the theme
// within a few steps, one per slot, and never pays.
Shelf* Bot::ChooseShelfNovice() {
  constexpr float kReach = 12.0f;
  MapManager* map = MapManager::ins.get();
  PlayerController* pc = PlayerController::ins.get();
  PlayerData* p = Player();
  if (!map || !pc || !p) return nullptr;
  Shelf* best = nullptr;
  float bestDistance = kReach;
  Vector3 here = pc->transform()->position();
  // The tutorial's arrows lead to its shelf first.
  CanvasTutorial* tuto = UIManager::ins ? UIManager::ins->canvasTutorial.get() : nullptr;
  const bool followArrows = Open(tuto) && tuto->tutoShelf && tuto->tutoShelf->gameObject()->activeInHierarchy();
  for (int t = 0; t <= static_cast<int>(ItemType::Neck); ++t) {
    for (MapManager::ShelfList* list : map->ShelfListsOf(static_cast<ItemType>(t))) {
      for (const auto& ref : *list) {
        Shelf* s = ref.get();
        if (!s || !s->offeredItem || !s->gameObject()->activeInHierarchy()) continue;
        const Item* item = s->offeredItem.get();
        if (s->currency != Currency::FREE && !Owned(*p, item->itemId)) continue;
        bool slotTaken = false;
        for (ItemType slot : SlotsOf(item))
          slotTaken |= std::find(takenSlots_.begin(), takenSlots_.end(), slot) != takenSlots_.end();
        if (slotTaken || Shelf::GetItemPoint(item) < 1) continue;
        float d = Vector3::Distance(here, s->transform()->position());
        if (followArrows && Vector3::Distance(tuto->tutoShelf->position(), s->transform()->position()) < 0.1f) return s;
        if (d < bestDistance) {
          bestDistance = d;
          best = s;
        }
      }
    }
  }
  return best;
}

// Turns a goal in the world into one frame of joystick input, following a planned route corner by
// corner. It has to be called again each frame while walking, since the stick keeps only the
// direction given last.
void Bot::Steer(Vector3 target) {
  PlayerController* pc = PlayerController::ins.get();
  Joystick* stick = pc ? pc->joystick.get() : nullptr;
  Camera* cam = Camera::main();
  if (!stick || !cam) return;
  Vector3 here = pc->transform()->position();
  // A person keeps to the route they picked: plan again for a new goal, or every half second in case the
  // walk was pushed off it.
  if ((target - routeGoal_).sqrMagnitude() > 1e-4f || Time::time - routePlannedAt_ >= 0.5) {
    NavMeshPath path;
    route_.clear();
    // When no path is found the route stays empty, and the bot heads straight for the target
    // instead.
    if (NavMesh::CalculatePath(here, target, NavMesh::AllAreas, path) && path.corners.size() > 1) route_ = path.corners;
    routeGoal_ = target;
    routePlannedAt_ = Time::time;
    // Corner 0 is where the walk starts, so the first one to head for is corner 1.
    routeNext_ = 1;
  }
  // Height is left out, so a corner slightly above or below the character still counts as reached.
  // The loop stops at the last corner and does not step past the end of the route.
  auto flatDistance = [&](Vector3 p) { return Vector2(p.x - here.x, p.z - here.z).magnitude(); };
  while (routeNext_ + 1 < route_.size() && flatDistance(route_[routeNext_]) < 0.15f) ++routeNext_;
  Vector3 next = routeNext_ < route_.size() ? route_[routeNext_] : target;
  Vector3 d = next - here;
  d.y = 0;
  // Closer than about 0.001 units there is no usable direction to normalize, so the stick is
  // released.
  if (d.sqrMagnitude() < 1e-6f) {
    stick->SetInput(0, 0);
    return;
  }
  d = d.normalized();
  // The stick is read relative to the camera, so the direction is projected on the camera's right
  // and forward axes, flattened to the ground. With the camera facing +z and right along +x, a
  // walk towards +x gives the input (1, 0).
  Vector3 right = cam->transform()->right();
  Vector3 fwd = cam->transform()->forward();
  right.y = fwd.y = 0;
  right = right.normalized();
  fwd = fwd.normalized();
  Vector2 input{Vector3::Dot(d, right), Vector3::Dot(d, fwd)};
  input = input.normalized();
  stick->SetInput(input.x, input.y);
}

void Bot::Shop() {
  PlayerController* pc = PlayerController::ins.get();
  UIManager* ui = UIManager::ins.get();
  if (!pc) return;
  // Now and then a look in the cabin, once per level.
  if (kind == BotKind::Default && !cabinVisited_ && ui->canvasGameplay->cabinBtn &&
      ui->canvasGameplay->cabinBtn->activeInHierarchy() &&
      Random::Range(0, 600) == 0) {
    if (Button* b = ui->canvasGameplay->cabinBtn->GetComponent<Button>()) {
      if (Joystick* stick = pc->joystick.get()) stick->SetInput(0, 0);
      cabinVisited_ = ui::Click(b);
      standingSince_ = -1;
      return;
    }
  }
  Shelf* shelf = target_.get();
  if (performNow_) {
    target_.reset();
    shelf = nullptr;
  }
  if (performNow_ || !shelf || !shelf->offeredItem) {
    shelf = performNow_ ? nullptr : kind == BotKind::Novice ? ChooseShelfNovice() : ChooseShelf();
    target_ = shelf;
    if (shelf && shelf->offeredItem) {
      PlayerData* p = Player();
      targetPaid_ = shelf->currency != Currency::FREE && !(p && Owned(*p, shelf->offeredItem->itemId));
      if (targetPaid_ && shelf->currency == Currency::ADS) ++adShelvesThisLevel_;
    }
    standingSince_ = -1;
    if (!shelf) {
      // Dressed: head for the show as soon as the podium button offers it.
      if (Joystick* stick = pc->joystick.get()) stick->SetInput(0, 0);
      CanvasGameplay* hud = ui->canvasGameplay.get();
      if (hud->showcasePopup && hud->showcasePopup->activeInHierarchy()) {
        if (Button* yes = ButtonNamed(hud->showcasePopup.get(), "YesButton")) ui::Click(yes);
      } else if (hud->showcaseBtn && hud->showcaseBtn->activeInHierarchy()) {
        if (Button* b = hud->showcaseBtn->GetComponent<Button>()) ui::Click(b);
      }
      nextActionAt_ = Time::unscaledTime + 0.5;
      return;
    }
  }
  Vector3 spot = shelf->steppingStone ? shelf->steppingStone->position() : shelf->transform()->position();
  Vector3 here = pc->transform()->position();
  Vector3 flat{spot.x - here.x, 0, spot.z - here.z};
  if (flat.magnitude() > 0.25f) {
    Steer(spot);
    standingSince_ = -1;
    return;
  }
  if (Joystick* stick = pc->joystick.get()) stick->SetInput(0, 0);
  if (standingSince_ < 0) standingSince_ = Time::time;
  // The purchase needs 1.4 s of standing; leave a little margin, then move on whatever happened.
  if (Time::time - standingSince_ >= 1.8) {
    if (const Item* item = shelf->offeredItem.get()) {
      current_.itemsTaken.push_back(item->gameObject()->name);
      if (shelf->currency != Currency::FREE && targetPaid_) current_.itemsBought.push_back(item->gameObject()->name);
      // The item's own slot only: a skirt blocks a dress through SlotsOf, and must not block a top.
      takenSlots_.push_back(item->itemType);
    }
    target_.reset();
  }
}

void Bot::OnRating() {
  CanvasRatePerformance* rate = UIManager::ins->canvasRatePerformance.get();
  if (phase_ == Phase::Shopping) {
    phase_ = Phase::Judged;
    if (PlayerController* pc = PlayerController::ins.get())
      if (Joystick* stick = pc->joystick.get()) stick->SetInput(0, 0);
  }
  if (!rate->rateTable || !rate->rateTable->activeInHierarchy()) return;
  auto stars = Buttons(rate->rateTable.get());
  if (stars.empty()) return;
  // One rating per rival: the table is shown again for the next one.
  int pick = kind == BotKind::Novice ? std::min(2, static_cast<int>(stars.size()) - 1)
                                     : Random::Range(2, static_cast<int>(stars.size()));
  if (ui::Click(stars[static_cast<size_t>(pick)])) ++ratedRivals_;
  nextActionAt_ = Time::unscaledTime + 0.5;
}

void Bot::OnEndScreen() {
  CanvasEnd* end = UIManager::ins->canvasEnd.get();
  if (!endSeen_) {
    endSeen_ = true;
    MapManager* map = MapManager::ins.get();
    if (map) {
      current_.theme = ToString(map->currentTheme.theme);
      current_.backdrop = BackdropName(map->showingBackdrop);
      for (size_t i = 0; i < map->candidateList.size(); ++i) {
        const Candidate& c = map->candidateList[i];
        current_.ranking.push_back({c.name, c.score});
        if (c.name == "You") {
          current_.place = static_cast<int>(i) + 1;
          current_.score = c.score;
        }
      }
    }
    if (map) current_.verdicts = map->verdictList;
    current_.reward = current_.place > 0 ? CanvasLeaderBoard::RewardForPlace(current_.place) : 0;
    if (PlayerController* pc = PlayerController::ins.get()) current_.worn.push_back({"You", WornBy(pc)});
    if (EnemyManager* em = EnemyManager::ins.get())
      for (auto& e : em->enemyList)
        if (e) current_.worn.push_back({e->candidateName, WornBy(e.get())});
  }
  // Now and then a watching player doubles up through the bonus ad; if it does not pay, "no thanks" follows.
  Button* bonus = end->bonusBtn.get();
  if (watchAds && !bonusTried_ && bonus && bonus->gameObject()->activeInHierarchy() && bonus->interactable) {
    bonusTried_ = true;
    if (Random::Range(0, kBonusOneIn) == 0 && RewardedAdReady() && ui::Click(bonus)) {
      nextActionAt_ = Time::unscaledTime + kBonusWait;
      return;
    }
  }
  Button* noThanks = end->noTksBtn.get();
  if (noThanks && noThanks->gameObject()->activeInHierarchy() && noThanks->interactable) {
    ui::Click(noThanks);
    nextActionAt_ = Time::unscaledTime + 0.5;
  }
}

void Bot::FinishLevel() {
  PlayerData* p = Player();
  current_.coinsAfter = p ? p->coin : 0;
  current_.starEarn = p ? p->starEarn : 0;
  current_.level = p ? p->playTime : 0;
  current_.simulatedSeconds = Time::time - levelStartedAt;
  NoteUnlocked(current_);
  reports.push_back(current_);
  adShelvesThisLevel_ = 0;
  bonusTried_ = false;
  levelStartedAt = -1;
  phase_ = Phase::Idle;
}

// ---- rewards between levels ----

bool Bot::ClaimRewards() {
  UIManager* ui = UIManager::ins.get();
  const std::pair<UICanvas*, bool*> screens[] = {{ui->EnumToRef(CanvasID::CanvasDailyReward), &dailyPressed_},
                                                 {ui->EnumToRef(CanvasID::CanvasOnlineReward), &onlinePressed_}};
  for (auto [screen, pressed] : screens) {
    if (!Open(screen)) {
      *pressed = false;
      continue;
    }
    if (*pressed) continue;
    Button* claim = ButtonNamed(screen->gameObject(), "ClaimButton");
    if (!claim) continue;
    if (watchAds && !RewardedAdReady() && ++adWaits_ < kAdWaits) {
      nextActionAt_ = Time::unscaledTime + kPressPause;
      return true;
    }
    adWaits_ = 0;
    // Without a rewarded ad the press grants nothing: one press per opening, then the screen is closed.
    // A press that did not reach the button (a fade still covers it) is tried again in a moment.
    *pressed = ui::Click(claim) || ++claimTries_ > kClaimTries;
    if (*pressed) claimTries_ = 0;
    nextActionAt_ = Time::unscaledTime + kPressPause;
    return true;
  }
  return false;
}

bool Bot::OpenDueRewards() {
  // The first level's tutorial covers the screens it opens over; rewards wait for the first level.
  const PlayerData* p = Player();
  if (!p || (p->playTime == 0 && Open(UIManager::ins->canvasTutorial.get()))) return false;
  CanvasStart* start = UIManager::ins->canvasStart.get();
  auto shown = [](const Ref<GameObject>& go) { return go && go->activeInHierarchy(); };
  const std::tuple<const Ref<GameObject>*, const Ref<GameObject>*, bool*> rewards[] = {
      {&start->dailyDot, &start->dailyBtn, &dailyOpened_}, {&start->onlineDot, &start->onlineBtn, &onlineOpened_}};
  for (auto [dot, btn, opened] : rewards) {
    if (*opened || !shown(*dot) || !shown(*btn)) continue;
    Button* b = (*btn)->GetComponent<Button>();
    if (!b) continue;
    // Covered (the fade after a level): wait and press again, as for the start button.
    *opened = ui::Click(b);
    nextActionAt_ = Time::unscaledTime + kPressPause;
    return true;
  }
  return false;
}

void Bot::CountClaims() {
  const PlayerData* p = Player();
  if (!p) return;
  current_.claimsDaily = p->dailyRwCount - lastDailyCount_;
  current_.claimsOnline = (p->onlineRwCount - lastOnlineCount_) / 2;
  lastDailyCount_ = p->dailyRwCount;
  lastOnlineCount_ = p->onlineRwCount;
}

}  // namespace vesk::cli
