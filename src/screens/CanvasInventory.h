#pragma once
// The wardrobe shop: eleven category tabs, each a grid of item tiles built lazily once its icon table has
// loaded; tiles buy with coins, unlock through a rewarded ad, or show the item as owned or event-only.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/EnumDefine.h"
#include "catalogue/ItemIconData.h"
#include "engine/assets/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/UICanvas.h"

/// One tab's grid container (its parent is the tab's scroll view).
class ShopItemGroup : public vesk::Component {
 public:
  ShopItemGroup() = default;
  ShopItemGroup(const ShopItemGroup&) = default;
  vesk::Ref<vesk::RectTransform> contentHolder;
};

/// One tile of the shop: the item's picture, its price or state, and the buy / ad buttons.
class ShopItem : public vesk::Component {
 public:
  ShopItem() = default;
  ShopItem(const ShopItem&) = default;

  vesk::Ref<vesk::Image> icon;
  vesk::Ref<vesk::Text> priceTxt;
  vesk::Ref<vesk::GameObject> ownedImg, eventImg, blurImg;
  vesk::Ref<vesk::Button> buyBtn, adBtn;
  std::int32_t price = 0;
  std::int32_t itemId = 0;
  std::int32_t cur = 0;  // a Currency value

  /// Fills the tile and wires its buttons (once per tile).
  void Setup(std::int32_t cu, std::int32_t price, vesk::Sprite* icon, std::int32_t itemId);
  /// Shows the tile's state from the currency and the owned list.
  void SetupUI();
  void DisableAll();
  void OnClickBuy();
  void OnClickAd();
  /// Whether the player has the item (FREE items are had by everyone).
  bool IsOwned() const;

 private:
  void GrantAdUnlock();
  bool wired_ = false;
};

/// The shop screen.
class CanvasInventory : public UICanvas {
 public:
  CanvasInventory() = default;
  CanvasInventory(const CanvasInventory&) = default;

  static constexpr int kTabs = 11;
  /// Width the grid's columns take (tiles and gaps); the rest of a wider scroll view centres them.
  static constexpr float kGridWidth = 650;
  static constexpr float kTileScale = 0.9f;

  std::vector<vesk::Ref<vesk::GameObject>> listRedBg;
  std::vector<vesk::Ref<ShopItemGroup>> listItemGroup;
  /// The tile template.
  vesk::Ref<ShopItem> itemPrefab;
  vesk::Ref<vesk::GameObject> loading;

  bool isInitHat = false, isInitHair = false, isInitSkirt = false, isInitShirt = false, isInitNeck = false,
       isInitWing = false, isInitShoe = false, isInitGlass = false, isInitBag = false, isInitDress = false,
       isInitEmotion = false;

  std::string hatReff = "catalogue/HatIconData", shirtReff = "catalogue/ShirtIconData",
              shoeReff = "catalogue/ShoeIconData", skirtReff = "catalogue/SkirtIconData",
              hairReff = "catalogue/HairIconData", emoReff = "catalogue/EmotionIconData",
              dressReff = "catalogue/DressIconData", wingReff = "catalogue/WingIconData",
              neckReff = "catalogue/NeckIconData", glassReff = "catalogue/GlassIconData",
              bagReff = "catalogue/BagIconData";

  const ScriptableHatIcon* scriptableHatIcon = nullptr;
  const ScriptableShirtIcon* scriptableShirtIcon = nullptr;
  const ScriptableShoeIcon* scriptableShoeIcon = nullptr;
  const ScriptableSkirtIcon* scriptableSkirtIcon = nullptr;
  const ScriptableHairIcon* scriptableHairIcon = nullptr;
  const ScriptableEmotionIcon* scriptableEmotionIcon = nullptr;
  const ScriptableDressIcon* scriptableFullDressIcon = nullptr;
  const ScriptableWingIcon* scriptableWingIcon = nullptr;
  const ScriptableNeckIcon* scriptableNeckIcon = nullptr;
  const ScriptableGlassIcon* scriptableGlassIcon = nullptr;
  const ScriptableBagIcon* scriptableBagIcon = nullptr;

  std::vector<vesk::Ref<ShopItem>> allShopItem;
  bool isInit = false;

  /// Called by the start screen at every opening: the hat tab's load starts the first time.
  void Init();
  void OnOpen() override;
  void OnClose() override;
  void OnClickGroup(int index);
  void OnClickCLose();
  /// Refreshes every tile's state (items won during a level show as owned).
  void ResetupUI();

  void InitHat();
  void InitHair();
  void InitShirt();
  void InitSkirt();
  void InitDress();
  void InitShoe();
  void InitWing();
  void InitGlass();
  void InitNeck();
  void InitBag();
  void InitEmotion();
  void OnLoadDoneHat(const ScriptableHatIcon* table);
  void OnLoadDoneHair(const ScriptableHairIcon* table);
  void OnLoadDoneShirt(const ScriptableShirtIcon* table);
  void OnLoadDoneSkirt(const ScriptableSkirtIcon* table);
  void OnLoadDoneDress(const ScriptableDressIcon* table);
  void OnLoadDoneShoe(const ScriptableShoeIcon* table);
  void OnLoadDoneWing(const ScriptableWingIcon* table);
  void OnLoadDoneGlass(const ScriptableGlassIcon* table);
  void OnLoadDoneNeck(const ScriptableNeckIcon* table);
  void OnLoadDoneBag(const ScriptableBagIcon* table);
  void OnLoadDoneEmotion(const ScriptableEmotionIcon* table);

  /// Whether tab `index`'s grid is built.
  bool IsTabBuilt(int index) const;
  /// Whether tab `index`'s icon table is being loaded now.
  bool IsTabLoading(int index) const { return index >= 0 && index < kTabs && loadingTab_[index]; }
  /// Icon-table loads started so far, per tab (one per tab at most).
  int LoadsStarted(int index) const { return index >= 0 && index < kTabs ? loadsStarted_[index] : 0; }
  /// The left padding that centres a grid of `used` width in a scroll view `width` wide; nothing when the
  /// view is not wider (the authored padding stays).
  static std::optional<int> CentrePadding(float width, float used);

 private:
  void StartLoad(int index);
  void Finish(int index);
  template <class Record, class Table>
  void BuildGrid(int index, const Table* table);
  bool& BuiltFlag(int index);
  std::array<bool, kTabs> loadingTab_{};
  std::array<int, kTabs> loadsStarted_{};
};
