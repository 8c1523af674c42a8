#pragma once
// The eleven item records and their catalogue containers. Records are plain data; their theme
// scores are stored as a list (the import writes all eight themes) and read through mappingDict,
// which the container's Init builds once per process. Their loaded objects live in GameLiveData,
// keyed by type, so copies of a record share them.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "catalogue/EnumDefine.h"

namespace vesk {
class GameObject;
}
class Item;

/// One hat of the catalogue: identity, price, theme scores and its two asset keys.
struct HatData {
  HatType type = HatType::None;
  std::int32_t itemId = 0;
  Currency currency = Currency::FREE;
  std::int32_t price = 0;
  std::int32_t typeGroup = 0;  // 1 = headphones, 2 = hats, 3 = bows (one shelf kind each)
  std::vector<ThemeScoreMapping> mappingList;
  std::map<ThemePool, std::int32_t> mappingDict;  // not stored; built by the container's Init
  std::string afDeco;  // asset key of the shelf display object
  std::string afItem;  // asset key of the wearable template (carries an Item)

  /// Asks for the display object, then the wearable template; returns at once. The objects are
  /// filed in the live store as they arrive (possibly before this returns, in either order).
  void LoadAsset() const;
  /// Files an arrived display object under this record's type.
  void OnLoadHatDeco(vesk::GameObject* obj) const;
  /// Files the Item of an arrived wearable template under this record's type.
  void OnLoadHatItem(vesk::GameObject* obj) const;
  /// The loaded display object, or null (not requested yet, still loading, or failed).
  vesk::GameObject* GetDeco() const;
  /// The Item of the loaded wearable template, or null.
  Item* GetItem() const;

  friend bool operator==(const HatData&, const HatData&) = default;
};

/// One skirt of the catalogue: identity, price, theme scores and its two asset keys.
struct SkirtData {
  SkirtType type = SkirtType::None;
  std::int32_t itemId = 0;
  Currency currency = Currency::FREE;
  std::int32_t price = 0;
  std::vector<ThemeScoreMapping> mappingList;
  std::map<ThemePool, std::int32_t> mappingDict;  // not stored; built by the container's Init
  std::string afDeco;  // asset key of the shelf display object
  std::string afItem;  // asset key of the wearable template (carries an Item)

  /// Asks for the display object, then the wearable template; returns at once. The objects are
  /// filed in the live store as they arrive (possibly before this returns, in either order).
  void LoadAsset() const;
  /// Files an arrived display object under this record's type.
  void OnLoadSkirtDeco(vesk::GameObject* obj) const;
  /// Files the Item of an arrived wearable template under this record's type.
  void OnLoadSkirtItem(vesk::GameObject* obj) const;
  /// The loaded display object, or null (not requested yet, still loading, or failed).
  vesk::GameObject* GetDeco() const;
  /// The Item of the loaded wearable template, or null.
  Item* GetItem() const;

  friend bool operator==(const SkirtData&, const SkirtData&) = default;
};

/// One shirt of the catalogue: identity, price, theme scores and its two asset keys.
struct ShirtData {
  ShirtType type = ShirtType::None;
  std::int32_t itemId = 0;
  Currency currency = Currency::FREE;
  std::int32_t price = 0;
  std::vector<ThemeScoreMapping> mappingList;
  std::map<ThemePool, std::int32_t> mappingDict;  // not stored; built by the container's Init
  std::string afDeco;  // asset key of the shelf display object
  std::string afItem;  // asset key of the wearable template (carries an Item)

  /// Asks for the display object, then the wearable template; returns at once. The objects are
  /// filed in the live store as they arrive (possibly before this returns, in either order).
  void LoadAsset() const;
  /// Files an arrived display object under this record's type.
  void OnLoadShirtDeco(vesk::GameObject* obj) const;
  /// Files the Item of an arrived wearable template under this record's type.
  void OnLoadShirtItem(vesk::GameObject* obj) const;
  /// The loaded display object, or null (not requested yet, still loading, or failed).
  vesk::GameObject* GetDeco() const;
  /// The Item of the loaded wearable template, or null.
  Item* GetItem() const;

  friend bool operator==(const ShirtData&, const ShirtData&) = default;
};

/// One shoe of the catalogue: identity, price, theme scores and its two asset keys.
struct ShoeData {
  ShoeType type = ShoeType::None;
  std::int32_t itemId = 0;
  Currency currency = Currency::FREE;
  std::int32_t price = 0;
  std::vector<ThemeScoreMapping> mappingList;
  std::map<ThemePool, std::int32_t> mappingDict;  // not stored; built by the container's Init
  std::string afDeco;  // asset key of the shelf display object
  std::string afItem;  // asset key of the wearable template (carries an Item)

  /// Asks for the display object, then the wearable template; returns at once. The objects are
  /// filed in the live store as they arrive (possibly before this returns, in either order).
  void LoadAsset() const;
  /// Files an arrived display object under this record's type.
  void OnLoadShoeDeco(vesk::GameObject* obj) const;
  /// Files the Item of an arrived wearable template under this record's type.
  void OnLoadShoeItem(vesk::GameObject* obj) const;
  /// The loaded display object, or null (not requested yet, still loading, or failed).
  vesk::GameObject* GetDeco() const;
  /// The Item of the loaded wearable template, or null.
  Item* GetItem() const;

  friend bool operator==(const ShoeData&, const ShoeData&) = default;
};

/// One emotion of the catalogue: identity, price, theme scores and its two asset keys.
struct EmotionData {
  EmotionType type = EmotionType::None;
  std::int32_t itemId = 0;
  Currency currency = Currency::FREE;
  std::int32_t price = 0;
  std::vector<ThemeScoreMapping> mappingList;
  std::map<ThemePool, std::int32_t> mappingDict;  // not stored; built by the container's Init
  std::string afDeco;  // asset key of the shelf display object
  std::string afItem;  // asset key of the wearable template (carries an Item)

  /// Asks for the display object, then the wearable template; returns at once. The objects are
  /// filed in the live store as they arrive (possibly before this returns, in either order).
  void LoadAsset() const;
  /// Files an arrived display object under this record's type.
  void OnLoadEmoDeco(vesk::GameObject* obj) const;
  /// Files the Item of an arrived wearable template under this record's type.
  void OnLoadEmoItem(vesk::GameObject* obj) const;
  /// The loaded display object, or null (not requested yet, still loading, or failed).
  vesk::GameObject* GetDeco() const;
  /// The Item of the loaded wearable template, or null.
  Item* GetItem() const;

  friend bool operator==(const EmotionData&, const EmotionData&) = default;
};

/// One hair of the catalogue: identity, price, theme scores and its two asset keys.
struct HairData {
  HairType type = HairType::None;
  std::int32_t itemId = 0;
  Currency currency = Currency::FREE;
  std::int32_t price = 0;
  std::vector<ThemeScoreMapping> mappingList;
  std::map<ThemePool, std::int32_t> mappingDict;  // not stored; built by the container's Init
  std::string afDeco;  // asset key of the shelf display object
  std::string afItem;  // asset key of the wearable template (carries an Item)

  /// Asks for the display object, then the wearable template; returns at once. The objects are
  /// filed in the live store as they arrive (possibly before this returns, in either order).
  void LoadAsset() const;
  /// Files an arrived display object under this record's type.
  void OnLoadHairDeco(vesk::GameObject* obj) const;
  /// Files the Item of an arrived wearable template under this record's type.
  void OnLoadHairItem(vesk::GameObject* obj) const;
  /// The loaded display object, or null (not requested yet, still loading, or failed).
  vesk::GameObject* GetDeco() const;
  /// The Item of the loaded wearable template, or null.
  Item* GetItem() const;

  friend bool operator==(const HairData&, const HairData&) = default;
};

/// One full dress of the catalogue: identity, price, theme scores and its two asset keys.
struct DressData {
  FullDressType type = FullDressType::None;
  std::int32_t itemId = 0;
  Currency currency = Currency::FREE;
  std::int32_t price = 0;
  std::vector<ThemeScoreMapping> mappingList;
  std::map<ThemePool, std::int32_t> mappingDict;  // not stored; built by the container's Init
  std::string afDeco;  // asset key of the shelf display object
  std::string afItem;  // asset key of the wearable template (carries an Item)

  /// Asks for the display object, then the wearable template; returns at once. The objects are
  /// filed in the live store as they arrive (possibly before this returns, in either order).
  void LoadAsset() const;
  /// Files an arrived display object under this record's type.
  void OnLoadDressDeco(vesk::GameObject* obj) const;
  /// Files the Item of an arrived wearable template under this record's type.
  void OnLoadDressItem(vesk::GameObject* obj) const;
  /// The loaded display object, or null (not requested yet, still loading, or failed).
  vesk::GameObject* GetDeco() const;
  /// The Item of the loaded wearable template, or null.
  Item* GetItem() const;

  friend bool operator==(const DressData&, const DressData&) = default;
};

/// One glass of the catalogue: identity, price, theme scores and its two asset keys.
struct GlassData {
  GlassType type = GlassType::None;
  std::int32_t itemId = 0;
  Currency currency = Currency::FREE;
  std::int32_t price = 0;
  std::vector<ThemeScoreMapping> mappingList;
  std::map<ThemePool, std::int32_t> mappingDict;  // not stored; built by the container's Init
  std::string afDeco;  // asset key of the shelf display object
  std::string afItem;  // asset key of the wearable template (carries an Item)

  /// Asks for the display object, then the wearable template; returns at once. The objects are
  /// filed in the live store as they arrive (possibly before this returns, in either order).
  void LoadAsset() const;
  /// Files an arrived display object under this record's type.
  void OnLoadGlassDeco(vesk::GameObject* obj) const;
  /// Files the Item of an arrived wearable template under this record's type.
  void OnLoadGlassItem(vesk::GameObject* obj) const;
  /// The loaded display object, or null (not requested yet, still loading, or failed).
  vesk::GameObject* GetDeco() const;
  /// The Item of the loaded wearable template, or null.
  Item* GetItem() const;

  friend bool operator==(const GlassData&, const GlassData&) = default;
};

/// One bag of the catalogue: identity, price, theme scores and its two asset keys.
struct BagData {
  BagType type = BagType::None;
  std::int32_t itemId = 0;
  Currency currency = Currency::FREE;
  std::int32_t price = 0;
  std::vector<ThemeScoreMapping> mappingList;
  std::map<ThemePool, std::int32_t> mappingDict;  // not stored; built by the container's Init
  std::string afDeco;  // asset key of the shelf display object
  std::string afItem;  // asset key of the wearable template (carries an Item)

  /// Asks for the display object, then the wearable template; returns at once. The objects are
  /// filed in the live store as they arrive (possibly before this returns, in either order).
  void LoadAsset() const;
  /// Files an arrived display object under this record's type.
  void OnLoadBagDeco(vesk::GameObject* obj) const;
  /// Files the Item of an arrived wearable template under this record's type.
  void OnLoadBagItem(vesk::GameObject* obj) const;
  /// The loaded display object, or null (not requested yet, still loading, or failed).
  vesk::GameObject* GetDeco() const;
  /// The Item of the loaded wearable template, or null.
  Item* GetItem() const;

  friend bool operator==(const BagData&, const BagData&) = default;
};

/// One wing of the catalogue: identity, price, theme scores and its two asset keys.
struct WingData {
  WingType type = WingType::None;
  std::int32_t itemId = 0;
  Currency currency = Currency::FREE;
  std::int32_t price = 0;
  std::vector<ThemeScoreMapping> mappingList;
  std::map<ThemePool, std::int32_t> mappingDict;  // not stored; built by the container's Init
  std::string afDeco;  // asset key of the shelf display object
  std::string afItem;  // asset key of the wearable template (carries an Item)

  /// Asks for the display object, then the wearable template; returns at once. The objects are
  /// filed in the live store as they arrive (possibly before this returns, in either order).
  void LoadAsset() const;
  /// Files an arrived display object under this record's type.
  void OnLoadWingDeco(vesk::GameObject* obj) const;
  /// Files the Item of an arrived wearable template under this record's type.
  void OnLoadWingItem(vesk::GameObject* obj) const;
  /// The loaded display object, or null (not requested yet, still loading, or failed).
  vesk::GameObject* GetDeco() const;
  /// The Item of the loaded wearable template, or null.
  Item* GetItem() const;

  friend bool operator==(const WingData&, const WingData&) = default;
};

/// One neck of the catalogue: identity, price, theme scores and its two asset keys.
struct NeckData {
  NeckType type = NeckType::None;
  std::int32_t itemId = 0;
  Currency currency = Currency::FREE;
  std::int32_t price = 0;
  std::int32_t typeGroup = 0;  // 1 = necklaces, 2 = scarves (one shelf kind each)
  std::vector<ThemeScoreMapping> mappingList;
  std::map<ThemePool, std::int32_t> mappingDict;  // not stored; built by the container's Init
  std::string afDeco;  // asset key of the shelf display object
  std::string afItem;  // asset key of the wearable template (carries an Item)

  /// Asks for the display object, then the wearable template; returns at once. The objects are
  /// filed in the live store as they arrive (possibly before this returns, in either order).
  void LoadAsset() const;
  /// Files an arrived display object under this record's type.
  void OnLoadNeckDeco(vesk::GameObject* obj) const;
  /// Files the Item of an arrived wearable template under this record's type.
  void OnLoadNeckItem(vesk::GameObject* obj) const;
  /// The loaded display object, or null (not requested yet, still loading, or failed).
  vesk::GameObject* GetDeco() const;
  /// The Item of the loaded wearable template, or null.
  Item* GetItem() const;

  friend bool operator==(const NeckData&, const NeckData&) = default;
};

/// Replaces each record's mappingDict by the themes of its mappingList (a repeated theme keeps
/// its last score).
template <class Record>
void BuildScoreMaps(std::vector<Record>& records) {
  for (Record& record : records) {
    record.mappingDict = {};
    for (const ThemeScoreMapping& mapping : record.mappingList) record.mappingDict[mapping.theme] = mapping.score;
  }
}

/// The Hat catalogue asset: its records in shelf order, the None record at index 0.
struct ScriptableHat {
  std::vector<HatData> listHat;

  /// Rebuilds every record's mappingDict from its mappingList.
  void Init() { BuildScoreMaps(listHat); }
  friend bool operator==(const ScriptableHat&, const ScriptableHat&) = default;
};

/// The Skirt catalogue asset: its records in shelf order, the None record at index 0.
struct ScriptableSkirt {
  std::vector<SkirtData> listSkirt;

  /// Rebuilds every record's mappingDict from its mappingList.
  void Init() { BuildScoreMaps(listSkirt); }
  friend bool operator==(const ScriptableSkirt&, const ScriptableSkirt&) = default;
};

/// The Shirt catalogue asset: its records in shelf order, the None record at index 0.
struct ScriptableShirt {
  std::vector<ShirtData> listShirt;

  /// Rebuilds every record's mappingDict from its mappingList.
  void Init() { BuildScoreMaps(listShirt); }
  friend bool operator==(const ScriptableShirt&, const ScriptableShirt&) = default;
};

/// The Shoe catalogue asset: its records in shelf order, the None record at index 0.
struct ScriptableShoe {
  std::vector<ShoeData> listShoe;

  /// Rebuilds every record's mappingDict from its mappingList.
  void Init() { BuildScoreMaps(listShoe); }
  friend bool operator==(const ScriptableShoe&, const ScriptableShoe&) = default;
};

/// The Emotion catalogue asset: its records in shelf order, the None record at index 0.
struct ScriptableEmotion {
  std::vector<EmotionData> listEmotion;

  /// Rebuilds every record's mappingDict from its mappingList.
  void Init() { BuildScoreMaps(listEmotion); }
  friend bool operator==(const ScriptableEmotion&, const ScriptableEmotion&) = default;
};

/// The Hair catalogue asset: its records in shelf order, the None record at index 0.
struct ScriptableHair {
  std::vector<HairData> listHair;

  /// Rebuilds every record's mappingDict from its mappingList.
  void Init() { BuildScoreMaps(listHair); }
  friend bool operator==(const ScriptableHair&, const ScriptableHair&) = default;
};

/// The FullDress catalogue asset: its records in shelf order, the None record at index 0.
struct ScriptableDress {
  std::vector<DressData> listDress;

  /// Rebuilds every record's mappingDict from its mappingList.
  void Init() { BuildScoreMaps(listDress); }
  friend bool operator==(const ScriptableDress&, const ScriptableDress&) = default;
};

/// The Glass catalogue asset: its records in shelf order, the None record at index 0.
struct ScriptableGlass {
  std::vector<GlassData> listGlass;

  /// Rebuilds every record's mappingDict from its mappingList.
  void Init() { BuildScoreMaps(listGlass); }
  friend bool operator==(const ScriptableGlass&, const ScriptableGlass&) = default;
};

/// The Bag catalogue asset: its records in shelf order, the None record at index 0.
struct ScriptableBag {
  std::vector<BagData> listBag;

  /// Rebuilds every record's mappingDict from its mappingList.
  void Init() { BuildScoreMaps(listBag); }
  friend bool operator==(const ScriptableBag&, const ScriptableBag&) = default;
};

/// The Wing catalogue asset: its records in shelf order, the None record at index 0.
struct ScriptableWing {
  std::vector<WingData> listWing;

  /// Rebuilds every record's mappingDict from its mappingList.
  void Init() { BuildScoreMaps(listWing); }
  friend bool operator==(const ScriptableWing&, const ScriptableWing&) = default;
};

/// The Neck catalogue asset: its records in shelf order, the None record at index 0.
struct ScriptableNeck {
  std::vector<NeckData> listNeck;

  /// Rebuilds every record's mappingDict from its mappingList.
  void Init() { BuildScoreMaps(listNeck); }
  friend bool operator==(const ScriptableNeck&, const ScriptableNeck&) = default;
};

