#include "engine/tween/DOVirtual.h"

#include "engine/tween/TweenManager.h"

namespace vesk {

Tween DOVirtual::Float(float from, float to, float duration, std::function<void(float)> onValue) {
  TweenManager* m = TweenManager::Instance();
  if (!m) return {};
  auto get = [] { return 0.0f; };  // never read: the start is given
  // An empty callback is accepted: the tween still runs for its duration but reports no values.
  auto set = [fn = std::move(onValue)](float v) {
    if (fn) fn(v);
  };
  return m->CreateValue(nullptr,
                        std::make_unique<ValuePlug<float, decltype(get), decltype(set)>>(get, std::move(set), from, to),
                        duration);
}

Tween DOVirtual::DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale) {
  TweenManager* m = TweenManager::Instance();
  if (!m) return {};
  return m->CreateDelayedCall(delay, std::move(fn), ignoreTimeScale);
}

}  // namespace vesk
