#include "ads/VeskAdController.h"

#include "ads/AdmobMediation.h"
#include "ads/MaxMediation.h"
#include "engine/core/Application.h"
#include "services/AttributionManager.h"
#include "services/ConsentFlow.h"
#include "services/GameSettings.h"

using Tolvar::GameSettings;
using Tolvar::AdsManager::AdmobMediation;
using Tolvar::AdsManager::AdsManager;
using Tolvar::AdsManager::AdUnitInfo;
using Tolvar::AdsManager::MaxMediation;
using vesk::Debug;

namespace {

/// Without the ads manager (screen tests, a run built without ad services) there is nothing to show.
bool Networks() { return AdsManager::HasInstance(); }

template <class T>
T* FindAdapter() {
  if (!Networks()) return nullptr;
  for (auto& m : AdsManager::Instance()->adsMediations)
    if (T* t = dynamic_cast<T*>(m.get())) return t;
  return nullptr;
}

}  // namespace

// ---- start ----

void VeskAdController::Start() {
  AdController::Start();
  if (!handlersBound_) {
    handlersBound_ = true;
    vesk::Ref<VeskAdController> self(this);
    AdsManager::AddBannerAdLoadSuccessListener([self](const AdReportInfo& r) {
      if (self) self->OnAdmobBannerLoadSuccess(r);
    });
  }
  // An adapter that became ready before this policy existed would otherwise never have its units loaded.
  if (Networks())
    for (auto& m : AdsManager::Instance()->adsMediations)
      if (m && m->IsInitialized()) OnAdsMediationReadyHandler(m.get());
  StartCoroutine(StartSequence());
}

vesk::Task VeskAdController::StartSequence() {
  OnRemoteConfigUpdated();
  // The consent flow is started with the ad services; the policy waits for its end.
  if (Tolvar::ConsentFlow::HasInstance()) co_await Tolvar::ConsentFlow::WaitConsentFlowComplete();
  if (Networks()) AdsManager::SetTimeToUnlockRewardedAd(0);
}

void VeskAdController::OnRemoteConfigUpdated() {
  GameSettings* s = GameSettings::Instance();
  if (!s->mrec_ad_id.empty()) DefaultMRecAdUnitId = s->mrec_ad_id;
  if (!s->open_ad_id.empty()) DefaultAppOpenAdUnitId = s->open_ad_id;
  if (!Networks()) return;
  if (MaxMediation* max = FindAdapter<MaxMediation>(); max && !DefaultMRecAdUnitId.empty())
    AdsManager::AddNewMRecAdUnitInfo(DefaultMRecAdUnitId, AdUnitInfo(max, 5));
  if (AdmobMediation* admob = FindAdapter<AdmobMediation>(); admob && !DefaultAppOpenAdUnitId.empty())
    AdsManager::AddNewAppOpenAdUnitInfo(DefaultAppOpenAdUnitId, AdUnitInfo(admob, 5));
  // Banners switched on remotely after the adapters started: their views are made now.
  for (auto& m : AdsManager::Instance()->adsMediations)
    if (m && m->IsInitialized()) PreloadBanners(m.get());
}

void VeskAdController::PreloadBanners(AdsMediation* mediation) {
  // Switched off means not asked for at all: a preloaded banner is a request and records an impression.
  if (AdsManager::IsBannerAdsRemoved()) return;
  if (auto* max = dynamic_cast<MaxMediation*>(mediation)) {
    if (maxBannerMade_ || DefaultBannerAdUnitId.empty()) return;
    maxBannerMade_ = true;
    max->CreateBannerView(DefaultBannerAdUnitId, vesk::Color(1, 1, 1, 0));
  } else if (auto* admob = dynamic_cast<AdmobMediation*>(mediation)) {
    if (admobBannerPreloaded_ || AdmobBannerAdUnitId.empty()) return;
    admobBannerPreloaded_ = true;
    admob->LoadBannerAd(AdmobBannerAdUnitId);
  }
}

void VeskAdController::OnAdsMediationReadyHandler(AdsMediation* mediation) {
  if (auto* max = dynamic_cast<MaxMediation*>(mediation)) {
    Debug::Log("MySimpleAdController: Load max ad");
    PreloadBanners(max);
    if (!DefaultMRecAdUnitId.empty()) max->CreateMRecView(DefaultMRecAdUnitId);
    if (!DefaultRewardedAdUnitId.empty()) AdsManager::LoadRewardedAd(DefaultRewardedAdUnitId);
    if (!DefaultInterAdUnitId.empty()) AdsManager::LoadInterAd(DefaultInterAdUnitId);
  } else if (auto* admob = dynamic_cast<AdmobMediation*>(mediation)) {
    Debug::Log("MySimpleAdController: Load admob ad");
    PreloadBanners(admob);
    if (!DefaultAppOpenAdUnitId.empty()) AdsManager::LoadAppOpenAd(DefaultAppOpenAdUnitId);
    if (!IN_Image.empty()) AdsManager::LoadInterAd(IN_Image);
  }
  // The third network serves nothing in this game.
}

void VeskAdController::Attribution(const char* event) {
  attributionEvents.emplace_back(event);
  Tolvar::Analytics::AttributionManager::LogEvent(event);
}

// ---- interstitials ----

bool VeskAdController::CanShowInterAd(const std::string& adUnitId) {
  return Networks() && AdsManager::IsInterAdReady(adUnitId);
}

bool VeskAdController::ShowInterAd(const std::string& placement, const std::string& adUnitId, Action beforeShow) {
  interRequests.push_back(placement);
  Attribution("af_inters_call_show");
  if (!GameSettings::Instance()->enable_inter_ad || !Networks() || !AdsManager::CheckInterPassedCappingTime())
    return false;
  Attribution("af_inters_passed_capping_time");
  // Availability is that of the default unit, whichever unit is asked for.
  if (!AdsManager::CheckInterAvailable(DefaultInterAdUnitId)) return false;
  Attribution("af_inters_available");
  return AdsManager::ShowInterAd(placement, adUnitId, std::move(beforeShow));
}

void VeskAdController::SetTimeInterAd() { SetCustomTimeInterAd(GameSettings::Instance()->inter_ad_countdown); }

void VeskAdController::SetCustomTimeInterAd(int seconds) {
  interLockSeconds = seconds;
  if (Networks()) AdsManager::SetTimeToUnlockInterAd(AdsManager::Clock() + static_cast<float>(seconds));
}

void VeskAdController::OnInterAdClosed(const AdReportInfo&) { UpdateInterAdShowTime(); }

void VeskAdController::UpdateInterAdShowTime() {
  AdsMediation::OnMainThread([] {
    if (Networks())
      AdsManager::SetTimeToUnlockInterAd(AdsManager::Clock() +
                                         static_cast<float>(GameSettings::Instance()->inter_ad_countdown));
  });
}

// ---- rewarded ----

bool VeskAdController::ShowRewardedAd(const std::string& placement, const std::string& adUnitId, Action success,
                                      Action beforeShow) {
  rewardedRequests.push_back(placement);
  Attribution("af_rewarded_call_show");
  if (grantRewardedAtOnce) {
    if (beforeShow) beforeShow();
    if (success) success();
    OnRewardedAdReceivedReward(AdReportInfo(adUnitId));
    return true;
  }
  // Rewarded ads switched off remotely mean "reward without an ad": that is decided before any readiness,
  // or the switch would refuse every reward instead.
  if (GameSettings::Instance()->remove_ads_rewarded) {
    if (Networks()) return AdsManager::ShowRewardedAd(placement, adUnitId, std::move(success), std::move(beforeShow));
    AdsMediation::OnMainThread([success, beforeShow] {
      if (beforeShow) beforeShow();
      if (success) success();
    });
    return true;
  }
  if (!Networks() || !AdsManager::IsRewardedAdReady(adUnitId)) {
    // The player pressed for a reward: the not-available listeners tell them, and the next ad is fetched.
    Debug::Log("VeskAdController: no rewarded ad ready for " + placement);
    AdsManager::RaiseRewardedAdNotAvailable(adUnitId);
    if (Networks() && !adUnitId.empty()) AdsManager::LoadRewardedAd(adUnitId);
    return false;
  }
  Attribution("af_rewarded_available");
  return AdsManager::ShowRewardedAd(placement, adUnitId, std::move(success), std::move(beforeShow));
}

void VeskAdController::OnRewardedAdReceivedReward(const AdReportInfo&) {
  UpdateInterAdShowTime();
  UpdateAppOpenAdShowTime();
}

void VeskAdController::UpdateAppOpenAdShowTime() {
  AdsMediation::OnMainThread([] {
    if (Networks())
      AdsManager::SetTimeToUnlockAppOpenAd(AdsManager::Clock() +
                                           static_cast<float>(GameSettings::Instance()->appopen_ad_countdown));
  });
}

// ---- app-open ----

bool VeskAdController::ShowAppOpenAd(const std::string& adUnitId) {
  if (!GameSettings::Instance()->enable_open_ad || !Networks()) return false;
  return AdsManager::ShowAppOpenAd(adUnitId, nullptr);
}

bool VeskAdController::CanShowAppOpenAd(const std::string& adUnitId) {
  return Networks() && AdsManager::IsAppOpenAdReady(adUnitId);
}

void VeskAdController::OnAppOpenAdClose(const AdReportInfo&) {
  UpdateAppOpenAdShowTime();
  UpdateInterAdShowTime();
}

void VeskAdController::SkipNextAOA() {
  if (Networks()) AdsManager::SkipAppOpenAdOnNextShowRequest();
}

void VeskAdController::OnApplicationPause(bool paused) {
  Debug::Log(std::string("VeskAdController: OnApplicationPause ") + (paused ? "True" : "False"));
  if (!paused) StartCoroutine(ResumeAppOpen());
}

vesk::Task VeskAdController::ResumeAppOpen() {
  // Real time: the game may come back with its time scale at 0 (a paused level).
  co_await vesk::WaitForSecondsRealtime{kResumeAppOpenDelay};
  ShowAppOpenAd(DefaultAppOpenAdUnitId);
}

// ---- banner and MREC ----

void VeskAdController::SetBanners(Banner b) {
  bannerOnScreen = b;
  if (!Networks()) return;
  if (!DefaultBannerAdUnitId.empty()) AdsManager::ShowBanner(DefaultBannerAdUnitId, b == Banner::Default);
  if (!AdmobBannerAdUnitId.empty()) AdsManager::ShowBanner(AdmobBannerAdUnitId, b == Banner::Collapsible);
}

void VeskAdController::StopSequence(vesk::Coroutine& c) {
  if (c) StopCoroutine(c);
  c = {};
}

void VeskAdController::ShowBannerAd(bool bu, bool isShowAdmob) {
  bannerShown = bu;
  bannerCollapsibleAllowed = bu && isShowAdmob;
  if (!GameSettings::Instance()->enable_banner_ad || !bu) {
    SetBanners(Banner::None);
    StopSequence(ieAdmobBannerOff);
    StopSequence(ieAdmobBannerOn);
    return;
  }
  if (!isAdmobBannerLoaded || !isShowAdmob) {
    SetBanners(Banner::Default);
    return;
  }
  SetBanners(Banner::Collapsible);
  StopSequence(ieAdmobBannerOff);
  Debug::Log("default start admobo capping off");
  ieAdmobBannerOff = StartCoroutine(CappingOff());
  StopSequence(ieAdmobBannerOn);
  Debug::Log("default start admobo capping on");
  ieAdmobBannerOn = StartCoroutine(CappingOn());
}

vesk::Task VeskAdController::CappingOff() {
  co_await vesk::WaitForSeconds{kAdmobBannerShowSeconds};
  ieAdmobBannerOff = {};
  Debug::Log("admobo capping off");
  SetBanners(Banner::Default);
  StopSequence(ieAdmobBannerOn);
  Debug::Log("start admobo capping on");
  ieAdmobBannerOn = StartCoroutine(CappingOn());
}

vesk::Task VeskAdController::CappingOn() {
  co_await vesk::WaitForSeconds{static_cast<float>(GameSettings::Instance()->admob_banner_capping)};
  ieAdmobBannerOn = {};
  if (!isAdmobBannerLoaded) co_return;
  Debug::Log("admobo capping on");
  SetBanners(Banner::Collapsible);
  StopSequence(ieAdmobBannerOff);
  Debug::Log("start admobo capping off");
  ieAdmobBannerOff = StartCoroutine(CappingOff());
}

void VeskAdController::OnAdmobBannerLoadSuccess(const AdReportInfo& info) {
  if (AdmobBannerAdUnitId.empty() || info.adUnitId != AdmobBannerAdUnitId) return;
  isAdmobBannerLoaded = true;
  Debug::Log("loaded admobo sac xet");
}

void VeskAdController::ShowMRECAd(bool bun) {
  if (!GameSettings::Instance()->enable_mrec_ad) return;
  mrecShown = bun;
  if (Networks() && !DefaultMRecAdUnitId.empty()) AdsManager::ShowMRec(DefaultMRecAdUnitId, bun);
}

void VeskAdController::LoadNativeAd(vesk::Ref<Tolvar::AdsManager::NativeAdView> view, Action onLoaded,
                                    Action onFailed) {
  if (Networks() && !DefaultNativeAdUnitId.empty())
    AdsManager::ShowNativeAd(std::move(view), DefaultNativeAdUnitId, std::move(onLoaded), std::move(onFailed));
}
