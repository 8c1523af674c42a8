#pragma once
// A shop shelf: the item it offers this level, its price or ad marker, and the floor ring whose colour
// tells whether the item is a strong match for the theme.

#include <cstdint>

#include "catalogue/EnumDefine.h"
#include "engine/assets/SpriteRenderer.h"
#include "engine/ui/Text.h"

class Item;

/// One shelf of the shop; filled by the level set-up, bought from by standing in its trigger volume.
class Shelf : public vesk::Component {
 public:
  Shelf() = default;
  Shelf(const Shelf&) = default;

  /// Ring colours.
  static constexpr const char* kPinkHex = "#FA38D1";
  static constexpr const char* kGreenHex = "#4FFF00";

  vesk::Ref<Item> offeredItem;
  vesk::Ref<vesk::Transform> itemHold;
  /// Where rivals stop; its visibility tells whether the player already wears the item.
  vesk::Ref<vesk::Transform> steppingStone;
  vesk::Ref<vesk::Renderer> cubeDeco;
  /// Ring material; "_Arc2" is the drawn arc in degrees.
  vesk::Ref<vesk::Material> radialMat;
  vesk::Ref<vesk::SpriteRenderer> backupCircle;
  vesk::Ref<vesk::GameObject> adIcon, goldIcon;
  vesk::Ref<vesk::Text> priceTxt;
  vesk::Ref<vesk::SpriteRenderer> activeCircle;
  vesk::Ref<vesk::Sprite> whiteCircle, pinkCircle;
  float curtime = 0;
  Currency currency = Currency::FREE;
  std::int32_t price = 0;
  bool isPinkCir = false;
  /// Optional: the object holding the markers, hidden while no marker shows (saves laying out the
  /// labels of every free shelf each frame).
  vesk::Ref<vesk::GameObject> markerRoot;

  /// Shows `item` (its display copy made from `deco`) for `currency` and `price`.
  void Setup(Item* item, vesk::GameObject* deco, Currency currency, std::int32_t price);
  /// Refreshes the price and advertisement markers.
  void SetupSteppingStone();
  /// The item's score for the level's theme (a full dress counts 5 less); 0 for anything else.
  static std::int32_t GetItemPoint(const Item* item);

  void LateUpdate() override;
  void OnTriggerEnter(vesk::Collider* other) override;
  void OnTriggerStay(vesk::Collider* other) override;
  void OnTriggerExit(vesk::Collider* other) override;

 private:
  int hiddenByRay_ = -1;  // last view-check result (-1 before the first)
};
