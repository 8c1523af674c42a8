#pragma once
// Icon tables: one picture per category type value, for the inventory and the offers.

#include <string>
#include <vector>

#include "catalogue/EnumDefine.h"

/// The icon picture of one Hat type value.
struct HatIconData {
  HatType type = HatType::None;
  std::string icon;  // asset key of the picture

  friend bool operator==(const HatIconData&, const HatIconData&) = default;
};

/// The Hat icon table, looked up by equal type.
struct ScriptableHatIcon {
  std::vector<HatIconData> listIconHat;

  friend bool operator==(const ScriptableHatIcon&, const ScriptableHatIcon&) = default;
};

/// The icon picture of one Skirt type value.
struct SkirtIconData {
  SkirtType type = SkirtType::None;
  std::string icon;  // asset key of the picture

  friend bool operator==(const SkirtIconData&, const SkirtIconData&) = default;
};

/// The Skirt icon table, looked up by equal type.
struct ScriptableSkirtIcon {
  std::vector<SkirtIconData> listIconSkirt;

  friend bool operator==(const ScriptableSkirtIcon&, const ScriptableSkirtIcon&) = default;
};

/// The icon picture of one Shirt type value.
struct ShirtIconData {
  ShirtType type = ShirtType::None;
  std::string icon;  // asset key of the picture

  friend bool operator==(const ShirtIconData&, const ShirtIconData&) = default;
};

/// The Shirt icon table, looked up by equal type.
struct ScriptableShirtIcon {
  std::vector<ShirtIconData> listIconShirt;

  friend bool operator==(const ScriptableShirtIcon&, const ScriptableShirtIcon&) = default;
};

/// The icon picture of one Shoe type value.
struct ShoeIconData {
  ShoeType type = ShoeType::None;
  std::string icon;  // asset key of the picture

  friend bool operator==(const ShoeIconData&, const ShoeIconData&) = default;
};

/// The Shoe icon table, looked up by equal type.
struct ScriptableShoeIcon {
  std::vector<ShoeIconData> listIconShoe;

  friend bool operator==(const ScriptableShoeIcon&, const ScriptableShoeIcon&) = default;
};

/// The icon picture of one Emotion type value.
struct EmotionIconData {
  EmotionType type = EmotionType::None;
  std::string icon;  // asset key of the picture

  friend bool operator==(const EmotionIconData&, const EmotionIconData&) = default;
};

/// The Emotion icon table, looked up by equal type.
struct ScriptableEmotionIcon {
  std::vector<EmotionIconData> listIconEmotion;

  friend bool operator==(const ScriptableEmotionIcon&, const ScriptableEmotionIcon&) = default;
};

/// The icon picture of one Hair type value.
struct HairIconData {
  HairType type = HairType::None;
  std::string icon;  // asset key of the picture

  friend bool operator==(const HairIconData&, const HairIconData&) = default;
};

/// The Hair icon table, looked up by equal type.
struct ScriptableHairIcon {
  std::vector<HairIconData> listIconHair;

  friend bool operator==(const ScriptableHairIcon&, const ScriptableHairIcon&) = default;
};

/// The icon picture of one FullDress type value.
struct DressIconData {
  FullDressType type = FullDressType::None;
  std::string icon;  // asset key of the picture

  friend bool operator==(const DressIconData&, const DressIconData&) = default;
};

/// The FullDress icon table, looked up by equal type.
struct ScriptableDressIcon {
  std::vector<DressIconData> listIconDress;

  friend bool operator==(const ScriptableDressIcon&, const ScriptableDressIcon&) = default;
};

/// The icon picture of one Glass type value.
struct GlassIconData {
  GlassType type = GlassType::None;
  std::string icon;  // asset key of the picture

  friend bool operator==(const GlassIconData&, const GlassIconData&) = default;
};

/// The Glass icon table, looked up by equal type.
struct ScriptableGlassIcon {
  std::vector<GlassIconData> listIconGlass;

  friend bool operator==(const ScriptableGlassIcon&, const ScriptableGlassIcon&) = default;
};

/// The icon picture of one Bag type value.
struct BagIconData {
  BagType type = BagType::None;
  std::string icon;  // asset key of the picture

  friend bool operator==(const BagIconData&, const BagIconData&) = default;
};

/// The Bag icon table, looked up by equal type.
struct ScriptableBagIcon {
  std::vector<BagIconData> listIconBag;

  friend bool operator==(const ScriptableBagIcon&, const ScriptableBagIcon&) = default;
};

/// The icon picture of one Wing type value.
struct WingIconData {
  WingType type = WingType::None;
  std::string icon;  // asset key of the picture

  friend bool operator==(const WingIconData&, const WingIconData&) = default;
};

/// The Wing icon table, looked up by equal type.
struct ScriptableWingIcon {
  std::vector<WingIconData> listIconWing;

  friend bool operator==(const ScriptableWingIcon&, const ScriptableWingIcon&) = default;
};

/// The icon picture of one Neck type value.
struct NeckIconData {
  NeckType type = NeckType::None;
  std::string icon;  // asset key of the picture

  friend bool operator==(const NeckIconData&, const NeckIconData&) = default;
};

/// The Neck icon table, looked up by equal type.
struct ScriptableNeckIcon {
  std::vector<NeckIconData> listIconNeck;

  friend bool operator==(const ScriptableNeckIcon&, const ScriptableNeckIcon&) = default;
};

