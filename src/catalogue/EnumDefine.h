#pragma once
// Every enumeration of the item catalogue and the styles, with name <-> value conversion.
// The numeric values are stored in catalogue assets and saved records, and the names are the
// item-table format, so both are binding: never renumber or rename a value.
//
// Sections: enumerations; ThemeScoreMapping; the name tables; conversion functions.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

/// The clothing category of an item; the value keys saved styles and catalogue assets.
enum class ItemType : std::int32_t {
  Hat = 0, Skirt = 1, Shirt = 2, Shoe = 3, Emotion = 4, Hair = 5, FullDress = 6, Glass = 7, Bag = 8,
  Wing = 9, Neck = 10,
};

/// How an item is put on a character.
enum class WearType : std::int32_t {
  ModelType = 0, MaterialType = 1, AdvancedType = 2,
};

/// How an item or a style is obtained.
enum class Currency : std::int32_t {
  FREE = 0, COIN = 1, ADS = 2, Event = 3, AchievementEvent = 4, XMasEvent = 5,
};

/// The outfit themes a level is judged against.
enum class ThemePool : std::int32_t {
  Modern = 0, School = 1, Universe = 2, Ancient = 3, Summer = 4, Sport = 5, Holiday = 6, Beach = 7,
};

/// What a style is: a title over the head, an outfit pack or a visual effect.
enum class StyleType : std::int32_t {
  Title = 0, OutfitPack = 1, Effect = 2,
};

/// Per-category type enumerations. The value is the position in the list and is what catalogue
/// assets and saved styles store; the names are matched by the item-table import.

/// Headphones, bands, bows and hats; `None` means no hat.
enum class HatType : std::int32_t {
  None = 0, HeadPhone1 = 1, HeadPhone2 = 2, HeadPhone3 = 3, HeadPhone4 = 4, HeadPhone5 = 5, HeadPhone6 = 6,
  Band1 = 7, Band2 = 8, Band3 = 9, Band4 = 10, Band5 = 11, Band6 = 12, Band7 = 13, Band8 = 14, Bow1 = 15,
  Bow2 = 16, Bow3 = 17, Bow4 = 18, Hat1 = 19, Hat2 = 20, Hat3 = 21, Hat4 = 22, Hat5 = 23, Hat6 = 24,
  Hat7 = 25, Hat8 = 26, Hat9 = 27, Hat10 = 28, Hat11 = 29, Hat12 = 30, Hat13 = 31, Hat14 = 32, Hat15 = 33,
  Hat16 = 34, Hat17 = 35, Hat18 = 36, Hat19 = 37, Hat20 = 38, Bow5 = 39, Bow6 = 40, Band9 = 41, Band10 = 42,
  Band11 = 43, Band12 = 44, Band13 = 45, Band14 = 46, Band15 = 47, Band16 = 48, Bow7 = 49, Bow8 = 50,
  Bow9 = 51, Bow10 = 52, Bow11 = 53, Bow12 = 54, HeadPhone7 = 55, HeadPhone8 = 56, HeadPhone9 = 57,
  HeadPhone10 = 58, HeadPhone11 = 59, HeadPhone12 = 60, HeadPhone13 = 61, HeadPhone14 = 62, HeadPhone15 = 63,
  HeadPhone16 = 64, HeadPhone17 = 65, HeadPhone18 = 66, HeadPhone19 = 67, HeadPhone20 = 68, Hat21 = 69,
  Hat22 = 70, Hat23 = 71, Hat24 = 72, Hat25 = 73, Hat26 = 74, Hat27 = 75, Hat28 = 76, Hat29 = 77, Hat30 = 78,
  Hat31 = 79, HeadPhone21 = 80, HeadPhone22 = 81, HeadPhone23 = 82, Band17 = 83, Band18 = 84, Band19 = 85,
  Band20 = 86, Band21 = 87, Band22 = 88, Hat32 = 89, Hat33 = 90, Hat34 = 91, Hat35 = 92, Bow13 = 93,
  Bow14 = 94, HeadPhone24 = 95, HeadPhone25 = 96, HeadPhone26 = 97,
};

/// Skirts, trousers and swim bottoms; `None` means bare legs.
enum class SkirtType : std::int32_t {
  None = 0, Skirt1 = 1, Trouser1 = 2, Trouser2 = 3, Trouser3 = 4, Trouser4 = 5, Trouser5 = 6, Trouser6 = 7,
  Skirt2 = 8, Skirt3 = 9, Skirt4 = 10, Skirt5 = 11, Skirt6 = 12, Skirt7 = 13, Skirt8 = 14, Skirt9 = 15,
  Skirt10 = 16, Skirt11 = 17, Skirt12 = 18, Swim1 = 19, Swim2 = 20, Skirt13 = 21, Skirt14 = 22, Skirt15 = 23,
  Trouser7 = 24, Trouser8 = 25, Trouser9 = 26, Trouser10 = 27, Trouser11 = 28, Trouser12 = 29,
  Trouser13 = 30, Trouser14 = 31, Trouser15 = 32, Trouser16 = 33, Trouser17 = 34, Trouser18 = 35,
  Trouser19 = 36, Trouser20 = 37, Trouser21 = 38, Trouser22 = 39, Trouser23 = 40, Trouser24 = 41,
  Trouser25 = 42, Trouser26 = 43, Trouser27 = 44, Trouser28 = 45, Trouser29 = 46, Trouser30 = 47,
  Trouser31 = 48, Trouser32 = 49, Skirt16 = 50, Trouser33 = 51, Skirt17 = 52, Skirt18 = 53, Skirt19 = 54,
  Skirt20 = 55, Skirt21 = 56, Trouser34 = 57, Trouser35 = 58, Trouser36 = 59, Trouser37 = 60, Trouser38 = 61,
  Trouser39 = 62, Trouser40 = 63, Trouser41 = 64, Trouser42 = 65, Trouser43 = 66, Trouser44 = 67,
  Skirt22 = 68,
};

/// Shirts, coats and swim tops; `None` means a bare torso.
enum class ShirtType : std::int32_t {
  None = 0, Shirt1 = 1, Shirt2 = 2, Shirt3 = 3, Shirt4 = 4, Shirt5 = 5, Shirt6 = 6, Shirt7 = 7, Shirt8 = 8,
  Shirt9 = 9, Coat7 = 10, Coat8 = 11, Coat1 = 12, Coat2 = 13, Coat3 = 14, Coat4 = 15, Coat5 = 16, Coat6 = 17,
  Coat12 = 18, Coat13 = 19, Coat14 = 20, Coat15 = 21, Coat16 = 22, Coat17 = 23, Coat18 = 24, Coat19 = 25,
  Coat20 = 26, Shirt10 = 27, Shirt11 = 28, Shirt12 = 29, Shirt13 = 30, Shirt14 = 31, Shirt15 = 32,
  Shirt16 = 33, Shirt17 = 34, Shirt18 = 35, Shirt19 = 36, Shirt20 = 37, Shirt21 = 38, Shirt22 = 39,
  Shirt23 = 40, Shirt24 = 41, Shirt25 = 42, Shirt26 = 43, Shirt27 = 44, Shirt28 = 45, Shirt29 = 46,
  Swim1 = 47, Swim2 = 48, Swim3 = 49, Swim4 = 50, Swim5 = 51, Swim6 = 52, Swim7 = 53, Swim8 = 54, Swim9 = 55,
  Swim10 = 56, Shirt30 = 57, Coat21 = 58, Coat22 = 59, Coat23 = 60, Shirt31 = 61, Shirt32 = 62, Shirt33 = 63,
  Swim11 = 64, Swim12 = 65, Swim13 = 66, Swim14 = 67, Coat24 = 68, Coat25 = 69, Shirt34 = 70, Shirt35 = 71,
  Shirt36 = 72, Shirt37 = 73, Shirt38 = 74, Shirt39 = 75, Shirt40 = 76, Shirt41 = 77, Swim15 = 78,
  Swim16 = 79,
};

/// Shoes; `None` means barefoot.
enum class ShoeType : std::int32_t {
  None = 0, Shoe1 = 1, Shoe2 = 2, Shoe3 = 3, Shoe4 = 4, Shoe5 = 5, Shoe6 = 6, Shoe7 = 7, Shoe8 = 8,
  Shoe9 = 9, Shoe10 = 10, Shoe11 = 11, Shoe12 = 12, Shoe13 = 13, Shoe14 = 14, Shoe15 = 15, Shoe16 = 16,
  Shoe17 = 17, Shoe18 = 18, Shoe19 = 19, Shoe20 = 20, Shoe21 = 21, Shoe22 = 22, Shoe23 = 23, Shoe24 = 24,
  Shoe25 = 25, Shoe26 = 26, Shoe27 = 27, Shoe28 = 28, Shoe29 = 29, Shoe30 = 30, Shoe31 = 31, Shoe32 = 32,
};

/// Facial expressions worn like an item; `None` is the neutral face.
enum class EmotionType : std::int32_t {
  None = 0, Emotion1 = 1, Emotion2 = 2, Emotion3 = 3, Emotion4 = 4, Emotion5 = 5, Emotion6 = 6, Emotion7 = 7,
  Emotion8 = 8, Emotion9 = 9, Emotion10 = 10, Emotion11 = 11, Emotion12 = 12, Emotion13 = 13, Emotion14 = 14,
  Emotion15 = 15, Emotion16 = 16, Emotion17 = 17, Emotion18 = 18, Emotion19 = 19, Emotion20 = 20,
  Emotion21 = 21, Emotion22 = 22, Emotion24 = 23, Emotion25 = 24, Emotion26 = 25, Emotion27 = 26,
  Emotion28 = 27, Emotion29 = 28, Emotion30 = 29, Emotion31 = 30, Emotion32 = 31, Emotion33 = 32,
  Emotion34 = 33, Emotion35 = 34, Emotion36 = 35,
};

/// Hair styles; `None` means no hair. The serials are not in value order (Hair24 = 22).
enum class HairType : std::int32_t {
  None = 0, Hair1 = 1, Hair2 = 2, Hair3 = 3, Hair4 = 4, Hair5 = 5, Hair6 = 6, Hair7 = 7, Hair8 = 8,
  Hair9 = 9, Hair10 = 10, Hair11 = 11, Hair12 = 12, Hair13 = 13, Hair14 = 14, Hair15 = 15, Hair16 = 16,
  Hair17 = 17, Hair18 = 18, Hair19 = 19, Hair20 = 20, Hair21 = 21, Hair24 = 22, Hair22 = 23, Hair23 = 24,
  Hair25 = 25, Hair26 = 26, Hair27 = 27, Hair28 = 28, Hair29 = 29, Hair30 = 30, Hair31 = 31, Hair32 = 32,
  Hair33 = 33, Hair34 = 34, Hair35 = 35, Hair36 = 36, Hair37 = 37, Hair38 = 38, Hair39 = 39, Hair40 = 40,
  Hair41 = 41, Hair42 = 42, Hair43 = 43, Hair44 = 44, Hair45 = 45, Hair46 = 46, Hair47 = 47, Hair48 = 48,
};

/// Full dresses that replace shirt and skirt; there is no Dress18.
enum class FullDressType : std::int32_t {
  None = 0, Dress1 = 1, Dress2 = 2, Dress3 = 3, Dress4 = 4, Dress5 = 5, Dress6 = 6, Dress7 = 7, Dress8 = 8,
  Dress9 = 9, Dress10 = 10, Dress11 = 11, Dress12 = 12, Dress13 = 13, Dress14 = 14, Dress15 = 15,
  Dress16 = 16, Dress17 = 17, Dress19 = 18, Dress20 = 19, Dress21 = 20, Dress22 = 21, Dress23 = 22,
  Dress24 = 23, Dress25 = 24, Dress26 = 25, Dress27 = 26, Dress28 = 27, Dress29 = 28, Dress30 = 29,
  Dress31 = 30, Dress32 = 31,
};

/// Eyewear; `None` means no glasses.
enum class GlassType : std::int32_t {
  None = 0, Glass1 = 1, Glass2 = 2, Glass3 = 3, Glass4 = 4, Glass5 = 5, Glass6 = 6, Glass7 = 7, Glass8 = 8,
  Glass9 = 9, Glass10 = 10, Glass11 = 11, Glass12 = 12, Glass13 = 13, Glass14 = 14, Glass15 = 15,
  Glass16 = 16, Glass17 = 17, Glass18 = 18, Glass19 = 19, Glass20 = 20, Glass21 = 21, Glass22 = 22,
  Glass23 = 23, Glass24 = 24, Glass25 = 25, Glass26 = 26, Glass27 = 27, Glass28 = 28, Glass29 = 29,
};

/// Necklaces and scarves; `None` means nothing at the neck.
enum class NeckType : std::int32_t {
  None = 0, Necklace1 = 1, Necklace2 = 2, Necklace3 = 3, Necklace4 = 4, Necklace5 = 5, Necklace6 = 6,
  Necklace7 = 7, Necklace8 = 8, Necklace9 = 9, Necklace10 = 10, Scarf1 = 11, Scarf2 = 12, Scarf3 = 13,
  Scarf4 = 14, Scarf5 = 15, Scarf6 = 16, Necklace11 = 17, Necklace12 = 18, Necklace13 = 19, Necklace14 = 20,
  Necklace15 = 21, Necklace16 = 22, Necklace17 = 23, Necklace18 = 24, Necklace19 = 25, Necklace20 = 26,
  Scarf7 = 27, Scarf8 = 28, Scarf9 = 29, Scarf10 = 30, Scarf11 = 31, Scarf12 = 32, Scarf13 = 33,
  Scarf14 = 34, Scarf15 = 35, Scarf16 = 36, Scarf17 = 37, Scarf18 = 38, Scarf19 = 39, Scarf20 = 40,
  Scarf21 = 41, Necklace21 = 42, Necklace22 = 43, Scarf22 = 44, Scarf23 = 45,
};

/// Bags; `None` means no bag.
enum class BagType : std::int32_t {
  None = 0, Bag1 = 1, Bag2 = 2, Bag3 = 3, Bag4 = 4, Bag5 = 5, Bag6 = 6, Bag7 = 7, Bag8 = 8, Bag9 = 9,
  Bag10 = 10, Bag11 = 11, Bag12 = 12, Bag13 = 13, Bag14 = 14, Bag15 = 15, Bag16 = 16, Bag17 = 17, Bag18 = 18,
  Bag19 = 19, Bag20 = 20, Bag21 = 21,
};

/// Wings; `None` means no wings.
enum class WingType : std::int32_t {
  None = 0, Wing1 = 1, Wing2 = 2, Wing3 = 3, Wing4 = 4, Wing5 = 5, Wing6 = 6, Wing7 = 7, Wing8 = 8,
  Wing9 = 9, Wing10 = 10, Wing11 = 11, Wing12 = 12, Wing13 = 13, Wing14 = 14, Wing15 = 15, Wing16 = 16,
  Wing17 = 17, Wing18 = 18, Wing19 = 19, Wing20 = 20, Wing21 = 21, Wing22 = 22, Wing23 = 23, Wing24 = 24,
  Wing25 = 25, Wing26 = 26, Wing27 = 27, Wing28 = 28, Wing29 = 29, Wing30 = 30, Wing31 = 31, Wing32 = 32,
  Wing33 = 33, Wing34 = 34, Wing35 = 35,
};

/// One theme score of an item: 0 means the item does not suit the theme; higher is better.
struct ThemeScoreMapping {
  ThemePool theme = ThemePool::Modern;
  std::int32_t score = 0;

  ThemeScoreMapping() = default;
  /// Both fields, as the stored list writes them.
  ThemeScoreMapping(ThemePool theme_, std::int32_t score_) : theme(theme_), score(score_) {}
  friend bool operator==(const ThemeScoreMapping&, const ThemeScoreMapping&) = default;
};

/// Name table of an enumeration, indexed by value; every enumeration here is dense from 0.
template <class E>
struct EnumNames;

template <>
struct EnumNames<ItemType> {
  static constexpr std::string_view typeName = "ItemType";
  static constexpr std::array<std::string_view, 11> names = {
      "Hat", "Skirt", "Shirt", "Shoe", "Emotion", "Hair", "FullDress", "Glass", "Bag", "Wing", "Neck",
  };
};

template <>
struct EnumNames<WearType> {
  static constexpr std::string_view typeName = "WearType";
  static constexpr std::array<std::string_view, 3> names = {
      "ModelType", "MaterialType", "AdvancedType",
  };
};

template <>
struct EnumNames<Currency> {
  static constexpr std::string_view typeName = "Currency";
  static constexpr std::array<std::string_view, 6> names = {
      "FREE", "COIN", "ADS", "Event", "AchievementEvent", "XMasEvent",
  };
};

template <>
struct EnumNames<ThemePool> {
  static constexpr std::string_view typeName = "ThemePool";
  static constexpr std::array<std::string_view, 8> names = {
      "Modern", "School", "Universe", "Ancient", "Summer", "Sport", "Holiday", "Beach",
  };
};

template <>
struct EnumNames<HatType> {
  static constexpr std::string_view typeName = "HatType";
  static constexpr std::array<std::string_view, 98> names = {
      "None", "HeadPhone1", "HeadPhone2", "HeadPhone3", "HeadPhone4", "HeadPhone5", "HeadPhone6", "Band1",
      "Band2", "Band3", "Band4", "Band5", "Band6", "Band7", "Band8", "Bow1", "Bow2", "Bow3", "Bow4", "Hat1",
      "Hat2", "Hat3", "Hat4", "Hat5", "Hat6", "Hat7", "Hat8", "Hat9", "Hat10", "Hat11", "Hat12", "Hat13",
      "Hat14", "Hat15", "Hat16", "Hat17", "Hat18", "Hat19", "Hat20", "Bow5", "Bow6", "Band9", "Band10",
      "Band11", "Band12", "Band13", "Band14", "Band15", "Band16", "Bow7", "Bow8", "Bow9", "Bow10", "Bow11",
      "Bow12", "HeadPhone7", "HeadPhone8", "HeadPhone9", "HeadPhone10", "HeadPhone11", "HeadPhone12",
      "HeadPhone13", "HeadPhone14", "HeadPhone15", "HeadPhone16", "HeadPhone17", "HeadPhone18",
      "HeadPhone19", "HeadPhone20", "Hat21", "Hat22", "Hat23", "Hat24", "Hat25", "Hat26", "Hat27", "Hat28",
      "Hat29", "Hat30", "Hat31", "HeadPhone21", "HeadPhone22", "HeadPhone23", "Band17", "Band18", "Band19",
      "Band20", "Band21", "Band22", "Hat32", "Hat33", "Hat34", "Hat35", "Bow13", "Bow14", "HeadPhone24",
      "HeadPhone25", "HeadPhone26",
  };
};

template <>
struct EnumNames<SkirtType> {
  static constexpr std::string_view typeName = "SkirtType";
  static constexpr std::array<std::string_view, 69> names = {
      "None", "Skirt1", "Trouser1", "Trouser2", "Trouser3", "Trouser4", "Trouser5", "Trouser6", "Skirt2",
      "Skirt3", "Skirt4", "Skirt5", "Skirt6", "Skirt7", "Skirt8", "Skirt9", "Skirt10", "Skirt11", "Skirt12",
      "Swim1", "Swim2", "Skirt13", "Skirt14", "Skirt15", "Trouser7", "Trouser8", "Trouser9", "Trouser10",
      "Trouser11", "Trouser12", "Trouser13", "Trouser14", "Trouser15", "Trouser16", "Trouser17", "Trouser18",
      "Trouser19", "Trouser20", "Trouser21", "Trouser22", "Trouser23", "Trouser24", "Trouser25", "Trouser26",
      "Trouser27", "Trouser28", "Trouser29", "Trouser30", "Trouser31", "Trouser32", "Skirt16", "Trouser33",
      "Skirt17", "Skirt18", "Skirt19", "Skirt20", "Skirt21", "Trouser34", "Trouser35", "Trouser36",
      "Trouser37", "Trouser38", "Trouser39", "Trouser40", "Trouser41", "Trouser42", "Trouser43", "Trouser44",
      "Skirt22",
  };
};

template <>
struct EnumNames<ShirtType> {
  static constexpr std::string_view typeName = "ShirtType";
  static constexpr std::array<std::string_view, 80> names = {
      "None", "Shirt1", "Shirt2", "Shirt3", "Shirt4", "Shirt5", "Shirt6", "Shirt7", "Shirt8", "Shirt9",
      "Coat7", "Coat8", "Coat1", "Coat2", "Coat3", "Coat4", "Coat5", "Coat6", "Coat12", "Coat13", "Coat14",
      "Coat15", "Coat16", "Coat17", "Coat18", "Coat19", "Coat20", "Shirt10", "Shirt11", "Shirt12", "Shirt13",
      "Shirt14", "Shirt15", "Shirt16", "Shirt17", "Shirt18", "Shirt19", "Shirt20", "Shirt21", "Shirt22",
      "Shirt23", "Shirt24", "Shirt25", "Shirt26", "Shirt27", "Shirt28", "Shirt29", "Swim1", "Swim2", "Swim3",
      "Swim4", "Swim5", "Swim6", "Swim7", "Swim8", "Swim9", "Swim10", "Shirt30", "Coat21", "Coat22",
      "Coat23", "Shirt31", "Shirt32", "Shirt33", "Swim11", "Swim12", "Swim13", "Swim14", "Coat24", "Coat25",
      "Shirt34", "Shirt35", "Shirt36", "Shirt37", "Shirt38", "Shirt39", "Shirt40", "Shirt41", "Swim15",
      "Swim16",
  };
};

template <>
struct EnumNames<ShoeType> {
  static constexpr std::string_view typeName = "ShoeType";
  static constexpr std::array<std::string_view, 33> names = {
      "None", "Shoe1", "Shoe2", "Shoe3", "Shoe4", "Shoe5", "Shoe6", "Shoe7", "Shoe8", "Shoe9", "Shoe10",
      "Shoe11", "Shoe12", "Shoe13", "Shoe14", "Shoe15", "Shoe16", "Shoe17", "Shoe18", "Shoe19", "Shoe20",
      "Shoe21", "Shoe22", "Shoe23", "Shoe24", "Shoe25", "Shoe26", "Shoe27", "Shoe28", "Shoe29", "Shoe30",
      "Shoe31", "Shoe32",
  };
};

template <>
struct EnumNames<EmotionType> {
  static constexpr std::string_view typeName = "EmotionType";
  static constexpr std::array<std::string_view, 36> names = {
      "None", "Emotion1", "Emotion2", "Emotion3", "Emotion4", "Emotion5", "Emotion6", "Emotion7", "Emotion8",
      "Emotion9", "Emotion10", "Emotion11", "Emotion12", "Emotion13", "Emotion14", "Emotion15", "Emotion16",
      "Emotion17", "Emotion18", "Emotion19", "Emotion20", "Emotion21", "Emotion22", "Emotion24", "Emotion25",
      "Emotion26", "Emotion27", "Emotion28", "Emotion29", "Emotion30", "Emotion31", "Emotion32", "Emotion33",
      "Emotion34", "Emotion35", "Emotion36",
  };
};

template <>
struct EnumNames<HairType> {
  static constexpr std::string_view typeName = "HairType";
  static constexpr std::array<std::string_view, 49> names = {
      "None", "Hair1", "Hair2", "Hair3", "Hair4", "Hair5", "Hair6", "Hair7", "Hair8", "Hair9", "Hair10",
      "Hair11", "Hair12", "Hair13", "Hair14", "Hair15", "Hair16", "Hair17", "Hair18", "Hair19", "Hair20",
      "Hair21", "Hair24", "Hair22", "Hair23", "Hair25", "Hair26", "Hair27", "Hair28", "Hair29", "Hair30",
      "Hair31", "Hair32", "Hair33", "Hair34", "Hair35", "Hair36", "Hair37", "Hair38", "Hair39", "Hair40",
      "Hair41", "Hair42", "Hair43", "Hair44", "Hair45", "Hair46", "Hair47", "Hair48",
  };
};

template <>
struct EnumNames<FullDressType> {
  static constexpr std::string_view typeName = "FullDressType";
  static constexpr std::array<std::string_view, 32> names = {
      "None", "Dress1", "Dress2", "Dress3", "Dress4", "Dress5", "Dress6", "Dress7", "Dress8", "Dress9",
      "Dress10", "Dress11", "Dress12", "Dress13", "Dress14", "Dress15", "Dress16", "Dress17", "Dress19",
      "Dress20", "Dress21", "Dress22", "Dress23", "Dress24", "Dress25", "Dress26", "Dress27", "Dress28",
      "Dress29", "Dress30", "Dress31", "Dress32",
  };
};

template <>
struct EnumNames<GlassType> {
  static constexpr std::string_view typeName = "GlassType";
  static constexpr std::array<std::string_view, 30> names = {
      "None", "Glass1", "Glass2", "Glass3", "Glass4", "Glass5", "Glass6", "Glass7", "Glass8", "Glass9",
      "Glass10", "Glass11", "Glass12", "Glass13", "Glass14", "Glass15", "Glass16", "Glass17", "Glass18",
      "Glass19", "Glass20", "Glass21", "Glass22", "Glass23", "Glass24", "Glass25", "Glass26", "Glass27",
      "Glass28", "Glass29",
  };
};

template <>
struct EnumNames<NeckType> {
  static constexpr std::string_view typeName = "NeckType";
  static constexpr std::array<std::string_view, 46> names = {
      "None", "Necklace1", "Necklace2", "Necklace3", "Necklace4", "Necklace5", "Necklace6", "Necklace7",
      "Necklace8", "Necklace9", "Necklace10", "Scarf1", "Scarf2", "Scarf3", "Scarf4", "Scarf5", "Scarf6",
      "Necklace11", "Necklace12", "Necklace13", "Necklace14", "Necklace15", "Necklace16", "Necklace17",
      "Necklace18", "Necklace19", "Necklace20", "Scarf7", "Scarf8", "Scarf9", "Scarf10", "Scarf11",
      "Scarf12", "Scarf13", "Scarf14", "Scarf15", "Scarf16", "Scarf17", "Scarf18", "Scarf19", "Scarf20",
      "Scarf21", "Necklace21", "Necklace22", "Scarf22", "Scarf23",
  };
};

template <>
struct EnumNames<BagType> {
  static constexpr std::string_view typeName = "BagType";
  static constexpr std::array<std::string_view, 22> names = {
      "None", "Bag1", "Bag2", "Bag3", "Bag4", "Bag5", "Bag6", "Bag7", "Bag8", "Bag9", "Bag10", "Bag11",
      "Bag12", "Bag13", "Bag14", "Bag15", "Bag16", "Bag17", "Bag18", "Bag19", "Bag20", "Bag21",
  };
};

template <>
struct EnumNames<WingType> {
  static constexpr std::string_view typeName = "WingType";
  static constexpr std::array<std::string_view, 36> names = {
      "None", "Wing1", "Wing2", "Wing3", "Wing4", "Wing5", "Wing6", "Wing7", "Wing8", "Wing9", "Wing10",
      "Wing11", "Wing12", "Wing13", "Wing14", "Wing15", "Wing16", "Wing17", "Wing18", "Wing19", "Wing20",
      "Wing21", "Wing22", "Wing23", "Wing24", "Wing25", "Wing26", "Wing27", "Wing28", "Wing29", "Wing30",
      "Wing31", "Wing32", "Wing33", "Wing34", "Wing35",
  };
};

template <>
struct EnumNames<StyleType> {
  static constexpr std::string_view typeName = "StyleType";
  static constexpr std::array<std::string_view, 3> names = {"Title", "OutfitPack", "Effect"};
};

/// An enumeration with a name table (every enumeration of this header).
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::names; };

/// Number of defined values of `E`.
template <NamedEnum E>
constexpr std::size_t EnumCount() {
  return EnumNames<E>::names.size();
}

/// The name of the enumeration type itself, for messages ("HatType").
template <NamedEnum E>
constexpr std::string_view EnumTypeName() {
  return EnumNames<E>::typeName;
}

/// The stored number of a value.
template <NamedEnum E>
constexpr std::int32_t ToInt(E value) {
  return static_cast<std::int32_t>(value);
}

/// True when `value` is one of the named values of `E`.
template <NamedEnum E>
constexpr bool IsDefined(E value) {
  const auto v = static_cast<std::int64_t>(ToInt(value));
  return v >= 0 && v < static_cast<std::int64_t>(EnumCount<E>());
}

/// The value `number` when it is defined for `E`, else nothing.
template <NamedEnum E>
constexpr std::optional<E> FromInt(std::int64_t number) {
  if (number < 0 || number >= static_cast<std::int64_t>(EnumCount<E>())) return std::nullopt;
  return static_cast<E>(number);
}

/// The name of a defined value, or an empty view for an undefined one.
template <NamedEnum E>
constexpr std::string_view NameOf(E value) {
  return IsDefined(value) ? EnumNames<E>::names[static_cast<std::size_t>(ToInt(value))] : std::string_view{};
}

/// The name of `value` ("Bow5"); an undefined value prints as its decimal number, so a record
/// with a stray value never matches a table row by accident.
template <NamedEnum E>
std::string ToString(E value) {
  if (IsDefined(value)) return std::string(NameOf(value));
  return std::to_string(ToInt(value));
}

/// The value whose name is exactly `name` (same letters and case), else nothing.
template <NamedEnum E>
constexpr std::optional<E> TryParse(std::string_view name) {
  const auto& names = EnumNames<E>::names;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return static_cast<E>(i);
  }
  return std::nullopt;
}

/// A plain decimal integer (optional sign, digits only, no spaces), else nothing.
std::optional<std::int64_t> ParseDecimalInt(std::string_view text);

/// Parses a name or a plain decimal number ("ADS" or "2"); only defined values are accepted.
template <NamedEnum E>
std::optional<E> TryParseNameOrNumber(std::string_view text) {
  if (auto byName = TryParse<E>(text)) return byName;
  return FromInt<E>(ParseDecimalInt(text).value_or(-1));
}
