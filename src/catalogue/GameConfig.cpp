#include "catalogue/GameConfig.h"

#include "catalogue/CatalogueAssets.h"
#include "catalogue/ScriptableData.h"

namespace {

// Linear search on the record's type field, not its position, so list order does not matter:
// HairType::Hair24 has value 22 but its record may sit at any index. If two records share a type,
// the first one wins. The result points into the vector, so it dangles once the list is
// reallocated.
template <class Record, class E>
Record* FindRecord(std::vector<Record>* list, E type) {
  if (!list) return nullptr;
  for (Record& record : *list)
    if (record.type == type) return &record;
  return nullptr;
}

// Takes the address of the list inside the container, so lookups reach the container's own records
// and not copies. A null container becomes a null list, which FindRecord accepts.
template <class Container, class List>
List* ListOf(Container* container, List Container::*list) {
  return container ? &(container->*list) : nullptr;
}

// None is rejected even if the catalogue holds a record for it, so "nothing worn" never produces a
// model. A missing record or a null item also gives null, without logging. E must have a None
// value, or the template does not compile.
template <class Record, class E>
vesk::GameObject* CopyOf(const Record* record, E type) {
  if (type == E::None || !record) return nullptr;
  Item* item = record->GetItem();
  return item ? vesk::Instantiate(item->gameObject()) : nullptr;
}

// Unlike CopyOf, this instantiates nothing: it returns the pointer held in the item's mate field,
// so a change made through it affects everything else using that material.
template <class Record, class E>
vesk::Material* MaterialOf(const Record* record, E type) {
  if (type == E::None || !record) return nullptr;
  Item* item = record->GetItem();
  return item ? item->mate.get() : nullptr;
}

}  // namespace

// Does not itself fill the container pointers; that is left to LoadConfigData.
void GameConfig::Awake() { CatalogueAssets::Install(); }

void GameConfig::LoadConfigData() {
  ScriptableData* data = ScriptableData::ins.get();
  // Returning here leaves the container pointers as they were, so lookups keep using whatever was
  // set before.
  if (!data) {
    vesk::Debug::LogError("GameConfig: no ScriptableData to take the catalogues from; is the first-loading scene set up?");
    return;
  }
  scriptableHat = data->scriptableHat;
  scriptableShirt = data->scriptableShirt;
  scriptableShoe = data->scriptableShoe;
  scriptableSkirt = data->scriptableSkirt;
  scriptableHair = data->scriptableHair;
  scriptableEmotion = data->scriptableEmotion;
  scriptableFullDress = data->scriptableFullDress;
  scriptableWing = data->scriptableWing;
  scriptableNeck = data->scriptableNeck;
  scriptableGlass = data->scriptableGlass;
  scriptableBag = data->scriptableBag;
  // A generic lambda, because each container is a different type. Null containers are skipped, so
  // one missing category does not stop the others from being initialised.
  auto init = [](auto* container) {
    if (container) container->Init();
  };
  init(scriptableHat);
  init(scriptableShirt);
  init(scriptableShoe);
  init(scriptableSkirt);
  init(scriptableHair);
  init(scriptableEmotion);
  init(scriptableFullDress);
  init(scriptableWing);
  init(scriptableNeck);
  init(scriptableGlass);
  init(scriptableBag);
}

// ---- record lookups -----------------------------------------------------------------------------

HatData* GameConfig::GetHatData(HatType t) const { return FindRecord(ListOf(scriptableHat, &ScriptableHat::listHat), t); }
ShirtData* GameConfig::GetShirtData(ShirtType t) const {
  return FindRecord(ListOf(scriptableShirt, &ScriptableShirt::listShirt), t);
}
SkirtData* GameConfig::GetSkirtData(SkirtType t) const {
  return FindRecord(ListOf(scriptableSkirt, &ScriptableSkirt::listSkirt), t);
}
ShoeData* GameConfig::GetShoeData(ShoeType t) const { return FindRecord(ListOf(scriptableShoe, &ScriptableShoe::listShoe), t); }
HairData* GameConfig::GetHairData(HairType t) const { return FindRecord(ListOf(scriptableHair, &ScriptableHair::listHair), t); }
EmotionData* GameConfig::GetEmotionData(EmotionType t) const {
  return FindRecord(ListOf(scriptableEmotion, &ScriptableEmotion::listEmotion), t);
}
DressData* GameConfig::GetDressData(FullDressType t) const {
  return FindRecord(ListOf(scriptableFullDress, &ScriptableDress::listDress), t);
}
WingData* GameConfig::GetWingData(WingType t) const { return FindRecord(ListOf(scriptableWing, &ScriptableWing::listWing), t); }
BagData* GameConfig::GetBagData(BagType t) const { return FindRecord(ListOf(scriptableBag, &ScriptableBag::listBag), t); }
NeckData* GameConfig::GetNeckData(NeckType t) const { return FindRecord(ListOf(scriptableNeck, &ScriptableNeck::listNeck), t); }
GlassData* GameConfig::GetGlassData(GlassType t) const {
  return FindRecord(ListOf(scriptableGlass, &ScriptableGlass::listGlass), t);
}

// ---- object and material lookups ----------------------------------------------------------------

vesk::GameObject* GameConfig::EnumToItem(HatType t) const { return CopyOf(GetHatData(t), t); }
vesk::GameObject* GameConfig::EnumToItem(ShirtType t) const { return CopyOf(GetShirtData(t), t); }
vesk::GameObject* GameConfig::EnumToItem(SkirtType t) const { return CopyOf(GetSkirtData(t), t); }
vesk::GameObject* GameConfig::EnumToItem(ShoeType t) const { return CopyOf(GetShoeData(t), t); }
vesk::GameObject* GameConfig::EnumToItem(FullDressType t) const { return CopyOf(GetDressData(t), t); }
vesk::GameObject* GameConfig::EnumToItem(WingType t) const { return CopyOf(GetWingData(t), t); }
vesk::GameObject* GameConfig::EnumToItem(BagType t) const { return CopyOf(GetBagData(t), t); }
vesk::GameObject* GameConfig::EnumToItem(GlassType t) const { return CopyOf(GetGlassData(t), t); }
vesk::GameObject* GameConfig::EnumToItem(NeckType t) const { return CopyOf(GetNeckData(t), t); }

vesk::GameObject* GameConfig::EnumToItem(HairType t) const {
  // Hair2's model is always the scene's sample, whatever the catalogue has loaded.
  if (t == HairType::Hair2) {
    // An unset sample gives null and does not fall back to the catalogue, although GetHairData can
    // still return a Hair2 record.
    if (!hair2Sample) {
      vesk::Debug::LogError("GameConfig.EnumToItem: hair2Sample is not set; assign models/hair/Hair2_item in the scene.");
      return nullptr;
    }
    return vesk::Instantiate(hair2Sample->gameObject());
  }
  return CopyOf(GetHairData(t), t);
}

vesk::Material* GameConfig::EnumToMaterial(ShirtType t) const { return MaterialOf(GetShirtData(t), t); }
vesk::Material* GameConfig::EnumToMaterial(SkirtType t) const { return MaterialOf(GetSkirtData(t), t); }
vesk::Material* GameConfig::EnumToMaterial(EmotionType t) const { return MaterialOf(GetEmotionData(t), t); }

// ---- stage backdrops ----------------------------------------------------------------------------

void GameConfig::LoadBackdrop(StageBackdrop which) {
  vesk::Ref<GameConfig> self(this);
  vesk::LoadAssetAsync<vesk::GameObject>(this->*BackdropInfo(which).key).Completed += [self, which](BackdropHandle& h) {
    if (GameConfig* config = self.get()) config->DeliverBackdrop(which, h);
  };
}

void GameConfig::DeliverBackdrop(StageBackdrop which, BackdropHandle& handle) {
  vesk::GameObject* backdrop = handle.Result();
  // A failed load is only logged; onBackdropLoaded is not called, so a listener waiting for the
  // backdrop gets no signal.
  if (!backdrop) {
    vesk::Debug::LogError("GameConfig: stage backdrop \"" + handle.key() + "\" did not load; check its key in data/assets.json.");
    return;
  }
  // The callback is read when the load completes, not when it is requested, so it must be set by
  // then or the backdrop goes unreported.
  if (onBackdropLoaded) onBackdropLoaded(which, backdrop);
}
