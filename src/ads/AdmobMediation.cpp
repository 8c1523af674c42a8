#include "ads/AdmobMediation.h"

#include "ads/NativeAdView.h"
#include "engine/core/Application.h"
#include "foundation/MainThreadDispatcher.h"
#include "sdk/AdsRuntime.h"

namespace Tolvar::AdsManager {

namespace ma = sdk::mobileads;
using vesk::Debug;

namespace {
AdErrorInfo ErrorOf(const ma::AdError& e) { return AdErrorInfo{e.GetCode(), e.GetMessage(), e.ToString()}; }
}  // namespace

double AdmobMediation::LocalNow() { return vesk::Application::Current()->deviceClock().NowLocalSeconds(); }

AdRevenueInfo AdmobMediation::GetAdRevenueInfo(const ma::AdValue& value, const std::string& id, const std::string& label) {
  return AdmobRevenueInfo(value.Value, value.CurrencyCode, id, label);
}

vesk::Task AdmobMediation::StartTask() {
  co_await ServiceManager::StartTask();
  ma::AdsSdk::SetEventsOnMainThread(RaiseAdEventsOnMainThread);
  ma::AdsSdk::SetPauseOnBackground(iOSAppPauseOnBackground);
  vesk::Ref<AdmobMediation> self(this);
  ma::AdsSdk::Initialize([self](const ma::InitializationStatus* status) {
    std::shared_ptr<ma::InitializationStatus> copy = status ? std::make_shared<ma::InitializationStatus>(*status) : nullptr;
    OnMainThread([self, copy] {
      AdmobMediation* m = self.get();
      if (!m) return;
      if (!copy) {
        Debug::LogError("AdmobMediation: Google Mobile Ads initialization failed.");
        m->OnInitFailedHandler();
        return;
      }
      for (const auto& [name, state] : copy->adapterStates)
        Debug::Log("AdmobMediation: Adapter " + name + " is " + state);
      Debug::Log("AdmobMediation: Google Mobile Ads initialization complete.");
      m->OnInitSucceedHandler();
    });
  });
}

void AdmobMediation::OnDestroy() {
  AdsMediation::OnDestroy();
  DestroyAppOpenAd();
  DestroyInterAd();
  DestroyBannerView();
}

// ---- app-open ----

bool AdmobMediation::IsAppOpenAdReady(const std::string&) {
  return _appOpenAd && _appOpenAd->CanShowAd() && LocalNow() < appOpenAdExpireTime;
}

bool AdmobMediation::ShowAppOpenAd(const std::string& id) {
  Debug::Log("AdmobMediation:ShowAppOpenAd");
  if (!IsAppOpenAdReady(id)) return false;
  Debug::Log("AdmobMediation:ShowAppOpenAd: Showing app open ad.");
  _appOpenAd->Show();
  return true;
}

void AdmobMediation::DestroyAppOpenAd() {
  if (!_appOpenAd) return;
  Debug::Log("AdmobMediation: Destroying app open ad.");
  _appOpenAd->Destroy();
  _appOpenAd.reset();
}

vesk::Task AdmobMediation::LoadAppOpenAd(std::string id) {
  co_await AdsMediation::LoadAppOpenAd(id);
  DestroyAppOpenAd();
  Debug::Log("AdmobMediation:LoadAppOpenAd: Loading app open ad \"" + id + "\".");
  vesk::Ref<AdmobMediation> self(this);
  ma::LoadAppOpenAd(id, ma::AdRequest{}, [self, id](std::shared_ptr<ma::AppOpenAd> ad, const ma::AdError* error) {
    std::shared_ptr<ma::AdError> err = error ? std::make_shared<ma::AdError>(*error) : nullptr;
    OnMainThread([self, id, ad, err] {
      AdmobMediation* m = self.get();
      if (!m) return;
      if (err) {
        m->AppOpenCallbacks._onAdLoadFailedEvent.Invoke(id, ErrorOf(*err));
      } else if (ad) {
        m->_appOpenAd = ad;
        m->appOpenAdExpireTime = LocalNow() + TIMEOUT;
        m->RegisterAppOpenAdEventHandlers(id);
        m->AppOpenCallbacks._onAdLoadedEvent.Invoke(id);
      } else {
        Debug::LogError("AdmobMediation: Unexpected error: App open ad load event fired with  null ad and null error.");
        m->AppOpenCallbacks._onAdLoadFailedEvent.Invoke(id, AdErrorInfo::Synthetic("Admob AppOpen Ad unknown error"));
      }
    });
  });
}

namespace {
/// Handlers of a full-screen ad, each handed to the main thread with the unit id it was loaded for.
ma::FullScreenHandlers Handlers(vesk::Ref<AdmobMediation> self, AdEventCallbacks AdsMediation::*bundle,
                                const std::string& id, const char* label, const char* impressionLog) {
  auto on = [self, bundle](std::function<void(AdEventCallbacks&)> fn) {
    AdsMediation::OnMainThread([self, bundle, fn] {
      if (AdmobMediation* m = self.get()) fn(m->*bundle);
    });
  };
  ma::FullScreenHandlers h;
  std::string lbl = label, imp = impressionLog;
  h.OnPaid = [on, id, lbl](ma::AdValue v) {
    on([=](AdEventCallbacks& c) { c._onAdImpressionEvent.Invoke(id, AdmobMediation::GetAdRevenueInfo(v, id, lbl)); });
  };
  h.OnImpression = [on, imp] { on([imp](AdEventCallbacks&) { Debug::Log(imp); }); };
  h.OnClicked = [on, id] { on([id](AdEventCallbacks& c) { c._onAdClickedEvent.Invoke(id); }); };
  h.OnOpened = [on, id] { on([id](AdEventCallbacks& c) { c._onAdDisplayedEvent.Invoke(id); }); };
  h.OnClosed = [on, id] { on([id](AdEventCallbacks& c) { c._onAdClosedEvent.Invoke(id); }); };
  h.OnPresentFailed = [on, id](ma::AdError e) {
    on([id, e](AdEventCallbacks& c) { c._onAdFailedToDisplayEvent.Invoke(id, ErrorOf(e)); });
  };
  return h;
}
}  // namespace

void AdmobMediation::RegisterAppOpenAdEventHandlers(const std::string& id) {
  if (_appOpenAd)
    _appOpenAd->SetHandlers(Handlers(vesk::Ref<AdmobMediation>(this), &AdsMediation::AppOpenCallbacks, id, "APPOPEN",
                                     "AdmobMediation: App open ad recorded an impression."));
}

// ---- interstitial ----

bool AdmobMediation::IsInterAdReady(const std::string&) { return _interAd && _interAd->CanShowAd(); }

bool AdmobMediation::ShowInterAd(const std::string& id) {
  Debug::Log("AdmobMediation:ShowInterAd");
  if (!IsInterAdReady(id)) return false;
  Debug::Log("AdmobMediation:ShowInterAd: Showing inter ad.");
  _interAd->Show();
  return true;
}

void AdmobMediation::DestroyInterAd() {
  if (!_interAd) return;
  Debug::Log("AdmobMediation: Destroying inter ad.");
  _interAd->Destroy();
  _interAd.reset();
}

vesk::Task AdmobMediation::LoadInterAd(std::string id) {
  co_await AdsMediation::LoadInterAd(id);
  DestroyInterAd();
  Debug::Log("AdmobMediation:LoadInterAd: Loading inter ad.");
  vesk::Ref<AdmobMediation> self(this);
  ma::LoadInterstitialAd(id, ma::AdRequest{}, [self, id](std::shared_ptr<ma::InterstitialAd> ad, const ma::AdError* error) {
    std::shared_ptr<ma::AdError> err = error ? std::make_shared<ma::AdError>(*error) : nullptr;
    OnMainThread([self, id, ad, err] {
      AdmobMediation* m = self.get();
      if (!m) return;
      if (err) {
        m->InterCallbacks._onAdLoadFailedEvent.Invoke(id, ErrorOf(*err));
      } else if (ad) {
        m->InterCallbacks._onAdLoadedEvent.Invoke(id);
        m->_interAd = ad;
        m->RegisterInterAdEventHandlers(id);
      } else {
        Debug::LogError(
            "AdmobMediation:LoadInterAd: Unexpected error: Inter ad load event fired with  null ad and null error.");
        m->InterCallbacks._onAdLoadFailedEvent.Invoke(id, AdErrorInfo::Synthetic("Admob Inter Ad unknown error"));
      }
    });
  });
}

void AdmobMediation::RegisterInterAdEventHandlers(const std::string& id) {
  if (_interAd)
    _interAd->SetHandlers(Handlers(vesk::Ref<AdmobMediation>(this), &AdsMediation::InterCallbacks, id, "INTER",
                                   "AdmobMediation: Inter ad recorded an impression."));
}

// ---- collapsible bottom banner ----

void AdmobMediation::CreateBannerView(const std::string& id) {
  Debug::Log("Creating banner view");
  if (bannerView) DestroyBannerView();
  bannerView = std::make_shared<ma::BannerView>(
      id, ma::AdSize::AnchoredAdaptive(ma::AdSize::FullWidth),
      ma::AdPosition::Bottom);
  ListenToAdEvents(id);
}

void AdmobMediation::DestroyBannerView() {
  if (!bannerView) return;
  Debug::Log("Destroying banner view.");
  bannerView->Destroy();
  bannerView.reset();
}

void AdmobMediation::ListenToAdEvents(const std::string& id) {
  Debug::Log("Is banner view nuil?: " + (bannerView ? bannerView->ToString() : std::string("null")));
  if (!bannerView) return;
  vesk::Ref<AdmobMediation> self(this);
  std::weak_ptr<ma::BannerView> view = bannerView;
  auto on = [self](std::function<void(AdmobMediation&)> fn) {
    OnMainThread([self, fn] {
      if (AdmobMediation* m = self.get()) fn(*m);
    });
  };
  ma::BannerHandlers h;
  h.OnLoaded = [on, id, view] {
    on([id, view](AdmobMediation& m) {
      auto v = view.lock();
      Debug::Log("Banner view loaded an ad with response : " + (v ? v->GetResponseInfo() : std::string()));
      m.BannerCallbacks._onAdLoadedEvent.Invoke(id);
    });
  };
  h.OnLoadFailed = [on, id](ma::AdError e) {
    on([id, e](AdmobMediation& m) {
      // A no-fill is the network's answer, not a fault of the game: a warning, as for every other load.
      Debug::LogWarning("Banner view failed to load an ad with error : " + e.ToString());
      m.BannerCallbacks._onAdLoadFailedEvent.Invoke(id, ErrorOf(e));
    });
  };
  h.OnPaid = [on, id](ma::AdValue v) {
    on([id, v](AdmobMediation& m) {
      Debug::Log("Banner view paid " + std::to_string(v.Value) + " " + v.CurrencyCode + ".");
      m.BannerCallbacks._onAdImpressionEvent.Invoke(id, GetAdRevenueInfo(v, id, "BANNER"));
    });
  };
  h.OnImpression = [on] { on([](AdmobMediation&) { Debug::Log("Banner view recorded an impression."); }); };
  h.OnClicked = [on, id] {
    on([id](AdmobMediation& m) {
      Debug::Log("Banner view was clicked.");
      m.BannerCallbacks._onAdClickedEvent.Invoke(id);
    });
  };
  h.OnOpened = [on, id] {
    on([id](AdmobMediation& m) {
      Debug::Log("Banner view full screen content opened.");
      m.BannerCallbacks._onAdDisplayedEvent.Invoke(id);
    });
  };
  h.OnClosed = [on, id] {
    on([id](AdmobMediation& m) {
      Debug::Log("Banner view full screen content closed.");
      m.BannerCallbacks._onAdClosedEvent.Invoke(id);
    });
  };
  bannerView->SetHandlers(std::move(h));
}

void AdmobMediation::LoadBannerAd(const std::string& id) {
  if (!bannerView) CreateBannerView(id);
  ma::AdRequest request;
  request.Extras["collapsible"] = "bottom";
  Debug::Log("Loading banner ad.");
  bannerView->LoadAd(request);
  bannerView->Hide();  // preloaded hidden
}

vesk::Task AdmobMediation::ShowBanner(std::string id, bool isShow) {
  co_await AdsMediation::ShowBanner(id, isShow);
  if (isShow) {
    Debug::Log("Show admobo banner");
    if (!bannerView) CreateBannerView(id);
    ma::AdRequest request;
    request.Extras["collapsible"] = "bottom";
    Debug::Log("Loading banner ad.");
    bannerView->LoadAd(request);
  } else {
    Debug::Log("Hide admobo banner");
    DestroyBannerView();
  }
}

// ---- native ads ----

vesk::Task AdmobMediation::LoadNativeAd(vesk::Ref<NativeAdView> view, std::string id, NativeCallback onLoaded,
                                        NativeCallback onLoadFailed) {
  co_await AdsMediation::LoadNativeAd(view, id, onLoaded, onLoadFailed);
  Debug::Log("AdmobMediation:LoadNativeAd: loading $" + id);
  auto loader = std::make_shared<ma::AdLoader>(id);
  loader->ForNativeAd();
  loader = loader->Build();
  vesk::Ref<AdmobMediation> self(this);
  std::weak_ptr<ma::AdLoader> weak = loader;
  ma::NativeLoaderHandlers h;
  h.OnNativeLoadFailed = [self, weak, onLoadFailed](ma::AdError e) {
    OnMainThread([self, weak, onLoadFailed, e] {
      AdmobMediation* m = self.get();
      auto l = weak.lock();
      if (!m || !l) return;
      m->OnNativeLoadFailedEvent(l, e);
      if (onLoadFailed) onLoadFailed();
    });
  };
  h.OnNativeLoaded = [self, weak, onLoaded](std::shared_ptr<ma::NativeAd> ad) {
    OnMainThread([self, weak, onLoaded, ad] {
      AdmobMediation* m = self.get();
      auto l = weak.lock();
      if (!m || !l) return;
      m->OnNativeLoadedEvent(l, ad);
      if (onLoaded) onLoaded();
    });
  };
  h.OnNativeClicked = [self, id] {
    OnMainThread([self, id] {
      if (AdmobMediation* m = self.get()) m->NativeCallbacks._onAdClickedEvent.Invoke(id);
    });
  };
  loader->SetHandlers(std::move(h));
  viewsMap[loader] = view;
  loader->LoadAd(ma::AdRequest{});
}

void AdmobMediation::OnNativeLoadFailedEvent(const std::shared_ptr<ma::AdLoader>& loader, const ma::AdError& e) {
  viewsMap.erase(loader);
  NativeCallbacks._onAdLoadFailedEvent.Invoke(loader->unitId(), ErrorOf(e));
}

void AdmobMediation::OnNativeLoadedEvent(const std::shared_ptr<ma::AdLoader>& loader, std::shared_ptr<ma::NativeAd> ad) {
  const std::string id = loader->unitId();
  NativeCallbacks._onAdLoadedEvent.Invoke(id);
  auto it = viewsMap.find(loader);
  if (it == viewsMap.end()) return;
  vesk::Ref<NativeAdView> view = it->second;
  viewsMap.erase(it);
  if (!view) {
    Debug::LogWarning("AdmobMediation:HandleAdLoadedEvent: ad view destroyed");
    ad->Destroy();
    return;
  }
  vesk::Ref<AdmobMediation> self(this);
  ad->SetOnPaidEvent([self, id](ma::AdValue v) {
    OnMainThread([self, id, v] {
      if (AdmobMediation* m = self.get())
        m->NativeCallbacks._onAdImpressionEvent.Invoke(id, GetAdRevenueInfo(v, id, "NATIVE"));
    });
  });
  Utilities::MainThreadDispatcher::RunOnMainThread([self, view, ad, id] {
    NativeAdView* v = view.get();
    if (!v) {
      ad->Destroy();
      return;
    }
    try {
      v->AdRender(ad);
      v->gameObject()->SetActive(true);
    } catch (const NativeAdView::RegisterNativeAdviewException& e) {
      if (AdmobMediation* m = self.get()) m->OnRegisterNativeAdViewFailed(id, e.what());
    }
  });
}

void AdmobMediation::OnRegisterNativeAdViewFailed(const std::string& id, const std::string& viewName) {
  std::string text = "Can't register " + viewName + " view";
  Debug::LogError("AdmobMediation: " + text);
  NativeCallbacks._onAdFailedToDisplayEvent.Invoke(id, AdErrorInfo::Synthetic(text));
}

// ---- formats this network does not offer ----

bool AdmobMediation::IsRewardedAdReady(const std::string&) {
  throw NotImplementedError("AdmobMediation:IsRewardedAdReady: not implemented");
}
bool AdmobMediation::ShowRewardedAd(const std::string&) {
  throw NotImplementedError("AdmobMediation:ShowRewardedAd: not implemented");
}
vesk::Task AdmobMediation::LoadRewardedAd(std::string) {
  throw NotImplementedError("AdmobMediation:LoadRewardedAd: not implemented");
  co_return;
}
vesk::Task AdmobMediation::ShowMRec(std::string, bool) {
  throw NotImplementedError("AdmobMediation:ShowMRec: not implemented");
  co_return;
}

}  // namespace Tolvar::AdsManager
