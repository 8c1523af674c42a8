#pragma once
// A 2D skeletal animation element: plays named animations on tracks and reports their completion.
// The skeleton's bones and drawing are assets; the logic only needs names and durations.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/SkeletonData.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace vesk {

/// One animation playing (or queued) on a track.
struct TrackEntry {
  int trackIndex = 0;
  std::string animationName;
  float duration = 0;
  bool loop = false;
  /// Seconds played (wraps with loops; reported to the renderer).
  float trackTime = 0;
  /// Seconds to wait before a queued entry starts.
  float delay = 0;
  float timeScale = 1.0f;
  /// Called each time the animation reaches its end (every loop for looping entries).
  Event<TrackEntry&> Complete;
  /// Called when the entry starts playing / stops being current.
  Event<TrackEntry&> Start;
  Event<TrackEntry&> End;
  bool started = false;
  bool completedOnce = false;
};

/// The tracks of a SkeletonAnimation.
class SkeletonAnimationState {
 public:
  /// Plays `name` on `track` now, replacing what played there. Null (and an error logged) for an unknown name.
  TrackEntry* SetAnimation(int track, std::string_view name, bool loop);
  /// Queues `name` after the current entry of `track` (delay seconds after it completes).
  TrackEntry* AddAnimation(int track, std::string_view name, bool loop, float delay = 0);
  /// The entry playing on `track`, or null.
  TrackEntry* GetCurrent(int track) const;
  void ClearTrack(int track);
  void ClearTracks();
  /// Advances every track by `dt` seconds (times timeScale), firing Start/Complete/End.
  void Update(float dt);
  /// Called for every entry of every track when it completes, after the entry's own listeners.
  Event<TrackEntry&> Complete;
  Event<TrackEntry&> Start;
  Event<TrackEntry&> End;
  float timeScale = 1.0f;
  /// Where durations come from when the state stands alone (a SkeletonAnimation's state reads its
  /// component's skeletonData instead).
  Ref<SkeletonData> data;

 private:
  friend class SkeletonAnimation;
  const SkeletonData* Data() const;
  std::string OwnerName() const;
  const class SkeletonAnimation* owner_ = nullptr;
  struct Track {
    std::shared_ptr<TrackEntry> current;
    std::vector<std::shared_ptr<TrackEntry>> queue;
  };
  Track& TrackAt(int index);
  std::shared_ptr<TrackEntry> MakeEntry(int track, std::string_view name, bool loop);
  void Begin(const std::shared_ptr<TrackEntry>& e);
  void Finish(const std::shared_ptr<TrackEntry>& e);
  std::vector<Track> tracks_;
};

/// The component: holds the skeleton data and its animation state, advanced every frame with scaled time.
class SkeletonAnimation : public Component {
 public:
  SkeletonAnimation();
  SkeletonAnimation(const SkeletonAnimation& other);
  Ref<SkeletonData> skeletonData;
  /// Animation started on track 0 when the component first becomes active (empty = none).
  std::string startingAnimation;
  bool startingLoop = false;
  /// Advance with unscaled time (keeps playing while the game is paused).
  bool unscaledTime = false;
  /// `sklAnim->AnimationState.SetAnimation(0, "animation2", false)`.
  SkeletonAnimationState AnimationState;

  void Awake() override;
  void Update() override;
};

}  // namespace vesk
