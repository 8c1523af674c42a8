#pragma once
// Stand-in of the first mediation SDK: a mobile ads SDK serving app-open ads, interstitials, banner views and
// native ads, each an object with its own events. Behaviour comes from the "admob" network of the SDK
// configuration; callbacks arrive on the stand-in's worker thread.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace vesk {
class GameObject;
}

namespace sdk::mobileads {

/// The network's name in the SDK configuration and on its test advertisements.
inline constexpr const char* kNetwork = "admob";

/// A failure the SDK reports.
struct AdError {
  int code = 0;
  std::string message;
  std::string domain = "com.mobileads";
  int GetCode() const { return code; }
  const std::string& GetMessage() const { return message; }
  /// The full text form (code, domain, message).
  std::string ToString() const;
};

/// One paid impression: micro units of `currencyCode`.
struct AdValue {
  int64_t Value = 0;
  std::string CurrencyCode = "USD";
};

/// An ad request; `Extras` carries network options such as a collapsible placement.
struct AdRequest {
  std::map<std::string, std::string> Extras;
};

/// Initialisation states of the mediation adapters inside the SDK.
struct InitializationStatus {
  std::map<std::string, std::string> adapterStates;
};

/// Global SDK entry points.
class AdsSdk {
 public:
  /// Starts the SDK; `onComplete` gets the adapters' states, or null when initialisation failed.
  static void Initialize(std::function<void(const InitializationStatus*)> onComplete);
  static void SetEventsOnMainThread(bool value);
  static void SetPauseOnBackground(bool value);
  static bool EventsOnMainThread();
  static bool IsInitialized();
  /// Opens the SDK's ad inspector (a developer screen); `closed` gets an error or null when it is dismissed.
  static void OpenAdInspector(std::function<void(const AdError*)> closed);
  /// Times the inspector was opened in this run.
  static int AdInspectorOpened();
};

/// Events of a full-screen ad object. Set once before the ad is shown.
struct FullScreenHandlers {
  std::function<void(AdValue)> OnPaid;
  std::function<void()> OnImpression;
  std::function<void()> OnClicked;
  std::function<void()> OnOpened;
  std::function<void()> OnClosed;
  std::function<void(AdError)> OnPresentFailed;
};

/// A loaded app-open ad or interstitial.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
 public:
  FullScreenAd(std::string format, std::string unitId, AdValue value)
      : format_(std::move(format)), unitId_(std::move(unitId)), value_(std::move(value)) {}
  void SetHandlers(FullScreenHandlers handlers);
  /// Loaded, not shown yet, not destroyed.
  bool CanShowAd() const;
  /// Shows it; an ad that cannot be shown answers with OnPresentFailed.
  void Show();
  void Destroy();
  bool destroyed() const;
  const std::string& unitId() const { return unitId_; }

 private:
  void Fire(const std::string& event);
  std::string format_, unitId_;
  AdValue value_;
  mutable std::mutex mutex_;
  FullScreenHandlers handlers_;
  bool shown_ = false;
  bool destroyed_ = false;
};

using AppOpenAd = FullScreenAd;
using InterstitialAd = FullScreenAd;

/// Loads an app-open ad: `done` gets an ad or an error (the simulated SDK never answers with neither).
void LoadAppOpenAd(const std::string& unitId, const AdRequest& request,
                   std::function<void(std::shared_ptr<AppOpenAd>, const AdError*)> done);
void LoadInterstitialAd(const std::string& unitId, const AdRequest& request,
                        std::function<void(std::shared_ptr<InterstitialAd>, const AdError*)> done);

/// A banner size in density-independent pixels.
struct AdSize {
  int width = 320, height = 50;
  /// The adaptive anchored size for the current orientation at `width` (the full screen width: 360).
  static AdSize AnchoredAdaptive(int width);
  static constexpr int FullWidth = -1;
};

enum class AdPosition { Top, Bottom };

/// Events of a banner view.
struct BannerHandlers {
  std::function<void()> OnLoaded;
  std::function<void(AdError)> OnLoadFailed;
  std::function<void(AdValue)> OnPaid;
  std::function<void()> OnImpression;
  std::function<void()> OnClicked;
  std::function<void()> OnOpened;
  std::function<void()> OnClosed;
};

/// A banner view: loading an ad into it shows it; Hide and Show change only its visibility.
class BannerView : public std::enable_shared_from_this<BannerView> {
 public:
  BannerView(std::string unitId, AdSize size, AdPosition position);
  void SetHandlers(BannerHandlers handlers);
  void LoadAd(const AdRequest& request);
  void Hide();
  void Show();
  void Destroy();
  bool visible() const;
  bool loaded() const;
  /// Text form of the last response ("no response" before the first one).
  std::string GetResponseInfo() const;
  /// The extras of the last request (a collapsible request carries "collapsible").
  std::map<std::string, std::string> lastExtras() const;
  /// A click by the viewer (desktop overlay, tests).
  void Click();
  std::string ToString() const { return "BannerView(" + unitId_ + ")"; }

 private:
  void Publish();
  std::string unitId_;
  AdSize size_;
  AdPosition position_;
  mutable std::mutex mutex_;
  BannerHandlers handlers_;
  bool visible_ = false, loaded_ = false, destroyed_ = false;
  uint64_t generation_ = 0;
  std::string response_ = "no response";
  std::map<std::string, std::string> extras_;
};

/// An image of a native ad (the stand-in has no pictures: a name and a colour to draw).
struct NativeImage {
  std::string name;
  vesk::Color color;
};

/// A loaded native ad. Registration answers false for an absent object or one without a click box.
class NativeAd : public std::enable_shared_from_this<NativeAd> {
 public:
  NativeAd(std::string unitId, std::map<std::string, std::string> texts);
  NativeImage IconImage() const;
  NativeImage AdChoicesImage() const;
  std::string Headline() const;
  std::string Body() const;
  std::string CallToAction() const;
  std::string Advertiser() const;
  std::string Store() const;
  std::string Price() const;
  bool RegisterIcon(vesk::GameObject* go);
  bool RegisterAdChoicesLogo(vesk::GameObject* go);
  bool RegisterHeadline(vesk::GameObject* go);
  bool RegisterBody(vesk::GameObject* go);
  bool RegisterCallToAction(vesk::GameObject* go);
  bool RegisterAdvertiser(vesk::GameObject* go);
  bool RegisterPrice(vesk::GameObject* go);
  /// Images: the answer is the count registered.
  int RegisterImages(const std::vector<vesk::GameObject*>& gos);
  void SetOnPaidEvent(std::function<void(AdValue)> fn);
  void SetOnClicked(std::function<void()> fn);
  /// A tap on a registered object: true when it counted as a click.
  bool Click(vesk::GameObject* go);
  void Destroy();
  bool destroyed() const;
  /// Names of the parts registered so far ("icon", "headline", ...).
  std::vector<std::string> registered() const;
  const std::string& unitId() const { return unitId_; }

 private:
  bool Register(const char* part, vesk::GameObject* go);
  std::string unitId_;
  std::map<std::string, std::string> texts_;
  mutable std::mutex mutex_;
  std::function<void(AdValue)> onPaid_;
  std::function<void()> onClicked_;
  std::vector<std::pair<std::string, vesk::GameObject*>> registered_;
  bool impressionPaid_ = false;
  bool destroyed_ = false;
};

/// Events of a native loader.
struct NativeLoaderHandlers {
  std::function<void(AdError)> OnNativeLoadFailed;
  std::function<void(std::shared_ptr<NativeAd>)> OnNativeLoaded;
  std::function<void()> OnNativeClicked;
};

/// Loads native ads for one unit.
class AdLoader : public std::enable_shared_from_this<AdLoader> {
 public:
  explicit AdLoader(std::string unitId) : unitId_(std::move(unitId)) {}
  /// Builder step: native ads only (the only kind this game asks for).
  AdLoader& ForNativeAd() { native_ = true; return *this; }
  std::shared_ptr<AdLoader> Build() { return shared_from_this(); }
  void SetHandlers(NativeLoaderHandlers handlers);
  void LoadAd(const AdRequest& request);
  const std::string& unitId() const { return unitId_; }

 private:
  std::string unitId_;
  bool native_ = false;
  std::mutex mutex_;
  NativeLoaderHandlers handlers_;
};

}  // namespace sdk::mobileads
