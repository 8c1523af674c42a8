#pragma once
// The callback order of one full-screen show, shared by the simulated networks.

#include <functional>
#include <string>
#include <vector>

#include "sdk/AdPresenter.h"
#include "sdk/AdsSdkConfig.h"

namespace sdk {

/// The default order when the configuration names none: rewarded ads pay after the watch, before the close.
std::vector<std::string> DefaultShowScript(bool rewarded);

/// Plays `script` for `ad`: the events before "watch" fire on the worker thread, the presenter shows the
/// ad, and the events after it fire once the viewer closes it ("reward" only when watched to the end).
/// `concurrent` fires the events after the watch each on its own thread at once. Main thread.
void PlayShowScript(const FullScreenAd& ad, const FormatBehaviour& behaviour,
                    std::function<void(const std::string& event)> fire);

}  // namespace sdk
