#pragma once
// The player record and its two small list entries. Field order is the key order of the saved
// JSON object, so never reorder fields; append new ones at the end.

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "catalogue/StyleData.h"
#include "engine/storage/JsonRecord.h"

/// First places won in levels of one theme (4 marks the theme's achievement as claimed).
struct WinTrack {
  ThemePool theme = ThemePool::Modern;
  std::int32_t count = 0;

  WinTrack() = default;
  /// An entry for `theme` at `count` wins.
  WinTrack(ThemePool theme, std::int32_t count) : theme(theme), count(count) {}

  /// JSON keys in saved order.
  static constexpr auto Fields() {
    return std::tuple{vesk::Field("theme", &WinTrack::theme), vesk::Field("count", &WinTrack::count)};
  }
  friend bool operator==(const WinTrack&, const WinTrack&) = default;
};

/// Rewarded advertisements watched for one holiday-event style (at 2 the style is owned).
struct XmasCount {
  std::int32_t id = 0;
  std::int32_t count = 0;

  XmasCount() = default;
  /// An entry for style `id` at `count` views.
  XmasCount(std::int32_t id, std::int32_t count) : id(id), count(count) {}

  /// JSON keys in saved order.
  static constexpr auto Fields() {
    return std::tuple{vesk::Field("id", &XmasCount::id), vesk::Field("count", &XmasCount::count)};
  }
  friend bool operator==(const XmasCount&, const XmasCount&) = default;
};

/// Everything the game remembers about the player; saved whole by DataManager.
struct PlayerData {
  std::int32_t coin = 100;  // a new player gets player_default_gold instead
  std::vector<std::int32_t> listItemOwned;
  std::vector<std::int32_t> listStyleOwned;
  std::vector<std::int32_t> listRemindNoti;
  std::vector<std::int32_t> listDailyReceived;
  std::vector<WinTrack> listWinTrack;
  std::vector<XmasCount> listXmasCount;
  bool isFirstPlay = true;
  std::int32_t playTime = 0;
  std::int32_t dailyRwCount = 0;
  std::int32_t onlineRwCount = 2;
  std::int32_t firstTimeLogin = 0;
  std::int32_t onlineRwTrack = 0;
  std::int32_t onlineQuitTrack = 0;
  std::int32_t starEarn = 0;
  std::string playerTitle = "BEGINNER";
  bool isDoneWearTuto = false;
  bool isDoneStyleTuto = false;
  bool isDefaultPreset = false;
  StyleData curOutfit;  // type 0 with nothing set means no outfit pack
  StyleData curEffect;  // type 0 with nothing set means no effect
  std::int32_t ratePopupTime = 3;  // a new player gets level_show_rate instead
  /// Top-level keys of the saved text this build does not know (written by a newer build); kept
  /// and written back after the known ones. Not a field of the record.
  vesk::Json unknownKeys = vesk::Json::object();

  /// JSON keys in saved order.
  static constexpr auto Fields() {
    return std::tuple{
      vesk::Field("coin", &PlayerData::coin),
      vesk::Field("listItemOwned", &PlayerData::listItemOwned),
      vesk::Field("listStyleOwned", &PlayerData::listStyleOwned),
      vesk::Field("listRemindNoti", &PlayerData::listRemindNoti),
      vesk::Field("listDailyReceived", &PlayerData::listDailyReceived),
      vesk::Field("listWinTrack", &PlayerData::listWinTrack),
      vesk::Field("listXmasCount", &PlayerData::listXmasCount),
      vesk::Field("isFirstPlay", &PlayerData::isFirstPlay),
      vesk::Field("playTime", &PlayerData::playTime),
      vesk::Field("dailyRwCount", &PlayerData::dailyRwCount),
      vesk::Field("onlineRwCount", &PlayerData::onlineRwCount),
      vesk::Field("firstTimeLogin", &PlayerData::firstTimeLogin),
      vesk::Field("onlineRwTrack", &PlayerData::onlineRwTrack),
      vesk::Field("onlineQuitTrack", &PlayerData::onlineQuitTrack),
      vesk::Field("starEarn", &PlayerData::starEarn),
      vesk::Field("playerTitle", &PlayerData::playerTitle),
      vesk::Field("isDoneWearTuto", &PlayerData::isDoneWearTuto),
      vesk::Field("isDoneStyleTuto", &PlayerData::isDoneStyleTuto),
      vesk::Field("isDefaultPreset", &PlayerData::isDefaultPreset),
      vesk::Field("curOutfit", &PlayerData::curOutfit),
      vesk::Field("curEffect", &PlayerData::curEffect),
      vesk::Field("ratePopupTime", &PlayerData::ratePopupTime),
    };
  }
  friend bool operator==(const PlayerData&, const PlayerData&) = default;
};
