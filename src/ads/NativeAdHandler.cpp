#include "ads/NativeAdHandler.h"

#include "ads/NativeAdView.h"
#include "engine/tween/DOVirtual.h"

void NativeAdHandler::Schedule(float seconds) {
  ++scheduledRequests;
  lastScheduledDelay = seconds;
  vesk::Ref<NativeAdHandler> self(this);
  vesk::DOVirtual::DelayedCall(seconds, [self] {
    if (self) self->RequestNativeAd();
  }, false);
}

void NativeAdHandler::HandleNativeAdLoaded() {
  vesk::Debug::Log("Native ad loaded.");
  isShowNative = true;
  retryDelay = 2;
  Schedule(kRefreshSeconds);
  if (nativeAdObject) nativeAdObject->SetActive(true);
  if (AdLoaded) AdLoaded->SetActive(true);
  if (AdLoading) AdLoading->SetActive(false);
}

void NativeAdHandler::HandleAdFailedToLoad() { Schedule(static_cast<float>(GetRetryDelay())); }

std::int32_t NativeAdHandler::GetRetryDelay() {
  if (retryDelay < kMaxRetryDelay) retryDelay *= 2;
  return retryDelay;
}

vesk::Task NativeAdHandler::ie_RequestNativeAd() {
  co_await vesk::WaitUntil{[this] { return isInitSdk; }};
  vesk::Debug::Log("finish waiting now init");
}

vesk::Task NativeAdHandler::ie_ChangeNativeAd() {
  co_await vesk::WaitUntil{[this] { return isShowNative; }};
  co_await vesk::WaitForSeconds{kRefreshSeconds};
  vesk::Debug::Log("finish waiting now change");
}
