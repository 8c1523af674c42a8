#include "screens/CanvasInventory.h"

#include <algorithm>
#include <cmath>

#include "ads/NativeAdHandler.h"
#include "ads/VeskAdController.h"
#include "catalogue/CatalogueAssets.h"
#include "catalogue/GameConfig.h"
#include "engine/net/Reachability.h"
#include "engine/ui/GridLayoutGroup.h"
#include "gameplay/FeelingManager.h"
#include "gameplay/GameManager.h"
#include "progress/DataManager.h"
#include "screens/CanvasStart.h"
#include "screens/ScreenCommon.h"
#include "screens/UIManager.h"
#include "services/GAManager.h"

using Tolvar::Analytics::GAManager;
using namespace vesk;

namespace {

bool InOwned(const PlayerData& p, std::int32_t id) {
  return std::find(p.listItemOwned.begin(), p.listItemOwned.end(), id) != p.listItemOwned.end();
}

template <class Record>
const typename ItemCategory<Record>::Container* ContainerOf(const GameConfig* c) {
  if (!c) return nullptr;
  if constexpr (std::is_same_v<Record, HatData>) return c->scriptableHat;
  if constexpr (std::is_same_v<Record, HairData>) return c->scriptableHair;
  if constexpr (std::is_same_v<Record, ShirtData>) return c->scriptableShirt;
  if constexpr (std::is_same_v<Record, SkirtData>) return c->scriptableSkirt;
  if constexpr (std::is_same_v<Record, DressData>) return c->scriptableFullDress;
  if constexpr (std::is_same_v<Record, ShoeData>) return c->scriptableShoe;
  if constexpr (std::is_same_v<Record, WingData>) return c->scriptableWing;
  if constexpr (std::is_same_v<Record, GlassData>) return c->scriptableGlass;
  if constexpr (std::is_same_v<Record, NeckData>) return c->scriptableNeck;
  if constexpr (std::is_same_v<Record, BagData>) return c->scriptableBag;
  if constexpr (std::is_same_v<Record, EmotionData>) return c->scriptableEmotion;
}

}  // namespace

// ---- tile ----

bool ShopItem::IsOwned() const {
  if (cur == ToInt(Currency::FREE)) return true;
  const PlayerData* p = screens::Player();
  return p && InOwned(*p, itemId);
}

void ShopItem::Setup(std::int32_t cu, std::int32_t price_, Sprite* sprite, std::int32_t itemId_) {
  if (icon) icon->sprite = sprite;
  price = price_;
  itemId = itemId_;
  cur = cu;
  if (!wired_) {
    wired_ = true;
    Ref<ShopItem> self(this);
    if (buyBtn)
      buyBtn->onClick.AddListener([self] {
        if (self) self->OnClickBuy();
      });
    if (adBtn)
      adBtn->onClick.AddListener([self] {
        if (self) self->OnClickAd();
      });
  }
  SetupUI();
}

void ShopItem::DisableAll() {
  for (const Ref<GameObject>* go : {&ownedImg, &eventImg})
    if (*go) (*go)->SetActive(false);
  if (buyBtn) buyBtn->gameObject()->SetActive(false);
  if (adBtn) adBtn->gameObject()->SetActive(false);
  if (blurImg) blurImg->SetActive(true);
}

void ShopItem::SetupUI() {
  DisableAll();
  if (IsOwned()) {
    if (ownedImg) ownedImg->SetActive(true);
    if (blurImg) blurImg->SetActive(false);
    return;
  }
  switch (FromInt<Currency>(cur).value_or(Currency::FREE)) {
    case Currency::COIN:
      if (buyBtn) buyBtn->gameObject()->SetActive(true);
      if (priceTxt) {
        priceTxt->gameObject()->SetActive(true);
        priceTxt->text = std::to_string(price);
      }
      break;
    case Currency::ADS:
      if (adBtn) adBtn->gameObject()->SetActive(true);
      break;
    case Currency::Event:
      if (eventImg) eventImg->SetActive(true);
      break;
    default:  // achievement and holiday items: blurred, no button
      break;
  }
}

void ShopItem::OnClickBuy() {
  DataManager* data = screens::Data();
  if (!data) return;
  PlayerData& p = data->playerData;
  if (p.coin < price) {
    FeelingManager::PlaySound(&FeelingManager::wearFailSound);
    if (UIManager* ui = UIManager::ins.get()) ui->OpenCanvas(CanvasID::CanvasOfferGold);
    SetupUI();
    return;
  }
  screens::PlayClick();
  const std::int32_t coinsBefore = p.coin;
  const bool wasOwned = InOwned(p, itemId);
  data->ChangeGold(-price);
  if (!wasOwned) p.listItemOwned.push_back(itemId);
  // The purchase only counts once it is on disk: a failed save gives the coins back rather than show an
  // item bought that the next launch would not have.
  if (!data->SaveData()) {
    p.coin = coinsBefore;
    if (!wasOwned) std::erase(p.listItemOwned, itemId);
    FeelingManager::PlaySound(&FeelingManager::wearFailSound);
    if (UIManager* ui = UIManager::ins.get()) ui->ShowMsg("Could not save your purchase");
    Debug::LogWarning("ShopItem: item " + std::to_string(itemId) + " not bought, the save failed");
    SetupUI();
    return;
  }
  GAManager::VirtualCurrencySpent("Coin", price, std::to_string(itemId));
  GAManager::LogEvent("buy_item");
  if (UIManager* ui = UIManager::ins.get(); ui && ui->canvasStart && ui->canvasStart->goldTxt)
    ui->canvasStart->goldTxt->text = std::to_string(p.coin);
  SetupUI();
}

void ShopItem::OnClickAd() {
  if (!Reachability::InternetReachable()) {
    FeelingManager::PlaySound(&FeelingManager::wearFailSound);
    if (UIManager* ui = UIManager::ins.get()) ui->ShowMsg("No internet connection");
    return;
  }
  Ref<ShopItem> self(this);
  screens::Ads()->ShowRewardedAd(
      "unlock_item",
      [self] {
        if (self) self->GrantAdUnlock();
      },
      nullptr);
}

void ShopItem::GrantAdUnlock() {
  DataManager* data = screens::Data();
  if (!data) return;
  screens::PlayClick();
  PlayerData& p = data->playerData;
  if (!InOwned(p, itemId)) p.listItemOwned.push_back(itemId);
  // The ad was watched: the unlock stays in memory even when the save fails (the next save writes it).
  if (!data->SaveData()) Debug::LogWarning("ShopItem: unlocked item " + std::to_string(itemId) + " is not saved yet");
  GAManager::LogEvent("unlock_item", "name", std::to_string(itemId));
  SetupUI();
}

// ---- screen ----

std::optional<int> CanvasInventory::CentrePadding(float width, float used) {
  const float x = (width - used) * 0.5f;
  if (x > 0) return static_cast<int>(std::ceil(x));
  return std::nullopt;
}

bool& CanvasInventory::BuiltFlag(int index) {
  bool* flags[kTabs] = {&isInitHat,  &isInitHair,  &isInitShirt, &isInitSkirt, &isInitDress,  &isInitShoe,
                        &isInitWing, &isInitGlass, &isInitNeck,  &isInitBag,   &isInitEmotion};
  return *flags[std::clamp(index, 0, kTabs - 1)];
}

bool CanvasInventory::IsTabBuilt(int index) const {
  if (index < 0 || index >= kTabs) return false;
  return const_cast<CanvasInventory*>(this)->BuiltFlag(index);
}

void CanvasInventory::Init() {
  if (!isInit) {
    isInit = true;
    allShopItem.clear();
    StartLoad(0);
  }
  for (auto& g : listItemGroup)
    if (g) g->gameObject()->SetActive(false);
  if (!listItemGroup.empty() && listItemGroup[0]) listItemGroup[0]->gameObject()->SetActive(true);
}

void CanvasInventory::OnOpen() {
  UICanvas::OnOpen();
  for (size_t i = 0; i < listRedBg.size(); ++i)
    if (listRedBg[i]) listRedBg[i]->SetActive(i == 0);
  for (size_t i = 0; i < listItemGroup.size(); ++i)
    if (listItemGroup[i]) listItemGroup[i]->gameObject()->SetActive(i == 0);
  // Items won since the last opening (shelves, offers) show as owned.
  ResetupUI();
  if (NativeAdHandler::HasInstance())
    if (auto& o = NativeAdHandler::Instance()->nativeAdObject) o->SetActive(false);
  screens::Ads()->ShowBannerAd(true, false);
  // The start screen's joystick would sit over the grid and take its drags.
  screens::ShowMoveJoystick(false);
}

void CanvasInventory::OnClose() {
  UICanvas::OnClose();
  UIManager* ui = UIManager::ins.get();
  screens::ShowMoveJoystick(ui && ui->canvasStart && ui->canvasStart->IsOpen());
}

void CanvasInventory::OnClickGroup(int index) {
  if (index < 0 || index >= kTabs) return;
  screens::PlayClick();
  for (size_t i = 0; i < listRedBg.size(); ++i)
    if (listRedBg[i]) listRedBg[i]->SetActive(static_cast<int>(i) == index);
  for (size_t i = 0; i < listItemGroup.size(); ++i)
    if (listItemGroup[i]) listItemGroup[i]->gameObject()->SetActive(static_cast<int>(i) == index);
  if (!BuiltFlag(index)) {
    if (loading) loading->SetActive(true);
    StartLoad(index);
  }
}

void CanvasInventory::OnClickCLose() {
  screens::PlayClick();
  if (NativeAdHandler::HasInstance()) {
    NativeAdHandler* h = NativeAdHandler::Instance();
    if (h->isShowNative && h->nativeAdObject) h->nativeAdObject->SetActive(true);
  }
  if (UIManager* ui = UIManager::ins.get())
    ui->CloseCanvas(CanvasID::CanvasInventory);
  else
    OnClose();
  VeskAdController* ads = screens::Ads();
  ads->ShowInterAd("click_close_inventory", nullptr);
  ads->ShowBannerAd(true, true);
}

void CanvasInventory::ResetupUI() {
  for (auto& tile : allShopItem)
    if (tile) tile->SetupUI();
}

void CanvasInventory::StartLoad(int index) {
  // One load per tab: a second press while the table is on its way waits for the same load.
  if (BuiltFlag(index) || loadingTab_[index]) return;
  loadingTab_[index] = true;
  ++loadsStarted_[index];
  Ref<CanvasInventory> self(this);
  auto load = [&]<class R>(const std::string& key,
                           void (CanvasInventory::*done)(const typename ItemCategory<R>::IconContainer*)) {
    CatalogueAssets::LoadIconTableAsync<R>(key, [self, done](typename ItemCategory<R>::IconContainer* table) {
      if (CanvasInventory* c = self.get()) (c->*done)(table);
    });
  };
  switch (index) {
    case 0:
      load.operator()<HatData>(hatReff, &CanvasInventory::OnLoadDoneHat);
      break;
    case 1:
      load.operator()<HairData>(hairReff, &CanvasInventory::OnLoadDoneHair);
      break;
    case 2:
      load.operator()<ShirtData>(shirtReff, &CanvasInventory::OnLoadDoneShirt);
      break;
    case 3:
      load.operator()<SkirtData>(skirtReff, &CanvasInventory::OnLoadDoneSkirt);
      break;
    case 4:
      load.operator()<DressData>(dressReff, &CanvasInventory::OnLoadDoneDress);
      break;
    case 5:
      load.operator()<ShoeData>(shoeReff, &CanvasInventory::OnLoadDoneShoe);
      break;
    case 6:
      load.operator()<WingData>(wingReff, &CanvasInventory::OnLoadDoneWing);
      break;
    case 7:
      load.operator()<GlassData>(glassReff, &CanvasInventory::OnLoadDoneGlass);
      break;
    case 8:
      load.operator()<NeckData>(neckReff, &CanvasInventory::OnLoadDoneNeck);
      break;
    case 9:
      load.operator()<BagData>(bagReff, &CanvasInventory::OnLoadDoneBag);
      break;
    case 10:
      load.operator()<EmotionData>(emoReff, &CanvasInventory::OnLoadDoneEmotion);
      break;
    default:
      break;
  }
}

void CanvasInventory::Finish(int index) {
  loadingTab_[index] = false;
  BuiltFlag(index) = true;
  if (loading) loading->SetActive(false);
}

// Load completions: store the table, mark the tab built, build its grid. A table that did not load (its
// error is logged by the loader) leaves the tab empty rather than half built.
void CanvasInventory::OnLoadDoneHat(const ScriptableHatIcon* t) {
  scriptableHatIcon = t;
  if (!IsTabBuilt(0)) {
    Finish(0);
    InitHat();
  }
}
void CanvasInventory::OnLoadDoneHair(const ScriptableHairIcon* t) {
  scriptableHairIcon = t;
  if (!IsTabBuilt(1)) {
    Finish(1);
    InitHair();
  }
}
void CanvasInventory::OnLoadDoneShirt(const ScriptableShirtIcon* t) {
  scriptableShirtIcon = t;
  if (!IsTabBuilt(2)) {
    Finish(2);
    InitShirt();
  }
}
void CanvasInventory::OnLoadDoneSkirt(const ScriptableSkirtIcon* t) {
  scriptableSkirtIcon = t;
  if (!IsTabBuilt(3)) {
    Finish(3);
    InitSkirt();
  }
}
void CanvasInventory::OnLoadDoneDress(const ScriptableDressIcon* t) {
  scriptableFullDressIcon = t;
  if (!IsTabBuilt(4)) {
    Finish(4);
    InitDress();
  }
}
void CanvasInventory::OnLoadDoneShoe(const ScriptableShoeIcon* t) {
  scriptableShoeIcon = t;
  if (!IsTabBuilt(5)) {
    Finish(5);
    InitShoe();
  }
}
void CanvasInventory::OnLoadDoneWing(const ScriptableWingIcon* t) {
  scriptableWingIcon = t;
  if (!IsTabBuilt(6)) {
    Finish(6);
    InitWing();
  }
}
void CanvasInventory::OnLoadDoneGlass(const ScriptableGlassIcon* t) {
  scriptableGlassIcon = t;
  if (!IsTabBuilt(7)) {
    Finish(7);
    InitGlass();
  }
}
void CanvasInventory::OnLoadDoneNeck(const ScriptableNeckIcon* t) {
  scriptableNeckIcon = t;
  if (!IsTabBuilt(8)) {
    Finish(8);
    InitNeck();
  }
}
void CanvasInventory::OnLoadDoneBag(const ScriptableBagIcon* t) {
  scriptableBagIcon = t;
  if (!IsTabBuilt(9)) {
    Finish(9);
    InitBag();
  }
}
void CanvasInventory::OnLoadDoneEmotion(const ScriptableEmotionIcon* t) {
  scriptableEmotionIcon = t;
  if (!IsTabBuilt(10)) {
    Finish(10);
    InitEmotion();
  }
}

void CanvasInventory::InitHat() { BuildGrid<HatData>(0, scriptableHatIcon); }
void CanvasInventory::InitHair() { BuildGrid<HairData>(1, scriptableHairIcon); }
void CanvasInventory::InitShirt() { BuildGrid<ShirtData>(2, scriptableShirtIcon); }
void CanvasInventory::InitSkirt() { BuildGrid<SkirtData>(3, scriptableSkirtIcon); }
void CanvasInventory::InitDress() { BuildGrid<DressData>(4, scriptableFullDressIcon); }
void CanvasInventory::InitShoe() { BuildGrid<ShoeData>(5, scriptableShoeIcon); }
void CanvasInventory::InitWing() { BuildGrid<WingData>(6, scriptableWingIcon); }
void CanvasInventory::InitGlass() { BuildGrid<GlassData>(7, scriptableGlassIcon); }
void CanvasInventory::InitNeck() { BuildGrid<NeckData>(8, scriptableNeckIcon); }
void CanvasInventory::InitBag() { BuildGrid<BagData>(9, scriptableBagIcon); }
void CanvasInventory::InitEmotion() { BuildGrid<EmotionData>(10, scriptableEmotionIcon); }

template <class Record, class Table>
void CanvasInventory::BuildGrid(int index, const Table* table) {
  using Cat = ItemCategory<Record>;
  if (index >= static_cast<int>(listItemGroup.size()) || !listItemGroup[index] || !itemPrefab) return;
  RectTransform* holder = listItemGroup[index]->contentHolder.get();
  const auto* catalogue = ContainerOf<Record>(GameManager::Config());
  if (!holder || !table || !catalogue) {
    Debug::LogError("CanvasInventory: tab " + std::string(Cat::catalogueName) +
                    " has no catalogue or icon table; its grid stays empty");
    return;
  }
  if (auto* view = dynamic_cast<RectTransform*>(holder->parent()))
    if (auto pad = CentrePadding(view->rect().width, kGridWidth))
      if (auto* grid = holder->gameObject()->GetComponent<GridLayoutGroup>()) grid->padding.left = *pad;
  const auto& entries = (*catalogue).*Cat::list;
  const auto& icons = (*table).*Cat::iconList;
  for (size_t i = 1; i < entries.size(); ++i) {
    const auto& entry = entries[i];
    auto found = std::find_if(icons.begin(), icons.end(), [&](const auto& r) { return r.type == entry.type; });
    Sprite* sprite = nullptr;
    if (found == icons.end())
      Debug::LogError("CanvasInventory: " + std::string(Cat::iconTableName) + " has no icon for item " +
                      std::to_string(entry.itemId) + "; the catalogue and the icon table must match");
    else
      sprite = screens::SpriteOf(found->icon);
    GameObject* go = Instantiate(itemPrefab->gameObject(), holder);
    go->SetActive(true);
    go->transform()->SetLocalScale({kTileScale, kTileScale, kTileScale});
    ShopItem* tile = go->GetComponent<ShopItem>();
    tile->Setup(ToInt(entry.currency), entry.price, sprite, entry.itemId);
    allShopItem.push_back(tile);
  }
}
