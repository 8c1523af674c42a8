#pragma once
// Style records (titles, outfit packs, effects). The same layout is stored inside the player
// record for the chosen outfit pack and effect, so the JSON conversion below is header-only and
// forgiving: a missing field keeps its default, as an older save may lack newer fields.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "catalogue/EnumDefine.h"

/// One style of the game; which fields matter depends on `type` (see the field notes).
struct StyleData {
  StyleType type = StyleType::Title;
  std::int32_t styleId = 0;           // unique among styles; the owned list holds these
  Currency currency = Currency::FREE;  // how an unowned style is obtained
  std::string icon;                    // asset key of the style's picture
  std::string name;                    // display name of packs and effects
  std::int32_t starRequired = 0;       // total stars needed to claim it on the star ladder
  std::string titTxt;                  // Title: the title text
  std::string effectTemplate;          // Effect: asset key of the effect object template
  std::string skinColorCode;           // OutfitPack: "#RRGGBB" skin colour
  std::int32_t emoType = 0;            // OutfitPack: EmotionType value (0 leaves it bare)
  std::int32_t shirtType = 0;          // OutfitPack: ShirtType value
  std::int32_t skirtType = 0;          // OutfitPack: SkirtType value
  std::int32_t hairType = 0;           // OutfitPack: HairType value
  std::int32_t shoeType = 0;           // OutfitPack: ShoeType value

  friend bool operator==(const StyleData&, const StyleData&) = default;
};

/// Writes the fields in declaration order (enumerations as their numbers).
inline void to_json(nlohmann::ordered_json& j, const StyleData& s) {
  j = nlohmann::ordered_json::object();
  j["type"] = ToInt(s.type);
  j["styleId"] = s.styleId;
  j["currency"] = ToInt(s.currency);
  j["icon"] = s.icon;
  j["name"] = s.name;
  j["starRequired"] = s.starRequired;
  j["titTxt"] = s.titTxt;
  j["effectTemplate"] = s.effectTemplate;
  j["skinColorCode"] = s.skinColorCode;
  j["emoType"] = s.emoType;
  j["shirtType"] = s.shirtType;
  j["skirtType"] = s.skirtType;
  j["hairType"] = s.hairType;
  j["shoeType"] = s.shoeType;
}

/// Fills the fields present in `j`; absent or mistyped fields keep their defaults. Authored style
/// lists are read strictly by CatalogueJson instead.
inline void from_json(const nlohmann::ordered_json& j, StyleData& s) {
  s = StyleData{};
  if (!j.is_object()) return;
  auto number = [&](const char* key, std::int32_t& out) {
    auto it = j.find(key);
    if (it != j.end() && it->is_number_integer()) {
      const auto v = it->get<std::int64_t>();
      if (v >= INT32_MIN && v <= INT32_MAX) out = static_cast<std::int32_t>(v);
    }
  };
  auto text = [&](const char* key, std::string& out) {
    auto it = j.find(key);
    if (it != j.end() && it->is_string()) out = it->get<std::string>();
  };
  std::int32_t type = 0, currency = 0;
  number("type", type);
  number("currency", currency);
  s.type = FromInt<StyleType>(type).value_or(StyleType::Title);
  s.currency = FromInt<Currency>(currency).value_or(Currency::FREE);
  number("styleId", s.styleId);
  text("icon", s.icon);
  text("name", s.name);
  number("starRequired", s.starRequired);
  text("titTxt", s.titTxt);
  text("effectTemplate", s.effectTemplate);
  text("skinColorCode", s.skinColorCode);
  number("emoType", s.emoType);
  number("shirtType", s.shirtType);
  number("skirtType", s.skirtType);
  number("hairType", s.hairType);
  number("shoeType", s.shoeType);
}
