#include "ads/VeskAdLoadingController.h"

#include "ads/AdsManager.h"
#include "ads/VeskAdController.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "sdk/MediationSdk.h"
#include "services/GameSettings.h"

using Tolvar::AdsManager::AdsManager;

namespace {
bool Networks() { return AdsManager::HasInstance(); }
VeskAdController& Policy() { return *VeskAdController::Instance(); }

void RequestAppOpen(int& requests) {
  ++requests;
  const std::string& id = Policy().DefaultAppOpenAdUnitId;
  if (Networks() && !id.empty()) AdsManager::ShowAppOpenAd(id, nullptr);
}
}  // namespace

void VeskAdLoadingController::ShowAOA() {
  if (vesk::PlayerPrefs::GetInt("IS_FIRST_TIME_AOA", 1) == 1) {
    vesk::PlayerPrefs::SetInt("IS_FIRST_TIME_AOA", 0);
    return;
  }
  vesk::Debug::Log("--------11--------");
  if (Tolvar::GameSettings::Instance()->enable_open_ad && !isShowAOA) {
    isShowAOA = true;
    RequestAppOpen(appOpenRequests);
  }
}

void VeskAdLoadingController::ShowAOANoCheck() {
  vesk::Debug::Log("--------22--------");
  if (!Tolvar::GameSettings::Instance()->enable_open_ad) return;
  if (Networks()) AdsManager::DontSkipAppOpenAdOnNextShowRequest();
  RequestAppOpen(appOpenRequests);
}

void VeskAdLoadingController::OnCloseAOA() {
  vesk::Debug::Log("Check close AOA");
  if (Networks())
    AdsManager::SetTimeToUnlockAppOpenAd(AdsManager::Clock() +
                                         static_cast<float>(Tolvar::GameSettings::Instance()->appopen_ad_countdown));
}

void VeskAdLoadingController::SetTimeInterAdNow() {
  interUnlockedNow = true;
  if (Networks()) AdsManager::SetTimeToUnlockInterAd(AdsManager::Clock());
}

bool VeskAdLoadingController::ShowAdmobInterAd(const std::string& placement, const std::string& adUnitId) {
  return Networks() && AdsManager::ShowInterAd(placement, adUnitId, nullptr);
}

void VeskAdLoadingController::ShowBannerAd(bool show) {
  if (!Tolvar::GameSettings::Instance()->enable_banner_ad) return;
  vesk::Debug::Log("show normal max banner");
  bannerShown = show;
  const std::string& id = Policy().DefaultBannerAdUnitId;
  if (Networks() && !id.empty()) AdsManager::ShowBanner(id, show);
}

void VeskAdLoadingController::ShowMRECAd(bool show) {
  if (!Tolvar::GameSettings::Instance()->enable_mrec_ad) return;
  mrecShown = show;
  Policy().ShowMRECAd(show);
}

void VeskAdLoadingController::SetTimeScale(float scale) {
  vesk::Debug::Log("did set time scale");
  vesk::Time::timeScale = scale;
}

void VeskAdLoadingController::UpdateMRECPos(int position) {
  mrecPosition = position;
  using sdk::max::AdViewPosition;
  if (position < 0 || position > static_cast<int>(AdViewPosition::BottomRight)) {
    vesk::Debug::LogWarning("VeskAdLoadingController:UpdateMRECPos: no position " + std::to_string(position));
    return;
  }
  const std::string& id = Policy().DefaultMRecAdUnitId;
  if (Networks() && !id.empty()) sdk::max::MediationSdk::UpdateMRecPosition(id, static_cast<AdViewPosition>(position));
}
