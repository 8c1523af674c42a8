#include "screens/CanvasOfferItem.h"

#include <algorithm>

#include "ads/VeskAdController.h"
#include "catalogue/CatalogueAssets.h"
#include "catalogue/GameConfig.h"
#include "engine/core/Time.h"
#include "foundation/GameHelper.h"
#include "gameplay/CameraController.h"
#include "gameplay/GameManager.h"
#include "gameplay/MapManager.h"
#include "gameplay/PlayerController.h"
#include "progress/DataManager.h"
#include "screens/ScreenCommon.h"
#include "screens/UIManager.h"
#include "services/GAManager.h"

using Tolvar::Analytics::GAManager;
using namespace vesk;

namespace {

template <class Record>
const typename ItemCategory<Record>::Container* Catalogue(const GameConfig* c) {
  if (!c) return nullptr;
  if constexpr (std::is_same_v<Record, HatData>) return c->scriptableHat;
  if constexpr (std::is_same_v<Record, ShoeData>) return c->scriptableShoe;
  if constexpr (std::is_same_v<Record, HairData>) return c->scriptableHair;
  if constexpr (std::is_same_v<Record, BagData>) return c->scriptableBag;
  if constexpr (std::is_same_v<Record, WingData>) return c->scriptableWing;
  if constexpr (std::is_same_v<Record, GlassData>) return c->scriptableGlass;
  if constexpr (std::is_same_v<Record, NeckData>) return c->scriptableNeck;
}

template <class Record>
int Score(const Record& r, ThemePool theme) {
  auto it = r.mappingDict.find(theme);
  return it == r.mappingDict.end() ? 0 : it->second;
}

bool Owns(const PlayerData& p, std::int32_t id) {
  return std::find(p.listItemOwned.begin(), p.listItemOwned.end(), id) != p.listItemOwned.end();
}

/// Fills `out` with the category's strong, ad-priced, unowned types (their models start loading) and
/// says whether the slot qualifies: the worn item is missing or weak, and a candidate exists.
template <class Record>
bool Qualifies(typename ItemCategory<Record>::TypeEnum worn, std::vector<typename ItemCategory<Record>::TypeEnum>& out,
               const PlayerData& p, ThemePool theme) {
  using Cat = ItemCategory<Record>;
  out.clear();
  const auto* catalogue = Catalogue<Record>(GameManager::Config());
  if (!catalogue) return false;
  const auto& list = (*catalogue).*Cat::list;
  bool weak = ToInt(worn) == 0;
  if (!weak) {
    auto it = std::find_if(list.begin(), list.end(), [&](const Record& r) { return r.type == worn; });
    weak = it == list.end() || Score(*it, theme) <= CanvasOfferItem::kWeakScore;
  }
  for (const Record& r : list) {
    if (Score(r, theme) < CanvasOfferItem::kStrongScore || r.currency != Currency::ADS || Owns(p, r.itemId)) continue;
    out.push_back(r.type);
    r.LoadAsset();  // ready to be worn the moment it is claimed
  }
  return weak && !out.empty();
}

template <class Record>
std::int32_t IdOf(std::int32_t type) {
  const auto* catalogue = Catalogue<Record>(GameManager::Config());
  if (!catalogue) return 0;
  for (const Record& r : (*catalogue).*ItemCategory<Record>::list)
    if (ToInt(r.type) == type) return r.itemId;
  return 0;
}

/// Real seconds a claimed item's model may take to arrive before the player goes without it.
constexpr double kWearWait = 5.0;

template <class Record>
const Record* RecordOf(std::int32_t type) {
  const auto* catalogue = Catalogue<Record>(GameManager::Config());
  if (!catalogue) return nullptr;
  for (const Record& r : (*catalogue).*ItemCategory<Record>::list)
    if (ToInt(r.type) == type) return &r;
  return nullptr;
}

// The model was asked for when the offer opened, but a quick claim can beat it: wear it once it is
// there, on real time (the offer holds the game clock).
template <class Record>
Task WearWhenLoaded(Ref<PlayerController> pc, std::int32_t type) {
  const Record* r = RecordOf<Record>(type);
  if (!r) co_return;
  r->LoadAsset();
  const double until = Time::unscaledTime + kWearWait;
  while (!r->GetItem()) {
    if (Time::unscaledTime >= until) {
      Debug::LogError("OfferItem: the model of " + ToString(r->type) + " did not load; it is owned but not worn");
      co_return;
    }
    co_await NextFrame{};
  }
  if (pc) pc->WearClothes(r->type);
}

template <class Record>
void WearSoon(PlayerController* pc, std::int32_t type) {
  const Record* r = RecordOf<Record>(type);
  if (r && r->GetItem()) {
    pc->WearClothes(r->type);
    return;
  }
  pc->StartCoroutine(WearWhenLoaded<Record>(Ref<PlayerController>(pc), type));
}

}  // namespace

// ---- tile ----

void OfferItem::Setup(Sprite* spr, ItemType type, const std::string& enumStr) {
  if (rwBtn) rwBtn->gameObject()->SetActive(true);
  if (ownedImg) ownedImg->SetActive(false);
  if (icon) icon->sprite = spr;
  itemType = ToInt(type);
  auto parse = [&]<class E>(std::int32_t& field) {
    auto v = TryParse<E>(enumStr);
    if (!v) Debug::LogError("OfferItem: \"" + enumStr + "\" is no " + std::string(typeid(E).name()) + " value");
    field = v ? ToInt(*v) : 0;
  };
  switch (type) {
    case ItemType::Hat: parse.operator()<HatType>(hatType); break;
    case ItemType::Shoe: parse.operator()<ShoeType>(shoeType); break;
    case ItemType::Hair: parse.operator()<HairType>(hairType); break;
    case ItemType::Bag: parse.operator()<BagType>(bagType); break;
    case ItemType::Wing: parse.operator()<WingType>(wingType); break;
    case ItemType::Glass: parse.operator()<GlassType>(glassType); break;
    case ItemType::Neck: parse.operator()<NeckType>(neckType); break;
    default: Debug::LogError("OfferItem: the offer has no " + ToString(type) + " tiles"); break;
  }
  transform()->SetLocalScale({1, 1, 1});
  if (!wired_ && rwBtn) {
    wired_ = true;
    Ref<OfferItem> self(this);
    rwBtn->onClick.AddListener([self] {
      if (self) self->OnClickReward();
    });
  }
}

std::string OfferItem::TypeName() const {
  switch (FromInt<ItemType>(itemType).value_or(ItemType::Skirt)) {
    case ItemType::Hat: return ToString(FromInt<HatType>(hatType).value_or(HatType::None));
    case ItemType::Shoe: return ToString(FromInt<ShoeType>(shoeType).value_or(ShoeType::None));
    case ItemType::Hair: return ToString(FromInt<HairType>(hairType).value_or(HairType::None));
    case ItemType::Bag: return ToString(FromInt<BagType>(bagType).value_or(BagType::None));
    case ItemType::Wing: return ToString(FromInt<WingType>(wingType).value_or(WingType::None));
    case ItemType::Glass: return ToString(FromInt<GlassType>(glassType).value_or(GlassType::None));
    case ItemType::Neck: return ToString(FromInt<NeckType>(neckType).value_or(NeckType::None));
    default: return "";
  }
}

std::int32_t OfferItem::ItemId() const {
  switch (FromInt<ItemType>(itemType).value_or(ItemType::Skirt)) {
    case ItemType::Hat: return IdOf<HatData>(hatType);
    case ItemType::Shoe: return IdOf<ShoeData>(shoeType);
    case ItemType::Hair: return IdOf<HairData>(hairType);
    case ItemType::Bag: return IdOf<BagData>(bagType);
    case ItemType::Wing: return IdOf<WingData>(wingType);
    case ItemType::Glass: return IdOf<GlassData>(glassType);
    case ItemType::Neck: return IdOf<NeckData>(neckType);
    default: return 0;
  }
}

void OfferItem::OnClickReward() {
  Ref<OfferItem> self(this);
  screens::Ads()->ShowRewardedAd(
      "offer_item_rw_click",
      [self] {
        if (self) self->Grant();
      },
      nullptr);
}

void OfferItem::Grant() {
  DataManager* data = screens::Data();
  const std::int32_t id = ItemId();
  if (!data || id == 0) {
    Debug::LogError("OfferItem: the claimed " + TypeName() + " has no catalogue record; nothing granted");
    return;
  }
  PlayerData& p = data->playerData;
  if (!Owns(p, id)) p.listItemOwned.push_back(id);
  if (PlayerController* pc = PlayerController::ins.get()) {
    switch (FromInt<ItemType>(itemType).value_or(ItemType::Skirt)) {
      case ItemType::Hat: WearSoon<HatData>(pc, hatType); break;
      case ItemType::Shoe: WearSoon<ShoeData>(pc, shoeType); break;
      case ItemType::Hair: WearSoon<HairData>(pc, hairType); break;
      case ItemType::Bag: WearSoon<BagData>(pc, bagType); break;
      case ItemType::Wing: WearSoon<WingData>(pc, wingType); break;
      case ItemType::Glass: WearSoon<GlassData>(pc, glassType); break;
      case ItemType::Neck: WearSoon<NeckData>(pc, neckType); break;
      default: break;
    }
  }
  // The ad was watched: written now, so quitting mid-level does not lose the item.
  if (!data->SaveData()) Debug::LogWarning("OfferItem: item " + std::to_string(id) + " is owned but not saved yet");
  if (rwBtn) rwBtn->gameObject()->SetActive(false);
  if (ownedImg) ownedImg->SetActive(true);
  GAManager::LogEvent("offer_item_rw_click", "name", TypeName());
}

// ---- screen ----

float CanvasOfferItem::TileX(int count, int index) {
  if (count == 2) return index == 0 ? -125.0f : 125.0f;
  if (count >= 3) return -250.0f + 250.0f * index;
  return 0;
}

std::vector<OfferItem*> CanvasOfferItem::Tiles() const {
  std::vector<OfferItem*> out;
  if (!holder) return out;
  for (int i = 0; i < holder->childCount(); ++i)
    if (GameObject* go = holder->GetChild(i)->gameObject(); go->activeSelf())
      if (auto* t = go->GetComponent<OfferItem>()) out.push_back(t);
  return out;
}

void CanvasOfferItem::OnOpen() {
  UICanvas::OnOpen();
  if (CameraController* cam = CameraController::ins.get(); cam && cam->moveJoystick) cam->moveJoystick->SetInput(0, 0);
  screens::ShowMoveJoystick(false);
  VeskAdController* ads = screens::Ads();
  ads->ShowMRECAd(true);
  ads->ShowBannerAd(false, false);
  if (loadingIcon) loadingIcon->SetActive(true);
  ChoosePossibleItem();
  StartCoroutine(ie_Setup());
  GAManager::LogEvent("offer_item_rw");
}

void CanvasOfferItem::OnClose() {
  UICanvas::OnClose();
  ++generation_;  // late icon tables make no tiles
  // Whatever held the clock before (a tutorial hint, another pause) keeps holding it.
  if (holdsClock_) Time::timeScale = scaleBefore_;
  holdsClock_ = false;
  screens::ShowMoveJoystick(true);
  VeskAdController* ads = screens::Ads();
  ads->ShowMRECAd(false);
  ads->ShowBannerAd(true, true);
}

void CanvasOfferItem::CloseSelf() {
  if (UIManager* ui = UIManager::ins.get())
    ui->CloseCanvas(CanvasID::CanvasOfferItem);
  else
    OnClose();
}

void CanvasOfferItem::OnClickClose() {
  screens::PlayClick();
  screens::Ads()->ShowInterAd("click_close_offer", nullptr);
  CloseSelf();
}

void CanvasOfferItem::ChoosePossibleItem() {
  possibleType.clear();
  const PlayerData* p = screens::Player();
  PlayerController* pc = PlayerController::ins.get();
  if (!p || !pc) return;
  const ThemePool theme = screens::CurrentTheme().theme;
  if (Qualifies<HatData>(pc->hatType, possHat, *p, theme)) possibleType.push_back(kHat);
  if (Qualifies<ShoeData>(pc->shoeType, possShoe, *p, theme)) possibleType.push_back(kShoe);
  if (Qualifies<HairData>(pc->hairType, possHair, *p, theme)) possibleType.push_back(kHair);
  if (Qualifies<BagData>(pc->bagType, possBag, *p, theme)) possibleType.push_back(kBag);
  if (Qualifies<WingData>(pc->wingType, possWing, *p, theme)) possibleType.push_back(kWing);
  if (Qualifies<GlassData>(pc->glassType, possGlass, *p, theme)) possibleType.push_back(kGlass);
  if (Qualifies<NeckData>(pc->neckType, possNeck, *p, theme)) possibleType.push_back(kNeck);
  GameHelper::Shuffle(possibleType);
}

Task CanvasOfferItem::ie_Setup() {
  Ref<CanvasOfferItem> self(this);
  countThread = 0;
  if (holder)
    for (int i = holder->childCount() - 1; i >= 0; --i) {
      GameObject* old = holder->GetChild(i)->gameObject();
      old->SetActive(false);  // out of the count at once; destroyed at the frame's end
      Destroy(old);
    }
  if (possibleType.empty()) {
    CloseSelf();
    co_return;
  }
  if (!holdsClock_) {
    scaleBefore_ = Time::timeScale;
    holdsClock_ = true;
  }
  Time::timeScale = 0;
  const int wanted = std::min<int>(3, static_cast<int>(possibleType.size()));
  for (int i = 0; i < wanted; ++i) SetupOffer(possibleType[i]);
  // Waited on real time: the game clock is stopped, and a table that never arrives must not keep it so.
  const double deadline = Time::unscaledTime + setupTimeout;
  while (self && self->countThread < wanted) {
    if (Time::unscaledTime >= deadline) {
      Debug::LogError("CanvasOfferItem: " + std::to_string(wanted - self->countThread) +
                      " icon table(s) did not load in time; the offer closes");
      if (UIManager* ui = UIManager::ins.get()) ui->ShowMsg("The offer could not load");
      self->CloseSelf();
      co_return;
    }
    co_await NextFrame{};
  }
  if (!self) co_return;
  if (self->loadingIcon) self->loadingIcon->SetActive(false);
  const std::vector<OfferItem*> tiles = self->Tiles();
  for (size_t i = 0; i < tiles.size(); ++i)
    tiles[i]->transform()->SetLocalPosition({TileX(static_cast<int>(tiles.size()), static_cast<int>(i)), 0, 0});
}

void CanvasOfferItem::SetupOffer(std::int32_t slot) {
  Ref<CanvasOfferItem> self(this);
  const std::uint64_t gen = generation_;
  auto load = [&]<class R>(const std::string& key, void (CanvasOfferItem::*done)(const typename ItemCategory<R>::IconContainer*)) {
    CatalogueAssets::LoadIconTableAsync<R>(key, [self, done, gen](typename ItemCategory<R>::IconContainer* table) {
      CanvasOfferItem* c = self.get();
      if (!c || gen != c->generation_) return;  // the offer closed meanwhile
      (c->*done)(table);
    });
  };
  switch (slot) {
    case kHat: load.operator()<HatData>(hatReff, &CanvasOfferItem::OnLoadDoneHat); break;
    case kShoe: load.operator()<ShoeData>(shoeReff, &CanvasOfferItem::OnLoadDoneShoe); break;
    case kHair: load.operator()<HairData>(hairReff, &CanvasOfferItem::OnLoadDoneHair); break;
    case kBag: load.operator()<BagData>(bagReff, &CanvasOfferItem::OnLoadDoneBag); break;
    case kWing: load.operator()<WingData>(wingReff, &CanvasOfferItem::OnLoadDoneWing); break;
    case kGlass: load.operator()<GlassData>(glassReff, &CanvasOfferItem::OnLoadDoneGlass); break;
    case kNeck: load.operator()<NeckData>(neckReff, &CanvasOfferItem::OnLoadDoneNeck); break;
    default: Debug::LogError("CanvasOfferItem: no category slot " + std::to_string(slot)); break;
  }
}

template <class Record, class Table>
void CanvasOfferItem::LoadDone(const Table* table, const std::vector<typename ItemCategory<Record>::TypeEnum>& candidates) {
  using Cat = ItemCategory<Record>;
  if (!table || candidates.empty() || !offerPrefab || !holder) {
    Debug::LogError("CanvasOfferItem: " + std::string(Cat::iconTableName) + " did not load; its tile is left out");
    return;  // the set-up's time-out closes the offer
  }
  const auto type = candidates[Random::Range(0, static_cast<int>(candidates.size()))];
  const auto& icons = (*table).*Cat::iconList;
  auto found = std::find_if(icons.begin(), icons.end(), [&](const auto& r) { return r.type == type; });
  Sprite* spr = found == icons.end() ? nullptr : screens::SpriteOf(found->icon);
  if (found == icons.end()) Debug::LogError("CanvasOfferItem: no icon for " + ToString(type));
  GameObject* go = Instantiate(offerPrefab->gameObject(), holder.get());
  go->SetActive(true);
  go->GetComponent<OfferItem>()->Setup(spr, Cat::itemType, ToString(type));
  ++countThread;
}

void CanvasOfferItem::OnLoadDoneHat(const ScriptableHatIcon* t) {
  scriptableHatIcon = t;
  LoadDone<HatData>(t, possHat);
}
void CanvasOfferItem::OnLoadDoneShoe(const ScriptableShoeIcon* t) {
  scriptableShoeIcon = t;
  LoadDone<ShoeData>(t, possShoe);
}
void CanvasOfferItem::OnLoadDoneHair(const ScriptableHairIcon* t) {
  scriptableHairIcon = t;
  LoadDone<HairData>(t, possHair);
}
void CanvasOfferItem::OnLoadDoneBag(const ScriptableBagIcon* t) {
  scriptableBagIcon = t;
  LoadDone<BagData>(t, possBag);
}
void CanvasOfferItem::OnLoadDoneWing(const ScriptableWingIcon* t) {
  scriptableWingIcon = t;
  LoadDone<WingData>(t, possWing);
}
void CanvasOfferItem::OnLoadDoneGlass(const ScriptableGlassIcon* t) {
  scriptableGlassIcon = t;
  LoadDone<GlassData>(t, possGlass);
}
void CanvasOfferItem::OnLoadDoneNeck(const ScriptableNeckIcon* t) {
  scriptableNeckIcon = t;
  LoadDone<NeckData>(t, possNeck);
}
