#pragma once
// The game scene's engagement managers: leave times for the online reward, and local notifications.

#include "engine/core/Core.h"

class DataManager;

namespace scenes {

/// Adds RewardManager and the notification manager to `managers`, both on `data`, and gives the rating
/// panel's buttons the click sound.
void AddEngagement(vesk::GameObject* managers, DataManager* data);

}  // namespace scenes
