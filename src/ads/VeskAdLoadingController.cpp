/*
 * Records the boot sequence's advertising requests in flags and counters, gated for app-open ads
 * and banners by GameSettings.
 */
#include "ads/VeskAdLoadingController.h"

#include "engine/storage/PlayerPrefs.h"
#include "services/GameSettings.h"

void VeskAdLoadingController::ShowAOA() {
  // A missing key reads as 1, so the first call only stores 0 and returns; later calls can count a
  // request.
  if (vesk::PlayerPrefs::GetInt("IS_FIRST_TIME_AOA", 1) == 1) {
    vesk::PlayerPrefs::SetInt("IS_FIRST_TIME_AOA", 0);
    return;
  }
  vesk::Debug::Log("--------11--------");
  // The flag limits this path to one request; ShowAOANoCheck neither tests nor sets it.
  if (Tolvar::GameSettings::Instance()->enable_open_ad && !isShowAOA) {
    isShowAOA = true;
    ++appOpenRequests;
  }
}

void VeskAdLoadingController::ShowAOANoCheck() {
  vesk::Debug::Log("--------22--------");
  if (Tolvar::GameSettings::Instance()->enable_open_ad) ++appOpenRequests;
}

void VeskAdLoadingController::SetTimeInterAdNow() { interUnlockedNow = true; }

void VeskAdLoadingController::ShowBannerAd(bool show) {
  if (!Tolvar::GameSettings::Instance()->enable_banner_ad) return;
  vesk::Debug::Log("show normal max banner");
  bannerShown = show;
}

void VeskAdLoadingController::ShowMRECAd(bool show) { mrecShown = show; }

void VeskAdLoadingController::UpdateMRECPos(int position) { mrecPosition = position; }
