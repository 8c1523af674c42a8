#pragma once
// The live store of loaded item objects: per category, type value -> the display object and the
// wearable template. Entries are made as loads arrive and are never evicted.

#include <map>

#include "catalogue/Item.h"
#include "foundation/SceneSingleton.h"

/// The loaded pair of one item; either part may still be missing.
struct DecoAndItem {
  vesk::Ref<vesk::GameObject> deco;  // shelf display template
  vesk::Ref<Item> item;              // the Item of the wearable template
  DecoAndItem() = default;
  /// Both parts (either may be null).
  DecoAndItem(vesk::GameObject* deco_, Item* item_) : deco(deco_), item(item_) {}
};

/// The process-wide store of loaded item objects, one map per category.
class GameLiveData : public SceneSingleton<GameLiveData> {
 public:
  std::map<HairType, DecoAndItem> hairLiveData;
  std::map<HatType, DecoAndItem> hatLiveData;
  std::map<EmotionType, DecoAndItem> emotionLiveData;
  std::map<ShirtType, DecoAndItem> shirtLiveData;
  std::map<ShoeType, DecoAndItem> shoeLiveData;
  std::map<SkirtType, DecoAndItem> skirtLiveData;
  std::map<BagType, DecoAndItem> bagLiveData;
  std::map<FullDressType, DecoAndItem> dressLiveData;
  std::map<GlassType, DecoAndItem> glassLiveData;
  std::map<NeckType, DecoAndItem> neckLiveData;
  std::map<WingType, DecoAndItem> wingLiveData;

  /// Replaces all eleven maps with empty ones (once per game start, before the catalogues are prepared).
  void Init();

  /// Becomes the store, and equips item templates with their Item from then on.
  void Awake() override;

  /// The map of the category whose type enumeration is E.
  template <class E>
  std::map<E, DecoAndItem>& LiveData();
};

template <> inline std::map<HairType, DecoAndItem>& GameLiveData::LiveData<HairType>() { return hairLiveData; }
template <> inline std::map<HatType, DecoAndItem>& GameLiveData::LiveData<HatType>() { return hatLiveData; }
template <> inline std::map<EmotionType, DecoAndItem>& GameLiveData::LiveData<EmotionType>() { return emotionLiveData; }
template <> inline std::map<ShirtType, DecoAndItem>& GameLiveData::LiveData<ShirtType>() { return shirtLiveData; }
template <> inline std::map<ShoeType, DecoAndItem>& GameLiveData::LiveData<ShoeType>() { return shoeLiveData; }
template <> inline std::map<SkirtType, DecoAndItem>& GameLiveData::LiveData<SkirtType>() { return skirtLiveData; }
template <> inline std::map<BagType, DecoAndItem>& GameLiveData::LiveData<BagType>() { return bagLiveData; }
template <> inline std::map<FullDressType, DecoAndItem>& GameLiveData::LiveData<FullDressType>() { return dressLiveData; }
template <> inline std::map<GlassType, DecoAndItem>& GameLiveData::LiveData<GlassType>() { return glassLiveData; }
template <> inline std::map<NeckType, DecoAndItem>& GameLiveData::LiveData<NeckType>() { return neckLiveData; }
template <> inline std::map<WingType, DecoAndItem>& GameLiveData::LiveData<WingType>() { return wingLiveData; }
