#pragma once
// The game scene's view of the catalogues: takes the loaded containers over, prepares their score
// maps, and answers every request for the record, the object copy or the material of a type value.
// Lookups never fail loudly: an absent record, an object not loaded yet and None all give null.
//
// Sections: containers and scene-authored fields; record lookups; object and material lookups;
// stage backdrops.

#include <functional>
#include <string>

#include "catalogue/ItemData.h"
#include "catalogue/Item.h"
#include "catalogue/StageBackdrops.h"
#include "engine/assets/AsyncOperationHandle.h"
#include "engine/assets/Sprite.h"

namespace Tolvar {
class GameSettings;
}


/// Catalogue lookups for gameplay and screens, and the scene's shared materials and pictures.
class GameConfig : public vesk::Component {
 public:
  // The containers in use (filled by LoadConfigData; owned by the run's asset database).
  ScriptableHat* scriptableHat = nullptr;
  ScriptableShirt* scriptableShirt = nullptr;
  ScriptableShoe* scriptableShoe = nullptr;
  ScriptableSkirt* scriptableSkirt = nullptr;
  ScriptableHair* scriptableHair = nullptr;
  ScriptableEmotion* scriptableEmotion = nullptr;
  ScriptableDress* scriptableFullDress = nullptr;
  ScriptableWing* scriptableWing = nullptr;
  ScriptableNeck* scriptableNeck = nullptr;
  ScriptableGlass* scriptableGlass = nullptr;
  ScriptableBag* scriptableBag = nullptr;
  /// The tuning record the rest of the game reads (set by the scene).
  Tolvar::GameSettings* rmtConfig = nullptr;
  /// Bare-body materials put back when an item is taken off: torso and arms, legs, head.
  vesk::Ref<vesk::Material> baseTop, baseBot, baseHead;
  /// One category picture each, shown with the instant rating of a worn item.
  vesk::Ref<vesk::Sprite> hatIcon, hairIcon, dressIcon, shirtIcon, neckIcon, skirtIcon, glassIcon, wingIcon, bagIcon,
      shoeIcon, emoIcon;
  /// Rating badge backgrounds for "PERFECT" and "GOOD".
  vesk::Ref<vesk::Sprite> perBg, nbBg;
  /// Used instead of the catalogue's object for hair Hair2.
  vesk::Ref<Item> hair2Sample;
  /// Asset keys of the five stage backdrops.
  std::string classroomRef, beachRef, dreaWorlRef, cityRef, noelRef;

  /// Makes sure item templates loaded from now on carry their Item.
  void Awake() override;

  /// Takes the eleven containers over from ScriptableData and builds every record's score map.
  void LoadConfigData();

  /// The first record of the category whose type is `type`, or null.
  HatData* GetHatData(HatType type) const;
  ShirtData* GetShirtData(ShirtType type) const;
  SkirtData* GetSkirtData(SkirtType type) const;
  ShoeData* GetShoeData(ShoeType type) const;
  HairData* GetHairData(HairType type) const;
  EmotionData* GetEmotionData(EmotionType type) const;
  DressData* GetDressData(FullDressType type) const;
  WingData* GetWingData(WingType type) const;
  BagData* GetBagData(BagType type) const;
  NeckData* GetNeckData(NeckType type) const;
  GlassData* GetGlassData(GlassType type) const;

  /// A fresh, unparented copy of the item's loaded template; null for None or when not loaded.
  /// Hair2 is always copied from hair2Sample.
  vesk::GameObject* EnumToItem(HatType type) const;
  vesk::GameObject* EnumToItem(ShirtType type) const;
  vesk::GameObject* EnumToItem(SkirtType type) const;
  vesk::GameObject* EnumToItem(ShoeType type) const;
  vesk::GameObject* EnumToItem(HairType type) const;
  vesk::GameObject* EnumToItem(FullDressType type) const;
  vesk::GameObject* EnumToItem(WingType type) const;
  vesk::GameObject* EnumToItem(BagType type) const;
  vesk::GameObject* EnumToItem(GlassType type) const;
  vesk::GameObject* EnumToItem(NeckType type) const;

  /// The shared material of a loaded item (material items and emotions); null for None or when not loaded.
  vesk::Material* EnumToMaterial(ShirtType type) const;
  vesk::Material* EnumToMaterial(SkirtType type) const;
  vesk::Material* EnumToMaterial(EmotionType type) const;

  /// Starts an asynchronous load of a backdrop's template (key from BackdropInfo) and returns; the template goes to
  /// onBackdropLoaded, a failed load is logged.
  void LoadBackdrop(StageBackdrop which);
  void LoadClassroomMap() { LoadBackdrop(StageBackdrop::Classroom); }
  void LoadBeachMap() { LoadBackdrop(StageBackdrop::Beach); }
  void LoadDreamMap() { LoadBackdrop(StageBackdrop::DreamWorld); }
  void LoadCityMap() { LoadBackdrop(StageBackdrop::City); }
  void LoadNoelMap() { LoadBackdrop(StageBackdrop::Noel); }
  using BackdropHandle = vesk::AsyncOperationHandle<vesk::GameObject>;
  /// Places a loaded backdrop in the map (set by the map manager, which owns the stage).
  std::function<void(StageBackdrop, vesk::GameObject* backdropTemplate)> onBackdropLoaded;

 private:
  void DeliverBackdrop(StageBackdrop which, BackdropHandle& handle);
};
