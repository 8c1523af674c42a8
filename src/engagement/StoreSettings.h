#pragma once
// Where the game's page in the app store is: the store's application-details address and the game's
// identifier on it (settings/StoreSettings.json in the resources).

#include <string>
#include <tuple>

#include "engine/storage/JsonRecord.h"
#include "foundation/SingletonDataAsset.h"

namespace Orri::Rate {

/// The store page the rating prompt falls back to.
class StoreSettings : public Tolvar::Utilities::SingletonDataAsset<StoreSettings> {
 public:
  std::string storeDetailsUrl = "https://store.example.com/apps/details?id=";
  std::string applicationId = "com.vesk.runway";

  StoreSettings() = default;
  StoreSettings(const StoreSettings&) = default;
  StoreSettings& operator=(const StoreSettings& other) {
    storeDetailsUrl = other.storeDetailsUrl;
    applicationId = other.applicationId;
    return *this;
  }
  /// The page's full address.
  std::string PageUrl() const { return storeDetailsUrl + applicationId; }

  static constexpr auto Fields() {
    return std::tuple{vesk::Field("storeDetailsUrl", &StoreSettings::storeDetailsUrl),
                      vesk::Field("applicationId", &StoreSettings::applicationId)};
  }
};

}  // namespace Orri::Rate
