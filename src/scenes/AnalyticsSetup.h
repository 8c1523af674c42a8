#pragma once
// The analytics services of a run, as the boot scene authors them: the product-analytics manager with its
// ad-event handlers, and the attribution manager with the SDK's start-up object (its developer key and
// debug flag come from the "attribution" section of data/sdk.json). Objects survive scene loads.

namespace scenes {

/// Builds both managers once per run and subscribes their handlers to the ads manager's events.
void BuildAnalyticsServices();

}  // namespace scenes
