#include "ads/AdsManager.h"

#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "foundation/MainThreadDispatcher.h"
#include "services/ConsentFlow.h"
#include "services/GameSettings.h"

namespace Tolvar::AdsManager {
namespace {

using vesk::Debug;
using Utilities::MainThreadDispatcher;

std::string Quoted(const std::string& id) { return "\"" + id + "\""; }

const char* KindName(int k) {
  static const char* names[] = {"AppOpen", "Inter", "Rewarded"};
  return names[k];
}

/// The manager's handlers touch counters, tasks and listeners: an SDK thread hands them over first.
void OnMain(std::function<void()> fn) { AdsMediation::OnMainThread(std::move(fn)); }

/// Runs a public operation that looks a unit up; a missing unit is logged and answers `fallback`.
template <class R, class Fn>
R Guarded(R fallback, Fn fn) {
  try {
    return fn();
  } catch (const std::logic_error& e) {
    // A unit missing from its table, or mapped to an adapter without the format.
    Debug::LogError(e.what());
    return fallback;
  }
}

}  // namespace

// ---- events and registration ----

AdsManagerEvents& AdsManager::Events() { return vesk::Application::Current()->Service<AdsManagerEvents>(); }

float AdsManager::Clock() { return static_cast<float>(vesk::Time::fixedTime); }

bool AdsManager::IsAppOpenAdsRemoved() { return GameSettings::Instance()->remove_ads_app_open; }
bool AdsManager::IsBannerAdsRemoved() { return GameSettings::Instance()->remove_ads_banner; }
bool AdsManager::IsInterAdsRemoved() { return GameSettings::Instance()->remove_ads_inter; }
bool AdsManager::IsMRecAdsRemoved() { return GameSettings::Instance()->remove_ads_mrec; }
bool AdsManager::IsNativeAdsRemoved() { return GameSettings::Instance()->remove_ads_native; }
bool AdsManager::IsRewardedAdsRemoved() { return GameSettings::Instance()->remove_ads_rewarded; }

// ---- unit tables ----

namespace {
void Replace(AdsManager::UnitTable& table, const std::string& id, AdUnitInfo info) {
  table.Remove(id);
  if (!id.empty()) table.Set(id, info);
}

AdUnitInfo& Lookup(AdsManager::UnitTable& table, const char* format, const std::string& id) {
  if (!table.ContainsKey(id))
    throw std::out_of_range(std::string("AdsManager:Get") + format + "AdUnitInfo: AdUnit " + Quoted(id) + " not found");
  return table[id];
}
}  // namespace

void AdsManager::AddNewAppOpenAdUnitInfo(const std::string& id, AdUnitInfo i) { Replace(Instance()->appOpenAdUnitList, id, i); }
void AdsManager::AddNewBannerAdUnitInfo(const std::string& id, AdUnitInfo i) { Replace(Instance()->bannerAdUnitList, id, i); }
void AdsManager::AddNewInterAdUnitInfo(const std::string& id, AdUnitInfo i) { Replace(Instance()->interAdUnitList, id, i); }
void AdsManager::AddNewMRecAdUnitInfo(const std::string& id, AdUnitInfo i) { Replace(Instance()->mRecAdUnitList, id, i); }
void AdsManager::AddNewNativeAdUnitInfo(const std::string& id, AdUnitInfo i) { Replace(Instance()->nativeAdUnitList, id, i); }
void AdsManager::AddNewRewardedAdUnitInfo(const std::string& id, AdUnitInfo i) {
  Replace(Instance()->rewardedAdUnitList, id, i);
}

AdUnitInfo& AdsManager::GetAppOpenAdUnitInfo(const std::string& id) { return Lookup(appOpenAdUnitList, "AppOpen", id); }
AdUnitInfo& AdsManager::GetBannerAdUnitInfo(const std::string& id) { return Lookup(bannerAdUnitList, "Banner", id); }
AdUnitInfo& AdsManager::GetInterAdUnitInfo(const std::string& id) { return Lookup(interAdUnitList, "Inter", id); }
AdUnitInfo& AdsManager::GetMRecAdUnitInfo(const std::string& id) { return Lookup(mRecAdUnitList, "MRec", id); }
AdUnitInfo& AdsManager::GetNativeAdUnitInfo(const std::string& id) { return Lookup(nativeAdUnitList, "Native", id); }
AdUnitInfo& AdsManager::GetRewardedAdUnitInfo(const std::string& id) { return Lookup(rewardedAdUnitList, "Rewarded", id); }

AdsManager::UnitTable& AdsManager::Table(Kind kind) {
  switch (kind) {
    case Kind::AppOpen: return appOpenAdUnitList;
    case Kind::Inter: return interAdUnitList;
    case Kind::Rewarded: return rewardedAdUnitList;
  }
  return interAdUnitList;
}

AdUnitInfo* AdsManager::FindUnit(Kind kind, const std::string& id, const char* caller) {
  UnitTable& t = Table(kind);
  if (t.ContainsKey(id)) return &t[id];
  Debug::LogError(std::string("AdsManager:Get") + KindName(static_cast<int>(kind)) + "AdUnitInfo: AdUnit " + Quoted(id) +
                  " not found");
  (void)caller;
  return nullptr;
}

// ---- start sequence ----

void AdsManager::OnInitStartHandler() {
  SingletonServiceManager::OnInitStartHandler();
  MainThreadDispatcher::Instance();
  StartCoroutine(StartSequence());
}

vesk::Task AdsManager::StartSequence() {
  if (adsMediations.empty()) {
    Debug::LogError("AdsManager: adsMediations is empty");
    co_return;
  }
  static const char* steps[] = {"AdsManager:SetupAppOpenAdsEvents", "AdsManager:SetupBannerAdsEvents",
                                "AdsManager:SetupInterAdEvents",    "AdsManager:SetupMRecAdsEvents",
                                "AdsManager:SetupNativeAdEvents",   "AdsManager:SetupRewardedAdEvents"};
  for (int format = 0; format < 6; ++format) {
    Debug::Log(steps[format]);
    for (auto& m : adsMediations)
      if (m) SubscribeAdapter(m.get(), format);
  }
  co_await ConsentFlow::WaitConsentFlowComplete();
  // A completed flow whose answer does not allow ads (an error, or a refusal) keeps the SDKs off until the
  // privacy options change it.
  while (!ConsentFlow::AdsAllowed()) co_await vesk::WaitForSeconds{readyCheckInterval};
  for (auto& m : adsMediations)
    if (m) m->gameObject()->SetActive(true);
}

void AdsManager::SubscribeAdapter(AdsMediation* m, int format) {
  vesk::Ref<AdsManager> self(this);
  auto main = [self](std::function<void(AdsManager*)> fn) {
    OnMain([self, fn = std::move(fn)] {
      if (AdsManager* s = self.get()) fn(s);
    });
  };
  auto& ev = Events();
  (void)ev;
  // Each handler logs as "AdsManager:<handler>: <id>" and raises the manager's event.
  auto simple = [main](const char* handler, vesk::Event<const AdReportInfo&> AdsManagerEvents::*event, bool warning,
                       bool skipFlag) {
    std::string prefix = std::string("AdsManager:") + handler + ": ";
    return [main, prefix, event, warning, skipFlag](const std::string& id) {
      main([=](AdsManager* s) {
        if (warning)
          Debug::LogWarning(prefix + id);
        else
          Debug::Log(prefix + id);
        if (skipFlag) s->skipAppOpenAdOnNextShowRequest = true;
        (Events().*event).Invoke(AdReportInfo(id));
      });
    };
  };
  auto impression = [main](const char* handler, vesk::Event<const AdReportInfo&> AdsManagerEvents::*event,
                           bool logJson) {
    std::string prefix = std::string("AdsManager:") + handler + ": ";
    return [main, prefix, event, logJson](const std::string& id, const AdRevenueInfo& revenue) {
      main([=](AdsManager*) {
        Debug::Log(prefix + id);
        if (logJson) Debug::Log(prefix + ToJson(revenue).dump());
        (Events().*event).Invoke(AdReportInfo(id, revenue));
      });
    };
  };
  auto failedNoRetry = [main](const char* handler, vesk::Event<const AdReportInfo&> AdsManagerEvents::*event) {
    std::string prefix = std::string("AdsManager:") + handler + ": ";
    return [main, prefix, event](const std::string& id, const AdErrorInfo& error) {
      main([=](AdsManager*) {
        Debug::LogWarning(prefix + id);
        Debug::LogWarning(prefix + ToJson(error).dump());
        (Events().*event).Invoke(AdReportInfo(id, error));
      });
    };
  };
  auto loadSuccess = [main](Kind k) {
    return [main, k](const std::string& id) { main([=](AdsManager* s) { s->OnLoadSuccess(k, id); }); };
  };
  auto loadFailed = [main](Kind k) {
    return [main, k](const std::string& id, const AdErrorInfo& e) { main([=](AdsManager* s) { s->OnLoadFailed(k, id, e); }); };
  };
  auto showFailed = [main](Kind k) {
    return [main, k](const std::string& id, const AdErrorInfo& e) { main([=](AdsManager* s) { s->OnShowFailed(k, id, e); }); };
  };
  using E = AdsManagerEvents;
  switch (format) {
    case 0: {  // app-open
      AdEventCallbacks& c = m->AppOpenCallbacks;
      c._onAdLoadedEvent.AddListener(loadSuccess(Kind::AppOpen));
      c._onAdLoadFailedEvent.AddListener(loadFailed(Kind::AppOpen));
      c._onAdDisplayedEvent.AddListener(simple("OnAppOpenAdShowSuccessEvent", &E::onAppOpenAdShowSuccess, false, false));
      c._onAdFailedToDisplayEvent.AddListener(showFailed(Kind::AppOpen));
      c._onAdClickedEvent.AddListener(simple("OnAppOpenAdClickedEvent", &E::onAppOpenAdClicked, false, false));
      c._onAdImpressionEvent.AddListener(impression("OnAppOpenAdImpressionEvent", &E::onAppOpenAdImpression, true));
      c._onAdClosedEvent.AddListener([main](const std::string& id) {
        main([=](AdsManager*) {
          Debug::Log("AdsManager:OnAppOpenAdCloseEvent: " + id);
          AdsManager::LoadAppOpenAd(id);
          Events().onAppOpenAdClose.Invoke(AdReportInfo(id));
        });
      });
      break;
    }
    case 1: {  // banner
      AdEventCallbacks& c = m->BannerCallbacks;
      c._onAdLoadedEvent.AddListener(simple("OnBannerAdLoadSuccessEvent", &E::onBannerAdLoadSuccess, false, false));
      c._onAdLoadFailedEvent.AddListener(failedNoRetry("OnLoadFailedEvent", &E::onBannerAdLoadFailed));
      c._onAdClickedEvent.AddListener(simple("OnBannerAdClickedEvent", &E::onBannerAdClicked, false, true));
      c._onAdImpressionEvent.AddListener(impression("OnBannerAdImpressionEvent", &E::onBannerAdImpression, true));
      c._onAdExpandedEvent.AddListener(simple("OnBannerAdExpandedEvent", &E::onBannerAdExpanded, false, false));
      c._onAdCollapsedEvent.AddListener(simple("OnBannerAdCollapsedEvent", &E::onBannerAdCollapsed, false, false));
      break;
    }
    case 2: {  // interstitial
      AdEventCallbacks& c = m->InterCallbacks;
      c._onAdLoadedEvent.AddListener(loadSuccess(Kind::Inter));
      c._onAdLoadFailedEvent.AddListener(loadFailed(Kind::Inter));
      c._onAdDisplayedEvent.AddListener([main](const std::string& id) {
        main([=](AdsManager*) {
          Debug::Log("AdsManager:OnInterShowSuccessEvent " + id);
          Events().onInterAdShowSuccess.Invoke(AdReportInfo(id));
        });
      });
      c._onAdFailedToDisplayEvent.AddListener(showFailed(Kind::Inter));
      c._onAdClickedEvent.AddListener(simple("OnInterAdClicked", &E::onInterAdClicked, false, false));
      c._onAdImpressionEvent.AddListener(impression("OnInterImpressionEvent", &E::onInterAdImpression, false));
      c._onAdClosedEvent.AddListener([main](const std::string& id) {
        main([=](AdsManager*) {
          Debug::Log("AdsManager:OnInterAdClosedEvent: " + id);
          AdsManager::LoadInterAd(id);
          Events().onInterAdClose.Invoke(AdReportInfo(id));
        });
      });
      break;
    }
    case 3: {  // MREC
      AdEventCallbacks& c = m->MRecCallbacks;
      c._onAdLoadedEvent.AddListener(simple("OnMRecAdLoadSuccessEvent", &E::onMRecAdLoadSuccess, false, false));
      c._onAdLoadFailedEvent.AddListener(failedNoRetry("OnMRecAdLoadFailedEvent", &E::onMRecAdLoadFailed));
      c._onAdClickedEvent.AddListener(simple("OnMRecAdClickEvent", &E::onMRecAdClicked, false, true));
      c._onAdImpressionEvent.AddListener(impression("OnMRecAdImpressionEvent", &E::onMRecAdImpression, true));
      c._onAdExpandedEvent.AddListener(simple("OnMRecAdExpandedEvent", &E::onMRecAdExpanded, false, false));
      c._onAdCollapsedEvent.AddListener(simple("OnMRecAdCollapsedEvent", &E::onMRecAdCollapsed, false, false));
      break;
    }
    case 4: {  // native
      AdEventCallbacks& c = m->NativeCallbacks;
      c._onAdLoadedEvent.AddListener(simple("OnNativeAdLoadSuccessEvent", &E::onNativeAdLoadSuccess, false, false));
      c._onAdLoadFailedEvent.AddListener(failedNoRetry("HandleNativeAdFailedToLoad", &E::onNativeAdLoadFailed));
      c._onAdClickedEvent.AddListener(simple("OnNativeClickedEvent", &E::onNativeAdClicked, false, true));
      c._onAdImpressionEvent.AddListener(impression("OnNativeAdImpressionEvent", &E::onNativeAdImpression, true));
      break;
    }
    case 5: {  // rewarded
      AdEventCallbacks& c = m->RewardedAdCallbacks;
      c._onAdLoadedEvent.AddListener(loadSuccess(Kind::Rewarded));
      c._onAdLoadFailedEvent.AddListener(loadFailed(Kind::Rewarded));
      c._onAdDisplayedEvent.AddListener(
          simple("OnRewardedAdShowSuccessEvent", &E::onRewardedAdShowSuccess, false, false));
      c._onAdFailedToDisplayEvent.AddListener(showFailed(Kind::Rewarded));
      c._onAdClickedEvent.AddListener(simple("OnRewardedAdClickedEvent", &E::onRewardedAdClicked, false, false));
      c._onAdImpressionEvent.AddListener(
          impression("OnRewardedAdImpressionEvent", &E::onRewardedAdImpression, false));
      c._onAdReceivedRewardEvent.AddListener([main](const std::string& id, const AdReward&) {
        main([=](AdsManager* s) { s->OnReceivedReward(id); });
      });
      c._onAdClosedEvent.AddListener([main](const std::string& id) {
        main([=](AdsManager*) {
          Debug::Log("AdsManager:OnRewardedAdClosedEvent: " + id);
          AdsManager::LoadRewardedAd(id);
          Events().onRewardedAdClose.Invoke(AdReportInfo(id));
        });
      });
      break;
    }
  }
}

// ---- load tasks ----

void AdsManager::LoadAppOpenAd(const std::string& id) {
  AdsManager* m = Instance();
  m->StartCoroutine(m->Internal_Load(Kind::AppOpen, id));
}
void AdsManager::LoadInterAd(const std::string& id) {
  AdsManager* m = Instance();
  m->StartCoroutine(m->Internal_Load(Kind::Inter, id));
}
void AdsManager::LoadRewardedAd(const std::string& id) {
  AdsManager* m = Instance();
  m->StartCoroutine(m->Internal_Load(Kind::Rewarded, id));
}

vesk::Task AdsManager::Internal_Load(Kind kind, std::string id) {
  const std::string op = std::string("AdsManager:Internal_Load") + (kind == Kind::AppOpen ? "AppOpenAd"
                                                                    : kind == Kind::Inter ? "InterAd"
                                                                                          : "RewardedAd") + ": ";
  AdUnitInfo* unit = FindUnit(kind, id, "Internal_Load");
  if (!unit) co_return;
  if (unit->isLoading) {
    Debug::LogWarning(op + "Ad " + Quoted(id) + " on loading");
    co_return;
  }
  unit->isLoading = true;
  bool removed = kind == Kind::AppOpen ? IsAppOpenAdsRemoved() : kind == Kind::Inter ? IsInterAdsRemoved()
                                                                                     : IsRewardedAdsRemoved();
  if (removed) {
    Debug::Log(op + "ads removed");
    unit->isLoading = false;
    co_return;
  }
  if (ConsentFlow::ConsentRefused()) {
    // Consent was withdrawn on the privacy options: the SDKs keep running, but nothing new is requested.
    Debug::LogWarning(op + "consent does not allow ads");
    unit->isLoading = false;
    co_return;
  }
  if (id.empty()) {
    if (kind == Kind::Rewarded)
      Debug::LogWarning(op + "ad unit id is null or empty");
    else
      Debug::LogError(op + "ad unit id is null or empty");
    unit->isLoading = false;
    co_return;
  }
  if (kind != Kind::AppOpen) Debug::Log(op + "start to load");
  AdsMediation* adapter = unit->adsMediation;
  if (!adapter) {
    Debug::LogError(op + "no adapter serves " + Quoted(id));
    unit->isLoading = false;
    co_return;
  }
  bool ready = kind == Kind::AppOpen ? adapter->IsAppOpenAdReady(id)
               : kind == Kind::Inter ? adapter->IsInterAdReady(id)
                                     : adapter->IsRewardedAdReady(id);
  if (ready) {
    unit->isLoading = false;
    co_return;
  }
  float delay = static_cast<float>(unit->GetAdRetryDelay());
  if (delay > 0) co_await vesk::WaitForSeconds{delay};
  Debug::Log(op + (kind == Kind::Inter ? "loading $" : "loading ") + id);
  vesk::Ref<AdsMediation> adapterRef(adapter);
  try {
    if (kind == Kind::AppOpen)
      co_await adapter->LoadAppOpenAd(id);
    else if (kind == Kind::Inter)
      co_await adapter->LoadInterAd(id);
    else
      co_await adapter->LoadRewardedAd(id);
  } catch (const MediationCantStart&) {
    // Already reported through the load-failed callback, which retries.
  } catch (const std::exception& e) {
    // Anything else (a format the adapter does not offer) would leave the unit loading for good.
    Debug::LogError(op + e.what());
    if (AdUnitInfo* u = FindUnit(kind, id, "Internal_Load")) u->isLoading = false;
  }
}

// ---- show rules ----

bool AdsManager::IsInterAdReady(const std::string& id) {
  if (id.empty()) {
    Debug::LogWarning("AdsManager:IsInterAdReady: ad unit id is null or empty");
    return false;
  }
  return Guarded(false, [&] {
    AdUnitInfo& u = Instance()->GetInterAdUnitInfo(id);
    return !IsInterAdsRemoved() && u.adsMediation && u.adsMediation->IsInterAdReady(id) &&
           Clock() > Instance()->timeToUnlockInterAd;
  });
}

bool AdsManager::IsRewardedAdReady(const std::string& id) {
  if (id.empty()) {
    Debug::LogWarning("AdsManager:IsRewardedAdReady: ad unit id is null or empty");
    return false;
  }
  return Guarded(false, [&] {
    AdUnitInfo& u = Instance()->GetRewardedAdUnitInfo(id);
    return u.adsMediation && u.adsMediation->IsRewardedAdReady(id) && Clock() > Instance()->timeToUnlockRewardedAd;
  });
}

bool AdsManager::IsAppOpenAdReady(const std::string& id) {
  if (id.empty()) {
    Debug::LogWarning("AdsManager:IsAppOpenAdReady: ad unit id is null or empty");
    return false;
  }
  return Guarded(false, [&] {
    AdsManager* m = Instance();
    AdUnitInfo& u = m->GetAppOpenAdUnitInfo(id);
    return !IsAppOpenAdsRemoved() && u.adsMediation && u.adsMediation->IsAppOpenAdReady(id) &&
           Clock() >= m->timeToUnlockAppOpenAd && !m->skipAppOpenAdOnNextShowRequest;
  });
}

bool AdsManager::ShowInterAd(const std::string& placement, const std::string& id, Action preShow) {
  Debug::Log("AdsManager:ShowInterAd");
  Events().onInterAdCall.Invoke(placement);
  return Guarded(false, [&] {
    AdsManager* m = Instance();
    AdUnitInfo& u = m->GetInterAdUnitInfo(id);
    if (!IsInterAdReady(id)) {
      Debug::Log("AdsManager:ShowInterAd: " + Quoted(id) + " not ready");
      if (!IsInterAdsRemoved() && !(u.adsMediation && u.adsMediation->IsInterAdReady(id))) LoadInterAd(id);
      return false;
    }
    Debug::Log("AdsManager:ShowInterAd: " + Quoted(id) + " ready to show");
    m->skipAppOpenAdOnNextShowRequest = true;
    vesk::Ref<AdsManager> self(m);
    vesk::Ref<AdsMediation> adapter(u.adsMediation);
    MainThreadDispatcher::RunOnMainThread([self, adapter, id, preShow] {
      if (preShow) preShow();
      // A show the adapter could not hand to its SDK is a show failure, not a silent success.
      if (!adapter || !adapter->ShowInterAd(id))
        if (AdsManager* s = self.get()) s->OnShowFailed(Kind::Inter, id, AdErrorInfo::Synthetic("Ad could not be shown"));
    });
    return true;
  });
}

bool AdsManager::ShowRewardedAd(const std::string& placement, const std::string& id, Action success, Action preShow) {
  Debug::Log("AdsManager:ShowRewardedAd");
  Events().onRewardedAdCall.Invoke(placement);
  if (IsRewardedAdsRemoved()) {
    MainThreadDispatcher::RunOnMainThread([success, preShow] {
      if (preShow) preShow();
      if (success) success();
      Events().onRewardedAdSkipped.Invoke();
    });
    return true;
  }
  return Guarded(false, [&] {
    AdsManager* m = Instance();
    AdUnitInfo& u = m->GetRewardedAdUnitInfo(id);
    if (!IsRewardedAdReady(id)) {
      Debug::Log("AdsManager:ShowRewardedAd: " + Quoted(id) + " not ready");
      Events().onRewardedAdNotAvailable.Invoke(id);
      if (!(u.adsMediation && u.adsMediation->IsRewardedAdReady(id))) LoadRewardedAd(id);
      return false;
    }
    Debug::Log("AdsManager:ShowRewardedAd: ready to show");
    m->skipAppOpenAdOnNextShowRequest = true;
    m->rewardAdsAction = std::move(success);
    vesk::Ref<AdsManager> self(m);
    vesk::Ref<AdsMediation> adapter(u.adsMediation);
    MainThreadDispatcher::RunOnMainThread([self, adapter, id, preShow] {
      if (preShow) preShow();
      if (!adapter || !adapter->ShowRewardedAd(id))
        if (AdsManager* s = self.get())
          s->OnShowFailed(Kind::Rewarded, id, AdErrorInfo::Synthetic("Ad could not be shown"));
    });
    return true;
  });
}

bool AdsManager::ShowAppOpenAd(const std::string& id, Action preShow) {
  return Guarded(false, [&] {
    AdsManager* m = Instance();
    AdUnitInfo& u = m->GetAppOpenAdUnitInfo(id);
    if (!IsAppOpenAdReady(id)) {
      Debug::Log("AdsManager:ShowAppOpenAd: " + Quoted(id) + "  not ready");
      m->skipAppOpenAdOnNextShowRequest = false;
      if (!IsAppOpenAdsRemoved() && !(u.adsMediation && u.adsMediation->IsAppOpenAdReady(id))) LoadAppOpenAd(id);
      return false;
    }
    Debug::Log("AdsManager:ShowAppOpenAd: " + Quoted(id) + " ready to show");
    vesk::Ref<AdsManager> self(m);
    vesk::Ref<AdsMediation> adapter(u.adsMediation);
    MainThreadDispatcher::RunOnMainThread([self, adapter, id, preShow] {
      if (preShow) preShow();
      if (!adapter || !adapter->ShowAppOpenAd(id))
        if (AdsManager* s = self.get()) s->OnShowFailed(Kind::AppOpen, id, AdErrorInfo::Synthetic("Ad could not be shown"));
    });
    m->skipAppOpenAdOnNextShowRequest = false;
    return true;
  });
}

void AdsManager::ShowBanner(const std::string& id, bool isShow) {
  Debug::Log(std::string("AdsManager:ShowBanner: ") + (isShow ? "True" : "False"));
  if (id.empty()) {
    Debug::LogWarning("AdsManager:ShowBanner: ad unit id is null or empty");
    return;
  }
  Guarded(0, [&] {
    AdsManager* m = Instance();
    AdUnitInfo& u = m->GetBannerAdUnitInfo(id);
    if (u.adsMediation) m->StartCoroutine(u.adsMediation->ShowBanner(id, isShow && !IsBannerAdsRemoved()));
    return 0;
  });
}

void AdsManager::ShowMRec(const std::string& id, bool isShow) {
  Debug::Log(std::string("AdsManager:ShowMRec: ") + (isShow ? "True" : "False"));
  if (id.empty()) {
    Debug::LogWarning("AdsManager:ShowMRec: ad unit id is null or empty");
    return;
  }
  Guarded(0, [&] {
    AdsManager* m = Instance();
    AdUnitInfo& u = m->GetMRecAdUnitInfo(id);
    if (u.adsMediation) m->StartCoroutine(u.adsMediation->ShowMRec(id, isShow && !IsMRecAdsRemoved()));
    return 0;
  });
}

void AdsManager::ShowNativeAd(vesk::Ref<NativeAdView> view, const std::string& id, Action onLoaded, Action onLoadFailed) {
  if (IsNativeAdsRemoved()) return;
  Guarded(0, [&] {
    AdsManager* m = Instance();
    AdUnitInfo& u = m->GetNativeAdUnitInfo(id);
    if (u.adsMediation) m->StartCoroutine(u.adsMediation->LoadNativeAd(view, id, onLoaded, onLoadFailed));
    return 0;
  });
}

bool AdsManager::CheckInterPassedCappingTime() {
  if (IsInterAdsRemoved()) return false;
  return Clock() > Instance()->timeToUnlockInterAd;
}

bool AdsManager::CheckInterAvailable(const std::string& id) {
  if (IsInterAdsRemoved()) return false;
  return Guarded(false, [&] {
    AdUnitInfo& u = Instance()->GetInterAdUnitInfo(id);
    return u.adsMediation && u.adsMediation->IsInterAdReady(id);
  });
}

void AdsManager::OnAdsMediationReady(AdsMediation* mediation) {
  Debug::Log("AdsManager:OnAdsMediationReady: " + std::string(mediation ? mediation->typeName() : "null") +
             " init succeed");
  Events().onAdsMediationReady.Invoke(mediation);
}

void AdsManager::OnRemoteConfigUpdated() {
  AdsManager* m = Instance();
  if (IsBannerAdsRemoved())
    for (const std::string& id : std::vector<std::string>(m->bannerAdUnitList.Keys())) ShowBanner(id, false);
  if (IsMRecAdsRemoved())
    for (const std::string& id : std::vector<std::string>(m->mRecAdUnitList.Keys())) ShowMRec(id, false);
}

// ---- adapter event handlers (main thread) ----

namespace {
const char* HandlerName(int kind, const char* what) {
  static const char* names[3][3] = {
      {"OnAppOpenAdLoadSuccessEvent", "OnAppOpenAdLoadFailedEvent", "OnAppOpenAdShowFailedEvent"},
      {"OnInterAdLoadSuccessEvent", "OnInterAdLoadFailedEvent", "OnInterShowFailedEvent"},
      {"OnRewardedAdLoadSuccessEvent", "OnRewardedAdLoadFailedEvent", "OnRewardedAdShowFailedEvent"}};
  int w = std::string(what) == "success" ? 0 : std::string(what) == "failed" ? 1 : 2;
  return names[kind][w];
}
}  // namespace

void AdsManager::OnLoadSuccess(Kind kind, const std::string& id) {
  Debug::Log(std::string("AdsManager:") + HandlerName(static_cast<int>(kind), "success") + ": " + id);
  if (AdUnitInfo* u = FindUnit(kind, id, "OnLoadSuccess")) u->CountAdRetryAttempt(true);
  AdsManagerEvents& e = Events();
  (kind == Kind::AppOpen ? e.onAppOpenAdLoadSuccess : kind == Kind::Inter ? e.onInterAdLoadSuccess
                                                                          : e.onRewardedAdLoadSuccess)
      .Invoke(AdReportInfo(id));
}

void AdsManager::OnLoadFailed(Kind kind, const std::string& id, const AdErrorInfo& error) {
  std::string prefix = std::string("AdsManager:") + HandlerName(static_cast<int>(kind), "failed") + ": ";
  Debug::LogWarning(prefix + id);
  Debug::LogWarning(prefix + ToJson(error).dump());
  if (AdUnitInfo* u = FindUnit(kind, id, "OnLoadFailed")) {
    u->CountAdRetryAttempt(false);
    StartCoroutine(Internal_Load(kind, id));
  }
  AdsManagerEvents& e = Events();
  (kind == Kind::AppOpen ? e.onAppOpenAdLoadFailed : kind == Kind::Inter ? e.onInterAdLoadFailed
                                                                         : e.onRewardedAdLoadFailed)
      .Invoke(AdReportInfo(id, error));
}

void AdsManager::OnShowFailed(Kind kind, const std::string& id, const AdErrorInfo& error) {
  std::string prefix = std::string("AdsManager:") + HandlerName(static_cast<int>(kind), "show") + ": ";
  Debug::LogWarning(prefix + id);
  Debug::LogWarning(prefix + ToJson(error).dump());
  AdsManagerEvents& e = Events();
  if (kind == Kind::Rewarded) {
    // A show that failed pays nothing, even if a stray reward callback follows.
    rewardAdsAction = nullptr;
    LoadRewardedAd(id);
    e.onRewardedAdShowFailed.Invoke(AdReportInfo(id, error));
  } else if (kind == Kind::Inter) {
    LoadInterAd(id);
    e.onInterAdShowFailed.Invoke(AdReportInfo(id, error));
  } else {
    e.onAppOpenAdShowFailed.Invoke(AdReportInfo(id, error));
  }
}

void AdsManager::OnReceivedReward(const std::string& id) {
  Debug::Log("AdsManager:OnRewardedAdReceivedRewardEvent: " + id);
  // Taken and cleared: a duplicate or late reward callback of the same show grants nothing more.
  Action action = std::exchange(rewardAdsAction, nullptr);
  if (action) {
    ++Events().rewardsGranted;
    action();
  }
  else
    Debug::LogWarning("AdsManager:OnRewardedAdReceivedRewardEvent: no reward pending for " + id);
  Events().onRewardedAdReceivedReward.Invoke(AdReportInfo(id));
}

}  // namespace Tolvar::AdsManager
