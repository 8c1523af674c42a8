/*
 * Plays named animations on independent tracks, each with one current entry and a queue behind it.
 * SetAnimation replaces the current entry and drops the queue, while AddAnimation appends to it.
 * Update then advances the time, fires completion events and promotes queued entries. Listeners
 * run in the middle of these steps and may call back into the state, so the track is changed
 * before End and Start are sent. The component supplies the skeleton data and the frame time.
 */
#include "engine/ui/SkeletonAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace vesk {

// ---- state ----

const SkeletonData* SkeletonAnimationState::Data() const {
  // With an owner, the state's own data is ignored, even when the owner has no skeleton data.
  if (owner_) return owner_->skeletonData.get();
  return data.get();
}

std::string SkeletonAnimationState::OwnerName() const {
  if (owner_ && owner_->gameObject()) return owner_->gameObject()->name;
  return "a skeleton animation";
}

SkeletonAnimationState::Track& SkeletonAnimationState::TrackAt(int index) {
  // Grows up to the index: asking for track 2 on an empty state creates tracks 0 to 2. Growth can
  // move the tracks, so a Track reference must not be kept across listener calls.
  if (index >= int(tracks_.size())) tracks_.resize(size_t(index) + 1);
  return tracks_[size_t(index)];
}

std::shared_ptr<TrackEntry> SkeletonAnimationState::MakeEntry(int track, std::string_view name, bool loop) {
  if (track < 0) {
    Debug::LogError("Track " + std::to_string(track) + " of " + OwnerName() + " does not exist; tracks start at 0.");
    return nullptr;
  }
  const SkeletonData* d = Data();
  float duration = d ? d->Duration(name) : -1.0f;
  // A negative duration means the name is unknown; zero is accepted as a valid length.
  if (duration < 0) {
    Debug::LogError("Animation \"" + std::string(name) + "\" not found on " + OwnerName() +
                    (d ? "; check the skeleton's animations in data/assets.json." : "; it has no skeleton data assigned."));
    return nullptr;
  }
  auto e = std::make_shared<TrackEntry>();
  e->trackIndex = track;
  e->animationName = std::string(name);
  e->duration = duration;
  e->loop = loop;
  return e;
}

void SkeletonAnimationState::Begin(const std::shared_ptr<TrackEntry>& e) {
  e->started = true;
  e->Start.Invoke(*e);
  Start.Invoke(*e);
}

void SkeletonAnimationState::Finish(const std::shared_ptr<TrackEntry>& e) {
  e->End.Invoke(*e);
  End.Invoke(*e);
}

TrackEntry* SkeletonAnimationState::SetAnimation(int track, std::string_view name, bool loop) {
  auto e = MakeEntry(track, name, loop);
  if (!e) return nullptr;
  Track& t = TrackAt(track);
  // The old entry is kept alive in a local so that its End listeners still get a valid object
  // after the track has moved on.
  auto old = std::move(t.current);
  t.queue.clear();
  t.current = e;
  if (old) Finish(old);
  Begin(e);
  return e.get();
}

TrackEntry* SkeletonAnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
  auto e = MakeEntry(track, name, loop);
  if (!e) return nullptr;
  e->delay = std::max(0.0f, delay);
  Track& t = TrackAt(track);
  // An idle track starts the entry at once, though its delay still has to run down in Update. A
  // finished non-looping entry still counts as current, so the new one is queued.
  if (!t.current) {
    t.current = e;
    Begin(e);
  } else {
    t.queue.push_back(e);
  }
  return e.get();
}

TrackEntry* SkeletonAnimationState::GetCurrent(int track) const {
  if (track < 0 || track >= int(tracks_.size())) return nullptr;
  return tracks_[size_t(track)].current.get();
}

void SkeletonAnimationState::ClearTrack(int track) {
  if (track < 0 || track >= int(tracks_.size())) return;
  Track& t = tracks_[size_t(track)];
  auto old = std::move(t.current);
  t.current.reset();
  t.queue.clear();
  if (old) Finish(old);
}

void SkeletonAnimationState::ClearTracks() {
  for (int i = 0; i < int(tracks_.size()); ++i) ClearTrack(i);
}

void SkeletonAnimationState::Update(float dt) {
  if (dt <= 0) return;
  for (size_t ti = 0; ti < tracks_.size(); ++ti) {
    auto e = tracks_[ti].current;  // held: listeners may replace the track's entry
    if (!e) continue;
    float step = dt * timeScale * e->timeScale;
    // The delay is used up first and only the rest of the step plays: a delay of 0.1 with a step
    // of 0.25 leaves 0.15 for trackTime.
    if (e->delay > 0) {
      float used = std::min(e->delay, step);
      e->delay -= used;
      step -= used;
      if (step <= 0) continue;
    }
    e->trackTime += step;
    bool completed = false;
    if (e->loop) {
      // A zero-length loop completes once per update rather than forever.
      int guard = 0;
      // One long step can complete several loops: with duration 1, a trackTime of 2.3 fires
      // Complete twice and ends near 0.3. The guard caps this at 64 per update.
      while (e->trackTime >= e->duration && guard++ < 64) {
        e->trackTime = e->duration > 0 ? e->trackTime - e->duration : 0;
        completed = true;
        e->completedOnce = true;
        e->Complete.Invoke(*e);
        Complete.Invoke(*e);
        // Stops when a listener has replaced or cleared this entry, so the old one fires no more
        // completions.
        if (tracks_[ti].current != e || e->duration <= 0) break;
      }
    } else if (!e->completedOnce && e->trackTime >= e->duration) {
      e->trackTime = e->duration;
      e->completedOnce = true;
      completed = true;
      e->Complete.Invoke(*e);
      Complete.Invoke(*e);
    }
    if (ti >= tracks_.size()) break;
    // Looked up again after the listeners, since they may have added tracks and moved the storage.
    Track& t = tracks_[ti];
    // A queued entry follows once the current one has completed (a non-looping entry holds its last pose).
    if (t.current == e && !t.queue.empty() && (completed || e->completedOnce)) {
      auto next = t.queue.front();
      t.queue.erase(t.queue.begin());
      t.current = next;
      Finish(e);
      Begin(next);
    }
  }
}

// ---- component ----

SkeletonAnimation::SkeletonAnimation() { AnimationState.owner_ = this; }

// Tracks and listeners are not copied, so a clone starts idle. The owner must be the clone itself,
// or its state would read the source's skeleton data.
SkeletonAnimation::SkeletonAnimation(const SkeletonAnimation& other)
    : Component(other),
      skeletonData(other.skeletonData),
      startingAnimation(other.startingAnimation),
      startingLoop(other.startingLoop),
      unscaledTime(other.unscaledTime) {
  AnimationState.timeScale = other.AnimationState.timeScale;
  AnimationState.owner_ = this;
}

void SkeletonAnimation::Awake() {
  AnimationState.owner_ = this;
  // An animation already set on track 0 before Awake takes precedence over the starting one.
  if (!startingAnimation.empty() && !AnimationState.GetCurrent(0))
    AnimationState.SetAnimation(0, startingAnimation, startingLoop);
}

void SkeletonAnimation::Update() {
  AnimationState.Update(unscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
}

}  // namespace vesk
