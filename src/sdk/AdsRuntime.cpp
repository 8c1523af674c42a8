#include "sdk/AdsRuntime.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace sdk {

void HeadlessPresenter::Present(const FullScreenAd& ad, std::function<void(bool)> closed) {
  ++presented;
  double after = ad.watchSeconds;
  bool watched = true;
  if (ad.rewarded && closeRewardedAfter >= 0 && closeRewardedAfter < ad.watchSeconds) {
    after = closeRewardedAfter;
    watched = false;
  }
  // The ad covers the game: its clock stands still until the viewer closes it (the watch runs on real time).
  vesk::Application* app = vesk::Application::Current();
  if (app) app->HoldGameTime();
  AdsRuntime::Get().Post(after, [app, closed = std::move(closed), watched] {
    if (app && app == vesk::Application::Current()) app->ReleaseGameTime();
    closed(watched);
  }, AdsRuntime::Where::Main);
}

void HeadlessPresenter::ShowConsentForm(bool, std::function<void(bool)> answered) {
  ++consentFormsShown;
  AdsRuntime& rt = AdsRuntime::Get();
  bool yes = rt.config().consent.userConsents;
  rt.Post(rt.config().consent.formSeconds, [answered = std::move(answered), yes] { answered(yes); }, AdsRuntime::Where::Main);
}

AdsRuntime::AdsRuntime(vesk::Application& app) : rng_(app.options().seed * 0x9E3779B97F4A7C15ull + 0xAD5) {
  worker_ = std::thread([this] { WorkerLoop(); });
  // Before Update: callbacks released now reach the dispatcher queue in this same frame.
  app.AddHook(vesk::Phase::PreUpdate, -100, [this](float) { Pump(); });
}

AdsRuntime::~AdsRuntime() { Shutdown(); }

AdsRuntime& AdsRuntime::Get() { return vesk::Application::Current()->Service<AdsRuntime>(); }

void AdsRuntime::Configure(SdkConfig config) {
  std::lock_guard lock(mutex_);
  config_ = std::move(config);
  configured_ = true;
}

void AdsRuntime::ConfigureFromResources(const SdkOverrides& overrides) {
  SdkConfig c;
  std::filesystem::path file;
  if (overrides.configFile)
    file = *overrides.configFile;
  else if (auto* app = vesk::Application::Current())
    file = app->ResourcePath("sdk.json");
  if (!file.empty() && (overrides.configFile || std::filesystem::exists(file))) c = SdkConfig::Load(file);
  overrides.ApplyTo(c);
  Configure(std::move(c));
}

void AdsRuntime::SetPresenters(FullScreenPresenter* fullScreen, PlacementPresenter* placements) {
  fullScreen_ = fullScreen ? fullScreen : &headless_;
  placements_ = placements ? placements : &headless_;
}

double AdsRuntime::Now() {
  std::lock_guard lock(mutex_);
  return now_;
}

void AdsRuntime::Post(double delay, std::function<void()> fn, Where where) {
  std::lock_guard lock(mutex_);
  if (stop_) return;
  timeline_.push_back({now_ + std::max(0.0, delay), seq_++, where, {std::move(fn)}});
}

void AdsRuntime::PostConcurrent(double delay, std::vector<std::function<void()>> fns) {
  std::lock_guard lock(mutex_);
  if (stop_) return;
  timeline_.push_back({now_ + std::max(0.0, delay), seq_++, Where::Worker, std::move(fns)});
}

double AdsRuntime::Uniform() {
  std::lock_guard lock(mutex_);
  return double(rng_.Next() >> 11) * (1.0 / 9007199254740992.0);
}

int AdsRuntime::Index(int count) {
  if (count <= 1) return 0;
  return std::min(count - 1, static_cast<int>(Uniform() * count));
}

double AdsRuntime::DrawLatency(const LatencyDistribution& d) {
  double u = Uniform();
  if (d.kind == "exponential") return std::clamp(-std::log(1.0 - u) * d.mean, d.min, d.max);
  return d.min + (d.max - d.min) * u;
}

size_t AdsRuntime::Pending() {
  std::lock_guard lock(mutex_);
  return timeline_.size() + ready_.size() + (busy_ ? 1 : 0);
}

void AdsRuntime::Pump() {
  bool deterministic;
  {
    std::lock_guard lock(mutex_);
    now_ = vesk::Time::realtimeSinceStartup;
    deterministic = config_.deterministic;
  }
  if (!deterministic) {
    // Concurrent callbacks of earlier frames have had their frame to run.
    for (auto& t : spread_) t.join();
    spread_.clear();
  }
  // Items released now may post more items due at once (a show's next callback): keep going, within reason.
  for (int round = 0; round < 64; ++round) {
    std::vector<Item> due;
    {
      std::lock_guard lock(mutex_);
      if (stop_) return;
      auto isDue = [&](const Item& i) { return i.due <= now_; };
      auto split = std::stable_partition(timeline_.begin(), timeline_.end(), [&](const Item& i) { return !isDue(i); });
      due.assign(std::make_move_iterator(split), std::make_move_iterator(timeline_.end()));
      timeline_.erase(split, timeline_.end());
    }
    if (due.empty()) return;
    std::sort(due.begin(), due.end(), [](const Item& a, const Item& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
    for (Item& item : due) {
      if (item.where == Where::Main) {
        if (deterministic) WaitIdle();
        for (auto& fn : item.fns) fn();
      } else if (item.fns.size() > 1) {
        if (deterministic) {
          WaitIdle();
          RunConcurrent(std::move(item.fns));
        } else {
          for (auto& fn : item.fns) spread_.emplace_back(std::move(fn));
        }
      } else {
        std::lock_guard lock(mutex_);
        ready_.push_back(std::move(item.fns));
        workCv_.notify_one();
      }
    }
    if (deterministic) WaitIdle();
    if (!deterministic) return;
  }
}

void AdsRuntime::RunConcurrent(std::vector<std::function<void()>> fns) {
  // Released together so they really overlap.
  std::mutex gate;
  std::condition_variable go;
  bool open = false;
  std::vector<std::thread> threads;
  for (auto& fn : fns)
    threads.emplace_back([&, fn = std::move(fn)] {
      {
        std::unique_lock l(gate);
        go.wait(l, [&] { return open; });
      }
      fn();
    });
  {
    std::lock_guard l(gate);
    open = true;
  }
  go.notify_all();
  for (auto& t : threads) t.join();
}

void AdsRuntime::WaitIdle() {
  std::unique_lock lock(mutex_);
  idleCv_.wait(lock, [&] { return stop_ || (ready_.empty() && !busy_); });
}

void AdsRuntime::WorkerLoop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    workCv_.wait(lock, [&] { return stop_ || !ready_.empty(); });
    if (stop_) return;
    auto fns = std::move(ready_.front());
    ready_.pop_front();
    busy_ = true;
    lock.unlock();
    for (auto& fn : fns) {
      try {
        fn();
      } catch (const std::exception& e) {
        vesk::Debug::LogError(std::string("AdsRuntime: a callback failed: ") + e.what());
      }
    }
    lock.lock();
    busy_ = false;
    if (ready_.empty()) idleCv_.notify_all();
  }
}

void AdsRuntime::Shutdown() {
  {
    std::lock_guard lock(mutex_);
    if (stop_ && !worker_.joinable()) return;
    stop_ = true;
    timeline_.clear();
    ready_.clear();
  }
  workCv_.notify_all();
  idleCv_.notify_all();
  if (worker_.joinable()) worker_.join();
  for (auto& t : spread_) t.join();
  spread_.clear();
}

}  // namespace sdk
