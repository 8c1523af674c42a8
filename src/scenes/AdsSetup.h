#pragma once
// The advertising services of a run, as the boot scene authors them: the ads manager with its three
// adapters (inactive until consent), the unit tables, the consent flow, and the settings screen's privacy
// options. Kept apart from the scene builders so the wiring stays in one place.

#include <string>

namespace scenes {

/// Ad unit ids of this build (settings of the networks' accounts; the simulated networks accept any).
struct AdUnits {
  static constexpr const char* Inter = "vesk-inter";
  static constexpr const char* InterImage = "vesk-inter-image";
  static constexpr const char* Rewarded = "vesk-rewarded";
  static constexpr const char* AppOpen = "vesk-app-open";
  static constexpr const char* Banner = "vesk-banner";
  static constexpr const char* CollapsibleBanner = "vesk-banner-collapsible";
  static constexpr const char* MRec = "vesk-mrec";
  static constexpr const char* Native = "vesk-native";
};

/// Builds the ads manager, its adapters and the consent flow (once per run; objects survive scene loads)
/// and starts the consent flow. The SDK stand-ins read data/sdk.json unless the run configured them first.
void BuildAdServices();

}  // namespace scenes
