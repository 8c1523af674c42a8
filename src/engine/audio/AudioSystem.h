#pragma once
// AudioSystem: the engine service behind every AudioSource (`app.Service<AudioSystem>()`): owns the
// backend (a NullAudioBackend until the desktop client installs its own), the run's clips, and the clock of
// the playing voices. Audio runs on real time: a time scale of 0 does not stop sounds.

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioBackend.h"

namespace vesk {

class Application;
class AudioSource;

/// The run's sound output and voice bookkeeping.
class AudioSystem {
 public:
  /// Installs a NullAudioBackend and registers the per-frame voice clock (Phase::PostLateUpdate).
  explicit AudioSystem(Application& app);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  /// The current run's audio system, made on first use; nullptr without an Application.
  static AudioSystem* Instance();

  /// Replaces the backend (the desktop client's mixer); running sounds are not carried over.
  void SetBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& backend() { return *backend_; }
  /// The recording backend when it is the one installed, else nullptr.
  NullAudioBackend* nullBackend() { return dynamic_cast<NullAudioBackend*>(backend_.get()); }

  /// Master volume applied to every voice and the music, in [0, 1].
  void SetMasterVolume(float volume);
  float masterVolume() const { return master_; }

  /// Takes ownership of a clip for the life of the run.
  AudioClip* Adopt(std::unique_ptr<AudioClip> clip);

  // Used by AudioSource.
  /// A fresh voice number.
  VoiceId NextVoiceId() { return ++lastVoice_; }
  /// The voice that owns the music stream (0 when none), so one source cannot stop another's music.
  VoiceId musicVoice() const { return musicVoice_; }
  void SetMusicVoice(VoiceId id) { musicVoice_ = id; }
  /// Puts a source on the per-frame clock while it has something playing.
  void Track(AudioSource* source);
  /// Advances every tracked source by `dt` real seconds.
  void Tick(float dt);

 private:
  std::unique_ptr<AudioBackend> backend_;
  std::vector<std::unique_ptr<AudioClip>> clips_;
  std::vector<Ref<AudioSource>> tracked_;
  float master_ = 1;
  VoiceId lastVoice_ = 0;
  VoiceId musicVoice_ = 0;
};

}  // namespace vesk
