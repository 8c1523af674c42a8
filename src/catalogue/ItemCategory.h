#pragma once
// Compile-time description of the eleven categories, so the JSON conversion, the importer and
// the checks are written once for all of them.

#include <string_view>
#include <utility>

#include "catalogue/ItemData.h"
#include "catalogue/ItemIconData.h"

/// Calls X(Record) for each of the eleven item records, for explicit instantiations.
#define VESK_FOR_EACH_ITEM_RECORD(X) \
  X(HatData) X(SkirtData) X(ShirtData) X(ShoeData) X(EmotionData) X(HairData) X(DressData) X(GlassData) X(BagData) \
  X(WingData) X(NeckData)

/// Everything generic code needs to know about one category, keyed by its record type.
template <class Record>
struct ItemCategory;

template <>
struct ItemCategory<HatData> {
  using TypeEnum = HatType;
  using Container = ScriptableHat;
  using IconRecord = HatIconData;
  using IconContainer = ScriptableHatIcon;
  static constexpr ItemType itemType = ItemType::Hat;
  static constexpr std::string_view catalogueName = "HatData";  // asset base name
  static constexpr int idPrefix = 2;  // item ids are idPrefix * 100 + type value
  static constexpr std::string_view tableName = "Hat";      // item table file base name
  static constexpr std::string_view iconTableName = "HatIconData";
  static constexpr std::string_view listField = "listHat";
  static constexpr std::string_view iconListField = "listIconHat";
  static constexpr bool hasTypeGroup = true;
  static constexpr auto list = &ScriptableHat::listHat;
  static constexpr auto iconList = &ScriptableHatIcon::listIconHat;
};

template <>
struct ItemCategory<SkirtData> {
  using TypeEnum = SkirtType;
  using Container = ScriptableSkirt;
  using IconRecord = SkirtIconData;
  using IconContainer = ScriptableSkirtIcon;
  static constexpr ItemType itemType = ItemType::Skirt;
  static constexpr std::string_view catalogueName = "SkirtData";  // asset base name
  static constexpr int idPrefix = 9;  // item ids are idPrefix * 100 + type value
  static constexpr std::string_view tableName = "Skirt";      // item table file base name
  static constexpr std::string_view iconTableName = "SkirtIconData";
  static constexpr std::string_view listField = "listSkirt";
  static constexpr std::string_view iconListField = "listIconSkirt";
  static constexpr bool hasTypeGroup = false;
  static constexpr auto list = &ScriptableSkirt::listSkirt;
  static constexpr auto iconList = &ScriptableSkirtIcon::listIconSkirt;
};

template <>
struct ItemCategory<ShirtData> {
  using TypeEnum = ShirtType;
  using Container = ScriptableShirt;
  using IconRecord = ShirtIconData;
  using IconContainer = ScriptableShirtIcon;
  static constexpr ItemType itemType = ItemType::Shirt;
  static constexpr std::string_view catalogueName = "ShirtData";  // asset base name
  static constexpr int idPrefix = 7;  // item ids are idPrefix * 100 + type value
  static constexpr std::string_view tableName = "Shirt";      // item table file base name
  static constexpr std::string_view iconTableName = "ShirtIconData";
  static constexpr std::string_view listField = "listShirt";
  static constexpr std::string_view iconListField = "listIconShirt";
  static constexpr bool hasTypeGroup = false;
  static constexpr auto list = &ScriptableShirt::listShirt;
  static constexpr auto iconList = &ScriptableShirtIcon::listIconShirt;
};

template <>
struct ItemCategory<ShoeData> {
  using TypeEnum = ShoeType;
  using Container = ScriptableShoe;
  using IconRecord = ShoeIconData;
  using IconContainer = ScriptableShoeIcon;
  static constexpr ItemType itemType = ItemType::Shoe;
  static constexpr std::string_view catalogueName = "ShoeData";  // asset base name
  static constexpr int idPrefix = 8;  // item ids are idPrefix * 100 + type value
  static constexpr std::string_view tableName = "Shoe";      // item table file base name
  static constexpr std::string_view iconTableName = "ShoeIconData";
  static constexpr std::string_view listField = "listShoe";
  static constexpr std::string_view iconListField = "listIconShoe";
  static constexpr bool hasTypeGroup = false;
  static constexpr auto list = &ScriptableShoe::listShoe;
  static constexpr auto iconList = &ScriptableShoeIcon::listIconShoe;
};

template <>
struct ItemCategory<EmotionData> {
  using TypeEnum = EmotionType;
  using Container = ScriptableEmotion;
  using IconRecord = EmotionIconData;
  using IconContainer = ScriptableEmotionIcon;
  static constexpr ItemType itemType = ItemType::Emotion;
  static constexpr std::string_view catalogueName = "EmotionData";  // asset base name
  static constexpr int idPrefix = 10;  // item ids are idPrefix * 100 + type value
  static constexpr std::string_view tableName = "Emotion";      // item table file base name
  static constexpr std::string_view iconTableName = "EmotionIconData";
  static constexpr std::string_view listField = "listEmotion";
  static constexpr std::string_view iconListField = "listIconEmotion";
  static constexpr bool hasTypeGroup = false;
  static constexpr auto list = &ScriptableEmotion::listEmotion;
  static constexpr auto iconList = &ScriptableEmotionIcon::listIconEmotion;
};

template <>
struct ItemCategory<HairData> {
  using TypeEnum = HairType;
  using Container = ScriptableHair;
  using IconRecord = HairIconData;
  using IconContainer = ScriptableHairIcon;
  static constexpr ItemType itemType = ItemType::Hair;
  static constexpr std::string_view catalogueName = "HairData";  // asset base name
  static constexpr int idPrefix = 5;  // item ids are idPrefix * 100 + type value
  static constexpr std::string_view tableName = "Hair";      // item table file base name
  static constexpr std::string_view iconTableName = "HairIconData";
  static constexpr std::string_view listField = "listHair";
  static constexpr std::string_view iconListField = "listIconHair";
  static constexpr bool hasTypeGroup = false;
  static constexpr auto list = &ScriptableHair::listHair;
  static constexpr auto iconList = &ScriptableHairIcon::listIconHair;
};

template <>
struct ItemCategory<DressData> {
  using TypeEnum = FullDressType;
  using Container = ScriptableDress;
  using IconRecord = DressIconData;
  using IconContainer = ScriptableDressIcon;
  static constexpr ItemType itemType = ItemType::FullDress;
  static constexpr std::string_view catalogueName = "DressData";  // asset base name
  static constexpr int idPrefix = 6;  // item ids are idPrefix * 100 + type value
  static constexpr std::string_view tableName = "Dress";      // item table file base name
  static constexpr std::string_view iconTableName = "DressIconData";
  static constexpr std::string_view listField = "listDress";
  static constexpr std::string_view iconListField = "listIconDress";
  static constexpr bool hasTypeGroup = false;
  static constexpr auto list = &ScriptableDress::listDress;
  static constexpr auto iconList = &ScriptableDressIcon::listIconDress;
};

template <>
struct ItemCategory<GlassData> {
  using TypeEnum = GlassType;
  using Container = ScriptableGlass;
  using IconRecord = GlassIconData;
  using IconContainer = ScriptableGlassIcon;
  static constexpr ItemType itemType = ItemType::Glass;
  static constexpr std::string_view catalogueName = "GlassData";  // asset base name
  static constexpr int idPrefix = 4;  // item ids are idPrefix * 100 + type value
  static constexpr std::string_view tableName = "Glass";      // item table file base name
  static constexpr std::string_view iconTableName = "GlassIconData";
  static constexpr std::string_view listField = "listGlass";
  static constexpr std::string_view iconListField = "listIconGlass";
  static constexpr bool hasTypeGroup = false;
  static constexpr auto list = &ScriptableGlass::listGlass;
  static constexpr auto iconList = &ScriptableGlassIcon::listIconGlass;
};

template <>
struct ItemCategory<BagData> {
  using TypeEnum = BagType;
  using Container = ScriptableBag;
  using IconRecord = BagIconData;
  using IconContainer = ScriptableBagIcon;
  static constexpr ItemType itemType = ItemType::Bag;
  static constexpr std::string_view catalogueName = "BagData";  // asset base name
  static constexpr int idPrefix = 3;  // item ids are idPrefix * 100 + type value
  static constexpr std::string_view tableName = "Bag";      // item table file base name
  static constexpr std::string_view iconTableName = "BagIconData";
  static constexpr std::string_view listField = "listBag";
  static constexpr std::string_view iconListField = "listIconBag";
  static constexpr bool hasTypeGroup = false;
  static constexpr auto list = &ScriptableBag::listBag;
  static constexpr auto iconList = &ScriptableBagIcon::listIconBag;
};

template <>
struct ItemCategory<WingData> {
  using TypeEnum = WingType;
  using Container = ScriptableWing;
  using IconRecord = WingIconData;
  using IconContainer = ScriptableWingIcon;
  static constexpr ItemType itemType = ItemType::Wing;
  static constexpr std::string_view catalogueName = "WingData";  // asset base name
  static constexpr int idPrefix = 1;  // item ids are idPrefix * 100 + type value
  static constexpr std::string_view tableName = "Wing";      // item table file base name
  static constexpr std::string_view iconTableName = "WingIconData";
  static constexpr std::string_view listField = "listWing";
  static constexpr std::string_view iconListField = "listIconWing";
  static constexpr bool hasTypeGroup = false;
  static constexpr auto list = &ScriptableWing::listWing;
  static constexpr auto iconList = &ScriptableWingIcon::listIconWing;
};

template <>
struct ItemCategory<NeckData> {
  using TypeEnum = NeckType;
  using Container = ScriptableNeck;
  using IconRecord = NeckIconData;
  using IconContainer = ScriptableNeckIcon;
  static constexpr ItemType itemType = ItemType::Neck;
  static constexpr std::string_view catalogueName = "NeckData";  // asset base name
  static constexpr int idPrefix = 11;  // item ids are idPrefix * 100 + type value
  static constexpr std::string_view tableName = "Neck";      // item table file base name
  static constexpr std::string_view iconTableName = "NeckIconData";
  static constexpr std::string_view listField = "listNeck";
  static constexpr std::string_view iconListField = "listIconNeck";
  static constexpr bool hasTypeGroup = true;
  static constexpr auto list = &ScriptableNeck::listNeck;
  static constexpr auto iconList = &ScriptableNeckIcon::listIconNeck;
};

/// A record type of one of the eleven categories.
template <class Record>
concept ItemRecord = requires { ItemCategory<Record>::itemType; };

/// Tag passed to ForEachCategory's callable.
template <class Record>
struct CategoryTag {
  using type = Record;
};

/// Calls `f(CategoryTag<Record>{})` for the eleven categories in ItemType order (Hat .. Neck).
template <class F>
constexpr void ForEachCategory(F&& f) {
  f(CategoryTag<HatData>{});
  f(CategoryTag<SkirtData>{});
  f(CategoryTag<ShirtData>{});
  f(CategoryTag<ShoeData>{});
  f(CategoryTag<EmotionData>{});
  f(CategoryTag<HairData>{});
  f(CategoryTag<DressData>{});
  f(CategoryTag<GlassData>{});
  f(CategoryTag<BagData>{});
  f(CategoryTag<WingData>{});
  f(CategoryTag<NeckData>{});
}
