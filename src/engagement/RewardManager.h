#pragma once
// Remembers when the player left: the pause and quit times the online reward's wait depends on.

#include "foundation/SceneSingleton.h"

class DataManager;

/// Records `onlineQuitTrack` and saves the whole record when the application is paused or quits (on the
/// desktop: minimising the window, closing it).
class RewardManager : public SceneSingleton<RewardManager> {
 public:
  RewardManager() = default;
  RewardManager(const RewardManager&) = default;

  vesk::Ref<DataManager> data;

  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  /// The leave time was saved by the last pause or quit.
  bool lastSaveOk = false;

 private:
  void RecordLeave(const char* why);
};
