#pragma once
// The outfit-wearing body shared by the player, the rivals and the preview models: eleven categories,
// at most one item each, attached to bone holders, put on as body materials, or as animated garments.

#include <string>

#include "catalogue/EnumDefine.h"
#include "engine/anim/Animator.h"
#include "engine/assets/SkinnedMeshRenderer.h"
#include "engine/core/Core.h"
#include "gameplay/Verdict.h"

class Item;

/// A rigged body with one item per category. Every attached item object is a fresh copy owned by its
/// holder; taking an item off destroys the copy.
class Character : public vesk::Component {
 public:
  Character() = default;
  Character(const Character&) = default;

  /// The body's animator (on the model object, never on the root: restarting it must not stop the
  /// root's timed sequences).
  vesk::Ref<vesk::Animator> anim;

  // Holders (bones or anchor points) items attach to.
  vesk::Ref<vesk::Transform> leftFoot, rightFoot, hatHolder, shirtHolder, skirtHolder, hairHolder, neckHolder,
      wingHolder, glassHolder, bagHolder, advancedShirt, advancedDress, advancedSkirt;

  // Body meshes: the face carries emotions, torso and arms carry material shirts, legs material skirts.
  vesk::Ref<vesk::SkinnedMeshRenderer> headMesh, bodyTopMesh, rightArmMesh, leftArmMesh, rightLegMesh, leftLegMesh;

  // What is worn per category (None = nothing).
  HatType hatType = HatType::None;
  ShoeType shoeType = ShoeType::None;
  ShirtType shirtType = ShirtType::None;
  SkirtType skirtType = SkirtType::None;
  HairType hairType = HairType::None;
  EmotionType emotionType = EmotionType::None;
  FullDressType dressType = FullDressType::None;
  BagType bagType = BagType::None;
  WingType wingType = WingType::None;
  GlassType glassType = GlassType::None;
  NeckType neckType = NeckType::None;

  /// Items of the worn animated garments; their `speed` follows the wearer.
  vesk::Ref<Item> itemAdvancedShirt, itemDress, itemAdvancedSkirt;

  /// Puts on an item template, choosing the wear operation by its category.
  void ChooseClothesType(Item* item);

  void WearClothes(HatType type);
  /// `item` decides the wear type (model, material or animated); no item takes the skirt off.
  void WearClothes(SkirtType type, Item* item);
  /// `item` decides the wear type; no item takes the shirt off.
  void WearClothes(ShirtType type, Item* item);
  void WearClothes(ShoeType type);
  void WearClothes(EmotionType type);
  void WearClothes(BagType type);
  void WearClothes(GlassType type);
  void WearClothes(NeckType type);
  void WearClothes(WingType type);
  /// Takes shirt and skirt off and covers the torso; `item` is not consulted.
  void WearClothes(FullDressType type, Item* item);
  /// The one virtual wear operation (the player keeps track of its hair for the hair salon).
  virtual void WearClothes(HairType type);

  /// Timed sequences that wear a stored preset once its objects have loaded; start them on any component.
  vesk::Task ie_WearPreset(EmotionType type);
  vesk::Task ie_WearPreset(ShirtType type);
  vesk::Task ie_WearPreset(SkirtType type);
  vesk::Task ie_WearPreset(ShoeType type);
  vesk::Task ie_WearPreset(HairType type);

  /// Takes every category off (the outfit a contestant starts a level from).
  void TakeOffAll();

  /// Restarts the body's and garments' animators at once; plays `str` on all of them when not empty.
  void RefreshAnim(const std::string& str);
  /// One of "Dance", "Excited", "Jump", "Cheer" and "Cute", each with probability 1/5.
  static std::string ChooseFunAnim();

  /// Outfit points for judging: the worn records' scores for `theme`, the None record's for an empty category.
  std::int32_t OutfitPoints(ThemePool theme) const;
  /// The scored slots behind OutfitPoints, in category order: every worn item, and a bare slot only
  /// when its None record scores; their scores add up to OutfitPoints.
  std::vector<Verdict::Part> OutfitParts(ThemePool theme) const;
  /// The breakdown of the last judging (set with `totalScore`).
  Verdict verdict;

  /// Sets the wearer speed of the worn animated garments.
  void SetGarmentSpeed(float s);

 protected:
  /// Destroys the holder's children and attaches a fresh copy of the item model; false when none came.
  bool AttachModel(vesk::Transform* holder, vesk::GameObject* copy);
};
