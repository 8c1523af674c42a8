#pragma once
// The plain records and callback bundles that travel between the network adapters, the ads manager, the
// game's ad policy and the analytics listeners. Adapters convert their SDK's records into these at the
// boundary; everything above the adapters sees only these.

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"

namespace Tolvar::AdsManager {

class AdsMediation;

/// One registered ad unit: the adapter that serves it and its load bookkeeping.
struct AdUnitInfo {
  AdsMediation* adsMediation = nullptr;
  std::int32_t currentNumberOfRetries = 0;
  std::int32_t maximumNumberOfRetries = 5;
  bool isLoading = false;

  AdUnitInfo() = default;
  explicit AdUnitInfo(AdsMediation* mediation, std::int32_t maxRetries = 5)
      : adsMediation(mediation), maximumNumberOfRetries(maxRetries) {}

  /// A success resets the failure count, a failure adds one; either way the load is over.
  void CountAdRetryAttempt(bool reset) {
    currentNumberOfRetries = reset ? 0 : currentNumberOfRetries + 1;
    isLoading = false;
  }
  /// Seconds to wait before the next load: 0 after a success, then 2^min(cap, failures).
  std::int32_t GetAdRetryDelay() const {
    if (currentNumberOfRetries <= 0) return 0;
    std::int32_t exp = std::min(maximumNumberOfRetries, currentNumberOfRetries);
    if (exp < 0) exp = 0;
    if (exp > 30) exp = 30;
    return std::int32_t{1} << exp;
  }
};

/// One paid impression. Made fresh for each impression and never changed after it is handed on.
struct AdRevenueInfo {
  std::string AdPlatform;
  std::string AdSource;
  std::string AdUnitName;
  std::string AdFormat;
  double Value = 0;
  std::string Currency;
  /// Absent for the first network's records.
  std::shared_ptr<std::string> Placement;
  std::string RevenuePrecision;
};

/// One failure. The framework's own errors carry Code 0 and the same text twice.
struct AdErrorInfo {
  std::int32_t Code = 0;
  std::string Message;
  std::string AdLoadFailureInfo;
  /// A synthetic error of the framework itself.
  static AdErrorInfo Synthetic(const std::string& text) { return AdErrorInfo{0, text, text}; }
};

/// A reward the network reports (amount and label are not used by the game).
struct AdReward {
  std::string Label;
  double Amount = 0;
};

/// The single argument of every listener of the manager's ad events. Either pointer may be null.
struct AdReportInfo {
  std::string adUnitId;
  std::shared_ptr<const AdErrorInfo> errorInfo;
  std::shared_ptr<const AdRevenueInfo> adRevenueInfo;

  explicit AdReportInfo(std::string id) : adUnitId(std::move(id)) {}
  AdReportInfo(std::string id, AdErrorInfo error)
      : adUnitId(std::move(id)), errorInfo(std::make_shared<const AdErrorInfo>(std::move(error))) {}
  AdReportInfo(std::string id, AdRevenueInfo revenue)
      : adUnitId(std::move(id)), adRevenueInfo(std::make_shared<const AdRevenueInfo>(std::move(revenue))) {}
};

/// The ten callback slots of one format inside an adapter. Raising an empty slot does nothing.
struct AdEventCallbacks {
  vesk::Event<const std::string&> _onAdLoadedEvent;
  vesk::Event<const std::string&, const AdErrorInfo&> _onAdLoadFailedEvent;
  vesk::Event<const std::string&> _onAdDisplayedEvent;
  vesk::Event<const std::string&, const AdErrorInfo&> _onAdFailedToDisplayEvent;
  vesk::Event<const std::string&> _onAdClickedEvent;
  vesk::Event<const std::string&, const AdRevenueInfo&> _onAdImpressionEvent;
  vesk::Event<const std::string&> _onAdClosedEvent;
  vesk::Event<const std::string&, const AdReward&> _onAdReceivedRewardEvent;
  vesk::Event<const std::string&> _onAdExpandedEvent;
  vesk::Event<const std::string&> _onAdCollapsedEvent;
};

/// Names of the mediation networks the framework knows (nothing reads them; kept for callers).
struct AdMediationNetworkList {
  static constexpr const char* Admob = "admob";
  static constexpr const char* IronSource = "ironSource";
  static constexpr const char* Fyber = "Fyber";
  static constexpr const char* Appodeal = "Appodeal";
  static constexpr const char* Admost = "Admost";
  static constexpr const char* Topon = "Topon";
  static constexpr const char* Tradplus = "Tradplus";
  static constexpr const char* Yandex = "Yandex";
  static constexpr const char* Chartboost = "Chartboost";
  /// The maker of the second mediation SDK.
  static constexpr const char* MaxMaker = "MaxMediationPlatform";
  /// The engine maker's own ad network.
  static constexpr const char* EngineAds = "EngineAds";
};

enum class AdType : std::int32_t { AppOpenAd = 0, BannerAd = 1, InterAd = 2, RewardedAd = 3 };
enum class AdStatus : std::int32_t { None = 0, Loading = 1 };
enum class BannerType : std::int32_t { BANNER = 0, MREC = 1 };
enum class BannerSize : std::int32_t { BANNER = 0, LARGE = 1, SMART = 2 };

/// The first network's paid impression (micro units) as a revenue record.
inline AdRevenueInfo AdmobRevenueInfo(std::int64_t micros, const std::string& currency, const std::string& unitId,
                                      const std::string& formatLabel) {
  AdRevenueInfo r;
  r.AdPlatform = "admob";
  r.AdSource = "ADMOB";
  r.AdUnitName = unitId;
  r.AdFormat = formatLabel;
  r.Value = static_cast<double>(micros) / 1000000.0;
  r.Currency = currency;
  r.RevenuePrecision = std::to_string(micros / 1000000);
  return r;
}

inline nlohmann::ordered_json ToJson(const AdErrorInfo& e) {
  return {{"Code", e.Code}, {"Message", e.Message}, {"AdLoadFailureInfo", e.AdLoadFailureInfo}};
}

inline nlohmann::ordered_json ToJson(const AdRevenueInfo& r) {
  nlohmann::ordered_json j;
  j["AdPlatform"] = r.AdPlatform;
  j["AdSource"] = r.AdSource;
  j["AdUnitName"] = r.AdUnitName;
  j["AdFormat"] = r.AdFormat;
  j["Value"] = r.Value;
  j["Currency"] = r.Currency;
  j["Placement"] = r.Placement ? nlohmann::ordered_json(*r.Placement) : nlohmann::ordered_json(nullptr);
  j["RevenuePrecision"] = r.RevenuePrecision;
  return j;
}

}  // namespace Tolvar::AdsManager
