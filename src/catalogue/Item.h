#pragma once
// The component on every wearable template: the template side of an item record. Shelves offer it,
// characters wear copies of it.

#include <cstdint>

#include "catalogue/EnumDefine.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Material.h"
#include "engine/core/Core.h"

/// What a wearable object is, how it is worn, and (for animated garments) the wearer's speed.
class Item : public vesk::Component {
 public:
  ItemType itemType = ItemType::Hat;
  WearType wearType = WearType::ModelType;
  std::int32_t itemId = 0;  // the itemId of the record that references this template
  // Only the field of itemType's category is meaningful.
  HatType hatType = HatType::None;
  SkirtType skirtType = SkirtType::None;
  ShirtType shirtType = ShirtType::None;
  ShoeType shoeType = ShoeType::None;
  EmotionType emotionType = EmotionType::None;
  HairType hairType = HairType::None;
  FullDressType dressType = FullDressType::None;
  GlassType glassType = GlassType::None;
  NeckType neckType = NeckType::None;
  BagType bagType = BagType::None;
  WingType wingType = WingType::None;
  vesk::Ref<vesk::Animator> anim;     // the garment's animator (animated items)
  vesk::Ref<vesk::Material> mate;     // material items: what goes on the body meshes
  vesk::Ref<vesk::Texture2D> hairTex;  // hair items
  std::int32_t typeGroup = 0;
  float speed = 0;  // the wearer's movement speed, written by the wearing character every frame

  /// Animated garments follow the wearer: "Speed" damped over 0.1 s.
  void Update() override;
};
