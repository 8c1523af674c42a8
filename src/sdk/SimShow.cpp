#include "sdk/SimShow.h"

#include <memory>

#include "sdk/AdsRuntime.h"

namespace sdk {

std::vector<std::string> DefaultShowScript(bool rewarded) {
  if (rewarded) return {"displayed", "impression", "watch", "reward", "closed"};
  return {"displayed", "impression", "watch", "closed"};
}

void PlayShowScript(const FullScreenAd& ad, const FormatBehaviour& behaviour,
                    std::function<void(const std::string&)> fire) {
  AdsRuntime& rt = AdsRuntime::Get();
  std::vector<std::string> script = behaviour.showScript.empty() ? DefaultShowScript(ad.rewarded) : behaviour.showScript;
  auto fireShared = std::make_shared<std::function<void(const std::string&)>>(std::move(fire));
  std::vector<std::string> after;
  bool watch = false;
  for (const std::string& e : script) {
    if (watch) {
      after.push_back(e);
    } else if (e == "watch") {
      watch = true;
    } else {
      rt.Post(0, [fireShared, e] { (*fireShared)(e); });
    }
  }
  if (!watch) return;
  bool concurrent = behaviour.concurrentCallbacks;
  rt.fullScreen().Present(ad, [fireShared, after, concurrent](bool watchedToEnd) {
    AdsRuntime& r = AdsRuntime::Get();
    std::vector<std::function<void()>> fns;
    for (const std::string& e : after) {
      if (e == "reward" && !watchedToEnd) continue;
      fns.push_back([fireShared, e] { (*fireShared)(e); });
    }
    if (concurrent && fns.size() > 1) {
      r.PostConcurrent(0, std::move(fns));
    } else {
      for (auto& fn : fns) r.Post(0, std::move(fn));
    }
  });
}

}  // namespace sdk
