#pragma once
// The analytics events the game sends, with the parameters each must carry: one table that a simulated run
// and the screen tests check every recorded line against, so a misspelt name, a missing parameter or a
// number sent as text (or the other way round) fails wherever it happens.

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace vesk::test {

/// What one parameter must hold.
enum class Param {
  Text,         // any text
  Decimal,      // text of a whole number, e.g. "120"
  Real,         // text of a number, e.g. "64.5"
  Int,          // a JSON integer
  Number,       // a JSON number
  Coin,         // the text "Coin"
  EndReward,    // the text "End_Reward"
  ItemType,     // the name of an item category
  Theme,        // the name of a theme
  Placement,    // one of the game's ad placements
};

using Schema = std::map<std::string, Param>;

inline const std::map<std::string, Schema>& AnalyticsEventSchemas() {
  static const std::map<std::string, Schema> table = [] {
    std::map<std::string, Schema> t = {
        {"level_start", {{"curent_gold", Param::Decimal}}},
        {"level_podium", {}},
        {"level_complete", {{"timeplayed", Param::Real}}},
        {"bonus_coin", {}},
        {"buy_item", {}},
        {"unlock_item", {{"name", Param::Decimal}}},
        {"get_RW_item", {{"group_type", Param::ItemType}, {"name", Param::Decimal}}},
        {"offer_item_rw_click", {{"name", Param::Text}}},
        {"custom_model_click_ads_reward", {{"star_required", Param::Int}}},
        {"custom_effect_click_ads_reward", {{"star_required", Param::Int}}},
        {"claim_stylish_pack", {{"star_required", Param::Int}}},
        {"Receive_achievement", {{"theme", Param::Theme}}},
        {"xmas_rw_item", {{"id", Param::Decimal}}},
        {"earn_virtual_currency",
         {{"virtual_currency_name", Param::Coin}, {"value", Param::Number}, {"source", Param::EndReward}}},
        {"spend_virtual_currency",
         {{"virtual_currency_name", Param::Coin}, {"value", Param::Number}, {"item_name", Param::Decimal}}},
        {"ad_inter_call", {{"placement", Param::Placement}}},
        {"ad_rewarded_call", {{"placement", Param::Placement}}},
        {"ad_native_load_fail", {{"ad_unit_name", Param::Text}}},
    };
    for (const char* n : {"cabin_click", "podium_click", "switch_theme", "inventory_click", "dailyRW_click",
                          "onlineRW_click", "xmasEvent_click", "xmasEvent_auto_show", "offer_gold_rw",
                          "offer_gold_rw_click", "offer_item_rw", "popup_sugggest_reward", "suggestRW_click_ads_reward",
                          "dailyRW_ad_click", "onlineRW_ad_click"})
      t[n] = {};
    const Schema impression = {{"ad_platform", Param::Text}, {"ad_source", Param::Text}, {"ad_unit_name", Param::Text},
                               {"ad_format", Param::Text},   {"value", Param::Number},   {"currency", Param::Text}};
    for (const char* n : {"ad_appopen_impression", "ad_banner_impression", "ad_inter_impression", "ad_mrec_impression",
                          "ad_native_impression", "ad_rewarded_impression", "ad_impression"})
      t[n] = impression;
    for (const char* n : {"ad_inter_load_success", "ad_inter_show_success", "ad_inter_click", "ad_rewarded_load_success",
                          "ad_rewarded_click", "ad_rewarded_show_success", "ad_rewarded_complete", "ad_native_load_success"})
      t[n] = {{"ad_unit_name", Param::Text}};
    for (const char* n : {"ad_inter_load_fail", "ad_inter_show_fail", "ad_rewarded_load_fail", "ad_rewarded_show_fail"})
      t[n] = {{"ad_unit_name", Param::Text}, {"error_code", Param::Int}, {"error_msg", Param::Text}};
    // Progress checkpoints of path 1: 1 to 19.
    for (int c = 1; c <= 19; ++c) t["checkpoint_01_" + std::string(c < 10 ? "0" : "") + std::to_string(c)] = {};
    return t;
  }();
  return table;
}

/// Why `value` does not hold what `kind` asks ("" when it does).
inline std::string CheckParam(Param kind, const nlohmann::json& value) {
  static const std::set<std::string> itemTypes = {"Hat",       "Skirt", "Shirt", "Shoe", "Emotion", "Hair",
                                                  "FullDress", "Glass", "Bag",   "Wing", "Neck"};
  static const std::set<std::string> themes = {"Modern", "School",  "Universe", "Ancient",
                                               "Summer", "Sport",   "Holiday",  "Beach"};
  static const std::set<std::string> placements = {
      "click_close_achievement", "click_close_cabin", "click_notks", "click_yes_podium", "click_close_hairsalon",
      "click_close_skinsalon", "click_close_setting", "click_close_customize", "click_close_daily",
      "click_close_online", "click_close_inventory", "click_close_offer", "click_skip", "click_close_stylish",
      "click_close_event", "get_RW_item", "bonus_coin", "offer_gold_rw_click", "offer_item_rw_click",
      "click_switch_theme", "suggestRW_click_ads_reward", "custom_click_ads_reward", "dailyRW_ad_click",
      "onlineRW_ad_click", "unlock_item", "xmas_rw_item"};
  auto text = [&](const auto& ok) -> std::string {
    if (!value.is_string()) return "not text: " + value.dump();
    return ok(value.template get<std::string>()) ? "" : "unexpected " + value.dump();
  };
  switch (kind) {
    case Param::Text: return text([](const std::string& s) { return !s.empty(); });
    case Param::Decimal: return text([](const std::string& s) { return std::regex_match(s, std::regex("-?[0-9]+")); });
    case Param::Real:
      return text([](const std::string& s) { return std::regex_match(s, std::regex("-?[0-9]+(\\.[0-9]+)?")); });
    case Param::Int: return value.is_number_integer() ? "" : "not an integer: " + value.dump();
    case Param::Number: return value.is_number() ? "" : "not a number: " + value.dump();
    case Param::Coin: return text([](const std::string& s) { return s == "Coin"; });
    case Param::EndReward: return text([](const std::string& s) { return s == "End_Reward"; });
    case Param::ItemType: return text([&](const std::string& s) { return itemTypes.count(s) > 0; });
    case Param::Theme: return text([&](const std::string& s) { return themes.count(s) > 0; });
    case Param::Placement: return text([&](const std::string& s) { return placements.count(s) > 0; });
  }
  return "unknown kind";
}

/// Why an analytics line of the event file does not match its event's table entry ("" when it does).
inline std::string CheckAnalyticsLine(const nlohmann::json& line) {
  const std::string name = line.value("name", std::string());
  const auto& table = AnalyticsEventSchemas();
  auto it = table.find(name);
  if (it == table.end()) return "\"" + name + "\" is no event of the game";
  const nlohmann::json& params = line.contains("parameters") ? line["parameters"] : nlohmann::json::object();
  for (const auto& [key, kind] : it->second) {
    if (!params.contains(key)) return name + ": parameter \"" + key + "\" missing in " + params.dump();
    if (std::string why = CheckParam(kind, params[key]); !why.empty()) return name + "." + key + ": " + why;
  }
  for (const auto& [key, value] : params.items())
    if (!it->second.count(key)) return name + ": unexpected parameter \"" + key + "\"";
  return {};
}

}  // namespace vesk::test
