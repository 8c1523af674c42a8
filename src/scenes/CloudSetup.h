#pragma once
// The cloud services of a run, as the boot scene authors them: the dependency check, the remote-config
// manager it activates, and who hears of a remote update (the ads manager and the ad policy).

namespace scenes {

/// Builds the cloud-services and remote-config managers once per run (objects survive scene loads).
void BuildCloudServices();

}  // namespace scenes
