#include "scenes/AdsSetup.h"

#include "ads/AdmobMediation.h"
#include "ads/AdsManager.h"
#include "ads/LevelPlayMediation.h"
#include "ads/MaxMediation.h"
#include "ads/VeskAdController.h"
#include "sdk/AdsRuntime.h"
#include "screens/CanvasSetting.h"
#include "services/ConsentFlow.h"

namespace scenes {
namespace {

using namespace Tolvar::AdsManager;

template <class T>
T* AddAdapter(AdsManager* manager, const char* name) {
  vesk::GameObject* go = vesk::GameObject::Create(name, manager->transform());
  go->SetActive(false);  // activated by the manager once consent allows ads
  T* t = go->AddComponent<T>();
  manager->adsMediations.emplace_back(t);
  return t;
}

}  // namespace

void BuildAdServices() {
  if (AdsManager::HasInstance()) return;
  sdk::AdsRuntime& runtime = sdk::AdsRuntime::Get();
  if (!runtime.configured()) {
    try {
      runtime.ConfigureFromResources({});
    } catch (const std::exception& e) {
      // Without a readable configuration the networks run on their built-in behaviour.
      vesk::Debug::LogError(std::string("AdsSetup: ") + e.what());
    }
  }

  vesk::GameObject* go = vesk::GameObject::Create("AdsManager");
  vesk::DontDestroyOnLoad(go);
  auto* manager = go->AddComponent<AdsManager>();
  auto* max = AddAdapter<MaxMediation>(manager, "MaxMediation");
  max->sdkKey = "vesk-runway-sim-key";
  auto* admob = AddAdapter<AdmobMediation>(manager, "AdmobMediation");
  AddAdapter<LevelPlayMediation>(manager, "LevelPlayMediation");
  AdsManager::AddNewInterAdUnitInfo(AdUnits::Inter, AdUnitInfo(max));
  AdsManager::AddNewInterAdUnitInfo(AdUnits::InterImage, AdUnitInfo(admob));
  AdsManager::AddNewRewardedAdUnitInfo(AdUnits::Rewarded, AdUnitInfo(max));
  AdsManager::AddNewAppOpenAdUnitInfo(AdUnits::AppOpen, AdUnitInfo(admob));
  AdsManager::AddNewBannerAdUnitInfo(AdUnits::Banner, AdUnitInfo(max));
  AdsManager::AddNewBannerAdUnitInfo(AdUnits::CollapsibleBanner, AdUnitInfo(admob));
  AdsManager::AddNewMRecAdUnitInfo(AdUnits::MRec, AdUnitInfo(max));
  AdsManager::AddNewNativeAdUnitInfo(AdUnits::Native, AdUnitInfo(admob));

  // The policy outlives scene loads, so the adapters' ready calls, the banner cycle and the unlock times
  // belong to one object for the whole run.
  vesk::GameObject* policyGo = vesk::GameObject::Create("VeskAdController");
  vesk::DontDestroyOnLoad(policyGo);
  auto* policy = policyGo->AddComponent<VeskAdController>();
  policy->androidDefaultAppOpenAdUnitId = AdUnits::AppOpen;
  policy->androidDefaultBannerAdUnitId = AdUnits::Banner;
  policy->androidDefaultInterAdUnitId = AdUnits::Inter;
  policy->androidDefaultMRecAdUnitId = AdUnits::MRec;
  policy->androidDefaultNativeAdUnitId = AdUnits::Native;
  policy->androidDefaultRewardedAdUnitId = AdUnits::Rewarded;
  policy->IN_Image = AdUnits::InterImage;
  policy->AdmobBannerAdUnitId = AdUnits::CollapsibleBanner;

  vesk::GameObject* consentGo = vesk::GameObject::Create("ConsentFlow");
  vesk::DontDestroyOnLoad(consentGo);
  auto* consent = consentGo->AddComponent<Tolvar::ConsentFlow>();
  // Consent is gathered first thing; the manager waits for it before any ad SDK starts.
  consent->StartCoroutine(Tolvar::ConsentFlow::ShowConsentFlowUI());

  CanvasSetting::ConsentHooks& hooks = CanvasSetting::consent();
  hooks.privacyOptionsRequired = [] {
    return vesk::Application::Current() && Tolvar::ConsentFlow::HasInstance() &&
           Tolvar::ConsentFlow::IsPrivacyOptionsRequired();
  };
  hooks.showPrivacyOptionsForm = [](std::function<void()> dismissed) {
    if (Tolvar::ConsentFlow::HasInstance()) Tolvar::ConsentFlow::ShowPolicyOptionsForm(std::move(dismissed));
  };
}

}  // namespace scenes
