#pragma once
// Every tunable value of the game. Field names are also the remote-configuration keys and the
// keys of GameSettings.json, so never rename one.

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "foundation/SingletonDataAsset.h"

namespace Tolvar {

/// The settings record: built-in values (settings/GameSettings.json in the resources), overlaid
/// by the copy saved in the persistent-data folder when it is enabled, then by remote values.
class GameSettings : public Utilities::SingletonDataAsset<GameSettings> {
 public:
  // Advertising cadence, in seconds.
  std::int32_t inter_ad_countdown = 12;
  std::int32_t inter_ad_first_delay = 90;
  std::int32_t appopen_ad_countdown = 35;
  // Ad formats switched off entirely (rewarded: the reward is granted without an ad).
  bool remove_ads_app_open = true;
  bool remove_ads_banner = true;
  bool remove_ads_inter = true;
  bool remove_ads_mrec = true;
  bool remove_ads_rewarded = false;
  bool remove_ads_native = true;
  bool enable_manual_UMP = true;  // declared; not read by the game
  bool is_require_internet = true;
  bool enable_open_ad = false;
  bool enable_banner_ad = true;
  bool enable_mrec_ad = true;
  bool enable_inter_ad = true;
  bool enable_native_ad = true;  // declared; not read by the game
  std::string open_ad_id;  // empty keeps the built-in unit
  std::string mrec_ad_id;  // empty keeps the built-in unit
  // Rating prompt schedule, in plays.
  std::int32_t level_show_rate = 3;
  std::int32_t show_rate_interval = 5;
  bool show_rate_off_country = false;
  bool enable_gdpr = true;
  std::int32_t admob_banner_capping = 30;  // seconds
  // Leaderboard payouts; 6th place also pays every place after it.
  std::int32_t top6_reward = 40;
  std::int32_t top5_reward = 55;
  std::int32_t top4_reward = 60;
  std::int32_t top3_reward = 75;
  std::int32_t top2_reward = 115;
  std::int32_t top1_reward = 150;
  std::int32_t gameplay_countdown = 150;  // seconds of shopping
  std::int32_t player_default_gold = 100;
  std::int32_t offer_gold_reward = 100;
  std::int32_t offer_item_first_delay = 55;   // seconds
  std::int32_t offer_item_second_delay = 50;  // seconds
  std::int32_t popup_reward_interval = 3;     // plays
  bool enable_popup_reward = true;
  bool enable_xmas_event = true;
  std::int32_t level_show_xmas = 4;
  std::int32_t show_xmas_interval = 4;
  std::int32_t level_show_btn_xmas = 2;  // declared; not read by the game

  GameSettings() = default;
  GameSettings(const GameSettings&) = default;
  /// Copies the values only; the asset keeps its own identity (all-or-nothing reads assign a filled copy).
  GameSettings& operator=(const GameSettings& other);

  /// "GameSettings.json".
  std::string FileName() const override;

  /// Why `value` makes no sense for the 32-bit field `field` (outside 32 bits, a negative count, reward or
  /// time, a shopping phase under one second), or empty when it is acceptable.
  static std::string RefuseReason(std::string_view field, std::int64_t value);
  /// The values shipped with the game (the built-in resource over the authored defaults), before any saved or
  /// remote value: what a setting goes back to when it stops being remote.
  static GameSettings Shipped();

  /// JSON keys (also the remote keys) in declaration order.
  static constexpr auto Fields() {
    return std::tuple{
        vesk::Field("inter_ad_countdown", &GameSettings::inter_ad_countdown),
        vesk::Field("inter_ad_first_delay", &GameSettings::inter_ad_first_delay),
        vesk::Field("appopen_ad_countdown", &GameSettings::appopen_ad_countdown),
        vesk::Field("remove_ads_app_open", &GameSettings::remove_ads_app_open),
        vesk::Field("remove_ads_banner", &GameSettings::remove_ads_banner),
        vesk::Field("remove_ads_inter", &GameSettings::remove_ads_inter),
        vesk::Field("remove_ads_mrec", &GameSettings::remove_ads_mrec),
        vesk::Field("remove_ads_rewarded", &GameSettings::remove_ads_rewarded),
        vesk::Field("remove_ads_native", &GameSettings::remove_ads_native),
        vesk::Field("enable_manual_UMP", &GameSettings::enable_manual_UMP),
        vesk::Field("is_require_internet", &GameSettings::is_require_internet),
        vesk::Field("enable_open_ad", &GameSettings::enable_open_ad),
        vesk::Field("enable_banner_ad", &GameSettings::enable_banner_ad),
        vesk::Field("enable_mrec_ad", &GameSettings::enable_mrec_ad),
        vesk::Field("enable_inter_ad", &GameSettings::enable_inter_ad),
        vesk::Field("enable_native_ad", &GameSettings::enable_native_ad),
        vesk::Field("open_ad_id", &GameSettings::open_ad_id),
        vesk::Field("mrec_ad_id", &GameSettings::mrec_ad_id),
        vesk::Field("level_show_rate", &GameSettings::level_show_rate),
        vesk::Field("show_rate_interval", &GameSettings::show_rate_interval),
        vesk::Field("show_rate_off_country", &GameSettings::show_rate_off_country),
        vesk::Field("enable_gdpr", &GameSettings::enable_gdpr),
        vesk::Field("admob_banner_capping", &GameSettings::admob_banner_capping),
        vesk::Field("top6_reward", &GameSettings::top6_reward),
        vesk::Field("top5_reward", &GameSettings::top5_reward),
        vesk::Field("top4_reward", &GameSettings::top4_reward),
        vesk::Field("top3_reward", &GameSettings::top3_reward),
        vesk::Field("top2_reward", &GameSettings::top2_reward),
        vesk::Field("top1_reward", &GameSettings::top1_reward),
        vesk::Field("gameplay_countdown", &GameSettings::gameplay_countdown),
        vesk::Field("player_default_gold", &GameSettings::player_default_gold),
        vesk::Field("offer_gold_reward", &GameSettings::offer_gold_reward),
        vesk::Field("offer_item_first_delay", &GameSettings::offer_item_first_delay),
        vesk::Field("offer_item_second_delay", &GameSettings::offer_item_second_delay),
        vesk::Field("popup_reward_interval", &GameSettings::popup_reward_interval),
        vesk::Field("enable_popup_reward", &GameSettings::enable_popup_reward),
        vesk::Field("enable_xmas_event", &GameSettings::enable_xmas_event),
        vesk::Field("level_show_xmas", &GameSettings::level_show_xmas),
        vesk::Field("show_xmas_interval", &GameSettings::show_xmas_interval),
        vesk::Field("level_show_btn_xmas", &GameSettings::level_show_btn_xmas),
    };
  }

 protected:
  friend class Utilities::SingletonDataAsset<GameSettings>;
  /// Enabled: the values saved on the device in the previous run go over the built-in ones. A key this
  /// build does not know (a newer build's setting) is ignored with a warning; a missing key keeps its value.
  void OnEnable() override;
};

}  // namespace Tolvar
