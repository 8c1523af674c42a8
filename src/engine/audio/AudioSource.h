#pragma once
// AudioSource: a component that plays clips through the run's AudioSystem — one main clip (Play/Stop/
// Pause, optionally looping) and any number of overlapping one-shots.
//
// isPlaying is true from Play until the clip's length has elapsed (never while paused; a looping clip never
// ends by itself) or until Stop. One-shots do not affect isPlaying. Timing is on real time. Volume and mute
// changes reach the sounds already playing within the frame. Deactivating the object or disabling the
// component stops everything.

#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace vesk {

/// Plays clips on an object.
class AudioSource : public Component {
 public:
  AudioSource() = default;
  AudioSource(const AudioSource& other);

  /// The main clip (Play plays it).
  Ref<AudioClip> clip;
  /// Route the main clip through the backend's music stream (long looping tracks); one-shots never are.
  bool music = false;
  /// Plays the clip when the component becomes enabled and active.
  bool playOnAwake = false;

  /// Volume in [0, 1] (values outside are clamped when applied).
  float volume = 1;
  /// Looping main clip (changing it applies to the next Play).
  bool loop = false;
  /// Silences the source without stopping its clock.
  bool mute = false;

  /// Whether the main clip is playing (not paused, not ended, not stopped).
  bool isPlaying() const { return state_ == State::Playing; }
  /// Whether the main clip is paused.
  bool isPaused() const { return state_ == State::Paused; }
  /// Seconds into the main clip.
  float time() const { return time_; }
  /// One-shots still sounding.
  int activeOneShots() const { return static_cast<int>(oneShots_.size()); }

  /// Plays the main clip from its start (restarting it when it plays); without a clip logs a warning.
  void Play();
  /// Plays `oneShotClip` once at volume × `volumeScale`, overlapping whatever plays; null logs a warning.
  void PlayOneShot(AudioClip* oneShotClip, float volumeScale = 1.0f);
  /// Stops the main clip and every one-shot.
  void Stop();
  /// Holds the main clip where it is.
  void Pause();
  /// Resumes a paused main clip.
  void UnPause();

  /// Advances the clocks by `dt` real seconds (AudioSystem calls it every frame); false once nothing plays.
  bool Tick(float dt);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  enum class State { Stopped, Playing, Paused };
  struct OneShot {
    VoiceId id;
    float remaining;
    float scale;
  };
  float EffectiveVolume(float scale) const;
  void PushVolume();
  void StopMain();
  void StopOneShots();

  float pushedVolume_ = -1;  // effective main volume last sent to the backend
  float pushedMaster_ = -1;
  State state_ = State::Stopped;
  float time_ = 0;
  VoiceId mainVoice_ = 0;
  bool mainIsMusic_ = false;
  bool mainLoop_ = false;
  float mainLength_ = 0;
  std::vector<OneShot> oneShots_;
};

}  // namespace vesk
