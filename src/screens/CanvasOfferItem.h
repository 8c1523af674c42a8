#pragma once
// The timed item offer: while shopping, up to three strong ad-priced items for the current theme in the
// categories where the player's choice is weak; each is owned and worn at once after a rewarded ad.

#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/EnumDefine.h"
#include "catalogue/ItemCategory.h"
#include "catalogue/ItemIconData.h"
#include "engine/assets/Sprite.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "screens/UICanvas.h"

/// One offered item: its picture, the ad button and, once claimed, the owned mark.
class OfferItem : public vesk::Component {
 public:
  OfferItem() = default;
  OfferItem(const OfferItem&) = default;

  std::int32_t itemType = 0;  // an ItemType value
  vesk::Ref<vesk::Image> icon;
  vesk::Ref<vesk::Button> rwBtn;
  vesk::Ref<vesk::GameObject> ownedImg;
  std::int32_t hatType = 0, shoeType = 0, hairType = 0, glassType = 0, neckType = 0, bagType = 0, wingType = 0;

  /// Fills the tile; `enumStr` names the chosen type of category `type`.
  void Setup(vesk::Sprite* spr, ItemType type, const std::string& enumStr);
  void OnClickReward();
  /// The offered type's enumeration name ("" for a category the offer does not use).
  std::string TypeName() const;
  /// The catalogue id of the offered item (0 when it has no record).
  std::int32_t ItemId() const;

 private:
  void Grant();
  bool wired_ = false;
};

/// The item offer screen.
class CanvasOfferItem : public UICanvas {
 public:
  CanvasOfferItem() = default;
  CanvasOfferItem(const CanvasOfferItem&) = default;

  /// Category slots, numbered as the offer counts them.
  enum Slot : std::int32_t { kHat = 1, kShoe, kHair, kBag, kWing, kGlass, kNeck };
  /// Lowest theme score an offered item has, and highest a worn item may have for its slot to be offered.
  static constexpr int kStrongScore = 5, kWeakScore = 1;
  /// Real seconds the set-up waits for its icon tables before giving up (the clock is stopped meanwhile).
  static constexpr float kSetupTimeout = 5.0f;

  vesk::Ref<OfferItem> offerPrefab;
  vesk::Ref<vesk::RectTransform> holder;
  vesk::Ref<vesk::GameObject> loadingIcon;

  std::string hatReff = "catalogue/HatIconData", shoeReff = "catalogue/ShoeIconData",
              hairReff = "catalogue/HairIconData", bagReff = "catalogue/BagIconData",
              wingReff = "catalogue/WingIconData", glassReff = "catalogue/GlassIconData",
              neckReff = "catalogue/NeckIconData";
  const ScriptableHatIcon* scriptableHatIcon = nullptr;
  const ScriptableShoeIcon* scriptableShoeIcon = nullptr;
  const ScriptableHairIcon* scriptableHairIcon = nullptr;
  const ScriptableBagIcon* scriptableBagIcon = nullptr;
  const ScriptableWingIcon* scriptableWingIcon = nullptr;
  const ScriptableGlassIcon* scriptableGlassIcon = nullptr;
  const ScriptableNeckIcon* scriptableNeckIcon = nullptr;

  std::vector<HatType> possHat;
  std::vector<ShoeType> possShoe;
  std::vector<HairType> possHair;
  std::vector<BagType> possBag;
  std::vector<WingType> possWing;
  std::vector<GlassType> possGlass;
  std::vector<NeckType> possNeck;
  std::vector<std::int32_t> possibleType;
  std::int32_t countThread = 0;
  /// Real seconds the set-up waits (tests shorten it).
  float setupTimeout = kSetupTimeout;

  void OnOpen() override;
  void OnClose() override;
  void OnClickClose();
  void ChoosePossibleItem();
  vesk::Task ie_Setup();
  void SetupOffer(std::int32_t slot);
  void OnLoadDoneHat(const ScriptableHatIcon* table);
  void OnLoadDoneShoe(const ScriptableShoeIcon* table);
  void OnLoadDoneHair(const ScriptableHairIcon* table);
  void OnLoadDoneBag(const ScriptableBagIcon* table);
  void OnLoadDoneWing(const ScriptableWingIcon* table);
  void OnLoadDoneGlass(const ScriptableGlassIcon* table);
  void OnLoadDoneNeck(const ScriptableNeckIcon* table);

  /// The x of tile `index` of `count` tiles (one at 0; two at -125, 125; three at -250, 0, 250).
  static float TileX(int count, int index);
  /// The tiles under the holder, in creation order.
  std::vector<OfferItem*> Tiles() const;
  /// Whether the screen holds the game clock stopped now.
  bool HoldsClock() const { return holdsClock_; }

 private:
  template <class Record, class Table>
  void LoadDone(const Table* table, const std::vector<typename ItemCategory<Record>::TypeEnum>& candidates);
  void CloseSelf();
  bool holdsClock_ = false;
  float scaleBefore_ = 1;
  std::uint64_t generation_ = 0;
};
