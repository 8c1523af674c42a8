#include "ads/AdsManager.h"

#include "engine/core/Application.h"

namespace Tolvar::AdsManager {
namespace {

// Per run, so listeners never leak from one Application into the next.
struct AdsManagerEvents {
  vesk::Event<const std::string&> onRewardedAdNotAvailable;
};

AdsManagerEvents* Events() {
  auto* app = vesk::Application::Current();
  return app ? &app->Service<AdsManagerEvents>() : nullptr;
}

}  // namespace

void AdsManager::AddRewardedAdNotAvailableListener(StringListener listener) {
  // Without a current Application the listener is dropped, not queued for the next one.
  if (auto* e = Events()) e->onRewardedAdNotAvailable.AddListener(std::move(listener));
}

void AdsManager::RaiseRewardedAdNotAvailable(const std::string& adUnitId) {
  if (auto* e = Events()) e->onRewardedAdNotAvailable.Invoke(adUnitId);
}

int AdsManager::RewardedAdNotAvailableListenerCount() {
  auto* e = Events();
  return e ? static_cast<int>(e->onRewardedAdNotAvailable.GetListenerCount()) : 0;
}

}  // namespace Tolvar::AdsManager
