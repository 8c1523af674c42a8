#include "sdk/MediationSdk.h"

#include <map>
#include <memory>
#include <mutex>

#include "engine/core/Application.h"
#include "sdk/AdsRuntime.h"
#include "sdk/SimShow.h"

namespace sdk::max {
namespace {

const char* FormatName(Format f) {
  switch (f) {
    case Format::AppOpen: return "appOpen";
    case Format::Interstitial: return "interstitial";
    case Format::Rewarded: return "rewarded";
    case Format::Banner: return "banner";
    case Format::MRec: return "mrec";
  }
  return "?";
}

const char* AdFormatLabel(Format f) {
  switch (f) {
    case Format::AppOpen: return "APPOPEN";
    case Format::Interstitial: return "INTER";
    case Format::Rewarded: return "REWARDED";
    case Format::Banner: return "BANNER";
    case Format::MRec: return "MREC";
  }
  return "?";
}

std::string PositionName(AdViewPosition p) {
  static const char* names[] = {"top-left",    "top-centre",  "top-right",     "centre",      "centre-left",
                                "centre-right", "bottom-left", "bottom-centre", "bottom-right"};
  return names[static_cast<int>(p)];
}

struct Unit {
  Format format = Format::Interstitial;
  bool loading = false, ready = false, showing = false;
  // Ad views.
  bool created = false, visible = false, loaded = false, paid = false;
  std::string position;
  float x = 0, y = 0;
  uint64_t generation = 0;
  AdInfo info;
};

struct State {
  std::mutex mutex;
  std::string key;
  bool initialized = false;
  int debuggerShown = 0;
  std::vector<std::function<void(bool)>> onInit;
  std::map<Format, std::vector<Events>> events;
  std::map<std::string, Unit> units;
};

State& St() { return AdsRuntime::Get().Local<State>(); }
const NetworkBehaviour& Net() { return AdsRuntime::Get().config().Network(kNetwork); }

void Deliver(double delay, std::function<void()> fn) {
  AdsRuntime::Get().Post(delay, std::move(fn),
                         Net().callbackThread == "main" ? AdsRuntime::Where::Main : AdsRuntime::Where::Worker);
}

/// Calls `pick(events)` for every subscriber of the format; copied under the lock, called outside it.
template <class Pick>
void Raise(State* st, Format f, Pick pick) {
  std::vector<Events> subs;
  {
    std::lock_guard l(st->mutex);
    subs = st->events[f];
  }
  for (const Events& e : subs) pick(e);
}

AdInfo MakeInfo(const std::string& unitId, Format f, const FormatBehaviour& b) {
  AdInfo i;
  i.AdUnitId = unitId;
  i.AdFormat = AdFormatLabel(f);
  i.NetworkName = "Simulated Network";
  i.NetworkPlacement = "sim-" + unitId;
  i.CreativeId = "sim-creative";
  i.Revenue = b.revenue;
  i.RevenuePrecision = "exact";
  return i;
}

/// Draws a load outcome and delivers loaded or load failed (for ad views also `then` on success).
void LoadUnit(const std::string& unitId, Format f) {
  State* st = &St();
  AdsRuntime& rt = AdsRuntime::Get();
  const FormatBehaviour& b = Net().Format(FormatName(f));
  double latency = rt.DrawLatency(b.latency);
  bool init;
  uint64_t gen;
  {
    std::lock_guard l(st->mutex);
    Unit& u = st->units[unitId];
    u.format = f;
    u.loading = true;
    gen = ++u.generation;
    init = st->initialized;
  }
  std::shared_ptr<ErrorInfo> failure;
  if (!init) {
    failure = std::make_shared<ErrorInfo>(ErrorInfo{-1, "SDK not initialized", "SDK not initialized"});
  } else if (rt.Uniform() >= b.fillRate) {
    const SimError& e = b.errors[rt.Index(static_cast<int>(b.errors.size()))];
    failure = std::make_shared<ErrorInfo>(ErrorInfo{e.code, e.message, "Simulated Network: " + e.message});
  }
  AdInfo info = MakeInfo(unitId, f, b);
  bool view = f == Format::Banner || f == Format::MRec;
  AdsRuntime* rtp = &rt;
  Deliver(latency, [st, unitId, f, failure, info, gen, view, rtp] {
    bool paidNow = false;
    {
      std::lock_guard l(st->mutex);
      Unit& u = st->units[unitId];
      if (gen != u.generation) return;  // a newer load replaced this one
      u.loading = false;
      u.ready = !failure && !view;
      u.loaded = !failure && view;
      u.info = info;
      if (view && !failure && u.visible && !u.paid) paidNow = u.paid = true;
    }
    if (view) rtp->Post(0, [unitId, f] {
      // Presenter update on the main thread.
      State& s = St();
      Placement p;
      {
        std::lock_guard l(s.mutex);
        const Unit& u = s.units[unitId];
        p = Placement{kNetwork, f == Format::Banner ? "banner" : "mrec", unitId, u.visible, u.loaded, u.position, u.x, u.y,
                      f == Format::Banner ? 320 : 300, f == Format::Banner ? 50 : 250, {}};
      }
      AdsRuntime::Get().placements().Update(p);
    }, AdsRuntime::Where::Main);
    if (failure) {
      Raise(st, f, [&](const Events& e) {
        if (e.OnLoadFailedEvent) e.OnLoadFailedEvent(unitId, *failure);
      });
      return;
    }
    Raise(st, f, [&](const Events& e) {
      if (e.OnLoadedEvent) e.OnLoadedEvent(unitId, info);
    });
    if (paidNow) Raise(st, f, [&](const Events& e) {
      if (e.OnRevenuePaid) e.OnRevenuePaid(unitId, info);
    });
  });
}

bool IsReady(const std::string& unitId, Format f) {
  State& st = St();
  std::lock_guard l(st.mutex);
  auto it = st.units.find(unitId);
  return it != st.units.end() && it->second.format == f && it->second.ready && !it->second.showing;
}

void ShowUnit(const std::string& unitId, Format f) {
  State* st = &St();
  AdInfo info;
  bool can;
  {
    std::lock_guard l(st->mutex);
    Unit& u = st->units[unitId];
    can = u.format == f && u.ready && !u.showing;
    if (can) {
      u.ready = false;
      u.showing = true;
    }
    info = u.info;
    info.AdUnitId = unitId;
  }
  if (!can) {
    Deliver(0, [st, unitId, f, info] {
      ErrorInfo err{-23, "Ad not ready to show", "Ad not ready to show"};
      Raise(st, f, [&](const Events& e) {
        if (e.OnDisplayFailed) e.OnDisplayFailed(unitId, err, info);
      });
    });
    return;
  }
  const FormatBehaviour& b = Net().Format(FormatName(f));
  sdk::FullScreenAd ad{kNetwork, FormatName(f), unitId, f == Format::Rewarded, AdsRuntime::Get().config().watchSeconds};
  PlayShowScript(ad, b, [st, unitId, f, info](const std::string& event) {
    if (event == "closed" || event == "failed") {
      std::lock_guard l(st->mutex);
      st->units[unitId].showing = false;
    }
    Raise(st, f, [&](const Events& e) {
      if (event == "displayed" && e.OnDisplayed) e.OnDisplayed(unitId, info);
      if (event == "impression" && e.OnRevenuePaid) e.OnRevenuePaid(unitId, info);
      if (event == "clicked" && e.OnClickedEvent) e.OnClickedEvent(unitId, info);
      if (event == "closed" && e.OnHidden) e.OnHidden(unitId, info);
      if (event == "failed" && e.OnDisplayFailed)
        e.OnDisplayFailed(unitId, ErrorInfo{-24, "Ad failed to display", "Ad failed to display"}, info);
      if (event == "reward" && e.OnRewardEvent) e.OnRewardEvent(unitId, Reward{"coins", 1}, info);
    });
  });
}

void CreateView(const std::string& unitId, Format f, std::string position, float x, float y) {
  {
    State& st = St();
    std::lock_guard l(st.mutex);
    Unit& u = st.units[unitId];
    u.format = f;
    u.created = true;
    u.position = std::move(position);
    u.x = x;
    u.y = y;
  }
  LoadUnit(unitId, f);
}

void SetViewVisible(const std::string& unitId, Format f, bool visible) {
  State* st = &St();
  Placement p;
  bool payNow = false;
  AdInfo info;
  {
    std::lock_guard l(st->mutex);
    auto it = st->units.find(unitId);
    if (it == st->units.end() || !it->second.created || it->second.format != f) return;
    Unit& u = it->second;
    u.visible = visible;
    if (visible && u.loaded && !u.paid) payNow = u.paid = true;
    info = u.info;
    p = Placement{kNetwork, f == Format::Banner ? "banner" : "mrec", unitId, u.visible, u.loaded, u.position, u.x, u.y,
                  f == Format::Banner ? 320 : 300, f == Format::Banner ? 50 : 250, {}};
  }
  AdsRuntime::Get().placements().Update(p);
  if (payNow) Deliver(0, [st, unitId, f, info] {
    Raise(st, f, [&](const Events& e) {
      if (e.OnRevenuePaid) e.OnRevenuePaid(unitId, info);
    });
  });
}

}  // namespace

void MediationSdk::SetSdkKey(const std::string& key) {
  std::lock_guard l(St().mutex);
  St().key = key;
}

void MediationSdk::AddOnSdkInitializedEvent(std::function<void(bool)> fn) {
  std::lock_guard l(St().mutex);
  St().onInit.push_back(std::move(fn));
}

void MediationSdk::InitializeSdk() {
  State* st = &St();
  const NetworkBehaviour& n = Net();
  bool ok;
  {
    std::lock_guard l(st->mutex);
    ok = n.initSucceeds && !st->key.empty();
  }
  Deliver(n.initSeconds, [st, ok] {
    std::vector<std::function<void(bool)>> subs;
    {
      std::lock_guard l(st->mutex);
      st->initialized = ok;
      subs = st->onInit;
    }
    for (auto& fn : subs) fn(ok);
  });
}

bool MediationSdk::IsInitialized() {
  std::lock_guard l(St().mutex);
  return St().initialized;
}

void MediationSdk::AddEvents(Format format, Events events) {
  std::lock_guard l(St().mutex);
  St().events[format].push_back(std::move(events));
}

bool MediationSdk::IsAppOpenAdReady(const std::string& id) { return IsReady(id, Format::AppOpen); }
void MediationSdk::LoadAppOpenAd(const std::string& id) { LoadUnit(id, Format::AppOpen); }
void MediationSdk::ShowAppOpenAd(const std::string& id) { ShowUnit(id, Format::AppOpen); }
bool MediationSdk::IsInterstitialReady(const std::string& id) { return IsReady(id, Format::Interstitial); }
void MediationSdk::LoadInterstitial(const std::string& id) { LoadUnit(id, Format::Interstitial); }
void MediationSdk::ShowInterstitial(const std::string& id) { ShowUnit(id, Format::Interstitial); }
bool MediationSdk::IsRewardedAdReady(const std::string& id) { return IsReady(id, Format::Rewarded); }
void MediationSdk::LoadRewardedAd(const std::string& id) { LoadUnit(id, Format::Rewarded); }
void MediationSdk::ShowRewardedAd(const std::string& id) { ShowUnit(id, Format::Rewarded); }

void MediationSdk::CreateBanner(const std::string& id, AdViewPosition p) { CreateView(id, Format::Banner, PositionName(p), 0, 0); }
void MediationSdk::SetBannerBackgroundColor(const std::string&, vesk::Color) {}
void MediationSdk::ShowBanner(const std::string& id) { SetViewVisible(id, Format::Banner, true); }
void MediationSdk::HideBanner(const std::string& id) { SetViewVisible(id, Format::Banner, false); }
void MediationSdk::CreateMRec(const std::string& id, AdViewPosition p) { CreateView(id, Format::MRec, PositionName(p), 0, 0); }
void MediationSdk::CreateMRec(const std::string& id, float x, float y) { CreateView(id, Format::MRec, "custom", x, y); }
void MediationSdk::ShowMRec(const std::string& id) { SetViewVisible(id, Format::MRec, true); }
void MediationSdk::HideMRec(const std::string& id) { SetViewVisible(id, Format::MRec, false); }
void MediationSdk::UpdateMRecPosition(const std::string& id, AdViewPosition p) {
  bool visible;
  {
    std::lock_guard l(St().mutex);
    Unit& u = St().units[id];
    u.position = PositionName(p);
    visible = u.visible;
  }
  SetViewVisible(id, Format::MRec, visible);
}

void MediationSdk::ClickAdView(const std::string& id) {
  State* st = &St();
  Format f;
  AdInfo info;
  {
    std::lock_guard l(st->mutex);
    auto it = st->units.find(id);
    if (it == st->units.end() || !it->second.visible || !it->second.loaded) return;
    f = it->second.format;
    info = it->second.info;
  }
  Deliver(0, [st, id, f, info] {
    Raise(st, f, [&](const Events& e) {
      if (e.OnClickedEvent) e.OnClickedEvent(id, info);
    });
  });
}

void MediationSdk::ShowInspector() {
  std::lock_guard l(St().mutex);
  ++St().debuggerShown;
}

int MediationSdk::InspectorShown() {
  std::lock_guard l(St().mutex);
  return St().debuggerShown;
}

}  // namespace sdk::max
