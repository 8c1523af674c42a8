#include "ads/VeskAdController.h"

bool VeskAdController::ShowRewardedAd(const std::string& placement, Action success, Action beforeShow) {
  rewardedRequests.push_back(placement);
  // No network is linked yet, so no ad is ever ready: the caller gets false and grants nothing.
  return false;
}

bool VeskAdController::ShowInterAd(const std::string& placement, Action beforeShow) { return false; }

void VeskAdController::ShowBannerAd(bool bu, bool isShowAdmob) {
  bannerShown = bu;
  bannerCollapsibleAllowed = bu && isShowAdmob;
}

void VeskAdController::ShowMRECAd(bool bun) { mrecShown = bun; }
