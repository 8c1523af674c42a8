#include "sdk/FirstAdsSdk.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "sdk/AdsRuntime.h"
#include "sdk/SimShow.h"

namespace sdk::mobileads {
namespace {

struct State {
  std::mutex mutex;
  bool initialized = false;
  bool raiseOnMain = false;
  bool pauseOnBackground = false;
  int inspectorOpened = 0;
};

State& St() { return AdsRuntime::Get().Local<State>(); }

const NetworkBehaviour& Net() { return AdsRuntime::Get().config().Network(kNetwork); }

/// Delivers an SDK callback the way the configuration says: the worker thread, or the main thread.
void Deliver(double delay, std::function<void()> fn) {
  AdsRuntime& rt = AdsRuntime::Get();
  rt.Post(delay, std::move(fn), Net().callbackThread == "main" ? AdsRuntime::Where::Main : AdsRuntime::Where::Worker);
}

AdValue ValueOf(const FormatBehaviour& f) {
  return AdValue{static_cast<int64_t>(std::llround(f.revenue * 1'000'000.0)), f.currency};
}

/// Draws the outcome of one load: null on fill, else the error.
std::unique_ptr<AdError> DrawFailure(const FormatBehaviour& f) {
  AdsRuntime& rt = AdsRuntime::Get();
  if (!AdsSdk::IsInitialized()) return std::make_unique<AdError>(AdError{-1, "Mobile Ads SDK not initialized."});
  if (rt.Uniform() < f.fillRate) return nullptr;
  const SimError& e = f.errors[rt.Index(static_cast<int>(f.errors.size()))];
  return std::make_unique<AdError>(AdError{e.code, e.message});
}

template <class Done>
void LoadFullScreen(const char* format, const std::string& unitId, Done done) {
  AdsRuntime& rt = AdsRuntime::Get();
  const FormatBehaviour& f = Net().Format(format);
  double latency = rt.DrawLatency(f.latency);
  std::shared_ptr<AdError> failure = DrawFailure(f);
  auto ad = failure ? nullptr : std::make_shared<FullScreenAd>(format, unitId, ValueOf(f));
  Deliver(latency, [done = std::move(done), ad, failure] { done(ad, failure.get()); });
}

}  // namespace

std::string AdError::ToString() const {
  return "{ Code: " + std::to_string(code) + ", Domain: " + domain + ", Message: " + message + " }";
}

void AdsSdk::Initialize(std::function<void(const InitializationStatus*)> onComplete) {
  const NetworkBehaviour& n = Net();
  bool ok = n.initSucceeds;
  auto status = std::make_shared<InitializationStatus>();
  status->adapterStates = n.adapters;
  if (status->adapterStates.empty()) status->adapterStates["SimulatedAds"] = "Ready";
  vesk::Application* app = vesk::Application::Current();
  State* st = &St();
  Deliver(n.initSeconds, [onComplete = std::move(onComplete), ok, status, st, app] {
    (void)app;
    {
      std::lock_guard l(st->mutex);
      st->initialized = ok;
    }
    if (onComplete) onComplete(ok ? status.get() : nullptr);
  });
}

void AdsSdk::SetEventsOnMainThread(bool value) {
  std::lock_guard l(St().mutex);
  St().raiseOnMain = value;
}
void AdsSdk::SetPauseOnBackground(bool value) {
  std::lock_guard l(St().mutex);
  St().pauseOnBackground = value;
}
bool AdsSdk::EventsOnMainThread() {
  std::lock_guard l(St().mutex);
  return St().raiseOnMain;
}
bool AdsSdk::IsInitialized() {
  std::lock_guard l(St().mutex);
  return St().initialized;
}

void AdsSdk::OpenAdInspector(std::function<void(const AdError*)> closed) {
  {
    std::lock_guard l(St().mutex);
    ++St().inspectorOpened;
  }
  vesk::Debug::Log("AdsSdk: ad inspector opened");
  // The stand-in's inspector has nothing to show and is dismissed at once.
  if (closed) Deliver(0, [closed] { closed(nullptr); });
}

int AdsSdk::AdInspectorOpened() {
  std::lock_guard l(St().mutex);
  return St().inspectorOpened;
}

// ---- full-screen ads ----

void FullScreenAd::SetHandlers(FullScreenHandlers handlers) {
  std::lock_guard l(mutex_);
  handlers_ = std::move(handlers);
}

bool FullScreenAd::CanShowAd() const {
  std::lock_guard l(mutex_);
  return !shown_ && !destroyed_;
}

bool FullScreenAd::destroyed() const {
  std::lock_guard l(mutex_);
  return destroyed_;
}

void FullScreenAd::Destroy() {
  std::lock_guard l(mutex_);
  destroyed_ = true;
  handlers_ = {};
}

void FullScreenAd::Show() {
  bool can;
  {
    std::lock_guard l(mutex_);
    can = !shown_ && !destroyed_;
    shown_ = true;
  }
  auto self = shared_from_this();
  if (!can) {
    Deliver(0, [self] { self->Fire("failed"); });
    return;
  }
  sdk::FullScreenAd ad{kNetwork, format_, unitId_, false, AdsRuntime::Get().config().watchSeconds};
  PlayShowScript(ad, Net().Format(format_), [self](const std::string& e) { self->Fire(e); });
}

void FullScreenAd::Fire(const std::string& event) {
  FullScreenHandlers h;
  {
    std::lock_guard l(mutex_);
    if (destroyed_) return;
    h = handlers_;
  }
  if (event == "displayed") {
    if (h.OnOpened) h.OnOpened();
  } else if (event == "impression") {
    if (h.OnImpression) h.OnImpression();
    if (h.OnPaid) h.OnPaid(value_);
  } else if (event == "closed") {
    if (h.OnClosed) h.OnClosed();
  } else if (event == "failed") {
    if (h.OnPresentFailed) h.OnPresentFailed(AdError{-2, "Ad failed to present."});
  } else if (event == "clicked") {
    if (h.OnClicked) h.OnClicked();
  }
  // "reward": this network has no rewarded format; nothing to raise.
}

void LoadAppOpenAd(const std::string& unitId, const AdRequest&,
                   std::function<void(std::shared_ptr<AppOpenAd>, const AdError*)> done) {
  LoadFullScreen("appOpen", unitId, std::move(done));
}

void LoadInterstitialAd(const std::string& unitId, const AdRequest&,
                        std::function<void(std::shared_ptr<InterstitialAd>, const AdError*)> done) {
  LoadFullScreen("interstitial", unitId, std::move(done));
}

// ---- banners ----

AdSize AdSize::AnchoredAdaptive(int width) {
  // Portrait phone: full width of 360 dp, adaptive height about 15 % of it.
  int w = width == FullWidth ? 360 : width;
  return AdSize{w, std::max(50, w * 15 / 100)};
}

BannerView::BannerView(std::string unitId, AdSize size, AdPosition position)
    : unitId_(std::move(unitId)), size_(size), position_(position) {}

void BannerView::SetHandlers(BannerHandlers handlers) {
  std::lock_guard l(mutex_);
  handlers_ = std::move(handlers);
}

void BannerView::LoadAd(const AdRequest& request) {
  AdsRuntime& rt = AdsRuntime::Get();
  const FormatBehaviour& f = Net().Format("banner");
  double latency = rt.DrawLatency(f.latency);
  std::shared_ptr<AdError> failure = DrawFailure(f);
  uint64_t gen;
  {
    std::lock_guard l(mutex_);
    if (destroyed_) return;
    extras_ = request.Extras;
    gen = ++generation_;
    visible_ = true;  // loading into a view shows it
  }
  Publish();
  auto self = shared_from_this();
  AdsRuntime* rtp = &rt;
  AdValue value = ValueOf(f);
  Deliver(latency, [self, failure, gen, value, rtp] {
    BannerHandlers h;
    {
      std::lock_guard l(self->mutex_);
      if (self->destroyed_ || gen != self->generation_) return;
      self->loaded_ = !failure;
      self->response_ = failure ? "no fill" : "{ ResponseId: sim-" + std::to_string(gen) + ", Network: admob }";
      h = self->handlers_;
    }
    rtp->Post(0, [self] { self->Publish(); }, AdsRuntime::Where::Main);
    if (failure) {
      if (h.OnLoadFailed) h.OnLoadFailed(*failure);
      return;
    }
    if (h.OnLoaded) h.OnLoaded();
    if (h.OnImpression) h.OnImpression();
    if (h.OnPaid) h.OnPaid(value);
  });
}

void BannerView::Hide() {
  {
    std::lock_guard l(mutex_);
    visible_ = false;
  }
  Publish();
}

void BannerView::Show() {
  {
    std::lock_guard l(mutex_);
    if (destroyed_) return;
    visible_ = true;
  }
  Publish();
}

void BannerView::Destroy() {
  {
    std::lock_guard l(mutex_);
    if (destroyed_) return;
    destroyed_ = true;
    visible_ = false;
    handlers_ = {};
  }
  AdsRuntime::Get().placements().Remove(kNetwork, "banner", unitId_);
}

bool BannerView::visible() const {
  std::lock_guard l(mutex_);
  return visible_;
}
bool BannerView::loaded() const {
  std::lock_guard l(mutex_);
  return loaded_;
}
std::string BannerView::GetResponseInfo() const {
  std::lock_guard l(mutex_);
  return response_;
}
std::map<std::string, std::string> BannerView::lastExtras() const {
  std::lock_guard l(mutex_);
  return extras_;
}

void BannerView::Click() {
  BannerHandlers h;
  {
    std::lock_guard l(mutex_);
    if (destroyed_ || !visible_ || !loaded_) return;
    h = handlers_;
  }
  auto self = shared_from_this();
  Deliver(0, [h] {
    if (h.OnClicked) h.OnClicked();
    if (h.OnOpened) h.OnOpened();
  });
}

void BannerView::Publish() {
  Placement p;
  {
    std::lock_guard l(mutex_);
    if (destroyed_) return;
    p.network = kNetwork;
    p.format = "banner";
    p.unitId = unitId_;
    p.visible = visible_;
    p.loaded = loaded_;
    p.position = position_ == AdPosition::Bottom ? "bottom" : "top";
    p.width = size_.width;
    p.height = size_.height;
    if (extras_.count("collapsible")) p.fields["collapsible"] = extras_.at("collapsible");
  }
  // Presenters live on the main thread.
  AdsRuntime::Get().placements().Update(p);
}

// ---- native ads ----

NativeAd::NativeAd(std::string unitId, std::map<std::string, std::string> texts)
    : unitId_(std::move(unitId)), texts_(std::move(texts)) {}

namespace {
std::string TextOf(const std::map<std::string, std::string>& m, const char* key) {
  auto it = m.find(key);
  return it == m.end() ? std::string() : it->second;
}
}  // namespace

NativeImage NativeAd::IconImage() const { return {"icon", vesk::Color(0.95f, 0.55f, 0.7f, 1)}; }
NativeImage NativeAd::AdChoicesImage() const { return {"adchoices", vesk::Color(0.3f, 0.6f, 0.95f, 1)}; }
std::string NativeAd::Headline() const { return TextOf(texts_, "headline"); }
std::string NativeAd::Body() const { return TextOf(texts_, "body"); }
std::string NativeAd::CallToAction() const { return TextOf(texts_, "callToAction"); }
std::string NativeAd::Advertiser() const { return TextOf(texts_, "advertiser"); }
std::string NativeAd::Store() const { return TextOf(texts_, "store"); }
std::string NativeAd::Price() const { return TextOf(texts_, "price"); }

bool NativeAd::Register(const char* part, vesk::GameObject* go) {
  if (!go || !go->GetComponent<vesk::BoxCollider>()) return false;
  std::function<void(AdValue)> paid;
  {
    std::lock_guard l(mutex_);
    if (destroyed_) return false;
    registered_.emplace_back(part, go);
    // The impression counts once the call to action is on screen.
    if (std::string(part) == "callToAction" && !impressionPaid_) {
      impressionPaid_ = true;
      paid = onPaid_;
    }
  }
  if (paid) {
    AdValue v = ValueOf(Net().Format("native"));
    Deliver(0, [paid, v] { paid(v); });
  }
  return true;
}

bool NativeAd::RegisterIcon(vesk::GameObject* go) { return Register("icon", go); }
bool NativeAd::RegisterAdChoicesLogo(vesk::GameObject* go) { return Register("adChoices", go); }
bool NativeAd::RegisterHeadline(vesk::GameObject* go) { return Register("headline", go); }
bool NativeAd::RegisterBody(vesk::GameObject* go) { return Register("body", go); }
bool NativeAd::RegisterCallToAction(vesk::GameObject* go) { return Register("callToAction", go); }
bool NativeAd::RegisterAdvertiser(vesk::GameObject* go) { return Register("advertiser", go); }
bool NativeAd::RegisterPrice(vesk::GameObject* go) { return Register("price", go); }
int NativeAd::RegisterImages(const std::vector<vesk::GameObject*>& gos) {
  int n = 0;
  for (auto* go : gos) n += Register("image", go) ? 1 : 0;
  return n;
}

void NativeAd::SetOnPaidEvent(std::function<void(AdValue)> fn) {
  std::lock_guard l(mutex_);
  onPaid_ = std::move(fn);
}
void NativeAd::SetOnClicked(std::function<void()> fn) {
  std::lock_guard l(mutex_);
  onClicked_ = std::move(fn);
}

bool NativeAd::Click(vesk::GameObject* go) {
  std::function<void()> clicked;
  {
    std::lock_guard l(mutex_);
    if (destroyed_) return false;
    bool found = false;
    for (auto& [part, g] : registered_) found = found || g == go;
    if (!found) return false;
    clicked = onClicked_;
  }
  if (clicked) Deliver(0, clicked);
  return true;
}

void NativeAd::Destroy() {
  std::lock_guard l(mutex_);
  destroyed_ = true;
  registered_.clear();
  onPaid_ = nullptr;
  onClicked_ = nullptr;
}

bool NativeAd::destroyed() const {
  std::lock_guard l(mutex_);
  return destroyed_;
}

std::vector<std::string> NativeAd::registered() const {
  std::lock_guard l(mutex_);
  std::vector<std::string> out;
  for (auto& [part, g] : registered_) out.push_back(part);
  return out;
}

void AdLoader::SetHandlers(NativeLoaderHandlers handlers) {
  std::lock_guard l(mutex_);
  handlers_ = std::move(handlers);
}

void AdLoader::LoadAd(const AdRequest&) {
  AdsRuntime& rt = AdsRuntime::Get();
  const FormatBehaviour& f = Net().Format("native");
  double latency = rt.DrawLatency(f.latency);
  std::shared_ptr<AdError> failure = DrawFailure(f);
  std::shared_ptr<NativeAd> ad;
  if (!failure)
    ad = std::make_shared<NativeAd>(unitId_, std::map<std::string, std::string>{
                                                 {"headline", "Test Ad: Runway Atelier"},
                                                 {"body", "A simulated native advertisement."},
                                                 {"callToAction", "INSTALL"},
                                                 {"advertiser", "Simulated Network"},
                                                 {"store", "Store"},
                                                 {"price", "FREE"}});
  auto self = shared_from_this();
  Deliver(latency, [self, ad, failure] {
    NativeLoaderHandlers h;
    {
      std::lock_guard l(self->mutex_);
      h = self->handlers_;
    }
    if (failure) {
      if (h.OnNativeLoadFailed) h.OnNativeLoadFailed(*failure);
      return;
    }
    ad->SetOnClicked(h.OnNativeClicked);
    if (h.OnNativeLoaded) h.OnNativeLoaded(ad);
  });
}

}  // namespace sdk::mobileads
