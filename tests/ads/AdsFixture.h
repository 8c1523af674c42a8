#pragma once
// A run with the ads framework over the simulated networks: the manager with its three adapters (inactive
// until consent), a unit of each kind, every format switched on and deterministic network behaviour.

#include <string>

#include "ads/AdmobMediation.h"
#include "ads/AdsManager.h"
#include "ads/LevelPlayMediation.h"
#include "ads/MaxMediation.h"
#include "engine/core/Core.h"
#include "sdk/AdsRuntime.h"
#include "services/ConsentFlow.h"
#include "services/GameSettings.h"
#include "support/TestApp.h"

namespace ads_test {

using namespace Tolvar::AdsManager;

inline const std::string kInterMax = "inter-max", kInterAdmob = "inter-admob", kRewarded = "rewarded-max",
                         kAppOpen = "aoa-admob", kAppOpenMax = "aoa-max", kBannerMax = "banner-max",
                         kBannerAdmob = "banner-admob", kMRec = "mrec-max", kNative = "native-admob",
                         kInterLevelPlay = "inter-levelplay";

/// Fill 1, a fixed latency, quick starts: what a test sets up unless it says otherwise.
inline sdk::SdkConfig TestConfig(double latency = 0.5) {
  sdk::SdkConfig c;
  c.deterministic = true;
  c.watchSeconds = 5;
  for (const char* net : {"admob", "max"}) {
    sdk::NetworkBehaviour n;
    n.initSeconds = 0.5;
    for (const char* f : {"appOpen", "interstitial", "rewarded", "banner", "mrec", "native"}) {
      sdk::FormatBehaviour b;
      b.fillRate = 1;
      b.latency = {"uniform", latency, latency, latency};
      b.errors = {{204, "No Fill"}};
      b.revenue = 0.25;
      n.formats[f] = b;
    }
    c.networks[net] = n;
  }
  c.consent.updateSeconds = 0.2;
  c.consent.formSeconds = 1;
  return c;
}

class AdsFixture : public vesk::test::AppTest {
 protected:
  AdsFixture() { Prepare(); }

  void Prepare() {
    Tolvar::GameSettings* s = Tolvar::GameSettings::Instance();
    s->remove_ads_app_open = s->remove_ads_banner = s->remove_ads_inter = s->remove_ads_mrec = false;
    s->remove_ads_native = s->remove_ads_rewarded = false;
    s->enable_gdpr = false;
    runtime().Configure(TestConfig());
  }

  sdk::AdsRuntime& runtime() { return app->Service<sdk::AdsRuntime>(); }
  void Reconfigure(const std::function<void(sdk::SdkConfig&)>& edit) {
    sdk::SdkConfig c = runtime().config();
    edit(c);
    runtime().Configure(c);
  }

  /// The manager and its adapters, units registered; nothing runs until the next frame.
  void Build(bool withAdapters = true) {
    vesk::GameObject* go = vesk::GameObject::Create("AdsManager");
    manager = go->AddComponent<AdsManager>();
    consentGo = vesk::GameObject::Create("ConsentFlow");
    consent = consentGo->AddComponent<Tolvar::ConsentFlow>();
    if (!withAdapters) return;
    max = AddAdapter<MaxMediation>("MaxMediation");
    max->sdkKey = "test-sdk-key";
    admob = AddAdapter<AdmobMediation>("AdmobMediation");
    levelPlay = AddAdapter<LevelPlayMediation>("LevelPlayMediation");
    AdsManager::AddNewInterAdUnitInfo(kInterMax, AdUnitInfo(max));
    AdsManager::AddNewInterAdUnitInfo(kInterAdmob, AdUnitInfo(admob));
    AdsManager::AddNewInterAdUnitInfo(kInterLevelPlay, AdUnitInfo(levelPlay));
    AdsManager::AddNewRewardedAdUnitInfo(kRewarded, AdUnitInfo(max));
    AdsManager::AddNewAppOpenAdUnitInfo(kAppOpen, AdUnitInfo(admob));
    AdsManager::AddNewAppOpenAdUnitInfo(kAppOpenMax, AdUnitInfo(max));
    AdsManager::AddNewBannerAdUnitInfo(kBannerMax, AdUnitInfo(max));
    AdsManager::AddNewBannerAdUnitInfo(kBannerAdmob, AdUnitInfo(admob));
    AdsManager::AddNewMRecAdUnitInfo(kMRec, AdUnitInfo(max));
    AdsManager::AddNewNativeAdUnitInfo(kNative, AdUnitInfo(admob));
  }

  /// Builds, completes consent (switched off) and runs until both SDK adapters announced themselves.
  void StartReady() {
    Build();
    ConsentRun();
    ASSERT_TRUE(RunSettled([&] { return max->IsInitialized() && admob->IsInitialized(); }, 10));
  }

  /// Runs the consent flow as the game does at start.
  void ConsentRun() { consent->StartCoroutine(Tolvar::ConsentFlow::ShowConsentFlowUI()); }

  template <class T>
  T* AddAdapter(const char* name) {
    vesk::GameObject* go = vesk::GameObject::Create(name, manager->transform());
    go->SetActive(false);
    T* t = go->AddComponent<T>();
    manager->adsMediations.emplace_back(t);
    return t;
  }

  /// Frames of `dt` until the predicate holds, each followed by a wait for the SDK worker: with a worker that
  /// runs alongside the frame, a simulated second may otherwise pass before it got any processor time.
  bool RunSettled(const std::function<bool()>& pred, float timeout, float dt = 0.05f) {
    for (float t = 0; t < timeout; t += dt) {
      if (pred()) return true;
      app->Step(dt);
      runtime().WaitIdle();
    }
    return pred();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) app->Step(1.0f / 60);
  }
  bool Logged(vesk::LogLevel level, const std::string& text) { return app->log().Contains(level, text); }

  AdsManager* manager = nullptr;
  MaxMediation* max = nullptr;
  AdmobMediation* admob = nullptr;
  LevelPlayMediation* levelPlay = nullptr;
  vesk::GameObject* consentGo = nullptr;
  Tolvar::ConsentFlow* consent = nullptr;
};

}  // namespace ads_test
