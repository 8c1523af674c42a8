#include "ads/VeskAdController.h"

#include "services/GameSettings.h"

bool VeskAdController::ShowRewardedAd(const std::string& placement, Action success, Action beforeShow) {
  rewardedRequests.push_back(placement);
  if (grantRewardedAtOnce) {
    if (beforeShow) beforeShow();
    if (success) success();
    return true;
  }
  // No network is linked yet, so no ad is ever ready: the caller gets false and grants nothing.
  return false;
}

bool VeskAdController::ShowInterAd(const std::string& placement, Action beforeShow) {
  interRequests.push_back(placement);
  return false;
}

void VeskAdController::SetTimeInterAd() { interLockSeconds = Tolvar::GameSettings::Instance()->inter_ad_countdown; }

void VeskAdController::SetCustomTimeInterAd(int seconds) { interLockSeconds = seconds; }

void VeskAdController::ShowBannerAd(bool bu, bool isShowAdmob) {
  bannerShown = bu;
  bannerCollapsibleAllowed = bu && isShowAdmob;
}

void VeskAdController::ShowMRECAd(bool bun) { mrecShown = bun; }
